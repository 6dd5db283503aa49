// The shift, the report of the current state of settlements and the text document of interfaces 1.7 and 2.2, and the
// tax and department reports that 1C offers as additional actions.
//
// The 2.2 operations take the cashier from an "InputParameters" document and answer with an "OutputParameters" one.
#include "onec/device/device.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "onec/packages/marking_documents.h"
#include "onec/packages/receipt_package_22.h"
#include "platform/exception.h"

#include <type_traits>

namespace tovex
{
namespace
{

// Bit 3 of the storage's warnings: the OFD has not answered in time.
constexpr int OfdTimeoutWarning = 0x08;

constexpr std::wstring_view ShiftAlreadyOpen = L"Смена уже открыта";

bool OfdTimedOut(const DriverClient& driver)
{
    return (driver.Get_FNWarningFlags() & OfdTimeoutWarning) != 0;
}

XmlElement OutputParameters(XmlDocument& document)
{
    return document.Root().AddChild(L"Parameters");
}

} // namespace

std::wstring EncodeOutputParametersOpenSession22(const TOpenSessionOutputParamsRec& record)
{
    XmlDocument document(L"OutputParameters");
    OutputParameters(document).SetAttribute(L"OFDtimeout", To1Cbool(record.OFDTimeout));
    return document.Text();
}

std::wstring EncodeOutputParametersCloseSession22(const TCloseSessionOutputParamsRec& record)
{
    XmlDocument document(L"OutputParameters");
    OutputParameters(document)
        .SetAttribute(L"NumberOfChecks", record.NumberOfChecks)
        .SetAttribute(L"NumberOfDocuments", record.NumberOfDocuments)
        .SetAttribute(L"BacklogDocumentsCounter", record.BacklogDocumentsCounter)
        .SetAttribute(L"BacklogDocumentFirstDateTime", DateTimeToXML(record.BacklogDocumentFirstDateTime))
        .SetAttribute(L"OFDtimeout", To1Cbool(record.OFDTimeout));
    return document.Text();
}

bool TDevice1C::CloudBypassed(std::wstring_view operation) const
{
    if (!FParams.ODEnabled)
        return false;
    Log().Debug(L"Orange data %s", operation);
    return true;
}

int TDevice1C::DrvFNBuildCalculationStateReport() const
{
    return GetDriver().FNBuildCalculationStateReport();
}

void TDevice1C::OpenShiftFN(std::wstring_view cashierName, int& sessionNumber, int& documentNumber)
{
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    SetCashierPassword(cashierName);
    Check(driver.OpenSession());
    WaitForPrinting();
    Check(driver.GetECRStatus());
    // The status carries the number of the last closed shift.
    sessionNumber = driver.Get_SessionNumber() + 1;
    Check(driver.FNGetStatus());
    documentNumber = driver.Get_DocumentNumber();
}

void TDevice1C::CloseShiftFN(int& sessionNumber, int& documentNumber)
{
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    SetAdminPassword();
    Check(driver.PrintReportWithCleaning());
    WaitForPrinting();
    Check(driver.GetECRStatus());
    sessionNumber = driver.Get_SessionNumber();
    Check(driver.FNGetStatus());
    documentNumber = driver.Get_DocumentNumber();
}

std::wstring TDevice1C::OpenShiftFN22(std::wstring_view inputParameters, int& sessionNumber, int& documentNumber)
{
    if (CloudBypassed(L"OpenShiftFN22"))
    {
        sessionNumber = 1;
        documentNumber = 1;
        return EncodeOutputParametersOpenSession22({});
    }
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    // The status request below must not go out with another device's password.
    SetUserPassword();
    if (IsSessionOpened())
        throw Exception(std::wstring(ShiftAlreadyOpen));
    Log().Debug(L"OpenSession input params: %s", inputParameters);
    const TInputParametersRec input = ParseInputParameters(inputParameters);
    SetCashierPassword(input.CashierName);
    Check(driver.FNBeginOpenSession());
    SetCashierVATIN(input.CashierVATIN);
    Check(driver.OpenSession());
    WaitForPrinting();
    Check(driver.FNGetStatus());
    const std::wstring output = EncodeOutputParametersOpenSession22({.OFDTimeout = OfdTimedOut(driver)});
    documentNumber = driver.Get_DocumentNumber();
    Check(driver.FNGetCurrentSessionParams());
    sessionNumber = driver.Get_SessionNumber();
    return output;
}

void TDevice1C::ReadSettlements(TCloseSessionOutputParamsRec& record, int* sessionNumber) const
{
    const DriverClient& driver = GetDriver();
    Check(driver.FNGetCurrentSessionParams());
    if (sessionNumber)
        *sessionNumber = driver.Get_SessionNumber();
    record.NumberOfChecks = driver.Get_ReceiptNumber();
    // The shift's receipts and the report that closes it.
    record.NumberOfDocuments = record.NumberOfChecks + 1;
    Check(driver.FNGetInfoExchangeStatus());
    record.BacklogDocumentsCounter = driver.Get_MessageCount();
    record.BacklogDocumentFirstNumber = driver.Get_DocumentNumber();
    record.BacklogDocumentFirstDateTime = driver.Get_Date().At(driver.Get_Time());
}

std::wstring TDevice1C::CloseShiftFN22(std::wstring_view inputParameters, int& sessionNumber, int& documentNumber)
{
    if (CloudBypassed(L"CloseShiftFN22"))
    {
        sessionNumber = 1;
        documentNumber = 1;
        return EncodeOutputParametersCloseSession22({});
    }
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    const TInputParametersRec input = ParseInputParameters(inputParameters);
    SetCashierPassword(input.CashierName);
    TCloseSessionOutputParamsRec record;
    ReadSettlements(record, &sessionNumber);
    Check(driver.FNBeginCloseSession());
    SetCashierVATIN(input.CashierVATIN);
    Check(driver.PrintReportWithCleaning());
    WaitForPrinting();
    Check(driver.FNGetStatus());
    record.OFDTimeout = OfdTimedOut(driver);
    documentNumber = driver.Get_DocumentNumber();
    Check(driver.FNGetCurrentSessionParams());
    return EncodeOutputParametersCloseSession22(record);
}

void TDevice1C::ReportCurrentStatusOfSettelements()
{
    const TPortLock lock(*this);
    Log().Debug(L"ReportCurrentStatusOfSettelements");
    SetAdminPassword();
    // The storage builds the report only after it was told to begin one.
    Check(GetDriver().FNBeginCalculationStateReport());
    PrintAndWait(&TDevice1C::DrvFNBuildCalculationStateReport);
    WaitForPrinting();
}

std::wstring TDevice1C::ReportCurrentStatusOfSettelements22(std::wstring_view inputParameters)
{
    if (CloudBypassed(L"ReportCurrentStatusOfSettelements22"))
        return EncodeOutputParametersCloseSession22({});
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    const TInputParametersRec input = ParseInputParameters(inputParameters);
    SetCashierPassword(input.CashierName);
    TCloseSessionOutputParamsRec record;
    ReadSettlements(record, nullptr);
    Check(driver.FNBeginCalculationStateReport());
    Check(driver.FNBuildCalculationStateReport());
    WaitForPrinting();
    Check(driver.FNGetStatus());
    record.OFDTimeout = OfdTimedOut(driver);
    return EncodeOutputParametersCloseSession22(record);
}

void TDevice1C::PrintTextDocument(std::wstring_view package)
{
    if (CloudBypassed(L"PrintTextDocument"))
        return;
    Log().Debug(L"PrintTextDocument: %s", package);
    // Read before the document is opened, so that a malformed package leaves no document behind.
    const TPositions1C document =
        ParsePositions1C(package, PackageKind::TextDocument, GetBPOVersion(), FParams.ItemNameLength);
    const TPortLock lock(*this);
    SetAdminPassword();
    int checkNumber = 0;
    int sessionNumber = 0;
    OpenCheck(false, false, false, checkNumber, sessionNumber, true);
    for (const TPosition1C& position : document.Positions)
    {
        std::visit(
            [&](const auto& line) {
                using Line = std::decay_t<decltype(line)>;
                if constexpr (std::is_same_v<Line, TNonFiscalString>)
                    PrintNonFiscalString(line.Text);
                else if constexpr (std::is_same_v<Line, TBarcode>)
                    PrintBarCode(line.BarcodeType, line.Barcode);
            },
            position);
    }
    CloseCheck(0, 0, 0, 0, 0, true);
}

void TDevice1C::PrintRegisterReport(DeviceCommand command)
{
    // The report runs on a fresh connection with this device's settings.
    Check(GetDriver().Disconnect());
    ApplyDeviceParams();
    SetAdminPassword();
    const TPortLock lock(*this, TPortLock::ThenDisconnect);
    Check((this->*command)());
}

void TDevice1C::PrintTaxReport()
{
    PrintRegisterReport(&TDevice1C::DrvPrintTaxReport);
}

void TDevice1C::PrintDepartmentReport()
{
    PrintRegisterReport(&TDevice1C::DrvPrintDepartmentReport);
}

int TDevice1C::DrvPrintTaxReport() const
{
    return GetDriver().PrintTaxReport();
}

int TDevice1C::DrvPrintDepartmentReport() const
{
    return GetDriver().PrintDepartmentReport();
}

} // namespace tovex
