// Reports, the shift, the cash drawer, the printer's state, barcodes and raw commands for 1C.
//
// The shared main object still holds the password of whichever device used it last, so each operation writes this
// device's password before its first command, status requests included.
#include "onec/device/device.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "onec/packages/error_texts.h"
#include "platform/clock.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

constexpr int ModelIdParameter = 32;
// This model opens its shift by itself with the first receipt.
constexpr int SelfOpeningModel = 6;

constexpr int QrBarcode = 3;
constexpr int QrLineNumber = 200;
constexpr int DefaultQrDotWidth = 5;
constexpr int SmallestQrDotWidth = 3;
constexpr int LargestQrDotWidth = 8;
// The printer needs a moment after a two-dimensional barcode before it takes the next command.
constexpr int QrPauseMs = 300;

constexpr int DefaultLineLength = 40;

std::wstring StatusDocument(int backlogCount, int firstNumber, DateTime firstDateTime)
{
    XmlDocument document(L"StatusParameters");
    document.Root()
        .AddChild(L"Parameters")
        .SetAttribute(L"BacklogDocumentsCounter", backlogCount)
        .SetAttribute(L"BacklogDocumentFirstNumber", firstNumber)
        .SetAttribute(L"BacklogDocumentFirstDateTime", DateTimeToXML(firstDateTime));
    return document.Text();
}

} // namespace

int SessionStateOf(int mode)
{
    switch (mode)
    {
    case Mode1C::ShiftOpen:
    case Mode1C::DocumentOpen:
    case Mode1C::SlipOpen:
    case Mode1C::SlipPrinting:
        return 2;
    case Mode1C::ShiftExpired:
        return 3;
    default:
        return 1;
    }
}

void TDevice1C::PrintReport(std::wstring_view name, DeviceCommand command)
{
    Log().Debug(name);
    SetAdminPassword();
    CheckReceiptClosed();
    const TPortLock lock(*this);
    PrintAndWait(command);
}

void TDevice1C::PrintXReport()
{
    if (!Bypassed(L"KgKKT PrintXReport", L"Orange data PrintXReport"))
        PrintReport(L"PrintXReport", &TDevice1C::DrvPrintXReport);
}

void TDevice1C::PrintZReport()
{
    if (!Bypassed(L"KgKKT PrintZReport", L"Orange data PrintZReport"))
        PrintReport(L"PrintZReport", &TDevice1C::DrvPrintZReport);
}

void TDevice1C::OpenSession() const
{
    if (Bypassed(L"KgKKT OpenSession", L"Orange data OpenSession"))
        return;
    SetUserPassword();
    const TPortLock lock(*this);
    if (GetModelID() != SelfOpeningModel)
        Check(GetDriver().OpenSession());
}

void TDevice1C::OpenShift()
{
    SetUserPassword();
    CheckReceiptClosed();
    const TPortLock lock(*this);
    if (GetModelID() != SelfOpeningModel)
        PrintAndWait(&TDevice1C::DrvOpenShift);
}

void TDevice1C::CloseShift17(std::wstring_view cashierName, int& sessionNumber, int& documentNumber)
{
    SetAdminPassword();
    CheckReceiptClosed();
    const TPortLock lock(*this);
    SetCashierPassword(cashierName);
    PrintAndWait(&TDevice1C::DrvFNCloseShift);
    sessionNumber = GetDriver().Get_SessionNumber();
    documentNumber = GetDriver().Get_DocumentNumber();
}

void TDevice1C::OpenCashDrawer(int drawerNumber) const
{
    if (Bypassed(L"KgKKT OpenCashDrawer", L"Orange data OpenCashDrawer"))
        return;
    SetUserPassword();
    const TPortLock lock(*this);
    GetDriver().Set_DrawerNumber(drawerNumber);
    Check(GetDriver().OpenDrawer());
}

void TDevice1C::CheckPrintingStatus() const
{
    SetUserPassword();
    const TPortLock lock(*this);
    Check(GetStatus());
    switch (GetDriver().Get_ECRAdvancedMode())
    {
    case Submode1C::NoPaper:
    case Submode1C::PaperRanOut:
        RaiseError(PrintingBlockedCode, GetRes(Text1C::NoPaper));
    case Submode1C::AwaitingContinue:
        RaiseError(PrintingBlockedCode, GetRes(Text1C::PrintingNotFinished));
    default:
        break;
    }
}

