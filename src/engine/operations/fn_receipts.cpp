#include "engine/operations/fn_receipts.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/authorization.h"
#include "engine/operations/connection.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/fn_tags.h"
#include "engine/operations/marking_status.h"
#include "engine/operations/status.h"
#include "engine/property_views.h"
#include "fiscaldata/tlv_codec.h"
#include "foundation/byte_text.h"
#include "platform/numbers.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tovex
{
namespace
{

constexpr std::size_t ItemNameSize = 128;
constexpr std::size_t CloseTextSize = 64;
// FF44h takes its text in a field of exactly this size.
constexpr std::size_t DiscountTaxTextSize = 215;
constexpr std::size_t AnnulmentSumSize = 6;
constexpr std::size_t EmailSize = 64;
constexpr std::size_t AutomatNumberSize = 20;
constexpr std::size_t ItemCodeSize = 5;
// FF45h opens with its two code bytes and the operator's password.
constexpr std::size_t CloseCodeSize = 2;
constexpr std::size_t PasswordSize = 4;

constexpr int PaymentSumCount = 16;
constexpr int ShortTaxCount = 6;
constexpr int LongTaxCount = 10;

// Tag numbers of the requisites that the operations here send.
constexpr int MeasureUnitTag = 2108;
constexpr int NumeratorTag = 1293;
constexpr int DenominatorTag = 1294;
constexpr int AssignedStatusTag = 2110;
constexpr int CustomerEmailTag = 1008;
constexpr int SenderEmailTag = 1117;
constexpr int AutomatNumberTag = 1036;

// Payment objects of marked goods.
constexpr int FirstMarkedPaymentItem = 30;
constexpr int LastMarkedPaymentItem = 33;

// Firmwares whose close has no room for taxes 7 to 10.
constexpr std::wstring_view ShortCloseFirmwares[] = {L"C.1", L"C.3", L"D.3"};

ByteView FirstBytes(ByteView data, std::size_t count)
{
    return data.first(std::min(data.size(), count));
}

int SendItemTag(TFiscalPrinter& printer, int tag, TTagType type)
{
    printer.TagNumber = tag;
    printer.TagType = static_cast<int>(type);
    return FNSendTagOperation(printer);
}

std::int64_t ItemCode(const TDriverState& state)
{
    return state.BarCode.empty() ? 0 : StrToInt64(state.BarCode);
}

// The print string, cut to the length that the host asked for item names.
Bytes ItemName(TFiscalPrinter& printer)
{
    UpdateStringForPrinting(printer);
    return GetPrintString(printer);
}

// The item's name and the discount's, each ended by a zero.
Bytes DiscountedItemText(TFiscalPrinter& printer)
{
    Bytes text = ItemName(printer);
    text.push_back(0);
    Append(text, StrToDevice(printer, printer.DiscountName));
    text.push_back(0);
    return text;
}

// The item, its price and its discount and charge, as both discounted item commands begin.
CommandBuilder DiscountedItem(TFiscalPrinter& printer, Cmd code)
{
    return std::move(printer.Command(code)
                         .Byte(GetCheckType(printer))
                         .Data(GetQuantity(printer))
                         .Amount(GetPrice(printer))
                         .Amount(GetDiscountValue(printer))
                         .Amount(GetChargeValue(printer)));
}

int SendTlv(TFiscalPrinter& printer, int tag, std::wstring_view text, std::size_t size)
{
    printer.TLVData = MakeTLV(tag, TFormatTLV::ASCII2ValueTLV(text.substr(0, size)));
    return FNSendTLV(printer);
}

} // namespace

bool HasLongClose(TFiscalPrinter& printer)
{
    if (!printer.AddTaxesEnabled)
        return false;
    const std::wstring_view firmware = std::wstring_view(printer.ECRSoftVersion).substr(0, 3);
    return std::ranges::find(ShortCloseFirmwares, firmware) == std::end(ShortCloseFirmwares);
}

Byte TaxBits(int tax)
{
    constexpr Byte SecondSet = 0x80;
    if (tax >= 1 && tax <= 6)
        return static_cast<Byte>(1 << (tax - 1));
    if (tax >= 7 && tax <= 10)
        return static_cast<Byte>(SecondSet | 1 << (tax - 7));
    return 0;
}

int FNOperationSendAdditionalTags(TFiscalPrinter& printer)
{
    if (printer.MeasureUnit != 0)
    {
        printer.Logger().Debug(L"FNOperation Additional Tag: 2108");
        printer.TagValueInt = printer.MeasureUnit;
        if (const int result = SendItemTag(printer, MeasureUnitTag, TTagType::ttByte))
            return result;
    }
    if (printer.DivisionalQuantity)
    {
        printer.Logger().Debug(L"FNOperation Additional Tag: 1293, 1294");
        SetTagValueVLN(printer, printer.Numerator);
        if (const int result = SendItemTag(printer, NumeratorTag, TTagType::ttVLN))
            return result;
        SetTagValueVLN(printer, printer.Denominator);
        if (const int result = SendItemTag(printer, DenominatorTag, TTagType::ttVLN))
            return result;
    }
    const bool marked =
        printer.PaymentItemSign >= FirstMarkedPaymentItem && printer.PaymentItemSign <= LastMarkedPaymentItem;
    if (marked && printer.ProductAssignedStatus != 0)
    {
        printer.TagValueInt = printer.ProductAssignedStatus;
        return SendItemTag(printer, AssignedStatusTag, TTagType::ttByte);
    }
    return DriverCode::Success;
}

int FNOperation(TFiscalPrinter& printer)
{
    // The command is built before the session is opened, so that a bad argument sends nothing.
    const CommandBuilder command = printer.Command(Cmd::FNOperation)
                                       .Byte(GetCheckType(printer))
                                       .Data(GetQuantity6(printer))
                                       .Amount(GetPrice(printer))
                                       .Amount(GetOptionalSumm1(printer))
                                       .Amount(GetOptionalTaxValue(printer))
                                       .Byte(TaxBits(printer.Tax1))
                                       .Byte(GetDepartment(printer))
                                       .Byte(printer.PaymentTypeSign)
                                       .Byte(printer.PaymentItemSign)
                                       .Data(FirstBytes(ItemName(printer), ItemNameSize));

    if (const int result = SafeOpenSession(printer))
        return result;
    const bool tagsFirst = printer.GetPrinterModel().GetCapBrunvel();
    if (tagsFirst)
        if (const int result = FNOperationSendAdditionalTags(printer))
            return result;

    if (printer.DivisionalQuantity)
        printer.Logger().Debug(L"DivisionalQuantity = True, set Quantity to \"1\"");
    const int result = printer.Send(command);
    if (result != DriverCode::Success || tagsFirst)
        return result;
    return FNOperationSendAdditionalTags(printer);
}

int FNDiscountOperation(TFiscalPrinter& printer)
{
    // Built before the session is opened: a text that protocol 1 cannot frame is a bad argument too.
    const CommandBuilder command = DiscountedItem(printer, Cmd::FNDiscountOperation)
                                       .Byte(GetDepartment(printer))
                                       .Byte(TaxBits(printer.Tax1))
                                       .Int(ItemCode(printer), ItemCodeSize)
                                       .Payload(DiscountedItemText(printer), L"StringForPrinting");

    if (const int result = SafeOpenSession(printer))
        return result;
    return printer.Send(command);
}

int FNDiscountTaxOperation(TFiscalPrinter& printer)
{
    const CommandBuilder command = DiscountedItem(printer, Cmd::FNDiscountTaxOperation)
                                       .Amount(GetTaxValue(printer))
                                       .Byte(GetDepartment(printer))
                                       .Byte(TaxBits(printer.Tax1))
                                       .Int(ItemCode(printer), ItemCodeSize)
                                       .Fixed(GetPrintString(printer), DiscountTaxTextSize);

    if (const int result = SafeOpenSession(printer))
        return result;
    return printer.Send(command);
}

int FNDiscountChargeRN(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNDiscountChargeRN)
                            .Amount(GetDiscountValue(printer))
                            .Amount(GetChargeValue(printer))
                            .Byte(TaxBits(printer.Tax1))
                            .Data(FirstBytes(GetPrintString(printer), ItemNameSize)));
}

