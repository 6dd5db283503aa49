// The requests and answers of the fast-payment service, which speaks JSON. Every field of an answer is optional: it
// holds a value only where the answer has the member and it is not null.
#pragma once

#include "foundation/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovex
{

struct TSbpAuthorize
{
    std::wstring Login;
    std::wstring Password;
    std::wstring INN;

    void ToJson(Json& json) const;
};

struct TSbpCreatePayData
{
    std::wstring processingName;
    std::wstring requestId;
    std::wstring token;
    std::wstring clientPaymentId;
    std::uint64_t amount = 0; // kopecks
    std::wstring paymentPurpose;
    std::wstring qrcId; // of a cash-register link, on which the payment is then made

    void ToJson(Json& json) const;
};

struct TSbpGetPayStatus
{
    std::wstring processingName;
    std::wstring requestId;
    std::wstring token;
    std::wstring clientPaymentId;

    void ToJson(Json& json) const;
};

struct TSbpCancel
{
    std::wstring processingName;
    std::wstring requestId;
    std::wstring token;
    std::wstring clientPaymentId;
    std::wstring cancelClientPaymentId;

    void ToJson(Json& json) const;
};

struct TSbpRefund
{
    std::wstring processingName;
    std::wstring requestId;
    std::wstring token;
    std::wstring serverPaymentId;
    std::wstring refundPaymentClientId;
    std::uint64_t amountToRefund = 0; // kopecks

    void ToJson(Json& json) const;
};

struct TSbpCreateCashRegisterCode
{
    std::wstring processingName;
    std::wstring requestId;
    std::wstring token;

    void ToJson(Json& json) const;
};

using OptText = std::optional<std::wstring>;
using OptInt = std::optional<std::int64_t>;
using OptBool = std::optional<bool>;

struct TValueRec
{
    std::wstring name;
    std::wstring value;
};

using TPairArray = std::vector<TValueRec>;

// Each Parse fills every field from the answer's text. A value of the wrong type raises, and leaves the fields read
// before it set; a text that is no JSON object sets nothing.
struct TSbpAuthorizeResp
{
    OptText token;
    OptText tokenExpirationDate;
    OptInt errorCode;
    OptText errorMessage;
    OptText processingResponse;

    void Parse(std::wstring_view answer);
};

struct TSbpCreatePayDataResp
{
    OptText responseId;
    OptText requestId;
    OptText payData; // the payment link, which the customer's QR code shows
    OptText processingPaymentId;
    OptText serverPaymentId;
    OptInt errorCode;
    OptText errorMessage;
    OptText processingResponse;

    void Parse(std::wstring_view answer);
};

struct TSbpGetPayStatusResp
{
    OptInt errorCode;
    OptText errorMessage;
    OptText processingPaymentId;
    OptText serverPaymentId;
    OptInt status;
    OptBool isStatusFinal;
    OptText processingResponse;
    OptText payerId;
    OptInt paymentType;
    OptText amount;
    std::optional<TPairArray> additionalProcessingInfo;
    std::wstring rawData; // the whole answer

    void Parse(std::wstring_view answer);
};

struct TSbpCancelResp
{
    OptInt errorCode;
    OptText errorMessage;
    OptText processingResponse;
    OptText processingCancelPaymentId;
    OptInt status;

    void Parse(std::wstring_view answer);
};

struct TSbpRefundResp
{
    OptInt errorCode;
    OptText errorMessage;
    OptText processingResponse;
    OptText processingRefundPaymentId;
    OptInt status;
    OptBool isStatusFinal;
    OptText additionalProcessingInfo;
    OptText processingRefundStatusResponse;

    void Parse(std::wstring_view answer);
};

struct TSbpCreateCashRegisterCodeResp
{
    OptText responseId;
    OptText requestId;
    OptText payData; // the reusable cash-register link
    OptText processingPaymentId;
    OptText additionalProcessingPaymentId;
    OptInt errorCode;
    OptText errorMessage;
    OptText processingResponse;

    void Parse(std::wstring_view answer);
};

// The code of a cash-register link: what follows its last "/" before any "?".
std::wstring ExtractCashLinkCode(std::wstring_view link);

} // namespace tovex
