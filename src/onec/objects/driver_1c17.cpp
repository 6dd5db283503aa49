/*
 * Passes the calls of a register with a fiscal storage to the device through two helpers of the
 * base class. Forward takes the identifier, the texts for the log and a lambda with the work;
 * ForwardReceipt does the same for a correction receipt and also takes the four receipt outputs.
 * The methods hold no state of their own, so what lasts between calls lives in the base object and
 * its devices.
 */
#include "onec/objects/driver_1c17.h"

#include "onec/device/receipts_22.h"

namespace tovex
{

// The version constant goes to the common base, which TDriver1Cst22 shares and gives a different
// one.
TDriver1Cst17::TDriver1Cst17() : TDriver1CstFN(L"TDriver1Cst17", BPOVersion17) {}

bool TDriver1Cst17::GetDataKKT(std::wstring_view deviceID, std::wstring& tableParametersKKT)
{
    // Emptied before the device is asked, so a failed call cannot pass off an old table as the
    // register's data.
    tableParametersKKT.clear();
    // The braces fill the log texts in order: start, detail, end and error. The detail is left
    // empty here.
    return Forward(deviceID, {L"GetDataKKT", {}, L"GetDataKKT.end", L"GetDataKKT Error"},
                   [&](TDevice1C& device) { tableParametersKKT = device.GetDataKKT(); });
}

bool TDriver1Cst17::OperationFN(std::wstring_view deviceID, int operationType, std::wstring_view,
                                std::wstring_view parametersFiscal)
{
    return Forward(deviceID, {L"OperationFN", {}, L"OperationFN.end", L"OperationFN Error"},
                   [&](TDevice1C& device) { device.OperationFN(operationType, parametersFiscal); });
}

// The cashier's name goes on to the device here, unlike in CloseShiftFN and OperationFN, which
// leave that parameter unnamed and unused. Both numbers are passed by reference for the device to
// fill.
bool TDriver1Cst17::OpenShiftFN(std::wstring_view deviceID, std::wstring_view cashierName, int& sessionNumber,
                                int& documentNumber)
{
    return Forward(deviceID, {L"OpenShiftFN", {}, L"OpenShiftFN.end", L"OpenShiftFN Error"},
                   [&](TDevice1C& device) { device.OpenShiftFN(cashierName, sessionNumber, documentNumber); });
}

bool TDriver1Cst17::CloseShiftFN(std::wstring_view deviceID, std::wstring_view, int& sessionNumber, int& documentNumber)
{
    return Forward(deviceID, {L"CloseShiftFN", {}, L"CloseShiftFN.end", L"CloseShiftFN Error"},
                   [&](TDevice1C& device) { device.CloseShiftFN(sessionNumber, documentNumber); });
}

bool TDriver1Cst17::ProcessCorrectionCheck(std::wstring_view deviceID, std::wstring_view cashierName,
                                           std::wstring_view checkCorrectionPackage, int& checkNumber,
                                           int& sessionNumber, std::wstring& fiscalSign,
                                           std::wstring& addressSiteInspections)
{
    // The lambda fills one TProcessedCheck and does not touch the method's own outputs. Those are
    // handed to ForwardReceipt together with the lambda, so the way from the result to the four
    // outputs is kept in one place for both interfaces.
    return ForwardReceipt(
        deviceID, {L"ProcessCorrectionCheck", {}, L"ProcessCorrectionCheck.end", L"ProcessCorrectionCheck Error"},
        checkNumber, sessionNumber, fiscalSign, addressSiteInspections,
        [&](TDevice1C& device, TProcessedCheck& result) {
            device.ProcessCheckCorrection(cashierName, checkCorrectionPackage, result);
        });
}

bool TDriver1Cst17::CashInOutcome(std::wstring_view deviceID, double amount)
{
    // The empty braces leave the four log texts blank, so this call supplies no wording of its own
    // for the log.
    return Forward(deviceID, {}, [&](TDevice1C& device) { device.CashInOutcome(amount); });
}

bool TDriver1Cst17::ReportCurrentStatusOfSettlements(std::wstring_view deviceID)
{
    // Neither takes nor returns data besides the device, hence a lambda without captures.
    return Forward(deviceID,
                   {L"ReportCurrentStatusOfSettlements",
                    {},
                    L"ReportCurrentStatusOfSettlements.end",
                    L"ReportCurrentStatusOfSettlements Error"},
                   [](TDevice1C& device) { device.ReportCurrentStatusOfSettelements(); });
}

} // namespace tovex
