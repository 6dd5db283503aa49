// A sale line of a 3.x receipt: the item operation, the item's codes and tags in the order the model takes them, and
// the line's share of the receipt's taxes.
#include "onec/device/device3.h"

#include "foundation/byte_text.h"
#include "foundation/driver_error.h"
#include "onec/device/shared_receipt.h"
#include "onec/packages/error_texts.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <cmath>

namespace tovex
{
namespace
{

// Sells one line of an open fiscal receipt: the item operation, the codes and tags that describe
// the item, and a printed line for a discount or markup. PrintFiscalString32 checks the receipt
// and picks the order in which DoOperation and BindTags run. DoOperation also adds the line to
// TaxValues, the running tax columns of the receipt. BindTags chooses how item codes travel by
// FFFDVersion, and SendMarkingCode consults FOSUCodes through its caller. All of them share one
// driver object whose properties are filled before each command, so values a command depends on
// are set again for every line.
constexpr int ItemCodeTag = 1162;
constexpr int ShortMarkingCodeTag = 1300;
constexpr int CountryOfOriginTag = 1230;
constexpr int CustomsDeclarationTag = 1231;
constexpr int AdditionalAttributeTag = 1191;
constexpr int MeasurementUnitTag = 1197;

// Shorter codes are not marking codes but the text of tag 1300.
constexpr std::size_t ShortestMarkingCode = 8;

// What 1C sends in place of an item code: two zero characters.
const Bytes NoItemCode{0, 0};

// The device's codes of the taxes whose column sums the turnover, not the tax.
constexpr int VatZero = 3;
constexpr int NoVat = 4;
// Also the highest index used in TaxValues, which is addressed by the tax code itself, so the
// array needs a place for 10.
constexpr int LastTax = 10;

// The lengths of the barcode that each alcohol code gives to tag 1162.
constexpr std::size_t NotIdentifiedLength = 30;
constexpr std::size_t Egais30Length = 14;
// The first 8 characters are skipped and the next 23 taken, which are positions 8 to 30 counted
// from zero.
constexpr std::size_t Egais20Offset = 8;
constexpr std::size_t Egais20Length = 23;

// Amounts are doubles here, so a remainder of a subtraction this close to zero counts as no
// discount.
constexpr double DiscountTolerance = 1e-8;

constexpr int MarkingCheckMissing = 211;

// These are compared with < as well as with ==, so a later version must keep a larger number.
constexpr int Ffd105 = 2;
constexpr int Ffd11 = 3;
constexpr int Ffd12 = 4;

// The second model family takes an item's tags before its operation.
constexpr int TagsFirstModelType = 1;

// Both the offset and the count are clamped to the data, so a short code gives a shorter text and
// never a read past its end. With 20 bytes, offset 8 and count 23 the result is the last 12
// characters; with 5 bytes it is empty.
std::wstring Head(ByteView bytes, std::size_t offset, std::size_t count)
{
    return FromAnsi(
        Slice(bytes, std::min(offset, bytes.size()), std::min(count, bytes.size() - std::min(offset, bytes.size()))));
}

} // namespace

// Refuses the line before anything is sold if no receipt is open or the open one is not fiscal.
// The amounts in the line already include the discount.
void TDevice1C3::PrintFiscalString32(const TFiscalString32& line, bool useTaxSum)
{
    CheckReceiptOpened();
    SetAdminPassword();
    if (!FIsFiscalCheck)
        RaiseError(Code1C::ReceiptOpened, GetRes(Text1C::NonFiscalReceiptOpened));

    Log().Debug(L"PrintFiscalLine Name=%s, Q=%.6f,  P=%.2f, T=%.2f, D=%.2f, Dep=%d, Tax=%d, TaxValue=%.2f, "
                L"ItemCodeData=%s, AgentSign=%s, PayType=%d, PayItem=%d, CountryOrigin=%s, CustomsDeclaration=%s, "
                L"ExciseAmount=%s, AdditionalAttribute=%s, MeasurementUnit=%s, UseTaxSum = %s",
                line.Name, line.Quantity, line.PriceWithDiscount, line.SumWithDiscount, line.DiscountSum,
                line.Department, line.Tax, line.TaxSumm, FromAnsi(line.Marking), line.AgentType,
                line.SignMethodCalculation, line.SignCalculationObject, line.CountryOfOrigin, line.CustomsDeclaration,
                line.ExciseAmount, line.AdditionalAttribute, line.MeasurementUnit, useTaxSum ? L"True" : L"False");
    Log().Debug(L"MarkingCode = %s", FromAnsi(line.MarkingCode));

    // The order decides what a failure leaves behind. With tags first, a refused tag stops the
    // line before its operation; otherwise the operation has been carried out and counted in
    // TaxValues by the time a tag is refused.
    if (GetModelType(GetModelID()) == TagsFirstModelType)
    {
        BindTags(line);
        DoOperation(line, useTaxSum);
    }
    else
    {
        DoOperation(line, useTaxSum);
        BindTags(line);
    }
    // Only informs the buyer: the price and sum given to the operation are already reduced.
    PrintDiscountLine(line.DiscountSum);
}

// The sign picks the caption and is then dropped: 5 prints as a discount of 5.00, -5 as a markup
// of 5.00, and zero prints nothing.
void TDevice1C3::PrintDiscountLine(double discount)
{
    if (discount > DiscountTolerance)
        PrintPair(L"СКИДКА", FixedToStr(discount, 2));
    else if (discount < -DiscountTolerance)
        PrintPair(L"НАДБАВКА", FixedToStr(-discount, 2));
}

// All three amounts are converted before the driver is touched, so an amount out of range leaves
// the item unsold.
void TDevice1C3::DoOperation(const TFiscalString32& line, bool useTaxSum)
{
    const DriverClient& driver = GetDriver();
    // An amount that money cannot hold fails the line rather than selling it for nothing.
    const Currency taxValue = CheckedCurrency(line.TaxSumm);
    const Currency total = CheckedCurrency(line.SumWithDiscount);
    const Currency price = CheckedCurrency(line.PriceWithDiscount);
    driver.Set_Tax1(line.Tax);
    // The line has one tax; the other three slots are zeroed so that none keeps a value from
    // earlier use of the shared driver.
    driver.Set_Tax2(0);
    driver.Set_Tax3(0);
    driver.Set_Tax4(0);
    driver.Set_StringForPrinting(line.Name);
    driver.Set_Price(price);
    driver.Set_Quantity(line.Quantity);
    // The sum is given explicitly because price times quantity may miss it: 3 pieces at 33.33 make
    // 99.99 where the line says 100.00.
    driver.Set_Summ1Enabled(true);
    driver.Set_Summ1(total);
    driver.Set_Department(line.Department);
    FStringForPrinting.clear();
    driver.Set_BarCode(L"0");
    driver.Set_DiscountName(L"");
    driver.Set_TaxValueEnabled(useTaxSum);
    // Without useTaxSum the device gets no tax amount from here, yet the line's own TaxSumm is
    // still what goes into TaxValues below.
    driver.Set_TaxValue(useTaxSum ? taxValue : Currency());
    driver.Set_PaymentTypeSign(line.SignMethodCalculation);
    driver.Set_PaymentItemSign(line.SignCalculationObject);
    if (FFFDVersion < Ffd12)
    {
        // Resets what a marking check or another line may have left in the driver; the fraction
        // itself can stay, as its flag is off.
        driver.Set_MeasureUnit(0);
        driver.Set_DivisionalQuantity(false);
    }
    else
    {
        const TFractionalQuantity fraction = line.FractionalQuantity.value_or(TFractionalQuantity{});
        driver.Set_MeasureUnit(line.MeasureOfQuantity.value_or(0));
        driver.Set_DivisionalQuantity(line.FractionalQuantity.has_value());
        driver.Set_Numerator(IntToStr(fraction.Numerator));
        driver.Set_Denominator(IntToStr(fraction.Denominator));
    }
    Log().Debug(L"TaxValue = %.2f", taxValue.ToDouble());
    // The item operation numbers the receipt types as 1C does.
    driver.Set_CheckType(fRecType);
    Check(driver.FNOperation(), L"Ошибка FNOperation");
    // Guards the index into TaxValues. A line refused by FNOperation never gets here, so it is not
    // counted. For a line of 120.00 with tax 20.00, code 1 adds 20.00 to its column, while code 3
    // or 4 adds the whole 120.00.
    if (line.Tax < 1 || line.Tax > LastTax)
        throw Exception(L"Invalid Tax type");
    // The columns of zero rate and of no VAT gather the turnover, the others the tax.
    TaxValues[static_cast<std::size_t>(line.Tax)] += line.Tax == VatZero || line.Tax == NoVat ? total : taxValue;
}

// Versions 2 and 3 send one item code, version 4 sends the marking code and every filled product
// code, and other versions send neither. The tags after the branches do not depend on which was
// taken.
void TDevice1C3::BindTags(const TFiscalString32& line)
{
    const DriverClient& driver = GetDriver();
    Log().Debug(L"BindTags");
    Log().Debug(L"FFFDVersion = %d", FFFDVersion);
    if (FFFDVersion == Ffd105 || FFFDVersion == Ffd11)
    {
        Log().Debug(L"Marking = %s", StrToHex(line.Marking));
        // A ready-made item code wins; the separate product codes are looked at only when it is
        // empty or the two-zero placeholder.
        if (!line.Marking.empty() && line.Marking != NoItemCode)
        {
            driver.Set_TagNumber(ItemCodeTag);
            driver.Set_TagType(TagTypeOf(TTagType::ttByteArray));
            driver.Set_TagValueBin(FromAnsi(line.Marking));
            Check(driver.FNSendTagOperation(), Format(L"Ошибка передачи тега %d", ItemCodeTag));
        }
        else
        {
            const TGoodCodeData codes = line.GoodCodeData.value_or(TGoodCodeData{});
            const TItemCodeData item = GetItemCodeData(codes);
            driver.Set_MarkingType(item.MarkingType);
            driver.Set_GTIN(item.GTIN);
            driver.Set_SerialNumber(item.SerialNumber);
            // Stays unset when there is no NotIdentified code and the marking type is negative,
            // and then no item code is sent at all. An empty barcode that is set would still be
            // sent.
            std::optional<std::wstring> barcode;
            if (!codes.NotIdentified.empty())
                barcode = Head(item.Barcode, 0, NotIdentifiedLength);
            else if (item.MarkingType >= 0)
            {
                // EGAIS30 is tested first, so it decides the cut when both alcohol codes are
                // filled.
                if (!codes.EGAIS30.empty())
                    barcode = Head(item.Barcode, 0, Egais30Length);
                else if (!codes.EGAIS20.empty())
                    barcode = Head(item.Barcode, Egais20Offset, Egais20Length);
                else
                    barcode = FromAnsi(item.Barcode);
            }
            if (barcode)
            {
                driver.Set_BarCode(*barcode);
                Check(driver.FNSendItemCodeData(), Format(L"Ошибка передачи тега %d", ItemCodeTag));
            }
        }
    }
    else if (FFFDVersion == Ffd12)
    {
        // The OSU sign is given only to a code that RequestKM put aside in this session without a
        // server check.
        SendMarkingCode(line.MarkingCode, IsOSUCode(line.MarkingCode));
        if (const auto& codes = line.GoodCodeData)
        {
            // Empty codes are skipped by SendMarkingCode, and the rest follow its length rule: an
            // 8-character code is bound as a barcode, a 7-character one becomes tag 1300.
            for (const Bytes* code : {&codes->NotIdentified, &codes->EAN8, &codes->EAN13, &codes->ITF14, &codes->GS1_0,
                                      &codes->GS1_M, &codes->KMK, &codes->MI, &codes->EGAIS20, &codes->EGAIS30,
                                      &codes->F1, &codes->F2, &codes->F3, &codes->F4, &codes->F5, &codes->F6})
                SendMarkingCode(*code, false);
        }
        if (const auto& industry = line.IndustryAttribute)
        {
            SendStrTagOperation(1262, industry->IdentifierFOIV);
            SendStrTagOperation(1263, industry->DocumentDate);
            SendStrTagOperation(1264, industry->DocumentNumber);
            SendStrTagOperation(1265, industry->AttributeValue);
        }
    }
    SendStrTagOperation(CountryOfOriginTag, line.CountryOfOrigin);
    SendStrTagOperation(CustomsDeclarationTag, line.CustomsDeclaration);
    SendStrTagOperation(AdditionalAttributeTag, line.AdditionalAttribute);
    // From version 4 on, the unit goes with the operation as a number, set in DoOperation.
    if (FFFDVersion < Ffd12)
        SendStrTagOperation(MeasurementUnitTag, line.MeasurementUnit);
    SendExciseTagOperation(*this, line.ExciseAmount);
    SendAgentDataOperation(*this, line.AgentData, line.VendorData, line.AgentType);
}

void TDevice1C3::SendMarkingCode(ByteView code, bool osu)
{
    const DriverClient& driver = GetDriver();
    Log().Debug(L"SendMarkingCode Code: %s OSU: %s", FromAnsi(code), osu ? L"True" : L"False");
    if (code.empty())
        return;
    if (code.size() >= ShortestMarkingCode)
    {
        Log().Debug(L"SendMarkingCode. OSU = %s", osu ? L"True" : L"False");
        // Hex carries every byte of the code unchanged, including those that are not printable.
        driver.Set_BarcodeHex(StrToHex(code));
        driver.Set_MCOSUSign(osu);
        Check(driver.FNSendItemBarcode(), L"Ошибка привязки КМ");
        if (!Params().IncludeUncheckedMarkingCode && driver.Get_IsCheckMadeOut())
            RaiseError(MarkingCheckMissing, L"Отсутствует результат проверки КМ.");
        return;
    }
    Log().Debug(L"Длина КМ < 8, привязка тега 1300");
    driver.Set_TagNumber(ShortMarkingCodeTag);
    driver.Set_TagType(TagTypeOf(TTagType::ttString));
    driver.Set_TagValueStr(FromAnsi(code));
    Check(driver.FNSendTagOperation(), L"ошибка передачи тега 1300 в операции");
}

// Compares whole codes byte for byte. The list is emptied by OpenSessionRegistrationKM3, so
// opening a new session before the sale would lose the sign.
bool TDevice1C3::IsOSUCode(ByteView code) const
{
    return std::ranges::any_of(FOSUCodes, [&](const Bytes& osu) { return std::ranges::equal(osu, code); });
}

} // namespace tovex
