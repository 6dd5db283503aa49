#include "integrations/payments/sbp_types.h"

#include "foundation/translation.h"
#include "platform/format.h"

namespace tovex
{

namespace
{

constexpr std::string_view LoginProcessing = "NSPK_SBP_Login";

[[noreturn]] void WrongType(std::string_view key, std::wstring_view wanted)
{
    throw Exception(Format(L"JSON value of \"%s\" is not %s", FromUtf8(key), wanted));
}

// Reads the answer's members one by one, as each record lists them.
class AnswerReader
{
public:
    explicit AnswerReader(std::wstring_view text)
    {
        if (std::optional<Json> json = TryParseJson(text); json && json->is_object())
            FJson = std::move(*json);
    }

    void Read(std::string_view key, OptText& field) const
    {
        field.reset();
        if (const Json* value = FindMember(FJson, key))
        {
            if (value->is_string())
                field = value->get<std::wstring>();
            else if (value->is_number())
                field = FromUtf8(value->dump());
            else
                WrongType(key, L"a text");
        }
    }

    void Read(std::string_view key, OptInt& field) const
    {
        field.reset();
        if (const Json* value = FindMember(FJson, key))
        {
            if (!value->is_number_integer())
                WrongType(key, L"a whole number");
            field = value->get<std::int64_t>();
        }
    }

    void Read(std::string_view key, OptBool& field) const
    {
        field.reset();
        if (const Json* value = FindMember(FJson, key))
        {
            if (!value->is_boolean())
                WrongType(key, L"true or false");
            field = value->get<bool>();
        }
    }

    // An element without "name" or "value" has it empty.
    void Read(std::string_view key, std::optional<TPairArray>& field) const
    {
        field.reset();
        const Json* value = FindMember(FJson, key);
        if (!value)
            return;
        if (!value->is_array())
            WrongType(key, L"an array");
        TPairArray pairs;
        for (const Json& element : *value)
        {
            if (!element.is_object())
                WrongType(key, L"an array of objects");
            pairs.push_back({MemberText(element, "name").value_or(L""), MemberText(element, "value").value_or(L"")});
        }
        field = std::move(pairs);
    }

private:
    Json FJson = Json::object();
};

void Put(Json& json, std::string_view key, std::wstring_view value)
{
    json[std::string(key)] = value;
}

} // namespace

void TSbpAuthorize::ToJson(Json& json) const
{
    json["processingName"] = LoginProcessing;
    Put(json, "Login", Login);
    Put(json, "Password", Password);
    Put(json, "INN", INN);
}

void TSbpCreatePayData::ToJson(Json& json) const
{
    Put(json, "processingName", processingName);
    Put(json, "requestId", requestId);
    Put(json, "token", token);
    Put(json, "clientPaymentId", clientPaymentId);
    json["amount"] = amount;
    if (!qrcId.empty())
    {
        Put(json, "qrcId", qrcId);
        json["useStaticCode"] = true;
    }
    if (!paymentPurpose.empty())
        Put(json, "paymentPurpose", paymentPurpose);
}

void TSbpGetPayStatus::ToJson(Json& json) const
{
    Put(json, "processingName", processingName);
    Put(json, "requestId", requestId);
    Put(json, "token", token);
    Put(json, "clientPaymentId", clientPaymentId);
}

void TSbpCancel::ToJson(Json& json) const
{
    Put(json, "processingName", processingName);
    Put(json, "requestId", requestId);
    Put(json, "token", token);
    Put(json, "clientPaymentId", clientPaymentId);
    Put(json, "cancelClientPaymentId", cancelClientPaymentId);
}

void TSbpRefund::ToJson(Json& json) const
{
    Put(json, "processingName", processingName);
    Put(json, "requestId", requestId);
    Put(json, "token", token);
    Put(json, "serverPaymentId", serverPaymentId);
    Put(json, "refundPaymentClientId", refundPaymentClientId);
    json["amountToRefund"] = amountToRefund;
}

void TSbpCreateCashRegisterCode::ToJson(Json& json) const
{
    Put(json, "processingName", processingName);
    Put(json, "requestId", requestId);
    Put(json, "token", token);
}

void TSbpAuthorizeResp::Parse(std::wstring_view answer)
{
    const AnswerReader reader(answer);
    reader.Read("token", token);
    reader.Read("tokenExpirationDate", tokenExpirationDate);
    reader.Read("errorCode", errorCode);
    reader.Read("errorMessage", errorMessage);
    reader.Read("processingResponse", processingResponse);
}

void TSbpCreatePayDataResp::Parse(std::wstring_view answer)
{
    const AnswerReader reader(answer);
    reader.Read("responseId", responseId);
    reader.Read("requestId", requestId);
    reader.Read("payData", payData);
    reader.Read("processingPaymentId", processingPaymentId);
    reader.Read("serverPaymentId", serverPaymentId);
    reader.Read("errorCode", errorCode);
    reader.Read("errorMessage", errorMessage);
    reader.Read("processingResponse", processingResponse);
}

void TSbpGetPayStatusResp::Parse(std::wstring_view answer)
{
    rawData = answer;
    const AnswerReader reader(answer);
    reader.Read("errorCode", errorCode);
    reader.Read("errorMessage", errorMessage);
    reader.Read("processingPaymentId", processingPaymentId);
    reader.Read("serverPaymentId", serverPaymentId);
    reader.Read("status", status);
    reader.Read("isStatusFinal", isStatusFinal);
    reader.Read("processingResponse", processingResponse);
    reader.Read("payerId", payerId);
    reader.Read("paymentType", paymentType);
    reader.Read("amount", amount);
    reader.Read("additionalProcessingInfo", additionalProcessingInfo);
}

void TSbpCancelResp::Parse(std::wstring_view answer)
{
    const AnswerReader reader(answer);
    reader.Read("errorCode", errorCode);
    reader.Read("errorMessage", errorMessage);
    reader.Read("processingResponse", processingResponse);
    reader.Read("processingCancelPaymentId", processingCancelPaymentId);
    reader.Read("status", status);
}

void TSbpRefundResp::Parse(std::wstring_view answer)
{
    const AnswerReader reader(answer);
    reader.Read("errorCode", errorCode);
    reader.Read("errorMessage", errorMessage);
    reader.Read("processingResponse", processingResponse);
    reader.Read("processingRefundPaymentId", processingRefundPaymentId);
    reader.Read("status", status);
    reader.Read("isStatusFinal", isStatusFinal);
    reader.Read("additionalProcessingInfo", additionalProcessingInfo);
    reader.Read("processingRefundStatusResponse", processingRefundStatusResponse);
}

void TSbpCreateCashRegisterCodeResp::Parse(std::wstring_view answer)
{
    const AnswerReader reader(answer);
    reader.Read("responseId", responseId);
    reader.Read("requestId", requestId);
    reader.Read("payData", payData);
    reader.Read("processingPaymentId", processingPaymentId);
    reader.Read("additionalProcessingPaymentId", additionalProcessingPaymentId);
    reader.Read("errorCode", errorCode);
    reader.Read("errorMessage", errorMessage);
    reader.Read("processingResponse", processingResponse);
}

std::wstring ExtractCashLinkCode(std::wstring_view link)
{
    const std::wstring_view path = link.substr(0, link.find(L'?'));
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring_view::npos)
        throw Exception(GetRes(L"Некорректный формат кассовой ссылки"));
    return std::wstring(path.substr(slash + 1));
}

} // namespace tovex