int FNCloseCheckEx(TFiscalPrinter& printer)
{
    // Taxes 7 to 10 count only where the long form may be chosen; a bad amount sends not even the status request.
    std::vector<NamedAmount> payments;
    for (int number = 1; number <= PaymentSumCount; ++number)
        payments.push_back(GetSumm(printer, number));
    std::vector<NamedAmount> taxes;
    for (int number = 1; number <= (printer.AddTaxesEnabled ? LongTaxCount : ShortTaxCount); ++number)
        taxes.push_back(GetTaxValue(printer, number));

    printer.Check(GetECRStatus(printer));
    const bool longForm = HasLongClose(printer);

    CommandBuilder command = printer.Command(Cmd::FNCloseCheckEx);
    for (const NamedAmount& payment : payments)
        command.Amount(payment);
    command.Byte(printer.RoundingSumm);
    for (int tax = 0; tax < ShortTaxCount; ++tax)
        command.Amount(taxes[tax]);
    command.Byte(printer.TaxType);
    const Bytes printString = GetPrintString(printer);
    const ByteView text = FirstBytes(printString, CloseTextSize);
    if (longForm)
    {
        command.Fixed(text, CloseTextSize, ' ');
        for (int tax = ShortTaxCount; tax < LongTaxCount; ++tax)
            command.Amount(taxes[tax]);
    }
    else
    {
        command.Data(text);
    }

    // The password stays out of the log.
    const ByteView sent = command;
    Bytes logged = ToBytes(sent.first(CloseCodeSize));
    Append(logged, sent.subspan(CloseCodeSize + PasswordSize));
    printer.Logger().Debug(L"FNCloseCheckEx: %s", StrToHex(logged));
    const int result = SendAuth(printer, command);
    DrvCloseCheck(printer);
    return result;
}

