// The client of the fast-payment processing service: it logs in, creates a payment whose link the customer pays
// through a QR code, asks for its state, cancels and refunds it, and creates the reusable cash-register link. Each call
// is one HTTPS POST of a JSON body; the service's certificate is verified. Passwords and tokens never reach the log.
#pragma once

#include "integrations/payments/sbp_types.h"
#include "platform/http.h"

namespace tovex
{

// Posts JSON and logs both ways, with the secrets masked.
class TDataSender
{
public:
    int TimeoutMs = 30'000; // for the whole request: a service that stalls must not hold the till

    HttpResponse Post(const std::wstring& url, const Json& json) const;
};

class TTolmarClient
{
public:
    void SetBaseUrl(std::wstring url) { FBaseUrl = std::move(url); }
    // With a closing "/".
    std::wstring BaseUrl() const;
    const std::wstring& ProcessingName() const { return FProcessingName; }
    // Of the last login; empty after one that failed.
    std::wstring Token() const { return FAuthorizeResult.token.value_or(L""); }
    const TSbpAuthorizeResp& AuthorizeResult() const { return FAuthorizeResult; }

    // Each raises when the service cannot be reached, answers with another status than 200, answers with no JSON
    // object, or reports an error of its own.
    void AuthorizeSbp(const TSbpAuthorize& auth);
    TSbpCreatePayDataResp CreatePayData(const std::wstring& requestId, const std::wstring& clientPaymentId,
                                        std::uint64_t amount, std::wstring_view cashLink = {});
    TSbpGetPayStatusResp GetPayStatus(const std::wstring& requestId, const std::wstring& clientPaymentId);
    TSbpCancelResp Cancel(const std::wstring& requestId, const std::wstring& clientPaymentId,
                          const std::wstring& cancelClientPaymentId);
    TSbpRefundResp Refund(const std::wstring& requestId, const std::wstring& serverPaymentId,
                          const std::wstring& refundPaymentClientId, std::uint64_t amountToRefund);
    TSbpCreateCashRegisterCodeResp CreateCashRegisterCode(const std::wstring& requestId);

    // 32 upper-case hexadecimal digits of a new random GUID.
    static std::wstring CreateGUID();
    // 16 digits: three random ones, then the milliseconds since the year 2000 began, in local time.
    static std::wstring CreateUniqueID();

    TDataSender Sender;

private:
    template <class Answer>
    Answer Request(std::wstring_view path, std::wstring_view label, const Json& body, bool endsWithNewLine = false);

    TSbpAuthorizeResp FAuthorizeResult;
    std::wstring FBaseUrl = L"https://";
    std::wstring FProcessingName = L"NSPK_SBP_Login";
};

} // namespace tovex
