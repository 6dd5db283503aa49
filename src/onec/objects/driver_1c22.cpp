/*
 * Passes 1C's parameter documents to the device's methods for this interface and returns the
 * answers as texts. Calls run through Forward, or ForwardReceipt for a correction receipt, which
 * take the identifier, the log texts and a lambda. Methods that return a document or table empty
 * it before the call, so after a failure 1C does not read an answer left from earlier.
 */
#include "onec/objects/driver_1c22.h"

#include "onec/device/receipts_22.h"

namespace tovex
{

// Differs from TDriver1Cst17's constructor in the class name and in the version constant given to
// the shared base.
TDriver1Cst22::TDriver1Cst22() : TDriver1CstFN(L"TDriver1Cst22", BPOVersion22) {}

bool TDriver1Cst22::GetDataKKT(std::wstring_view deviceID, std::wstring& tableParametersKKT)
{
    tableParametersKKT.clear();
    // The identifier is joined into the start text. The end text is empty, since a success is
    // shown by the table logged inside the lambda.
    return Forward(deviceID, {L"GetDataKKT " + std::wstring(deviceID), {}, {}, L"GetDataKKT Error"},
                   [&](TDevice1C& device) {
                       tableParametersKKT = device.GetDataKKT22();
                       // Inside the lambda after the device's answer, so the table is logged when
                       // the read succeeded and not when it threw.
                       Logger().Debug(L"TableParametersKKT  %s", tableParametersKKT);
                   });
}

bool TDriver1Cst22::OperationFN(std::wstring_view deviceID, int operationType, std::wstring_view parametersFiscal)
{
    // No cashier parameter exists at this level; what the device needs comes in parametersFiscal.
    return Forward(deviceID, {L"OperationFN", {}, L"OperationFN.end", L"OperationFN Error"},
                   [&](TDevice1C& device) { device.OperationFN22(operationType, parametersFiscal); });
}

bool TDriver1Cst22::OpenShift(std::wstring_view deviceID, std::wstring_view inputParameters,
                              std::wstring& outputParameters, int& sessionNumber, int& documentNumber)
{
    // Only the document is emptied. The session and document numbers keep the caller's values
    // until the device writes them.
    outputParameters.clear();
    return Forward(deviceID, {L"OpenShift", {}, {}, L"OpenShift Error"}, [&](TDevice1C& device) {
        outputParameters = device.OpenShiftFN22(inputParameters, sessionNumber, documentNumber);
    });
}

bool TDriver1Cst22::CloseShift(std::wstring_view deviceID, std::wstring_view inputParameters,
                               std::wstring& outputParameters, int& sessionNumber, int& documentNumber)
{
    outputParameters.clear();
    // The start text says CloseShift while the end and error texts say CloseShiftFN, so a search
    // of the log for one call has to look for both.
    return Forward(deviceID, {L"CloseShift", {}, L"CloseShiftFN.end", L"CloseShiftFN Error"}, [&](TDevice1C& device) {
        outputParameters = device.CloseShiftFN22(inputParameters, sessionNumber, documentNumber);
    });
}

bool TDriver1Cst22::ProcessCorrectionCheck(std::wstring_view deviceID, std::wstring_view checkCorrectionPackage,
                                           int& checkNumber, int& sessionNumber, std::wstring& fiscalSign,
                                           std::wstring& addressSiteInspections)
{
    // The trace owns its strings: the view is copied into a wstring, which also makes the joining
    // with the literal possible. The whole package becomes the detail text of the log.
    const OperationTrace trace = {L"ProcessCorrectionCheck", L"Package: " + std::wstring(checkCorrectionPackage),
                                  L"ProcessCorrectionCheck.end", L"ProcessCorrectionCheck Error"};
    // As in interface 1.7, the lambda fills the result object and ForwardReceipt receives the four
    // outputs to be set from it.
    return ForwardReceipt(deviceID, trace, checkNumber, sessionNumber, fiscalSign, addressSiteInspections,
                          [&](TDevice1C& device, TProcessedCheck& result) {
                              device.ProcessCheckCorrection22(checkCorrectionPackage, result);
                          });
}

bool TDriver1Cst22::CashInOutcome(std::wstring_view deviceID, double amount, std::wstring_view inputParameters)
{
    // The device takes the amount and the parameter document in the same order as this method. The
    // log texts are left blank.
    return Forward(deviceID, {}, [&](TDevice1C& device) { device.CashInOutcome22(amount, inputParameters); });
}

bool TDriver1Cst22::ReportCurrentStatusOfSettlements(std::wstring_view deviceID, std::wstring_view inputParameters,
                                                     std::wstring& outputParameters)
{
    outputParameters.clear();
    // The input document is part of the start text, so the log shows what 1C asked for even when
    // the call then fails.
    return Forward(
        deviceID,
        {L"ReportCurrentStatusOfSettlements " + std::wstring(inputParameters),
         {},
         L"ReportCurrentStatusOfSettlements.end",
         L"ReportCurrentStatusOfSettlements Error"},
        [&](TDevice1C& device) { outputParameters = device.ReportCurrentStatusOfSettelements22(inputParameters); });
}

} // namespace tovex
