/*
 * Turns the driver's state into the commands that build, print and eject a receipt on a slip. The
 * full item, adjustment and close commands carry layout bytes, picked from the state by tables of
 * member pointers, then the element's values, then the text, which takes the room that is left.
 * Their standard forms use the same helpers for the values and go without the layout bytes. Each
 * operation returns what Send gives. Nothing here remembers which step came before, so the order
 * of the calls is the caller's to keep.
 */
#include "engine/operations/slip_documents.h"

#include "engine/arguments.h"
#include "engine/device_text.h"

#include <span>

namespace tovex
{
namespace
{

using LayoutByte = Byte TDriverState::*;

// The blocks of layout bytes, in the order in which the full commands carry them.

constexpr LayoutByte CopiesBlock[] = {
    &TDriverState::CopyType,    &TDriverState::NumberOfCopies, &TDriverState::CopyOffset1, &TDriverState::CopyOffset2,
    &TDriverState::CopyOffset3, &TDriverState::CopyOffset4,    &TDriverState::CopyOffset5,
};

// Four fonts, four line numbers and five offsets, 13 bytes. The groups do not run parallel: KPK
// has a font and an offset but no line number, FM a line number and an offset but no font. An
// entry added to one group to match another would shift the bytes after it.
constexpr LayoutByte HeaderBlock[] = {
    &TDriverState::ClicheFont,       &TDriverState::HeaderFont,         &TDriverState::EKLZFont,
    &TDriverState::KPKFont,          &TDriverState::ClicheStringNumber, &TDriverState::HeaderStringNumber,
    &TDriverState::EKLZStringNumber, &TDriverState::FMStringNumber,     &TDriverState::ClicheOffset,
    &TDriverState::HeaderOffset,     &TDriverState::EKLZOffset,         &TDriverState::KPKOffset,
    &TDriverState::FMOffset,
};

// The format and the line count, then 4 line numbers, 6 fonts, 5 widths and 4 offsets: 2 + 4 + 6 +
// 5 + 4 = 21. Multiplication has a font and nothing else, and price has a font and a width but
// neither line nor offset.
constexpr LayoutByte RegistrationLayout[] = {
    &TDriverState::QuantityFormat,
    &TDriverState::StringQuantityInOperation,
    &TDriverState::TextStringNumber,
    &TDriverState::QuantityStringNumber,
    &TDriverState::SummStringNumber,
    &TDriverState::DepartmentStringNumber,
    &TDriverState::TextFont,
    &TDriverState::QuantityFont,
    &TDriverState::MultiplicationFont,
    &TDriverState::PriceFont,
    &TDriverState::SummFont,
    &TDriverState::DepartmentFont,
    &TDriverState::TextSymbolNumber,
    &TDriverState::QuantitySymbolNumber,
    &TDriverState::PriceSymbolNumber,
    &TDriverState::SummSymbolNumber,
    &TDriverState::DepartmentSymbolNumber,
    &TDriverState::TextOffset,
    &TDriverState::QuantityOffset,
    &TDriverState::SummOffset,
    &TDriverState::DepartmentOffset,
};

// One count, 3 line numbers, 3 fonts, 2 widths and 3 offsets; the operation name has no width. The
// text and sum fields are the same state members that RegistrationLayout reads, so values set for
// an item also apply to the next discount unless the caller changes them.
constexpr LayoutByte DiscountChargeLayout[] = {
    &TDriverState::StringQuantityInOperation,
    &TDriverState::TextStringNumber,
    &TDriverState::OperationNameStringNumber,
    &TDriverState::SummStringNumber,
    &TDriverState::TextFont,
    &TDriverState::OperationNameFont,
    &TDriverState::SummFont,
    &TDriverState::TextSymbolNumber,
    &TDriverState::SummSymbolNumber,
    &TDriverState::TextOffset,
    &TDriverState::OperationNameOffset,
    &TDriverState::SummOffset,
};

// Lines first, then fonts, widths in characters and offsets.
constexpr LayoutByte CloseLayout[] = {
    &TDriverState::StringQuantityInOperation,
    &TDriverState::TotalStringNumber,
    &TDriverState::TextStringNumber,
    &TDriverState::Summ1StringNumber,
    &TDriverState::Summ2StringNumber,
    &TDriverState::Summ3StringNumber,
    &TDriverState::Summ4StringNumber,
    &TDriverState::ChangeStringNumber,
    &TDriverState::Tax1TurnOverStringNumber,
    &TDriverState::Tax2TurnOverStringNumber,
    &TDriverState::Tax3TurnOverStringNumber,
    &TDriverState::Tax4TurnOverStringNumber,
    &TDriverState::Tax1SumStringNumber,
    &TDriverState::Tax2SumStringNumber,
    &TDriverState::Tax3SumStringNumber,
    &TDriverState::Tax4SumStringNumber,
    &TDriverState::SubTotalStringNumber,
    &TDriverState::DiscountOnCheckStringNumber,

    &TDriverState::TextFont,
    &TDriverState::TotalFont,
    &TDriverState::TotalSumFont,
    &TDriverState::Summ1NameFont,
    &TDriverState::Summ1Font,
    &TDriverState::Summ2NameFont,
    &TDriverState::Summ2Font,
    &TDriverState::Summ3NameFont,
    &TDriverState::Summ3Font,
    &TDriverState::Summ4NameFont,
    &TDriverState::Summ4Font,
    &TDriverState::ChangeFont,
    &TDriverState::ChangeSumFont,
    &TDriverState::Tax1NameFont,
    &TDriverState::Tax1TurnOverFont,
    &TDriverState::Tax1RateFont,
    &TDriverState::Tax1SumFont,
    &TDriverState::Tax2NameFont,
    &TDriverState::Tax2TurnOverFont,
    &TDriverState::Tax2RateFont,
    &TDriverState::Tax2SumFont,
    &TDriverState::Tax3NameFont,
    &TDriverState::Tax3TurnOverFont,
    &TDriverState::Tax3RateFont,
    &TDriverState::Tax3SumFont,
    &TDriverState::Tax4NameFont,
    &TDriverState::Tax4TurnOverFont,
    &TDriverState::Tax4RateFont,
    &TDriverState::Tax4SumFont,
    &TDriverState::SubTotalFont,
    &TDriverState::SubTotalSumFont,
    &TDriverState::DiscountOnCheckFont,
    &TDriverState::DiscountOnCheckSumFont,

    &TDriverState::TextSymbolNumber,
    &TDriverState::TotalSymbolNumber,
    &TDriverState::Summ1SymbolNumber,
    &TDriverState::Summ2SymbolNumber,
    &TDriverState::Summ3SymbolNumber,
    &TDriverState::Summ4SymbolNumber,
    &TDriverState::ChangeSymbolNumber,
    &TDriverState::Tax1NameSymbolNumber,
    &TDriverState::Tax1TurnOverSymbolNumber,
    &TDriverState::Tax1RateSymbolNumber,
    &TDriverState::Tax1SumSymbolNumber,
    &TDriverState::Tax2NameSymbolNumber,
    &TDriverState::Tax2TurnOverSymbolNumber,
    &TDriverState::Tax2RateSymbolNumber,
    &TDriverState::Tax2SumSymbolNumber,
    &TDriverState::Tax3NameSymbolNumber,
    &TDriverState::Tax3TurnOverSymbolNumber,
    &TDriverState::Tax3RateSymbolNumber,
    &TDriverState::Tax3SumSymbolNumber,
    &TDriverState::Tax4NameSymbolNumber,
    &TDriverState::Tax4TurnOverSymbolNumber,
    &TDriverState::Tax4RateSymbolNumber,
    &TDriverState::Tax4SumSymbolNumber,
    &TDriverState::SubTotalSymbolNumber,
    &TDriverState::DiscountOnCheckSymbolNumber,
    &TDriverState::DiscountOnCheckSumSymbolNumber,

    &TDriverState::TextOffset,
    &TDriverState::TotalOffset,
    &TDriverState::TotalSumOffset,
    &TDriverState::Summ1NameOffset,
    &TDriverState::Summ1Offset,
    &TDriverState::Summ2NameOffset,
    &TDriverState::Summ2Offset,
    &TDriverState::Summ3NameOffset,
    &TDriverState::Summ3Offset,
    &TDriverState::Summ4NameOffset,
    &TDriverState::Summ4Offset,
    &TDriverState::ChangeOffset,
    &TDriverState::ChangeSumOffset,
    &TDriverState::Tax1NameOffset,
    &TDriverState::Tax1TurnOverOffset,
    &TDriverState::Tax1RateOffset,
    &TDriverState::Tax1SumOffset,
    &TDriverState::Tax2NameOffset,
    &TDriverState::Tax2TurnOverOffset,
    &TDriverState::Tax2RateOffset,
    &TDriverState::Tax2SumOffset,
    &TDriverState::Tax3NameOffset,
    &TDriverState::Tax3TurnOverOffset,
    &TDriverState::Tax3RateOffset,
    &TDriverState::Tax3SumOffset,
    &TDriverState::Tax4NameOffset,
    &TDriverState::Tax4TurnOverOffset,
    &TDriverState::Tax4RateOffset,
    &TDriverState::Tax4SumOffset,
    &TDriverState::SubTotalOffset,
    &TDriverState::SubTotalSumOffset,
    &TDriverState::DiscountOnCheckOffset,
    &TDriverState::DiscountOnCheckSumOffset,
};

// The commands carry no field names, so a lost or doubled entry would move every later byte to the
// wrong place. The counts catch that at compile time, but not two entries that have changed
// places.
static_assert(std::size(CopiesBlock) == 7 && std::size(HeaderBlock) == 13);
static_assert(std::size(RegistrationLayout) == 21 && std::size(DiscountChargeLayout) == 12);
// 18 line bytes, 33 fonts, 26 widths and 33 offsets make 110. There are fewer widths than fonts
// because, among others, the name and the sum of a payment have a font each but share one width.
static_assert(std::size(CloseLayout) == 110);

// Each text may take what the 253 bytes of a request leave beside the fields before it. The close's falls one byte
// short of those fields, which the device has always accepted.
constexpr std::size_t RegistrationTextReserve = 42;
// The full form's 42 less the 21 layout bytes that the standard form does not send. That leaves
// 253 - 21 = 232 bytes for the text, against 211 in the full form. A change to the layout's length
// must be carried into the full form's reserve.
constexpr std::size_t StandardRegistrationTextReserve = 21;
// Twelve more than the standard form's 16, the length of DiscountChargeLayout. The text may have
// 253 - 28 = 225 bytes here and 237 there.
constexpr std::size_t DiscountTextReserve = 28;
constexpr std::size_t StandardDiscountTextReserve = 16;
constexpr std::size_t CloseTextReserve = 141;
// Leaves 253 - 32 = 221 bytes for the text of the standard close.
constexpr std::size_t StandardCloseTextReserve = 32;
// A length and not a reserve, unlike the constants above: the text is cut to it directly. The 6
// bytes that remain of 253 include the line number sent before the text.
constexpr std::size_t UnfiscalTextLength = 247;

// Discounts and charges share one command code, and this byte alone tells the device which of them
// it gets.
constexpr Byte Discount = 0;
constexpr Byte Charge = 1;
// Zero stands for clearing, so a true IsClearUnfiscalInfo goes out as 0 and a false one as 1.
constexpr Byte ClearUnfiscalInfo = 0;
constexpr Byte KeepUnfiscalInfo = 1;

// Gives one byte for each entry, in the order of the table, so the table alone fixes the format.
// The values go as the state holds them, with no check of a font, line or offset here.
Bytes Layout(const TDriverState& state, std::span<const LayoutByte> block)
{
    Bytes bytes;
    for (const LayoutByte field : block)
        bytes.push_back(state.*field);
    return bytes;
}

// Shared by the two configure commands that carry a size. The spacing follows these fields, so it
// has to be added after this call.
CommandBuilder& AddSlipSize(CommandBuilder& command, const TDriverState& state)
{
    return command.Word(GetSlipWidth(state)).Word(GetSlipLength(state)).Byte(GetPrintingAlignment(state));
}

// Quantity, price, department and taxes of an item.
CommandBuilder& AddItem(CommandBuilder& command, TFiscalPrinter& printer)
{
    // The getters in a chain run from left to right, so one that raises does so before those of
    // the later fields are called, and before anything is sent.
    command.Byte(GetOperationBlockFirstString(printer)).Data(GetQuantity(printer)).Amount(GetPrice(printer));
    return command.Byte(GetDepartment(printer)).Data(GetTaxes(printer));
}

// Both forms of the command carry these fields alike. The amount is Summ1 whichever kind is asked
// for; a charge is not sent as a negative discount.
CommandBuilder& AddAdjustment(CommandBuilder& command, TFiscalPrinter& printer, Byte kind)
{
    command.Byte(kind).Byte(GetOperationBlockFirstString(printer)).Amount(GetSumm1(printer));
    return command.Data(GetTaxes(printer));
}

// The values of a close, the same in both forms: first line, four payments, the discount on the
// whole receipt, taxes.
CommandBuilder& AddPayments(CommandBuilder& command, TFiscalPrinter& printer)
{
    command.Byte(GetOperationBlockFirstString(printer));
    // The amounts are known to the device by their position, so all four are added, in order, even
    // when the receipt is paid with one of them.
    for (int number = 1; number <= 4; ++number)
        command.Amount(GetSumm(printer, number));
    return command.Data(GetDiscountOnCheck(printer)).Data(GetTaxes(printer));
}

// Layout, values and text must be added in this order. The reserve given for the text counts the
// layout and the values before it, so another field in the command means a larger reserve.
int SendAdjustment(TFiscalPrinter& printer, Byte kind)
{
    CommandBuilder command = printer.Command(Cmd::DiscountOnSlipDocument).Data(Layout(printer, DiscountChargeLayout));
    AddAdjustment(command, printer, kind);
    return printer.Send(command.Data(GetStringForPrinting(printer, DiscountTextReserve)));
}

// As SendAdjustment without the layout, hence the smaller reserve. The layout members of the state
// have no effect here.
int SendStandardAdjustment(TFiscalPrinter& printer, Byte kind)
{
    CommandBuilder command = printer.Command(Cmd::StandardDiscountOnSlipDocument);
    AddAdjustment(command, printer, kind);
    return printer.Send(command.Data(GetStringForPrinting(printer, StandardDiscountTextReserve)));
}

} // namespace

// After the command's own start come the receipt type, 7 bytes for the copies and 13 for the
// header, 21 in all.
int OpenFiscalSlipDocument(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::OpenFiscalSlipDocument)
                            .Byte(GetCheckType(printer))
                            .Data(Layout(printer, CopiesBlock))
                            .Data(Layout(printer, HeaderBlock)));
}

