#include "onec/cloud/cloud_clients.h"

#include "foundation/json.h"
#include "foundation/translation.h"
#include "onec/cloud/documents.h"
#include "onec/cloud/exchange.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

constexpr std::wstring_view ReceiptsPath = L"documents/";
constexpr std::wstring_view CorrectionsPath = L"corrections/";
constexpr std::wstring_view Ffd12CorrectionsPath = L"correction12/";
constexpr std::wstring_view CodeChecksPath = L"itemcode/";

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

// The members are read in the order of the record, which decides the one that a flawed answer is blamed for. Only
// the second client reads the document's index and time.
TODDocStatus ParseDocStatus(const Json& result, bool withIndex)
{
    TODDocStatus status;
    status.Id = TextOf(result, "id");
    status.FnsWebsite = TextOf(result, "fnsWebsite");
    status.DocumentNumber = TextOf(result, "documentNumber");
    status.ShiftNumber = TextOf(result, "shiftNumber");
    if (withIndex)
    {
        status.DocumentIndex = TextOf(result, "documentIndex");
        status.ProcessedAt = TextOf(result, "processedAt");
    }
    status.Fp = TextOf(result, "fp");
    return status;
}

TODDocStatus ParseDocStatus22(const Json& result)
{
    return ParseDocStatus(result, false);
}

TODDocStatus ParseDocStatus3(const Json& result)
{
    return ParseDocStatus(result, true);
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
    CloudExchange exchange(settings, TLogger(L"TODClient"), path);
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
    CloudExchange exchange(settings, TLogger(L"TODClient2"), path);
    exchange.Send(document);
    if (!exchange.WaitForResult(id))
        RaiseSendFailure(exchange.LastAnswer().StatusLine + L": " + exchange.LastAnswer().Text());
    return ParseResult(exchange.LastAnswer());
}

} // namespace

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
