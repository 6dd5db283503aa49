// Receipts and non-fiscal documents built call by call, as interfaces 1.0 and 1.1 build them, the cancel that the
// package-driven receipts of the later interfaces share, and cash in and out.
//
// A document opened here keeps the port lock of its device until it is closed or cancelled; every other operation
// releases the lock however it ends.
#include "onec/device/shared_receipt.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "onec/packages/error_texts.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/text.h"

#include <cmath>

namespace tovex
{
namespace
{

constexpr int FirstDrawLineParameter = 27;
constexpr int LargestLogoSize = 1200;

constexpr int ReturnCheckType = 2;

// A text line starting with one of these tags is sent as an adjustment instead of being printed as
// text.
constexpr std::wstring_view DiscountTag = L"&discount;";
constexpr std::wstring_view ChargeTag = L"&charge;";

constexpr int LastNonFiscalNumber = 9999;

std::wstring FieldOrEmpty(const std::vector<std::wstring>& fields, std::size_t index)
{
    return index < fields.size() ? fields[index] : std::wstring();
}

} // namespace

// Brings the device to a state with no open receipt, draws the logo if enabled, then opens a
// fiscal receipt or prepares a non-fiscal document, and finally returns the numbers of both
// document and shift.
void TDevice1C::OpenCheck(bool fiscal, bool isReturn, bool cancel, int& checkNumber, int& sessionNumber, bool title)
{
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    FStringForPrinting.clear();
    SetUserPassword();
    WaitForPrinting();
    // Cancelling comes before the closed-receipt check, so a leftover document is removed rather
    // than refused.
    if (cancel)
        CancelAnyCheck();
    CheckReceiptClosed();
    // CancelAnyCheck may have switched to the administrator password.
    SetUserPassword();
    if (FPrintLogo)
    {
        if (FLogoSize < 1 || FLogoSize > LargestLogoSize)
            RaiseError(DriverCode::InvalidProperty, GetRes(Text1C::InvalidLogoSize));
        driver.Set_ModelParamNumber(FirstDrawLineParameter);
        Check(driver.ReadModelParamValue());
        driver.Set_FirstLineNumber(driver.Get_ModelParamValue().AsInteger());
        driver.Set_LastLineNumber(driver.Get_FirstLineNumber() + FLogoSize - 1);
        // The code is kept so that an unsupported command gets its own message; other results go
        // through Check.
        const int code = driver.DrawEx();
        if (code == DeviceCode::CommandNotSupported)
            RaiseError(DriverCode::NotSupported, GetRes(Text1C::LogoNotSupported));
        Check(code);
    }
    if (fiscal)
    {
        driver.Set_CheckType(isReturn ? ReturnCheckType : 0);
        SafeOpenCheck(*this, false);
        WaitForPrinting();
    }
    else
    {
        // No opening command is sent for a non-fiscal document. With title false nothing is
        // printed here either, and the document exists only in the flags set below.
        driver.Set_DocumentName(GetRes(Text1C::NonFiscalDocument));
        driver.Set_DocumentNumber(FNonFiscalCheckNumber);
        if (title)
            PrintAndWait(&TDevice1C::DrvPrintDocumentTitle);
    }
    FIsFiscalCheck = fiscal;
    FIsReturnCheck = isReturn;
    // Set before the numbers are read: if that request fails, the document is still known to be
    // open and can be cancelled.
    FIsOpenedCheck = true;
    ReadOpenedNumbers(checkNumber, sessionNumber);
}

// Both values are one ahead of the status: a document number of 7 and a shift number of 41 come
// back as 8 and 42.
void TDevice1C::ReadOpenedNumbers(int& checkNumber, int& sessionNumber) const
{
    Check(GetDriver().GetECRStatus());
    checkNumber = GetDriver().Get_OpenDocumentNumber() + 1;
    // The status carries the number of the last closed shift.
    sessionNumber = GetDriver().Get_SessionNumber() + 1;
}

void TDevice1C::PrintFiscalString(std::wstring_view name, double quantity, double price, double amount, int department,
                                  float taxRate)
{
    PrintSaleLine(name, quantity, price, amount, department, taxRate, std::nullopt);
}

// The zero rate passed on is a placeholder; PrintSaleLine ignores it when groups are given.
void TDevice1C::PrintFiscalString2(std::wstring_view name, double quantity, double price, double amount, int department,
                                   const std::array<int, 4>& taxes)
{
    PrintSaleLine(name, quantity, price, amount, department, 0, taxes);
}

// Registers the line as a sale or return, then adds a charge or discount if price times quantity
// does not give the stated amount. Everything is first rounded to whole units, so the comparison
// is between integers.
void TDevice1C::PrintSaleLine(std::wstring_view name, double quantity, double price, double amount, int department,
                              float taxRate, const std::optional<std::array<int, 4>>& taxGroups)
{
    CheckReceiptOpened();
    const TPortLock lock(*this);
    if (taxGroups)
        SetUserPassword();
    else
        SetAdminPassword();
    // Quantity in thousandths, price and amount in kopecks; 1C's signs do not reach the device.
    const std::int64_t q = Round2(std::fabs(quantity * 1000));
    const std::int64_t p = Round2(std::fabs(price * 100));
    const std::int64_t s = Round2(std::fabs(amount * 100));
    // With quantity 0.333, price 10.00 and amount 3.34, q is 333, p is 1000 and s is 334; the
    // product gives 333, so the difference is 1 kopeck and a charge follows.
    const std::int64_t difference = s - Round2(static_cast<double>(p) * static_cast<double>(q) / 1000);
    // An open document is not enough: a non-fiscal one is refused here, before any sale command is
    // sent.
    if (!FIsFiscalCheck)
        RaiseError(Code1C::ReceiptOpened, GetRes(Text1C::NonFiscalReceiptOpened));

    // Interface 1.0 names a rate, which must be one of the device's; 1.1 names the groups.
    const std::array<int, 4> taxes = taxGroups ? *taxGroups : std::array<int, 4>{CheckTaxOld(taxRate), 0, 0, 0};
    const DriverClient& driver = GetDriver();
    // Used for the line and again for its balancing adjustment, so both fall into the same tax
    // groups.
    const auto setTaxes = [&] {
        driver.Set_Tax1(taxes[0]);
        driver.Set_Tax2(taxes[1]);
        driver.Set_Tax3(taxes[2]);
        driver.Set_Tax4(taxes[3]);
    };
    setTaxes();
    driver.Set_StringForPrinting(name);
    driver.Set_Price(Currency::FromKopecks(p));
    // The rounded quantity is sent, not the original, so the device works with the figures used
    // for the difference: 1.23456 goes out as 1.235.
    driver.Set_Quantity(static_cast<double>(q) / 1000);
    driver.Set_Department(department);
    PrintAndWait(FIsReturnCheck ? &TDevice1C::DrvReturnSale : &TDevice1C::DrvSale);
    FStringForPrinting.clear();
    Log().Debug(L"Summ = %d", difference);
    if (difference == 0)
        return;
    // The price times the quantity missed 1C's amount by a few kopecks: the line is balanced to that amount.
    SetUserPassword();
    // The sum is sent without a sign; the command carries the direction. A difference of -2
    // becomes a discount of 0.02.
    driver.Set_Summ1(Currency::FromKopecks(difference < 0 ? -difference : difference));
    setTaxes();
    driver.Set_StringForPrinting(L"");
    PrintAndWait(difference > 0 ? &TDevice1C::DrvCharge : &TDevice1C::DrvDiscount);
}

// Returns the group number, counted from one, of the first device rate equal to the wanted one.
// Comparing whole hundredths avoids float noise: a rate of 18 is looked up as 1800. Zero returns
// group 0 without a search, and an unknown rate ends in an exception.
int TDevice1C::CheckTaxOld(double rate) const
{
    Log().Debug(L"CheckTaxOld");
    const std::int64_t wanted = Round2(rate * 100);
    Log().Debug(L"ATax = %d", wanted);
    if (wanted == 0)
        return 0;
    for (int i = 1; i <= static_cast<int>(FTax.size()); ++i)
    {
        const std::int64_t deviceRate = Round2(static_cast<double>(FTax[i - 1]) * 100);
        Log().Debug(L"FTax[%d] %d", i, deviceRate);
        if (deviceRate == wanted)
            return i;
    }
    RaiseError(DriverCode::InvalidProperty, Format(L"%s (%s%%)", Text1C::InvalidTaxRate, RegionalFixedToStr(rate, 2)));
}

void TDevice1C::PrintNonFiscalString(std::wstring_view text)
{
    PrintText(text, true);
}

void TDevice1C::PrintText(std::wstring_view text, bool wrap)
{
    // The conditions do the work: each call sends its adjustment if its tag matches, and plain
    // printing happens only when neither did.
    if (!PrintCharge(text) && !PrintDiscount(text))
        PrintText2(*this, text, wrap);
}

bool TDevice1C::PrintDiscount(std::wstring_view text)
{
    return PrintAdjustment(text, DiscountTag, &TDevice1C::DrvDiscount);
}

bool TDevice1C::PrintCharge(std::wstring_view text)
{
    return PrintAdjustment(text, ChargeTag, &TDevice1C::DrvCharge);
}

// False means only that the tag is absent and nothing was sent. For "&discount;10;1;0;0;0;Promo"
// the sum is 10, the first tax group is 1, the rest are 0 and the printed text is Promo.
bool TDevice1C::PrintAdjustment(std::wstring_view text, std::wstring_view tag, DeviceCommand command)
{
    if (!text.starts_with(tag))
        return false;
    // The amount, the tax groups 1 to 4 and the text to print; fields left out are 0 and empty.
    const std::vector<std::wstring> fields = Split(text.substr(tag.size()), L';');
    const DriverClient& driver = GetDriver();
    driver.Set_Summ1(CheckedCurrency(StrToFloat(FieldOrEmpty(fields, 0))));
    // Only a field missing from the end gives 0 here; one that is present goes through StrToInt.
    const auto taxGroup = [&](std::size_t index) { return index < fields.size() ? StrToInt(fields[index]) : 0; };
    driver.Set_Tax1(taxGroup(1));
    driver.Set_Tax2(taxGroup(2));
    driver.Set_Tax3(taxGroup(3));
    driver.Set_Tax4(taxGroup(4));
    driver.Set_StringForPrinting(FieldOrEmpty(fields, 5));
    PrintAndWait(command);
    return true;
}

// The payments and the discount matter only for a fiscal receipt, and finish only for a non-fiscal
// document.
void TDevice1C::CloseCheck(double cash, double payment2, double payment3, double payment4, double discount, bool finish)
{
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    SetUserPassword();
    CheckReceiptOpened();
    if (FIsFiscalCheck)
    {
        CheckPrinterRecOpened();
        driver.Set_Summ1(CheckedCurrency(cash));
        driver.Set_Summ2(CheckedCurrency(payment2));
        driver.Set_Summ3(CheckedCurrency(payment3));
        driver.Set_Summ4(CheckedCurrency(payment4));
        driver.Set_StringForPrinting(L"");
        driver.Set_DiscountOnCheck(discount);
        // Clears the groups left in the driver by the last sale line, so they do not carry over
        // into the closing command.
        driver.Set_Tax1(0);
        driver.Set_Tax2(0);
        driver.Set_Tax3(0);
        driver.Set_Tax4(0);
        PrintAndWait(&TDevice1C::DrvCloseCheck);
    }
    else
    {
        if (finish)
            PrintAndWait(&TDevice1C::DrvFinishDocument);
        // The number advances even when finish is false, and after 9999 it starts again at 1. It
        // is saved at once, so a restart does not reuse it.
        FNonFiscalCheckNumber = FNonFiscalCheckNumber == LastNonFiscalNumber ? 1 : FNonFiscalCheckNumber + 1;
        SaveToReg();
    }
    // Reached only if the commands succeeded; after a failure the document still counts as open
    // and can be cancelled.
    FIsOpenedCheck = false;
}

void TDevice1C::CancelCheck()
{
    const TPortLock lock(*this);
    CancelAnyCheck();
}

// Takes no lock itself: CancelCheck and OpenCheck hold one around the call. The administrator
// password stays set afterwards.
void TDevice1C::CancelAnyCheck()
{
    SetAdminPassword();
    if (FIsOpenedCheck && !FIsFiscalCheck)
    {
        const DriverClient& driver = GetDriver();
        // The mode and sub-status tested next come from this request, not from an earlier command.
        Check(driver.GetECRStatus());
        if (driver.Get_ECRMode() == Mode1C::DocumentOpen && driver.Get_ECRMode8Status() == NonFiscalDocumentState)
            CancelReceipt();
        else
        {
            // A non-fiscal document of text lines has nothing on the device to cancel: the tape says so.
            driver.Set_UseReceiptRibbon(true);
            driver.Set_UseJournalRibbon(true);
            driver.Set_StringForPrinting(Text1C::ReceiptCancelled);
            PrintAndWait(&TDevice1C::DrvPrintString, true);
            FeedAndCut(*this);
            Check(driver.GetShortECRStatus());
        }
    }
    else
        CancelReceipt();
    FIsOpenedCheck = false;
}

// Does nothing when the device has no open receipt, so it can be called without knowing the state.
// Waiting at the end lets the next command find the printer idle.
void TDevice1C::CancelReceipt()
{
    if (!IsPrinterRecOpened())
        return;
    SetAdminPassword();
    Check(DrvSysAdminCancelCheck());
    WaitForPrinting();
}

void TDevice1C::CashInOutcome(double amount)
{
    if (!Bypassed(L"KgKKT CashInOutcome", L"Orange data CashInOutcome"))
        MoveCash(amount, std::nullopt);
}

// The parameters are parsed only when the register is used, so a bypassed call does not report
// malformed XML.
void TDevice1C::CashInOutcome22(double amount, std::wstring_view inputParameters)
{
    if (Bypassed(L"KgKKT data CashInOutcome", L"Orange data CashInOutcome"))
        return;
    Log().Debug(inputParameters);
    MoveCash(amount, ParseInputParameters(inputParameters).CashierName);
}

// The sign chooses the direction: -150 pays out 150, while zero counts as cash in. Without a
// cashier name the administrator password set first remains in force.
void TDevice1C::MoveCash(double amount, const std::optional<std::wstring>& cashierName)
{
    SetAdminPassword();
    const TPortLock lock(*this);
    WaitForPrinting();
    CheckReceiptClosed();
    if (cashierName)
        SetCashierPassword(*cashierName);
    GetDriver().Set_Summ1(CheckedCurrency(std::fabs(amount)));
    PrintAndWait(amount >= 0 ? &TDevice1C::DrvCashIncome : &TDevice1C::DrvCashOutcome);
    WaitForPrinting();
}

TInputParametersRec ParseInputParameters(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement root = document.Root(L"InputParameters");
    // An absent root yields an empty element instead of a lookup on nothing, so a missing root and
    // a missing child end in the same exception.
    const XmlElement parameters = root ? root.Child(L"Parameters") : XmlElement();
    if (!parameters)
        throw Exception(L"Wrong XML input parameters Table");
    return {.CashierName = LoadString(parameters, L"CashierName", Attr::Required),
            .CashierVATIN = LoadString(parameters, L"CashierVATIN", Attr::Required)};
}

} // namespace tovex
