#include "integrations/payments/tolmar_client.h"

#include "foundation/logger.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "platform/date_time.h"
#include "platform/format.h"

#include <random>

namespace tovex
{

namespace
{

constexpr TLogger ClientLog(L"TTolmarClient");
constexpr TLogger SenderLog(L"TDataSender");

constexpr int Ok = 200;

// A copy in which the named members, where present, show only the mask.
Json Masked(Json json, std::initializer_list<std::string_view> secrets)
{
    if (json.is_object())
        for (std::string_view name : secrets)
            if (const auto found = json.find(name); found != json.end())
                *found = ToUtf8(SecretMask);
    return json;
}

std::wstring MaskedAnswer(const std::wstring& text)
{
    const std::optional<Json> json = TryParseJson(text);
    return json ? JsonToText(Masked(*json, {"token"})) : text;
}

} // namespace

HttpResponse TDataSender::Post(const std::wstring& url, const Json& json) const
{
    SenderLog.Debug(L"POST: %s", url);
    SenderLog.Debug(L"POST: %s", JsonToText(Masked(json, {"Password", "token"})));
    const std::string body = JsonToUtf8(json);
    HttpResponse response =
        HttpPost({.Url = url,
                  .Headers = {{L"Content-Type", L"application/json"}, {L"User-Agent", L"KALVOR-M CLIENT/1.0"}},
                  .TimeoutMs = TimeoutMs},
                 AsBytes(body));
    SenderLog.Debug(L"Resp status code: %d", response.StatusCode);
    SenderLog.Debug(L"Resp status text: %s", response.StatusText);
    SenderLog.Debug(L"Resp JSON: %s", MaskedAnswer(response.Text()));
    return response;
}

std::wstring TTolmarClient::BaseUrl() const
{
    return FBaseUrl.ends_with(L'/') ? FBaseUrl : FBaseUrl + L'/';
}

template <class Answer>
Answer TTolmarClient::Request(std::wstring_view path, std::wstring_view label, const Json& body, bool endsWithNewLine)
{
    const HttpResponse response = Sender.Post(BaseUrl() + std::wstring(path), body);
    const std::wstring text = response.Text();
    if (response.StatusCode != Ok)
        throw Exception(Format(L"%s error:%d, %s; %s", label, response.StatusCode, response.StatusText, text));
    // An answer of 200 that says nothing is no success.
    if (const std::optional<Json> json = TryParseJson(text); !json || !json->is_object())
        throw Exception(Format(L"%s error: the answer is no JSON object", label));

    Answer answer;
    answer.Parse(text);
    if (answer.errorCode && *answer.errorCode != 0)
        throw Exception(Format(L"%s error: %d, %s%s", label, *answer.errorCode, answer.errorMessage.value_or(L""),
                               endsWithNewLine ? L"\r\n" : L""));
    return answer;
}

void TTolmarClient::AuthorizeSbp(const TSbpAuthorize& auth)
{
    ClientLog.Debug(L"AuthorizeSbp");
    FAuthorizeResult.token.reset();
    Json body = Json::object();
    auth.ToJson(body);
    FAuthorizeResult = Request<TSbpAuthorizeResp>(L"api/v1/AuthorizeByLogin", L"Authorize", body);
}

TSbpCreatePayDataResp TTolmarClient::CreatePayData(const std::wstring& requestId, const std::wstring& clientPaymentId,
                                                   std::uint64_t amount, std::wstring_view cashLink)
{
    TSbpCreatePayData request{.processingName = ProcessingName(),
                              .requestId = requestId,
                              .token = Token(),
                              .clientPaymentId = clientPaymentId,
                              .amount = amount};
    if (!cashLink.empty())
        request.qrcId = ExtractCashLinkCode(cashLink);
    Json body = Json::object();
    request.ToJson(body);
    return Request<TSbpCreatePayDataResp>(L"api/v1/CreatePayData", L"CreatePayData", body);
}

TSbpGetPayStatusResp TTolmarClient::GetPayStatus(const std::wstring& requestId, const std::wstring& clientPaymentId)
{
    Json body = Json::object();
    TSbpGetPayStatus{ProcessingName(), requestId, Token(), clientPaymentId}.ToJson(body);
    return Request<TSbpGetPayStatusResp>(L"api/v1/GetPayStatus", L"GetPayStatus", body);
}

TSbpCancelResp TTolmarClient::Cancel(const std::wstring& requestId, const std::wstring& clientPaymentId,
                                     const std::wstring& cancelClientPaymentId)
{
    ClientLog.Debug(L"Cancel(requestId: %s; clientPaymentId: %s; cancelClientPaymentId: %s)", requestId,
                    clientPaymentId, cancelClientPaymentId);
    Json body = Json::object();
    TSbpCancel{ProcessingName(), requestId, Token(), clientPaymentId, cancelClientPaymentId}.ToJson(body);
    return Request<TSbpCancelResp>(L"api/v1/Cancel", L"Cancel", body, true);
}

TSbpRefundResp TTolmarClient::Refund(const std::wstring& requestId, const std::wstring& serverPaymentId,
                                     const std::wstring& refundPaymentClientId, std::uint64_t amountToRefund)
{
    ClientLog.Debug(L"Refund(requestId: %s; serverPaymentId: %s; refundPaymentClientId: %s; AmountToRefund: %d)",
                    requestId, serverPaymentId, refundPaymentClientId, amountToRefund);
    Json body = Json::object();
    TSbpRefund{ProcessingName(), requestId, Token(), serverPaymentId, refundPaymentClientId, amountToRefund}.ToJson(
        body);
    return Request<TSbpRefundResp>(L"api/v1/Refund", L"Refund", body, true);
}

TSbpCreateCashRegisterCodeResp TTolmarClient::CreateCashRegisterCode(const std::wstring& requestId)
{
    ClientLog.Debug(L"CreateCashRegisterCode(requestId: %s)", requestId);
    Json body = Json::object();
    TSbpCreateCashRegisterCode{ProcessingName(), requestId, Token()}.ToJson(body);
    return Request<TSbpCreateCashRegisterCodeResp>(L"api/v1/CreateCashRegisterCode", L"CreateCashRegisterCode", body);
}

std::wstring TTolmarClient::CreateGUID()
{
    std::wstring digits;
    for (wchar_t c : GuidToString(NewGuid()))
        if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'))
            digits += c;
    return digits;
}

std::wstring TTolmarClient::CreateUniqueID()
{
    constexpr int MaxRandom = 998;
    std::random_device seed;
    std::uniform_int_distribution<int> draw(0, MaxRandom);
    const DateTime start = EncodeDate(2000, 1, 1);
    const auto milliseconds = static_cast<std::int64_t>((Now().Days() - start.Days()) * 86'400'000.0);
    return Format(L"%.3d%.13d", draw(seed), milliseconds);
}

} // namespace tovex