// The standard form still takes the copies from the state: the type and 7 bytes. Only the header
// block is left out, so CopyType, NumberOfCopies and the copy offsets must be set for this call
// too.
int OpenStandardFiscalSlipDocument(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::OpenStandardFiscalSlipDocument)
                            .Byte(GetCheckType(printer))
                            .Data(Layout(printer, CopiesBlock)));
}

int RegistrationOnSlipDocument(TFiscalPrinter& printer)
{
    // The builder is kept in a named variable because AddItem takes a non-const reference, to
    // which a temporary cannot bind.
    CommandBuilder command = printer.Command(Cmd::RegistrationOnSlipDocument).Data(Layout(printer, RegistrationLayout));
    AddItem(command, printer);
    return printer.Send(command.Data(GetStringForPrinting(printer, RegistrationTextReserve)));
}

int StandardRegistrationOnSlipDocument(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::StandardRegistrationOnSlipDocument);
    AddItem(command, printer);
    return printer.Send(command.Data(GetStringForPrinting(printer, StandardRegistrationTextReserve)));
}

int DiscountOnSlipDocument(TFiscalPrinter& printer)
{
    return SendAdjustment(printer, Discount);
}

int ChargeOnSlipDocument(TFiscalPrinter& printer)
{
    return SendAdjustment(printer, Charge);
}

