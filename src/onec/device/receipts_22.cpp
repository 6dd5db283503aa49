// The receipt of interfaces 1.7 and 2.2, made on the device from 1C's package: opened, given its receipt tags, its
// lines printed and registered with their item tags, closed with its payments; and the repeat after the device lost
// its storage.
#include "onec/device/receipts_22.h"

#include "foundation/binary.h"
#include "foundation/device_family.h"
#include "onec/device/shared_receipt.h"
#include "onec/packages/error_texts.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/text.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace tovex
{
namespace
{

// OpenCheckFN first cancels a receipt left open on the device.
constexpr bool CancelLeftOpen = true;

constexpr int CustomerInfoTag = 1227;
constexpr int CustomerInnTag = 1228;

constexpr int FullSettlement = 4;
constexpr int Goods = 1;
// Income and contributions that are no sale: the line has no name, quantity or department of its own to print.
constexpr int NonSalesIncome = 15;
constexpr int InsuranceContributions = 16;

constexpr int Ffd105 = 2;
constexpr int LastDepartment = 16;

// The marking types that 1C writes in decimal although they are the hexadecimal codes.
constexpr int MarkingTypeWrittenDecimal = 1520;
constexpr int MarkingTypeCode = 0x1520;
// This marking type has no serial number of its own: the stamp is the serial number.
constexpr int StampIsSerialNumber = 2;

constexpr double Kopeck = 0.01;
constexpr double Tolerance = 1e-8;

bool IsNonSale(int calculationObject)
{
    return calculationObject == NonSalesIncome || calculationObject == InsuranceContributions;
}

} // namespace

std::wstring PaymentTypeSignToStr(int sign)
{
    static constexpr std::wstring_view Names[] = {
        L"ПРЕДОПЛАТА 100%",           L"ПРЕДОПЛАТА",        L"АВАНС",          L"ПОЛНЫЙ РАСЧЕТ",
        L"ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ", L"ПЕРЕДАЧА В КРЕДИТ", L"ОПЛАТА КРЕДИТА",
    };
    return std::wstring(sign >= 1 && sign <= static_cast<int>(std::size(Names)) ? Names[sign - 1] : L"НЕИЗВ.");
}

std::wstring PaymentItemSignToStr(int sign)
{
    static constexpr std::wstring_view Names[] = {
        L"ТОВАР",
        L"АТ",
        L"РАБОТА",
        L"УСЛУГА",
        L"СТАВКА ИГРЫ",
        L"ВЫИГРЫШ АИ",
        L"СТАВКА ЛОТЕРЕИ",
        L"ВЫИГРЫШ ЛОТЕРЕИ",
        L"РИД",
        L"ПЛАТЕЖ",
        L"АВ",
        L"СПР",
        L"ИПР",
        L"ИМУЩЕСТВЕННОЕ ПРАВО",
        L"ВНЕРЕЛЕАЛИЗАЦИОННЫЙ ДОХОД",
        L"СТРАХОВЫЕ ВЗНОСЫ",
        L"ТОРГОВЫЙ СБОР",
        L"КУРОРТНЫЙ СБОР",
        L"ЗАЛОГ",
    };
    return std::wstring(sign >= 1 && sign <= static_cast<int>(std::size(Names)) ? Names[sign - 1] : L"НЕИЗВ.");
}

void TDevice1C::ProcessCheck(std::wstring_view cashierName, bool electronically, std::wstring_view checkPackage,
                             TProcessedCheck& result)
{
    if (FParams.ODEnabled)
    {
        doProcessCheckOD(checkPackage, result);
        return;
    }
    bool closingUnanswered = false;
    const auto run = [&] { doProcessCheck(cashierName, electronically, checkPackage, result, closingUnanswered); };
    try
    {
        run();
    }
    catch (const EDriverError& error)
    {
        if (error.ErrorCode() != DeviceCode::EklzNotAnswering)
            throw;
        RecoverFromStorageLoss(*this, error, closingUnanswered, run);
        // Still set only when no repeat ran: the receipt that the closing made is the storage's last document, and 1C
        // books it by that number and sign.
        if (closingUnanswered)
            ReadLastDocument(result);
    }
}

void TDevice1C::ReadLastDocument(TProcessedCheck& result)
{
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    // The receipt is in the storage by now: what cannot be read is left empty rather than failing it.
    TStepsAfterDocument reads(*this);
    if (reads.Run(L"Error reading the last document", [&] { Check(driver.FNGetStatus()); }))
    {
        result.CheckNumber = driver.Get_DocumentNumber();
        reads.Run(L"Error reading the document", [&] {
            driver.Set_DocumentNumber(result.CheckNumber);
            Check(driver.FNFindDocument());
            result.FiscalSign = driver.Get_FiscalSignAsString();
        });
    }
    Log().Debug(L"Fd FS %d %s", result.CheckNumber, result.FiscalSign);
}

void TDevice1C::doProcessCheck(std::wstring_view cashierName, bool electronically, std::wstring_view checkPackage,
                               TProcessedCheck& result, bool& closingUnanswered)
{
    closingUnanswered = false;
    Log().Debug(L"ProcessCheck( Cashier %s)", cashierName);
    Log().Debug(L"CheckPackage: %s", checkPackage);
    const TPortLock lock(*this);
    SetAdminPassword();
    result.AddressSiteInspections = FAddressSiteInspections;
    const int bpoVersion = GetBPOVersion();
    TSettingsToRestore restore;
    try
    {
        if (electronically && !IsModelType2(GetModelID()))
            SwitchPrintingOff(restore);
        const TPositions1C package =
            ParsePositions1C(checkPackage, PackageKind::Receipt, bpoVersion, FParams.ItemNameLength);
        const std::wstring_view cashier = bpoVersion == BPOVersion22 ? package.CashierName : cashierName;
        result.SessionNumber =
            OpenCheckFN(*this, cashier, package.OperationType, CancelLeftOpen, false, false).SessionNumber;
        try
        {
            SendReceiptData(package, bpoVersion);
            for (const TPosition1C& position : package.Positions)
            {
                std::visit(
                    [&](const auto& line) {
                        using Line = std::decay_t<decltype(line)>;
                        if constexpr (std::is_same_v<Line, TFiscalString>)
                            PrintFiscalStringFN2(line);
                        else if constexpr (std::is_same_v<Line, TFiscalString22>)
                            PrintFiscalString22(line);
                        else if constexpr (std::is_same_v<Line, TNonFiscalString>)
                            PrintNonFiscalString(line.Text);
                        else
                            PrintBarCode(line.BarcodeType, line.Barcode);
                    },
                    position);
            }
        }
        catch (...)
        {
            CancelFailedCheck(*this);
            throw;
        }
        const int taxType = TaxToBin(package.TaxationSystem);
        if (bpoVersion >= BPOVersion22)
            CloseCheckFN22(package.Payments, taxType, closingUnanswered);
        else
            CloseCheckFN(package.Payments.Cash, package.CashLessTypes, taxType, closingUnanswered);
        // Taken from the closing's answer before putting the printing back, which may reconnect and so overwrite them.
        result.CheckNumber = GetDriver().Get_DocumentNumber();
        // Unsigned: a fiscal sign from 2^31 up is no negative number.
        result.FiscalSign = GetDriver().Get_FiscalSignAsString();
    }
    catch (...)
    {
        RestoreSettings(restore);
        throw;
    }
    RestoreSettings(restore);
    Log().Debug(L"Fd FS %d %s", result.CheckNumber, result.FiscalSign);
}

void TDevice1C::SendReceiptData(const TPositions1C& package, int bpoVersion)
{
    const DriverClient& driver = GetDriver();
    // Tag 1008 takes either; with both, the phone goes first.
    for (const std::wstring& contact : {package.CustomerPhone, package.CustomerEmail})
    {
        if (contact.empty())
            continue;
        driver.Set_CustomerEmail(contact);
        Check(driver.FNSendCustomerEmail());
    }
    if (!package.SenderEmail.empty())
        SetSenderEmail(package.SenderEmail);
    else if (!package.CustomerPhone.empty() || !package.CustomerEmail.empty())
        SetSenderEmail(FSenderEmail);
    SendTags(package);
    if (bpoVersion >= BPOVersion22)
        SetCashierVATIN(package.CashierINN);
}

void TDevice1C::SendTags(const TPositions1C& package)
{
    const DriverClient& driver = GetDriver();
    SendReceiptAgentTags(*this, package, false);
    for (const auto& [tag, value] :
         {std::pair{CustomerInfoTag, &package.CustomerInfo}, {CustomerInnTag, &package.CustomerINN}})
    {
        if (value->empty())
            continue;
        driver.Set_TagNumber(tag);
        driver.Set_TagType(TagTypeOf(TTagType::ttString));
        driver.Set_TagValueStr(*value);
        Check(driver.FNSendTag());
    }
}

void TDevice1C::CloseCheckFN(Currency cash, const std::array<Currency, 3>& cashless, int taxType,
                             bool& closingUnanswered)
{
    SetAdminPassword();
    CheckReceiptOpened();
    ClosingSums sums{};
    sums[0] = cash;
    std::ranges::copy(cashless, sums.begin() + 1);
    // Interface 1.7 tells the device's own words.
    CloseFiscalCheck(sums, taxType, L"", closingUnanswered);
}

void TDevice1C::CloseCheckFN22(const TPayments& payments, int taxType, bool& closingUnanswered)
{
    Log().Debug(L"!!! CloseCheckFN22");
    Log().Debug(L"!!! Cash %.2f", payments.Cash);
    Log().Debug(L"!!! ElectronicPayment %.2f", payments.ElectronicPayment);
    SetAdminPassword();
    CheckReceiptOpened();
    ClosingSums sums{};
    sums[0] = payments.Cash;
    sums[1] = payments.ElectronicPayment;
    sums[13] = payments.PrePayment;
    sums[14] = payments.PostPayment;
    sums[15] = payments.Barter;
    CloseFiscalCheck(sums, taxType, L"Ошибка закрытия чека", closingUnanswered);
}

void TDevice1C::CloseFiscalCheck(const ClosingSums& sums, int taxType, std::wstring_view context,
                                 bool& closingUnanswered)
{
    const DriverClient& driver = GetDriver();
    SetClosingSums(*this, sums, {}, false, taxType);
    const int code = driver.FNCloseCheckEx();
    const std::wstring description = driver.Get_ResultCodeDescription();
    if (code != 0)
    {
        // A receipt that failed to close is cancelled, so that nothing is left open and the port is free again.
        const bool cancelled = driver.CancelCheck() == 0;
        if (cancelled)
            FIsOpenedCheck = false;
        // A device that lost its storage may have closed the receipt without saying so; one that cancelled it has not.
        closingUnanswered = code == DeviceCode::EklzNotAnswering && !cancelled;
        CheckCustom(code, description, context);
    }
    WaitForPrinting();
    FIsOpenedCheck = false;
}

void TDevice1C::CheckFiscalLine()
{
    CheckReceiptOpened();
    SetAdminPassword();
    if (!FIsFiscalCheck)
        RaiseError(Code1C::ReceiptOpened, GetRes(Text1C::NonFiscalReceiptOpened));
}

void TDevice1C::PrintFiscalStringFN2(const TFiscalString& line)
{
    CheckFiscalLine();
    const auto operation = [&](double quantity, double price, double total, double discount) {
        PrintFiscalLineFN({.Name = line.Name,
                           .Quantity = quantity,
                           .Price = price,
                           .Total = total,
                           .Discount = discount,
                           .Department = line.Department,
                           .Tax = line.Tax});
    };
    const double quantity = line.Quantity;
    const double amount = line.Amount;
    const double discount = ExRound(line.Price * quantity - amount, Kopeck);
    if (quantity == 0 || quantity == 1)
    {
        operation(1, ExRound(amount, Kopeck), ExRound(amount, Kopeck), ExRound(line.Price - amount, Kopeck));
        return;
    }
    const double price = ExRound(amount / quantity, Kopeck);
    const double lineAmount = ExRound(quantity * price, Kopeck);
    const double difference = lineAmount - amount;
    Log().Debug(L"Calc price %.2f", price);
    Log().Debug(L"New amount %.2f", lineAmount);
    Log().Debug(L"Diff %.2f", difference);
    if (std::fabs(difference) <= Kopeck + Tolerance)
    {
        operation(ExRound(quantity, 1e-6), price, ExRound(amount, Kopeck), discount);
        return;
    }
    // No price in kopecks gives the amount: so many units as the difference has kopecks go at a kopeck less (or more).
    const double units = std::fabs(ExRound(difference / Kopeck, 1e-6));
    const double secondPrice = price - ExRound(difference / units, Kopeck);
    operation(quantity - units, price, ExRound((quantity - units) * price, Kopeck), 0);
    operation(units, secondPrice, ExRound(units * secondPrice, Kopeck), discount);
}

void TDevice1C::PrintFiscalString22(const TFiscalString22& line)
{
    CheckFiscalLine();
    PrintFiscalLineFN({.Name = line.Name,
                       .Quantity = line.Quantity,
                       .Price = line.PriceWithDiscount,
                       .Total = line.SumWithDiscount,
                       .Discount = line.DiscountSum,
                       .Department = line.Department,
                       .Tax = line.Tax,
                       .ItemCodeData = line.ItemCodeData,
                       .AgentData = line.AgentData,
                       .VendorData = line.VendorData,
                       .AgentType = line.AgentType,
                       .SignMethodCalculation = line.SignMethodCalculation,
                       .SignCalculationObject = line.SignCalculationObject,
                       .CountryOfOrigin = line.CountryOfOrigin,
                       .CustomsDeclaration = line.CustomsDeclaration,
                       .ExciseAmount = line.ExciseAmount,
                       .AdditionalAttribute = line.AdditionalAttribute,
                       .MeasurementUnit = line.MeasurementUnit});
}

void TDevice1C::PrintFiscalLineFN(const TFiscalLine22& line)
{
    CheckFiscalLine();
    PrintTextLines(line);
    // This family takes an item's tags before the item.
    if (IsModelType2(GetModelID()))
    {
        BindTags(line);
        DoOperation(line);
    }
    else
    {
        DoOperation(line);
        BindTags(line);
    }
}

void TDevice1C::PrintTextLines(const TFiscalLine22& line)
{
    if (!IsNonSale(line.SignCalculationObject))
    {
        PrintText2(*this, line.Name, true);
        // The vertical tab tells the printer where the price column begins.
        PrintPair(L"", Format(L"%s \v %.2f", FloatToStr(line.Quantity), line.Price));
        if (line.Department < 0 || line.Department > LastDepartment)
            throw Exception(L"Invalid Department value");
        PrintPair(line.Department == 0 ? L" " : FDepartments[static_cast<std::size_t>(line.Department)],
                  Format(L"%.2f", line.Total));
        if (!line.ItemCodeData.StampType.empty() && !line.ItemCodeData.GTIN.empty())
            PrintPair(L"", L"[M]");
        if (FFFDVersion == Ffd105 && FParams.EnablePaymentSignPrint)
        {
            if (line.SignMethodCalculation == FullSettlement)
                PrintPair(L"", PaymentItemSignToStr(line.SignCalculationObject));
            else
                PrintPair(PaymentTypeSignToStr(line.SignMethodCalculation),
                          PaymentItemSignToStr(line.SignCalculationObject));
        }
    }
    const bool knownTax = line.Tax >= 1 && line.Tax <= static_cast<int>(FTaxNames.size());
    PrintText2(*this, knownTax ? FTaxNames[static_cast<std::size_t>(line.Tax - 1)] : std::wstring(), false);
    if (line.Discount > Tolerance)
        PrintPair(L"СКИДКА", Format(L"%.2f", line.Discount));
    else if (line.Discount < -Tolerance)
        PrintPair(L"НАДБАВКА", Format(L"%.2f", -line.Discount));
}

void TDevice1C::DoOperation(const TFiscalLine22& line)
{
    const DriverClient& driver = GetDriver();
    driver.Set_Tax1(line.Tax);
    driver.Set_Tax2(0);
    driver.Set_Tax3(0);
    driver.Set_Tax4(0);
    // The text block above has printed the name already; "//" keeps the device from printing it again.
    driver.Set_StringForPrinting(IsNonSale(line.SignCalculationObject) ? line.Name : L"//" + line.Name);
    driver.Set_Price(CheckedCurrency(line.Price));
    driver.Set_Quantity(line.Quantity);
    driver.Set_Summ1Enabled(true);
    driver.Set_Summ1(CheckedCurrency(line.Total));
    driver.Set_Department(line.Department);
    FStringForPrinting.clear();
    driver.Set_BarCode(L"0");
    driver.Set_DiscountName(L"");
    driver.Set_TaxValueEnabled(false);
    driver.Set_PaymentTypeSign(line.SignMethodCalculation);
    driver.Set_PaymentItemSign(line.SignCalculationObject);
    driver.Set_CheckType(fRecType);
    Check(driver.FNOperation(), L"Ошибка FNOperation");
}

void TDevice1C::BindTags(const TFiscalLine22& line)
{
    const DriverClient& driver = GetDriver();
    const TItemCodeData22& code = line.ItemCodeData;
    Log().Debug(L"M StampType = %s", code.StampType);
    Log().Debug(L"M Stamp = %s", code.Stamp);
    Log().Debug(L"M SerialNumber = %s", code.SerialNumber);
    Log().Debug(L"M GTIN = %s", code.GTIN);
    if (!code.StampType.empty())
    {
        try
        {
            const int written = StrToInt(code.StampType);
            const int type = written == MarkingTypeWrittenDecimal ? MarkingTypeCode : written;
            // The main object keeps whatever it is given and refuses a type that is no word only when it builds
            // the tag, in words that do not name the line's value.
            if (type < 0 || type > std::numeric_limits<std::uint16_t>::max())
                throw std::out_of_range("marking type");
            driver.Set_MarkingType(type);
        }
        catch (const std::exception&)
        {
            throw Exception(L"Invalid Stamp Type value " + code.StampType);
        }
        driver.Set_SerialNumber(driver.Get_MarkingType() == StampIsSerialNumber ? code.Stamp : code.SerialNumber);
        driver.Set_GTIN(code.GTIN);
        Check(driver.FNSendItemCodeData());
    }
    SendStrTagOperation(1230, line.CountryOfOrigin);
    SendStrTagOperation(1231, line.CustomsDeclaration);
    SendStrTagOperation(1191, line.AdditionalAttribute);
    SendStrTagOperation(1197, line.MeasurementUnit);
    SendExciseTagOperation(*this, line.ExciseAmount);
    SendAgentDataOperation(*this, line.AgentData, line.VendorData, line.AgentType);
}

} // namespace tovex
