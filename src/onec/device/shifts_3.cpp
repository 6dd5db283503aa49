// The shift, its reports and cash in and out for 1C's interface 3.x, with the documents 1C hands in and gets back.
#include "onec/device/device3.h"

#include "foundation/xml_attributes.h"
#include "onec/packages/marking_documents.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <cmath>

namespace tovex
{
namespace
{

// The register of the cash in the drawer.
constexpr int CashRegister = 241;

// The clock is set when it is at least a minute off, but not when a whole day or more: that is a wrong date, which a
// person must look at.
constexpr std::int64_t SmallestClockDriftSeconds = 60;
constexpr std::int64_t SecondsPerDay = 86'400;

DateTime DateAndTime(const DriverClient& driver)
{
    return DateTime::FromDays(driver.Get_Date().Days() + driver.Get_Time().Days());
}

} // namespace

TInputParametersRec3 XMLToInputParameters(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement parameters = document.Root(L"InputParameters").Child(L"Parameters");
    if (!parameters)
        throw Exception(L"Wrong XML input parameters Table");
    TInputParametersRec3 input;
    input.CashierName = LoadString(parameters, L"CashierName", Attr::Required);
    input.CashierVATIN = LoadString(parameters, L"CashierINN");
    input.SaleAddress = LoadString(parameters, L"SaleAddress");
    input.SaleLocation = LoadString(parameters, L"SaleLocation");
    input.PrintRequiredPresented = HasAttribute(parameters, L"PrintRequired");
    input.PrintRequired = !input.PrintRequiredPresented || LoadBool(parameters, L"PrintRequired");
    return input;
}

std::wstring OutputParametersToXML(const TOutputParametersRec& record)
{
    const TLogger log(L"TDevice1C3");
    log.Debug(L"OutputParametersToXML");
    XmlDocument document(L"OutputParameters");
    const XmlElement parameters = document.Root().AddChild(L"Parameters");
    const auto set = [&](std::wstring_view name, const std::wstring& text, std::wstring_view gap = L" ") {
        log.Debug(L"%s%s%s", name, gap, text);
        parameters.SetAttribute(name, text);
    };
    set(L"ShiftNumber", IntToStr(record.ShiftNumber));
    set(L"CheckNumber", IntToStr(record.CheckNumber));
    set(L"ShiftClosingCheckNumber", IntToStr(record.ShiftClosingCheckNumber));
    set(L"DateTime", DateTimeToXML(record.DateTime));
    set(L"ShiftState", IntToStr(record.ShiftState));
    set(L"CashBalance", FloatToStr(record.CashBalance));
    set(L"BacklogDocumentsCounter", IntToStr(record.BacklogDocumentsCounter));
    set(L"BacklogDocumentFirstNumber", IntToStr(record.BacklogDocumentFirstNumber));
    set(L"BacklogDocumentFirstDateTime", DateTimeToXML(record.BacklogDocumentFirstDateTime));
    set(L"FNError", std::wstring(To1Cbool(record.FNError)));
    set(L"FNOverflow", std::wstring(To1Cbool(record.FNOverflow)));
    set(L"FNFail", std::wstring(To1Cbool(record.FNFail)));
    set(L"FNValidityDate", DateTimeToXML(record.FNValidityDate), L"");
    log.Debug(L"OutputParametersToXML.end");
    const std::wstring text = document.Text();
    log.Debug(L"OutputParameters: %s", text);
    return text;
}

TOutputParametersRec TDevice1C3::ReadOutputParameters()
{
    const DriverClient& driver = GetDriver();
    TOutputParametersRec record;
    SetAdminPassword();
    Check(driver.GetECRStatus());
    record.ShiftState = SessionStateOf(driver.Get_ECRMode());
    const bool aspd = IsASPDMOdel(driver.Get_ECRSoftVersion());
    if (aspd)
        record.DateTime = DateAndTime(driver);
    Check(driver.FNGetCurrentSessionParams());
    record.ShiftNumber = driver.Get_SessionNumber();
    record.ShiftClosingCheckNumber = driver.Get_ReceiptNumber();
    Check(driver.FNGetStatus());
    record.CheckNumber = driver.Get_DocumentNumber();
    if (aspd)
        record.BacklogDocumentFirstDateTime = record.DateTime;
    else
    {
        Check(driver.FNFindDocument());
        record.DateTime = DateAndTime(driver);
        Check(driver.FNGetInfoExchangeStatus());
        record.BacklogDocumentsCounter = driver.Get_MessageCount();
        record.BacklogDocumentFirstNumber = driver.Get_DocumentNumber();
        record.BacklogDocumentFirstDateTime = DateAndTime(driver);
    }
    Check(driver.FNGetExpirationTime());
    record.FNValidityDate = driver.Get_Date();
    driver.Set_RegisterNumber(CashRegister);
    Check(driver.GetCashReg());
    record.CashBalance = driver.Get_ContentsOfCashRegister().ToDouble();
    return record;
}

TOutputParametersRec TDevice1C3::ReadOutputParametersOD()
{
    const DateTime now = Now();
    const DateTimeFields today = now.Fields();
    return TOutputParametersRec{
        .ShiftNumber = 1,
        .CheckNumber = 1,
        .ShiftClosingCheckNumber = 1,
        .DateTime = now,
        .ShiftState = 2,
        .BacklogDocumentFirstDateTime = now,
        .FNValidityDate = EncodeDate(today.Year + 1, today.Month, 1),
    };
}

void TDevice1C3::CheckClock()
{
    if (!Params().CheckClock)
        return;
    const DriverClient& driver = GetDriver();
    Log().Debug(L"Проверка времени в ККТ");
    Check(driver.GetECRStatus());
    const DateTime device = DateTime::FromDays(driver.Get_ECRDate().Days() + driver.Get_ECRTime().Days());
    Log().Debug(L"Текущее время: %s; Время в ККТ: %s", DateTimeToStr(Now()), DateTimeToStr(device));
    const DateTime now = Now();
    const std::int64_t drift = std::llabs(now.MillisecondsSince(device)) / 1000;
    if (drift < SmallestClockDriftSeconds || drift >= SecondsPerDay)
        return;
    Log().Debug(L"Установка даты и времени");
    driver.Set_Date(now.DateOnly());
    Check(driver.SetDate());
    driver.Set_Date(now.DateOnly());
    Check(driver.ConfirmDate());
    driver.Set_Time(Now().TimeOnly());
    Check(driver.SetTime());
}

void TDevice1C3::OpenShift32(std::wstring_view inputParameters, std::wstring& outputParameters)
{
    if (Bypassed(L"KgKKT OpenSession32", L"Orange data OpenSession"))
    {
        if (Params().ODEnabled)
            outputParameters = OutputParametersToXML(ReadOutputParametersOD());
        return;
    }
    Log().Debug(L"OpenShift");
    Log().Debug(L"%s", inputParameters);
    const TInputParametersRec3 input = XMLToInputParameters(inputParameters);
    CancelCheckIfOpened();
    CheckClock();
    SetCashierPassword(input.CashierName);
    PrintSuppressible(input, [&] {
        Check(GetDriver().OpenSession());
        WaitForPrinting();
    });
    outputParameters = OutputParametersToXML(ReadOutputParameters());
}

void TDevice1C3::CloseShiftFN32(std::wstring_view inputParameters, std::wstring& outputParameters)
{
    if (Bypassed(L"KgKKT CloseShiftFN32", L"Orange data CloseShiftFN32"))
    {
        if (Params().ODEnabled)
            outputParameters = OutputParametersToXML(ReadOutputParametersOD());
        return;
    }
    Log().Debug(L"CloseShiftFN32");
    Log().Debug(L"%s", inputParameters);
    const TInputParametersRec3 input = XMLToInputParameters(inputParameters);
    CancelCheckIfOpened();
    SetCashierPassword(input.CashierName);
    Check(GetDriver().FNBeginCloseSession());
    SetCashierVATIN(input.CashierVATIN);
    PrintSuppressible(input, [&] {
        Check(GetDriver().PrintReportWithCleaning());
        WaitForPrinting();
    });
    outputParameters = OutputParametersToXML(ReadOutputParameters());
}

void TDevice1C3::GetCurrentStatus32(std::wstring_view inputParameters, std::wstring& outputParameters)
{
    if (Bypassed(L"KgKKT Get current status", L"Orange data Get current status"))
    {
        if (Params().ODEnabled)
            outputParameters = OutputParametersToXML(ReadOutputParametersOD());
        return;
    }
    Log().Debug(L"GetCurrentStatus32");
    Log().Debug(L"%s", inputParameters);
    XMLToInputParameters(inputParameters);
    outputParameters = OutputParametersToXML(ReadOutputParameters());
}

void TDevice1C3::ReportCurrentStatusOfSettlements32(std::wstring_view inputParameters, std::wstring& outputParameters)
{
    if (Bypassed(L"KgKKT ReportCurrentStatusOfSettlements32", L"Orange data ReportCurrentStatusOfSettlements32"))
    {
        if (Params().ODEnabled)
            outputParameters = OutputParametersToXML(ReadOutputParametersOD());
        return;
    }
    Log().Debug(L"ReportCurrentStatusOfSettlements32");
    Log().Debug(L"%s", inputParameters);
    CancelCheckIfOpened();
    const TInputParametersRec3 input = XMLToInputParameters(inputParameters);
    SetCashierPassword(input.CashierName);
    PrintSuppressible(input, [&] {
        Check(GetDriver().FNBuildCalculationStateReport());
        WaitForPrinting();
    });
    outputParameters = OutputParametersToXML(ReadOutputParameters());
}

void TDevice1C3::PrintXReport32(std::wstring_view inputParameters)
{
    if (Bypassed(L"KgKKT PrintXReport32", L"Orange data PrintXReport32"))
        return;
    Log().Debug(L"PrintXReport");
    Log().Debug(L"%s", inputParameters);
    const TInputParametersRec3 input = XMLToInputParameters(inputParameters);
    SetCashierPassword(input.CashierName);
    Check(GetDriver().PrintReportWithoutCleaning());
    WaitForPrinting();
}

void TDevice1C3::CashInOutcome32(double amount, std::wstring_view inputParameters)
{
    if (Bypassed(L"KgKKT CashInOutcome", L"Orange data CashInOutcome"))
        return;
    Log().Debug(L"%s", inputParameters);
    const TInputParametersRec3 input = XMLToInputParameters(inputParameters);
    // An amount that money cannot hold is refused before the device is touched, not registered as 0.
    const Currency sum = CheckedCurrency(std::fabs(amount));
    SetAdminPassword();
    TPortLock lock(*this);
    WaitForPrinting();
    CheckReceiptClosed();
    SetCashierPassword(input.CashierName);
    GetDriver().Set_Summ1(sum);
    PrintSuppressible(input, [&] {
        PrintAndWait(amount >= 0 ? &TDevice1C::DrvCashIncome : &TDevice1C::DrvCashOutcome);
        WaitForPrinting();
    });
}

void TDevice1C3::PrintTextDocument32(std::wstring_view documentPackage)
{
    if (Bypassed(L"KgKKT PrintTextDocument", L"Orange data PrintTextDocument"))
        return;
    Log().Debug(L"PrintTextDocument: %s", documentPackage);
    // Read before the document is opened, so that a malformed package leaves nothing open and the port free.
    const TPositions1C3 package =
        ParsePositions1C3(documentPackage, PackageKind::TextDocument, Params().ItemNameLength);
    TPortLock lock(*this);
    SetAdminPassword();
    int checkNumber = 0;
    int sessionNumber = 0;
    OpenCheck(false, false, true, checkNumber, sessionNumber, Params().EnableNonFiscalHeader);
    try
    {
        for (const TPosition1C3& position : package.Positions)
        {
            if (const auto* text = std::get_if<TNonFiscalString>(&position))
                PrintNonFiscalString(text->Text);
            else if (const auto* barcode = std::get_if<TBarcode32>(&position))
                PrintBarCode(barcode->BarcodeType, FromAnsi(barcode->Barcode));
        }
    }
    catch (...)
    {
        // A document left open would keep the port locked against every later operation.
        try
        {
            CancelCheck();
        }
        catch (const std::exception& error)
        {
            Log().Error(L"CancelCheck", error);
        }
        throw;
    }
    CloseCheck(0, 0, 0, 0, 0, Params().EnableNonFiscalFooter);
    GetDriver().FinishDocument();
}

} // namespace tovex
