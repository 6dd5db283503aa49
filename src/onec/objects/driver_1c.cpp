/*
 * Carries 1C's calls to logical devices through short wrappers: a wrapper hands a lambda to
 * OnDevice or OpenDevice of the base frame and returns the bool that comes back. OnDevice selects
 * the device by its identifier before the lambda runs. DeviceTest and LoadLogo take a values array
 * instead of an identifier and work on a temporary device that is freed before they return. Except
 * in OpenCashDrawer and OpenSession, the last error is cleared first, so what 1C reads afterwards
 * belongs to the call just made. Results travel back through reference parameters.
 */
#include "onec/objects/driver_1c.h"

#include "foundation/byte_text.h"
#include "foundation/driver_error.h"
#include "foundation/version.h"
#include "onec/packages/error_texts.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/scope.h"
#include "typelib/driver.h"

namespace tovex
{

// Delegates to the protected constructor, which derived driver objects call with a class name of
// their own.
TDriver1Cst::TDriver1Cst() : TDriver1Cst(L"TDriver1Cst") {}

TDriver1Cst::TDriver1Cst(std::wstring_view className) : TDriver1CFrame(className)
{
    // The device that holds the settings until one is opened. It is never opened in interfaces 1.0 and 1.1 and takes
    // identifier 1, so the first device that Open makes there is "2".
    GetDevice();
}

bool TDriver1Cst::Open(const Variant& valuesArray, std::wstring& deviceID)
{
    // Cleared before the work, so that a success does not leave an earlier failure to be read as
    // its result.
    ClearError();
    return OpenDevice(deviceID, [&](TDevice1C& device) { device.Open(valuesArray); });
}

bool TDriver1Cst::DeviceTest(const Variant& valuesArray, std::wstring& description, std::wstring&)
{
    // The last parameter has no name because this method does not write it; the caller's text
    // stays as it was.
    ClearError();
    const bool done = Capture([&] {
        TDevice1C& device = Devices().Add();
        // The guard is set right after Add, so the temporary device leaves the list whether the
        // test returns or throws.
        const ScopeExit release([&] { Free(device); });
        description = device.DeviceTest(valuesArray);
    });
    // Runs after Capture has stored the failure, because the text for 1C is taken from that stored
    // error. On success the description is the device's own answer.
    if (!done)
        description = GetAdditionalDescription();
    return done;
}

bool TDriver1Cst::LoadLogo(const Variant& valuesArray, std::wstring_view logoFileName, bool centerLogo, int& logoSize,
                           std::wstring& description)
{
    ClearError();
    const bool done = Capture([&] {
        TDevice1C& device = Devices().Add();
        // As in DeviceTest, the device lives for this one call, so loading a logo needs no earlier
        // Open and leaves no identifier behind.
        const ScopeExit release([&] { Free(device); });
        description = device.LoadLogo(valuesArray, logoFileName, centerLogo, logoSize);
    });
    if (!done)
        description = GetAdditionalDescription();
    return done;
}

bool TDriver1Cst::OpenCheck(std::wstring_view deviceID, bool isFiscalCheck, bool isReturnCheck, bool cancelOpenedCheck,
                            int& checkNumber, int& sessionNumber)
{
    ClearError();
    return OnDevice(deviceID, [&](TDevice1C& device) {
        device.OpenCheck(isFiscalCheck, isReturnCheck, cancelOpenedCheck, checkNumber, sessionNumber, true);
    });
}

// Takes a single tax value for the line, while PrintFiscalString2 takes an array of four.
bool TDriver1Cst::PrintFiscalString(std::wstring_view deviceID, std::wstring_view name, double quantity, double price,
                                    double amount, int department, float tax)
{
    ClearError();
    return OnDevice(
        deviceID, [&](TDevice1C& device) { device.PrintFiscalString(name, quantity, price, amount, department, tax); });
}

bool TDriver1Cst::PrintFiscalString2(std::wstring_view deviceID, std::wstring_view name, double quantity, double price,
                                     double amount, int department, const std::array<int, 4>& taxes)
{
    ClearError();
    return OnDevice(deviceID, [&](TDevice1C& device) {
        device.PrintFiscalString2(name, quantity, price, amount, department, taxes);
    });
}

bool TDriver1Cst::PrintNonFiscalString(std::wstring_view deviceID, std::wstring_view textString)
{
    ClearError();
    return OnDevice(deviceID, [&](TDevice1C& device) { device.PrintNonFiscalString(textString); });
}

bool TDriver1Cst::CloseCheck(std::wstring_view deviceID, double cash, double payByCard, double payByCredit,
                             double payByCertificate)
{
    ClearError();
    return OnDevice(deviceID, [&](TDevice1C& device) {
        // The discount is read from the field when the call runs, not passed by 1C with the
        // payments. Nothing in this method sets it back to zero, so 1C must set it again when the
        // next receipt has another discount.
        device.CloseCheck(cash, payByCard, payByCredit, payByCertificate, FDiscountOnCheck, true);
    });
}

bool TDriver1Cst::CancelCheck(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [](TDevice1C& device) { device.CancelCheck(); });
}

bool TDriver1Cst::CashInOutcome(std::wstring_view deviceID, double amount)
{
    ClearError();
    return OnDevice(deviceID, [&](TDevice1C& device) { device.CashInOutcome(amount); });
}

bool TDriver1Cst::PrintXReport(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [](TDevice1C& device) { device.PrintXReport(); });
}

bool TDriver1Cst::PrintZReport(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [](TDevice1C& device) { device.PrintZReport(); });
}

bool TDriver1Cst::CheckPrintingStatus(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [](TDevice1C& device) { device.CheckPrintingStatus(); });
}

bool TDriver1Cst::ContinuePrinting(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [](TDevice1C& device) { device.ContinuePrinting(); });
}

// Leaves the last result of an earlier call in place.
bool TDriver1Cst::OpenCashDrawer(std::wstring_view deviceID, int cashDrawerID)
{
    return OnDevice(deviceID, [&](TDevice1C& device) { device.OpenCashDrawer(cashDrawerID); });
}

// Leaves the last result of an earlier call in place.
bool TDriver1Cst::OpenSession(std::wstring_view deviceID)
{
    return OnDevice(deviceID, [](TDevice1C& device) { device.OpenSession(); });
}

bool TDriver1Cst::OpenShift(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [](TDevice1C& device) { device.OpenShift(); });
}

bool TDriver1Cst::DeviceControl(std::wstring_view deviceID, std::wstring_view txData, std::wstring& rxData)
{
    ClearError();
    // Assigned after the device has answered; when the exchange throws, rxData keeps what the
    // caller had in it.
    return OnDevice(deviceID, [&](TDevice1C& device) { rxData = device.DeviceControl(txData); });
}

bool TDriver1Cst::DeviceControlHex(std::wstring_view deviceID, std::wstring_view txData, std::wstring& rxData)
{
    ClearError();
    // Unlike in DeviceControl, the output is emptied first, so a failed exchange gives an empty
    // text and not an old answer.
    rxData.clear();
    std::wstring answer;
    // The hex text becomes bytes, and FromAnsi turns these into the characters that DeviceControl
    // takes; the answer goes the opposite way through ToAnsi and StrToHex. For example, hex 41 is
    // one byte and is sent as the character A, and an answer of A comes back as 41.
    const bool done = DeviceControl(deviceID, FromAnsi(HexToStr(txData)), answer);
    if (done)
        rxData = StrToHex(ToAnsi(answer));
    return done;
}

} // namespace tovex