int StandardDiscountOnSlipDocument(TFiscalPrinter& printer)
{
    return SendStandardAdjustment(printer, Discount);
}

int StandardChargeOnSlipDocument(TFiscalPrinter& printer)
{
    return SendStandardAdjustment(printer, Charge);
}

// The longest layout of all, 110 bytes, is sent with each close, so every member named in
// CloseLayout should hold its value before the call.
int CloseCheckOnSlipDocument(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::CloseCheckOnSlipDocument).Data(Layout(printer, CloseLayout));
    AddPayments(command, printer);
    return printer.Send(command.Data(GetStringForPrinting(printer, CloseTextReserve)));
}

int StandardCloseCheckOnSlipDocument(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::StandardCloseCheckOnSlipDocument);
    AddPayments(command, printer);
    return printer.Send(command.Data(GetStringForPrinting(printer, StandardCloseTextReserve)));
}

int ConfigureSlipDocument(TFiscalPrinter& printer)
{
    // The spacings go last, as a run of bytes after the fixed fields for the size and the
    // alignment.
    CommandBuilder command = printer.Command(Cmd::ConfigureSlipDocument);
    AddSlipSize(command, printer);
    return printer.Send(command.Data(printer.Intervals));
}

// Sends no parameters, so the width, length, alignment and spacing held in the state play no part.
int ConfigureStandardSlipDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ConfigureStandardSlipDocument);
}