void TDevice1C::ContinuePrinting() const
{
    SetUserPassword();
    const TPortLock lock(*this);
    Check(GetStatus());
    if (GetDriver().Get_ECRAdvancedMode() == Submode1C::AwaitingContinue)
    {
        Check(GetDriver().ContinuePrint());
        WaitForPrinting();
    }
}

void TDevice1C::GetCurrentStatus(TCurrentStatus1C& status)
{
    if (FParams.KgKKTEnabled)
    {
        Log().Debug(L"KgKKT Get current status");
        return;
    }
    if (FParams.ODEnabled)
    {
        Log().Debug(L"Orange data Get current status");
        status.SessionState = 2;
        status.SessionNumber = 1;
        status.StatusParameters = StatusDocument(0, 0, Now());
        return;
    }
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    const TPortLock lock(*this);
    Check(driver.GetECRStatus());
    status.SessionState = SessionStateOf(driver.Get_ECRMode());
    Check(driver.FNGetStatus());
    status.CheckNumber = driver.Get_DocumentNumber();
    Check(driver.FNGetCurrentSessionParams());
    status.SessionNumber = driver.Get_SessionNumber();
    Check(driver.FNGetInfoExchangeStatus());
    status.StatusParameters = GetXMLStatusParameters();
}

std::wstring TDevice1C::GetXMLStatusParameters() const
{
    const DriverClient& driver = GetDriver();
    return StatusDocument(driver.Get_MessageCount(), driver.Get_DocumentNumber(),
                          driver.Get_Date().At(driver.Get_Time()));
}

std::wstring TDevice1C::DeviceControl(std::wstring_view command) const
{
    const TPortLock lock(*this);
    GetDriver().Set_TransferBytes(command);
    Check(GetDriver().ExchangeBytes());
    return GetDriver().Get_TransferBytes();
}

int TDevice1C::GetLineLength()
{
    if (FParams.KgKKTEnabled || FParams.ODEnabled)
        return DefaultLineLength;
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    const TPortLock lock(*this);
    driver.Set_FontType(FParams.CheckFontNumber);
    if (driver.Get_FontType() == 0)
        driver.Set_FontType(1);
    Check(driver.GetFontMetrics());
    const int charWidth = driver.Get_CharWidth();
    return charWidth == 0 ? 0 : driver.Get_PrintWidth() / charWidth;
}

void TDevice1C::PrintBarCode(std::wstring_view barcodeType, std::wstring_view barcode)
{
    const DriverClient& driver = GetDriver();
    SetUserPassword();
    const TPortLock lock(*this);
    if (barcodeType == L"EAN13")
    {
        driver.Set_BarCode(barcode);
        // A model without linear barcodes has always passed over them.
        if (const int code = driver.PrintBarCode(); code != DeviceCode::CommandNotSupported)
            Check(code);
    }
    else if (barcodeType == L"QR")
    {
        Log().Debug(L"QRCodeDotWidth: %d", FParams.QRCodeDotWidth);
        if (FParams.QRCodeDotWidth < SmallestQrDotWidth || FParams.QRCodeDotWidth > LargestQrDotWidth)
            FParams.QRCodeDotWidth = DefaultQrDotWidth;
        driver.Set_BarcodeFirstLine(1);
        driver.Set_LineNumber(QrLineNumber);
        driver.Set_BarcodeType(QrBarcode);
        driver.Set_BarCode(barcode);
        driver.Set_BarcodeParameter1(0);
        driver.Set_BarcodeParameter2(0);
        driver.Set_BarcodeParameter3(FParams.QRCodeDotWidth);
        driver.Set_BarcodeParameter4(0);
        driver.Set_BarcodeParameter5(0);
        driver.Set_DelayedPrint(false);
        Check(driver.LoadAndPrint2DBarcode());
        SleepFor(QrPauseMs);
    }
    else
    {
        driver.Set_StringForPrinting(L"Ошибка печати штрихкода");
        driver.Set_FontType(FParams.CheckFontNumber);
        Check(driver.PrintString());
        WaitForPrinting();
    }
}

} // namespace tovex
