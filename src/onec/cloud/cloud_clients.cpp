#include "onec/cloud/cloud_clients.h"

#include "foundation/json.h"
#include "foundation/logger.h"
#include "foundation/translation.h"
#include "onec/cloud/documents.h"
#include "onec/cloud/exchange.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <cmath>
#include <cstdint>

namespace tovex
{
namespace
{

constexpr std::wstring_view ReceiptsPath = L"documents/";
constexpr std::wstring_view CorrectionsPath = L"corrections/";
constexpr std::wstring_view Ffd12CorrectionsPath = L"correction12/";
constexpr std::wstring_view CodeChecksPath = L"itemcode/";

constexpr TLogger Client22Log(L"TODClient");
constexpr TLogger Client3Log(L"TODClient2");

// The parts of the service's date-time: their first character, counted from 0, and their length.
struct DatePart
{
    std::size_t At;
    std::size_t Length;
    int Default;
};

constexpr DatePart Year{0, 4, 1900};
constexpr DatePart Month{5, 2, 1};
constexpr DatePart Day{8, 2, 1};
constexpr DatePart Hour{11, 2, 1};
constexpr DatePart Minute{14, 2, 1};
constexpr DatePart Second{17, 2, 1};

int PartOf(std::wstring_view text, const DatePart& part)
{
    if (text.size() < part.At + part.Length)
        return part.Default;
    return TryStrToInt(text.substr(part.At, part.Length)).value_or(part.Default);
}

[[noreturn]] void RaiseSendFailure(const std::wstring& reason)
{
    throw Exception(GetRes(L"Ошибка отправки документа: ") + reason);
}

[[noreturn]] void RaiseParseError(std::wstring_view flaw, std::string_view name)
{
    throw Exception(Format(L"Json parse error: %s %s", flaw, FromUtf8(name)));
}

Json ParseResult(const HttpResponse& answer)
{
    if (answer.Body.empty())
        throw Exception(L"Empty answer");
    auto result = TryParseJson(AsChars(answer.Body));
    if (!result || !result->is_object())
        throw Exception(L"Json parse error: the answer is not a JSON object");
    return std::move(*result);
}

template <class Value>
Value Present(Value member, std::string_view name)
{
    if (!member)
        RaiseParseError(L"no field", name);
    return member;
}

const Json* FindObject(const Json& object, std::string_view name)
{
    const Json* member = FindMember(object, name);
    if (member && !member->is_object())
        RaiseParseError(L"no object in field", name);
    return member;
}

std::optional<int> FindInteger(const Json& object, std::string_view name)
{
    const auto text = MemberText(object, name);
    const auto value = text ? TryStrToInt(*text) : std::nullopt;
    if (text && !value)
        RaiseParseError(L"no integer in field", name);
    return value;
}

std::wstring TextOf(const Json& object, std::string_view name)
{
    return *Present(MemberText(object, name), name);
}

int IntegerOf(const Json& object, std::string_view name)
{
    return *Present(FindInteger(object, name), name);
}

std::optional<std::wstring> AsText(std::wstring_view text)
{
    return std::wstring(text);
}

// The member as the service wrote it, for the log.
std::wstring WrittenAs(const Json& object, std::string_view name)
{
    const auto member = object.find(std::string(name));
    return member == object.end() ? L"missing" : JsonToText(*member);
}

// A member that cannot be read is logged and leaves the field as it is.
template <class Value>
void ReadMember(const Json& object, std::string_view name, Value& field,
                std::optional<Value> (*read)(std::wstring_view), const TLogger& log)
{
    const auto text = MemberText(object, name);
    if (const std::optional<Value> value = text ? read(*text) : std::nullopt)
        field = *value;
    else
        log.Error(L"Unreadable %s in the result: %s", FromUtf8(name), WrittenAs(object, name));
}

// The fiscal sign: a text, or a number read as its digits, also where the service wrote it with a fraction or an
// exponent. A text with nothing to read in it is none, and so is a value of any other kind, which as JSON text (false,
// [] or {}) would pass for a sign.
std::wstring FiscalSignOf(const Json& result)
{
    const Json* sign = FindMember(result, "fp");
    std::wstring text;
    if (sign && sign->is_string())
        text = sign->get<std::wstring>();
    else if (sign && sign->is_number())
    {
        constexpr double WholeNumbers = 18446744073709551616.0; // 2^64, the first that 64 bits do not hold
        const double value = sign->get<double>();
        text = sign->is_number_float() && value >= 0 && value < WholeNumbers && std::trunc(value) == value
                   ? std::to_wstring(static_cast<std::uint64_t>(value))
                   : JsonToText(*sign);
    }
    if (Trim(text).empty())
        RaiseParseError(L"no field", "fp");
    return text;
}

// Only the fiscal sign must be there. A result that has it is that of a document that the service has fiscalised,
// and failing it would have 1C sell the receipt again. Only the second client reads the document's index and time.
TODDocStatus ParseDocStatus(const Json& result, bool withIndex, const TLogger& log)
{
    TODDocStatus status{.Fp = FiscalSignOf(result)};
    ReadMember(result, "id", status.Id, AsText, log);
    ReadMember(result, "fnsWebsite", status.FnsWebsite, AsText, log);
    ReadMember(result, "documentNumber", status.DocumentNumber, TryStrToInt, log);
    ReadMember(result, "shiftNumber", status.ShiftNumber, TryStrToInt, log);
    if (withIndex)
    {
        ReadMember(result, "documentIndex", status.DocumentIndex, TryStrToInt, log);
        ReadMember(result, "processedAt", status.ProcessedAt, JSToDateTime, log);
    }
    return status;
}

TODDocStatus ParseDocStatus22(const Json& result)
{
    return ParseDocStatus(result, false, Client22Log);
}

TODDocStatus ParseDocStatus3(const Json& result)
{
    return ParseDocStatus(result, true, Client3Log);
}

TOIsmResponse ParseOismResponse(const Json& response)
{
    return {
        .ResultCode = FindInteger(response, "resultCode"),
        .ItemCodeType = FindInteger(response, "itemCodeType"),
        .OismStatus = FindInteger(response, "oismStatus"),
        .ProcessingResults = FindInteger(response, "processingResults"),
        .ItemId = MemberText(response, "itemId"),
    };
}

TKMCheckDocStatus ParseKMCheckDocStatus(const Json& result)
{
    TKMCheckDocStatus status{.Id = TextOf(result, "id")};
    const Json& check = *Present(FindObject(result, "checkResult"), "checkResult");
    status.FsCheckStatus = IntegerOf(check, "fsCheckStatus");
    status.FsCheckStatusCause = IntegerOf(check, "fsCheckStatusCause");
    status.FsItemCodeType = IntegerOf(check, "fsItemCodeType");
    status.CheckResult = IntegerOf(check, "checkResult");
    status.OismCheckResultCode = IntegerOf(check, "oismCheckResultCode");
    if (const Json* response = FindObject(check, "oismResponse"))
        status.OismResponse = ParseOismResponse(*response);
    return status;
}

Json Submit22(const CloudSettings& settings, std::wstring_view path, std::wstring_view id, std::wstring_view document)
{
    CloudExchange exchange(settings, Client22Log, path);
    exchange.Send(document);
    if (!exchange.Accepted() || !exchange.WaitForResult(id))
        RaiseSendFailure(exchange.LastAnswer().StatusLine);
    return ParseResult(exchange.LastAnswer());
}

// The answer to the post is only logged: the result query shows whether the service has the document.
Json Submit3(const CloudSettings& settings, std::wstring_view path, std::wstring_view id, std::wstring_view document)
{
    if (path != CorrectionsPath)
        GlobalLogger().Debug(L"OD JSON: %s", document);
    CloudExchange exchange(settings, Client3Log, path);
    exchange.Send(document);
    if (!exchange.WaitForResult(id))
        RaiseSendFailure(exchange.LastAnswer().StatusLine + L": " + exchange.LastAnswer().Text());
    return ParseResult(exchange.LastAnswer());
}

} // namespace

std::optional<DateTime> JSToDateTime(std::wstring_view text)
{
    const auto date = TryEncodeDate(PartOf(text, Year), PartOf(text, Month), PartOf(text, Day));
    const auto time = TryEncodeTime(PartOf(text, Hour), PartOf(text, Minute), PartOf(text, Second));
    if (!date || !time)
        return std::nullopt;
    return date->At(*time);
}

TODDocStatus TODClient::SendDocument1C(const TPositions1C& receipt) const
{
    return ParseDocStatus22(Submit22(FSettings, ReceiptsPath, receipt.Id, GetJsonDoc1C(receipt, FSettings)));
}

TODDocStatus TODClient::SendCorrection1C(const TCheckCorrectionParamsRec& correction) const
{
    const std::wstring document = GetJsonCorrection1C(correction, FSettings);
    return ParseDocStatus22(Submit22(FSettings, CorrectionsPath, correction.Id, document));
}

TODDocStatus TODClient2::SendDocument1C(const TPositions1C3& receipt, const CloudRegister& cashRegister) const
{
    const std::wstring document = GetJsonODCheck(receipt, FSettings, cashRegister, ReceiptForm::Receipt);
    return ParseDocStatus3(Submit3(FSettings, ReceiptsPath, receipt.Id, document));
}

TODDocStatus TODClient2::SendCorrection1C(const TCheckCorrectionParamsRec& correction) const
{
    const std::wstring document = GetJsonODCorrection(correction, FSettings);
    return ParseDocStatus3(Submit3(FSettings, CorrectionsPath, correction.Id, document));
}

TODDocStatus TODClient2::SendCorrection1C_ffd12(const TPositions1C3& correction,
                                                const CloudRegister& cashRegister) const
{
    const std::wstring document = GetJsonODCheck(correction, FSettings, cashRegister, ReceiptForm::Correction);
    return ParseDocStatus3(Submit3(FSettings, Ffd12CorrectionsPath, correction.Id, document));
}

TKMCheckDocStatus TODClient2::SendKMCheck(const TKMCheckQueryRec& query) const
{
    TKMCheckDocStatus status =
        ParseKMCheckDocStatus(Submit3(FSettings, CodeChecksPath, query.Id, GetJsonKMCheck(query, FSettings)));
    status.GUID = query.GUID;
    return status;
}

} // namespace tovex
