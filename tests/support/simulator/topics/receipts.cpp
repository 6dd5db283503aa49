// Receipts, by the classic commands and by those of the fiscal storage, and corrections.
#include "support/simulator/checkout.h"
#include "support/simulator/documents.h"
#include "support/simulator/printer.h"
#include "support/simulator/tlv.h"
#include "support/simulator/topics/topics.h"

#include <bit>

namespace tovex::sim
{
namespace
{

// Turns the fields of receipt commands into items, settlements and whole receipts, and passes them
// to the checkout functions that change the device. The classic commands share ReadClassicItem and
// ClassicSettle and answer with the operator's number first; the two-byte commands read layouts of
// their own and answer without it. A receipt gathers items and adjustments until a closing command
// settles it, while a correction is booked in one step with its total already known. Fields are
// consumed in order, so swapping two reads misreads the command.
constexpr std::int64_t Thousandth = WholeUnit / 1000;
constexpr std::uint8_t CorrectionFlag = 0x80;

std::optional<Money> OptionalAmount(Request& request)
{
    // Five bytes of FFh mean that the amount is not stated. Zero is a stated amount and is
    // returned as such.
    constexpr Money NotSet = 0xFF'FFFF'FFFF;
    const Money amount = request.Amount();
    return amount == NotSet ? std::nullopt : std::optional(amount);
}

// Of a classic command's four tax numbers only the first counts.
int ClassicTax(Request& request)
{
    // All four bytes are consumed whatever becomes of the result, so the next read starts after
    // them.
    return request.Take(4)[0];
}

// Taxes 1 to 6 are bits 0 to 5; with bit 7 set, bits 0 to 3 are taxes 7 to 10.
int TaxOfBits(std::uint8_t bits)
{
    constexpr unsigned SecondSet = 0x80;
    const unsigned rate = bits & ~SecondSet;
    // 04h gives 2 + 1 = tax 3, and 82h gives 1 + 7 = tax 8. With several bits set the lowest wins,
    // so 06h is tax 2. Without a rate bit, 00h and 80h alike, the result is 0.
    return rate == 0 ? 0 : std::countr_zero(rate) + (bits & SecondSet ? 7 : 1);
}

Payments ReadPayments(Request& request, int count)
{
    // Types beyond count stay zero, as when a classic close sends 4 of the 16. The count must not
    // exceed the size of Payments.
    Payments payments = {};
    for (int type = 0; type < count; ++type)
        payments[type] = request.Amount();
    return payments;
}

Item ReadClassicItem(Request& request)
{
    Item item;
    // Sent in thousandths and kept in parts of WholeUnit: 1500 becomes one and a half units. The
    // fields before the name take 5 + 5 + 1 + 4 = 15 bytes, and 40 for the name make the 55 that
    // the table asks for.
    item.Quantity = request.Int(5) * Thousandth;
    item.Price = request.Amount();
    item.Sum = LineSum(item.Price, item.Quantity);
    item.Department = request.U8();
    item.Tax = ClassicTax(request);
    item.Name = ToText(request.Rest());
    return item;
}

Octets Open(Device& device, Request& request)
{
    const std::uint8_t type = request.U8();
    // 82h is kind 2 as a correction. The kind is checked before the cast, so no other value
    // becomes a ReceiptKind.
    const int kind = type & ~CorrectionFlag;
    Require(kind <= static_cast<int>(ReceiptKind::PurchaseReturn), Error::BadParameters);
    OpenReceipt(device, ReceiptKind{kind}, request.Operator, type & CorrectionFlag);
    return {request.Operator};
}

template <ReceiptKind Kind>
Octets ClassicItem(Device& device, Request& request)
{
    constexpr int FromWareBase = 0xFF;
    Item item = ReadClassicItem(request);
    // The ware base of a Brunvel model, which names the ware by its code, puts every ware in the first department.
    if (item.Department == FromWareBase && device.Model.Has(Capability::Brunvel))
        item.Department = 1;
    // The kind comes from the command's entry in the table, not from the request.
    AddItem(device, Kind, request.Operator, item);
    return {request.Operator};
}

Octets Storno(Device& device, Request& request)
{
    Item item = ReadClassicItem(request);
    // Just the sum changes sign; price and quantity stay as sent. Two units at 100 give -200. The
    // kind is that of the receipt already open, as the command does not name one.
    item.Sum = -item.Sum;
    AddItem(device, OwnReceipt(device, request.Operator).Kind, request.Operator, item);
    return {request.Operator};
}

// The factors choose which side the amount goes to and its sign. 86h with 500 passes a discount of
// 500, and 8Ah passes -500, which takes it back; 87h and 8Bh do the same for charges.
template <int DiscountFactor, int ChargeFactor>
Octets ClassicAdjustment(Device& device, Request& request)
{
    const Money amount = request.Amount();
    Adjust(device, request.Operator, DiscountFactor * amount, ChargeFactor * amount);
    return {request.Operator};
}

// An item of one unit. Bit 4 of the operation type only says how the device prints it.
Octets ExcisableItem(Device& device, Request& request)
{
    constexpr int KindBits = 0x03, PrintBit = 0x10;
    constexpr std::size_t NameSize = 40;
    const std::uint8_t type = request.U8();
    // Any bit outside the two masks is refused, so the cast below sees 0 to 3: 12h is kind 2, with
    // the print bit set.
    Require((type & ~(KindBits | PrintBit)) == 0, Error::BadParameters);
    request.U8(); // the excise code, which the receipt does not keep
    Item item;
    item.Department = request.U8();
    item.Price = request.Amount();
    // The quantity is not sent, so the sum is the price itself and is not worked out by LineSum.
    item.Sum = item.Price;
    item.Tax = ClassicTax(request);
    item.Name = ToText(request.Take(NameSize));
    AddItem(device, ReceiptKind{type & KindBits}, request.Operator, item);
    return {request.Operator};
}

Money ClassicSettle(Device& device, Request& request, int paymentCount)
{
    constexpr int HundredthsOfPercent = 10000;
    Settlement settlement{.Tendered = ReadPayments(request, paymentCount)};
    // The percentage is signed, so FF38h is -200, or minus two percent, and makes the discount
    // negative.
    const auto percent = static_cast<std::int16_t>(request.U16());
    // Taken from the total before the receipt is closed: 250, or 2.5%, of 20000 is 20000 * 250 /
    // 10000 = 500.
    settlement.Discount = DivideRounded(OwnReceipt(device, request.Operator).Total() * percent, HundredthsOfPercent);
    // The taxes are not used, but their four bytes must be passed over or they would end up in the
    // text.
    ClassicTax(request);
    settlement.Text = ToText(request.Rest());
    return CloseReceipt(device, request.Operator, settlement);
}

template <int PaymentCount>
Octets ClassicClose(Device& device, Request& request)
{
    return Octets{request.Operator}.Int(ClassicSettle(device, request, PaymentCount), AmountSize);
}

// The control code of the journal follows the change, as sixteen characters of digits.
Octets CloseWithControlCode(Device& device, Request& request)
{
    constexpr std::size_t CodeSize = 16;
    const Money change = ClassicSettle(device, request, 4);
    // Read after the settlement, so it is the number as the close left it.
    const std::string code = std::to_string(device.DocumentNumber);
    // Document 57 gives fourteen zeros and then 57. The number must not be longer than CodeSize,
    // or the unsigned subtraction would wrap.
    return Octets{request.Operator}
        .Int(change, AmountSize)
        .Field(std::string(CodeSize - code.size(), '0') + code, CodeSize);
}

Octets Cancel(Device& device, Request& request)
{
    // The result is not needed. CancelReceipt is not told the operator, so this call is where the
    // operator comes in, and it has to be made first.
    OwnReceipt(device, request.Operator);
    CancelReceipt(device);
    return {request.Operator};
}

Octets Subtotal(Device& device, Request& request)
{
    return Octets{request.Operator}.Int(OwnReceipt(device, request.Operator).Total(), AmountSize);
}

Octets Operation(Device& device, Request& request)
{
    const ReceiptKind kind = KindOfSign(request.U8());
    Item item;
    // Six bytes, already in parts of WholeUnit, so unlike the five-byte quantities this one is not
    // multiplied.
    item.Quantity = request.Int(6);
    item.Price = request.Amount();
    // A stated sum wins over price times quantity, even when it is 0 or differs from the product.
    item.Sum = OptionalAmount(request).value_or(LineSum(item.Price, item.Quantity));
    item.Vat = OptionalAmount(request);
    item.Tax = TaxOfBits(request.U8());
    item.Department = request.U8();
    item.PaymentMethod = request.U8();
    item.PaymentObject = request.U8();
    item.Name = ToText(request.Rest());
    AddItem(device, kind, request.Operator, item);
    return {};
}

template <bool StatesVat>
Octets DiscountedOperation(Device& device, Request& request)
{
    constexpr std::size_t ItemCodeSize = 5;
    const ReceiptKind kind = KindOfSign(request.U8());
    Item item;
    item.Quantity = request.Int(5) * Thousandth;
    item.Price = request.Amount();
    // The discount is sent before the charge. They are read in two statements because C++ does not
    // fix the order of two calls within one expression.
    item.Sum = LineSum(item.Price, item.Quantity) - request.Amount();
    item.Sum += request.Amount();
    // Checked after the charge is added: 1000 - 1100 + 200 = 100 passes. A sum of exactly 0 passes
    // too.
    Require(item.Sum >= 0, Error::DiscountTooLarge);
    // FF0Dh has no such field, so nothing is read for it; FF44h is 5 bytes longer on its account,
    // 33 against 28.
    item.Vat = StatesVat ? OptionalAmount(request) : std::nullopt;
    item.Department = request.U8();
    item.Tax = TaxOfBits(request.U8());
    request.Take(ItemCodeSize);
    item.Name = ToText(request.Rest());
    AddItem(device, kind, request.Operator, item);
    return {};
}

Octets Adjustment(Device& device, Request& request)
{
    // Read into a variable first, since the order in which arguments are evaluated is not fixed
    // and discount and charge could change places.
    const Money discount = request.Amount();
    Adjust(device, request.Operator, discount, request.Amount());
    return {};
}

Octets Close(Device& device, Request& request)
{
    constexpr std::size_t TextSize = 64;
    // Braced initialisers run in order, so the 16 payments are read before the discount byte.
    Settlement settlement{.Tendered = ReadPayments(request, 16), .Discount = request.U8()};
    request.Take(6 * AmountSize);
    settlement.TaxSystem = request.U8();
    // The text may be short or absent, hence the minimum. Amounts can follow only a text that
    // fills all 64 bytes, since a shorter one takes whatever remains.
    settlement.Text = ToText(request.Take(std::min(request.Remaining(), TextSize)));
    // For a text of spaces alone find_last_not_of returns npos, and npos + 1 is 0, so the whole
    // text is erased.
    settlement.Text.erase(settlement.Text.find_last_not_of(' ') + 1);
    Require(request.Remaining() == 0 || request.Remaining() == 4 * AmountSize, Error::BadParameters);
    const Money change = CloseReceipt(device, request.Operator, settlement);
    return Octets().Int(change, AmountSize).Add(NumberAndSign(device));
}

Octets BeginCorrection(Device& device, Request& request)
{
    RequireShift(device, request.Operator);
    // Comes after the shift check, so a refused request leaves no draft begun.
    BeginDraft(device, Draft::Correction);
    return {};
}

// The corrections of FFD 1.05 have a total but no items.
Octets Correct(Device& device, Receipt receipt, const Octets& tags)
{
    OpenReceipt(device, receipt.Kind, receipt.Operator, true);
    receipt.IsCorrection = true;
    // The total travels in Charge, as there are no items to add up. The answer is built after
    // booking, from the state it left.
    BookReceipt(device, receipt, tags);
    return Octets().U16(device.Shift.Receipts.size()).Add(NumberAndSign(device));
}

Octets ShortCorrection(Device& device, Request& request)
{
    // The total is sent before the sign, while the initialisers below run with Kind first. Reading
    // it in place would swap the two.
    const Money total = request.Amount();
    return Correct(
        device, {.Kind = KindOfSign(request.U8()), .Operator = request.Operator, .Charge = total, .Paid = {total}}, {});
}

Octets Correction(Device& device, Request& request)
{
    const std::uint8_t correctionType = request.U8();
    Receipt receipt{.Kind = KindOfSign(request.U8()), .Operator = request.Operator, .Charge = request.Amount()};
    // Five amounts are sent for sixteen places, so they are spread over the types named here and
    // the rest stay zero.
    for (const int type : {0, 1, PrepaidType, CreditType, BarterType})
        receipt.Paid[type] = request.Amount();
    request.Take(6 * AmountSize);
    receipt.TaxSystem = request.U8();
    // The command ends here at 63 bytes or carries four more amounts, 83 in all; they are accepted
    // but not used.
    Require(request.Remaining() == 0 || request.Remaining() == 4 * AmountSize, Error::BadParameters);
    return Correct(device, receipt, NumberTlv(Tag::CorrectionType, correctionType, 1));
}

// The masks share the paper bit, so Fiscal | Closing asks for paper, storage and authorisation
// together.
constexpr unsigned Closing = Needs::Paper | Needs::Authorisation;
constexpr unsigned Fiscal = Needs::Paper | Needs::Storage;

constexpr Command Commands[] = {
    {0x80, Access::Cashier, AtLeast(55), Needs::Paper, ClassicItem<ReceiptKind::Sale>},
    {0x81, Access::Cashier, AtLeast(55), Needs::Paper, ClassicItem<ReceiptKind::Purchase>},
    {0x82, Access::Cashier, AtLeast(55), Needs::Paper, ClassicItem<ReceiptKind::SaleReturn>},
    {0x83, Access::Cashier, AtLeast(55), Needs::Paper, ClassicItem<ReceiptKind::PurchaseReturn>},
    {0x84, Access::Cashier, AtLeast(55), Needs::Paper, Storno},
    {0x85, Access::Cashier, AtLeast(66), Closing, ClassicClose<4>},
    {0x86, Access::Cashier, AtLeast(49), Needs::Paper, ClassicAdjustment<1, 0>},
    {0x87, Access::Cashier, AtLeast(49), Needs::Paper, ClassicAdjustment<0, 1>},
    {0x88, Access::Cashier, 0, Needs::Paper, Cancel},
    {0x89, Access::Cashier, 0, Needs::Nothing, Subtotal},
    {0x8A, Access::Cashier, AtLeast(49), Needs::Paper, ClassicAdjustment<-1, 0>},
    {0x8B, Access::Cashier, AtLeast(49), Needs::Paper, ClassicAdjustment<0, -1>},
    {0x8D, Access::Cashier, 1, Needs::Paper, Open},
    {0x8E, Access::Cashier, AtLeast(126), Closing, ClassicClose<16>},
    {0x8F, Access::Cashier, AtLeast(52), Needs::Paper, ExcisableItem},
    {0xCC, Access::Cashier, AtLeast(66), Needs::Paper, CloseWithControlCode},
    {0xFF0D, Access::Cashier, AtLeast(28), Fiscal, DiscountedOperation<false>},
    {0xFF35, Access::Cashier, 0, Fiscal, BeginCorrection},
    {0xFF36, Access::Cashier, 6, Fiscal | Closing, ShortCorrection},
    {0xFF44, Access::Cashier, AtLeast(33), Fiscal, DiscountedOperation<true>},
    {0xFF45, Access::Cashier, AtLeast(112), Fiscal | Closing, Close},
    {0xFF46, Access::Cashier, {26, 26 + 128}, Fiscal, Operation},
    {0xFF4A, Access::Cashier, AtLeast(63), Fiscal | Closing, Correction},
    {0xFF4B, Access::Cashier, AtLeast(11), Fiscal, Adjustment},
};

} // namespace

Topic ReceiptCommands()
{
    return Commands;
}

} // namespace tovex::sim
