#include "integrations/payments/fast_payments.h"

#include "integrations/devices/qr_display.h"
#include "integrations/payments/tolmar_client.h"
#include "platform/com.h"

namespace tovex
{

namespace
{

constexpr int DisplayBaudRate = 6; // 115200 baud

constexpr std::wstring_view LoginName = L"sbp.Login";
constexpr std::wstring_view PasswordName = L"sbp.Password";
constexpr std::wstring_view InnName = L"sbp.INN";

std::wstring* LoginParam(TFiscalPrinter& printer)
{
    const std::wstring& name = printer.TolMarParamName;
    if (name == LoginName)
        return &printer.SbpLogin;
    if (name == PasswordName)
        return &printer.SbpPassword;
    if (name == InnName)
        return &printer.SbpINN;
    InvalidProp(L"TolMarParamName");
}

TTolmarClient& Client(TFiscalPrinter& printer)
{
    return printer.Owned<TTolmarClient>();
}

TTolmarClient& Authorized(TFiscalPrinter& printer)
{
    TTolmarClient& client = Client(printer);
    client.SetBaseUrl(printer.TolMarServerURL);
    client.AuthorizeSbp({printer.SbpLogin, printer.SbpPassword, printer.SbpINN});
    return client;
}

// Summ1 in kopecks, halves to the even neighbour.
std::uint64_t Kopecks(const TFiscalPrinter& printer)
{
    const std::int64_t units = printer.Summ1.Units();
    if (units < 0)
        InvalidProp(L"Summ1");
    constexpr std::int64_t PerKopeck = Currency::UnitsPerKopeck;
    const std::int64_t whole = units / PerKopeck, rest = units % PerKopeck;
    const bool up = rest * 2 > PerKopeck || (rest * 2 == PerKopeck && whole % 2 != 0);
    return static_cast<std::uint64_t>(whole + (up ? 1 : 0));
}

template <class Value, class Field>
void Take(const std::optional<Value>& value, Field& field)
{
    if (value)
        field = static_cast<Field>(*value);
}

void TakeLogged(TFiscalPrinter& printer, const std::optional<std::wstring>& value, std::wstring& field,
                std::wstring_view label)
{
    if (!value)
        return;
    field = *value;
    printer.Logger().Debug(L"%s: %s", label, field);
}

void TakePaymentIds(TFiscalPrinter& printer, const auto& answer)
{
    TakeLogged(printer, answer.processingPaymentId, printer.TolMarProcessingPaymentID, L"TolMarProcessingPaymentID");
    TakeLogged(printer, answer.serverPaymentId, printer.TolMarServerPaymentID, L"TolmarServerPaymentID");
    TakeLogged(printer, answer.processingResponse, printer.TolMarProcessingResponse, L"TolMarProcessingResponse");
}

void TakeOutcome(TFiscalPrinter& printer, const auto& answer)
{
    Take(answer.errorCode, printer.TolMarErrorCode);
    Take(answer.errorMessage, printer.TolMarErrorMessage);
    Take(answer.processingResponse, printer.TolMarProcessingResponse);
    Take(answer.status, printer.TolMarPayStatus);
}

void ShowOnDisplay(TFiscalPrinter& printer, std::wstring_view qrText)
{
    if (!printer.TolMarUseQRDisplay)
        return;
    TQirexDisplay display(printer.QRDisplayPortNumber, DisplayBaudRate);
    display.ShowQr(qrText);
    display.SetText1(printer.QRDisplayText);
    // The system's text of a currency: "150 руб", "12,5 руб".
    display.SetText2(Variant(printer.Summ1).AsText() + L" руб");
}

int CreatePayment(TFiscalPrinter& printer, bool onCashRegisterCode)
{
    printer.ClearResult();
    printer.Logger().Debug(onCashRegisterCode ? L"TolMarCreatePayDataByCode" : L"TolMarCreatePayData");
    const std::uint64_t amount = Kopecks(printer);
    TTolmarClient& client = Authorized(printer);
    printer.TolMarClientPaymentID = TTolmarClient::CreateUniqueID();
    const std::wstring requestId = TTolmarClient::CreateGUID();
    const TSbpCreatePayDataResp answer =
        client.CreatePayData(requestId, printer.TolMarClientPaymentID, amount,
                             onCashRegisterCode ? std::wstring_view(printer.TolMarCashRegisterCode) : L"");
    if (!onCashRegisterCode)
        TakeLogged(printer, answer.payData, printer.BarCode, L"PayData");
    TakePaymentIds(printer, answer);
    ShowOnDisplay(printer, onCashRegisterCode ? printer.TolMarCashRegisterCode : printer.BarCode);
    return printer.ResultCode;
}

} // namespace

int TolMarSetParam(TFiscalPrinter& printer)
{
    printer.ClearResult();
    const bool secret = printer.TolMarParamName == PasswordName;
    printer.Logger().Debug(L"sbp set param: %s: %s", printer.TolMarParamName,
                           secret ? std::wstring(SecretMask) : printer.TolMarParamValue);
    *LoginParam(printer) = printer.TolMarParamValue;
    return printer.ResultCode;
}

int TolMarReadParam(TFiscalPrinter& printer)
{
    printer.ClearResult();
    printer.Logger().Debug(L"sbp read param: %s", printer.TolMarParamName);
    const std::wstring& value = *LoginParam(printer);
    printer.TolMarParamValue = printer.TolMarParamName == PasswordName ? std::wstring(value.size(), L'*') : value;
    return printer.ResultCode;
}

int TolMarCreatePayData(TFiscalPrinter& printer)
{
    return CreatePayment(printer, false);
}

int TolMarCreatePayDataByCode(TFiscalPrinter& printer)
{
    return CreatePayment(printer, true);
}

int TolMarGetPayStatus(TFiscalPrinter& printer)
{
    printer.ClearResult();
    printer.Logger().Debug(L"TolMarGetPayStatus");
    TTolmarClient& client = Authorized(printer);
    const TSbpGetPayStatusResp answer = client.GetPayStatus(TTolmarClient::CreateGUID(), printer.TolMarClientPaymentID);
    if (answer.status)
    {
        printer.TolMarPayStatus = static_cast<int>(*answer.status);
        printer.Logger().Debug(L"TolMarPayStatus: %d", printer.TolMarPayStatus);
    }
    if (answer.isStatusFinal)
    {
        printer.TolMarIsStatusFinal = *answer.isStatusFinal;
        printer.Logger().Debug(L"TolMarIsStatusFinal: %s", printer.TolMarIsStatusFinal);
    }
    TakePaymentIds(printer, answer);
    return printer.ResultCode;
}

int TolMarCancel(TFiscalPrinter& printer)
{
    printer.ClearResult();
    printer.Logger().Debug(L"TolMarCancel");
    TTolmarClient& client = Authorized(printer);
    const std::wstring requestId = TTolmarClient::CreateGUID();
    const std::wstring cancelId = TTolmarClient::CreateGUID();
    TakeOutcome(printer, client.Cancel(requestId, printer.TolMarClientPaymentID, cancelId));
    return printer.ResultCode;
}

int TolMarRefund(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"TolMarRefund");
    printer.ClearResult();
    const std::uint64_t amount = Kopecks(printer);
    // Without a login of its own, but to the service of the settings, even on an engine that has made no call yet.
    TTolmarClient& client = Client(printer);
    client.SetBaseUrl(printer.TolMarServerURL);
    const std::wstring requestId = TTolmarClient::CreateGUID();
    const std::wstring refundId = TTolmarClient::CreateGUID();
    TakeOutcome(printer, client.Refund(requestId, printer.TolMarServerPaymentID, refundId, amount));
    return printer.ResultCode;
}

int TolMarCreateCashRegisterCode(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"TolMarCreateCashRegisterCode");
    printer.ClearResult();
    TTolmarClient& client = Authorized(printer);
    const TSbpCreateCashRegisterCodeResp answer = client.CreateCashRegisterCode(TTolmarClient::CreateGUID());
    Take(answer.errorCode, printer.TolMarErrorCode);
    Take(answer.errorMessage, printer.TolMarErrorMessage);
    Take(answer.processingResponse, printer.TolMarProcessingResponse);
    Take(answer.payData, printer.TolMarCashRegisterCode);
    return printer.ResultCode;
}

int ShowPayParams(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

} // namespace tovex