int ConfigureGeneralSlipDocument(TFiscalPrinter& printer)
{
    // The interval is checked before the sizes that precede it in the command.
    const int interval = CheckByteProp(printer.SlipEqualStringIntervals, L"SlipEqualStringIntervals");
    CommandBuilder command = printer.Command(Cmd::ConfigureGeneralSlipDocument);
    AddSlipSize(command, printer);
    return printer.Send(command.Byte(interval));
}

// Text beyond 247 bytes is cut off, not carried over to the next line of the buffer; a longer text
// takes one call for each line.
int FillSlipDocumentWithUnfiscalInfo(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FillSlipDocumentWithUnfiscalInfo)
                            .Byte(GetStringNumber(printer))
                            .Data(Slice(GetPrintString(printer), 0, UnfiscalTextLength)));
}

// Takes the line from StringNumber, the same property that FillSlipDocumentWithUnfiscalInfo writes
// to, so the value left from a fill clears that line.
int ClearSlipDocumentBufferString(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::ClearSlipDocumentBufferString).Byte(GetStringNumber(printer)));
}

int ClearSlipDocumentBuffer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ClearSlipDocumentBuffer);
}

// The first byte settles whether the unfiscal text outlives the printing, the second what is
// printed. InfoType is checked as a byte before the command is sent.
int PrintSlipDocument(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::PrintSlipDocument)
                            .Byte(printer.IsClearUnfiscalInfo ? ClearUnfiscalInfo : KeepUnfiscalInfo)
                            .Byte(CheckByteProp(printer.InfoType, L"InfoType")));
}

int EjectSlipDocument(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::EjectSlipDocument).Byte(CheckByteProp(printer.EjectDirection, L"EjectDirection")));
}

} // namespace tovex