int CloseCheckBel(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::CloseCheckBel);
    for (int number = 1; number <= 4; ++number)
        command.Amount(GetSumm(printer, number));
    command.Amount(GetDiscountValue(printer)).Amount(GetChargeValue(printer)).Data(GetDiscountOnCheck(printer));
    if (printer.UseTaxDiscountBel)
        for (const auto& [discount, name] : {std::pair{printer.Discount1, L"Discount1"},
                                             {printer.Discount2, L"Discount2"},
                                             {printer.Discount3, L"Discount3"},
                                             {printer.Discount4, L"Discount4"}})
            command.Amount(NamedAmount{discount, name});
    const int result = printer.Send(command);
    DrvCloseCheck(printer);
    return result;
}

int Annulment(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::Annulment).DWord(printer.DocumentNumber).Amount(GetSumm(printer, 1), AnnulmentSumSize));
}

int AnnulmentRB(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::AnnulmentRB).DWord(printer.DocumentNumber);
    for (int number = 1; number <= 4; ++number)
        command.Amount(GetSumm(printer, number), AnnulmentSumSize);
    return printer.Send(command);
}

int FNSendCustomerEmail(TFiscalPrinter& printer)
{
    return SendTlv(printer, CustomerEmailTag, printer.CustomerEmail, EmailSize);
}

int FNSendSenderEmail(TFiscalPrinter& printer)
{
    return SendTlv(printer, SenderEmailTag, printer.EmailAddress, EmailSize);
}

int FNSendAutomatNumber(TFiscalPrinter& printer, std::wstring_view number)
{
    printer.Logger().Debug(L"Send TAG AutomatNumber %s", number);
    return SendTlv(printer, AutomatNumberTag, number, AutomatNumberSize);
}

int FNStorno(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

} // namespace tovex
