// Receipts on a slip document. The device builds a slip receipt in a buffer of numbered lines, element by element,
// and prints the buffer when told to.
#include "support/simulator/checkout.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Keeps one slip receipt per device in the Slip part. Open starts it with a zero total, Register
// and Adjust change the total, and Close compares it with the payments and adds it to the drawer;
// OpenSlip refuses these last three when no receipt is open. The numbered lines outlive the
// receipt, so PrintBuffer, which is refused while a receipt is open, can run after Close. Layout
// octets are taken and dropped, which lets the full and the standard form of a command share one
// template.
constexpr std::size_t SlipLines = 199;
constexpr std::size_t MinText = 40;
constexpr std::size_t CopiesBlock = 7;
constexpr std::size_t HeaderBlock = 13;
constexpr std::size_t RegistrationLayout = 21;
constexpr std::size_t DiscountLayout = 12;
constexpr std::size_t CloseLayout = 110;
constexpr std::size_t TaxBytes = 4;
// Quantities count thousandths, so 1500 means one and a half.
constexpr int QuantityUnit = 1000;

struct Slip
{
    bool Open = false;
    Money Total = 0;
    // By line number; the receipt's elements and the text that is no part of it.
    std::map<int, std::string> Buffer;
    std::array<std::uint8_t, SlipLines> Intervals{};
    std::uint16_t Width = 0;
    std::uint16_t Length = 0;
    int Printed = 0;
    int Ejected = 0;
};

Slip& SlipOf(Device& device)
{
    return device.Part<Slip>();
}

Slip& OpenSlip(Device& device)
{
    Slip& slip = SlipOf(device);
    Require(slip.Open, Error::ReceiptClosed);
    return slip;
}

Octets Open(Device& device, Request& request, std::size_t layout)
{
    // All checks come before the first change, so a refused opening uses up no document number and
    // leaves a receipt already open untouched.
    RequireShift(device, request.Operator);
    const int kind = request.U8();
    Require(kind <= 3, Error::BadParameters);
    request.Take(layout);
    Slip& slip = SlipOf(device);
    Require(!slip.Open, Error::ReceiptOpen);
    // The buffer is not cleared here, so lines written earlier with Fill stay around the new
    // receipt.
    slip.Open = true;
    slip.Total = 0;
    return Octets{request.Operator}.U16(++device.DocumentNumber);
}

Octets OpenFull(Device& device, Request& request)
{
    return Open(device, request, CopiesBlock + HeaderBlock);
}

Octets OpenStandard(Device& device, Request& request)
{
    return Open(device, request, CopiesBlock);
}

template <std::size_t Layout>
Octets Register(Device& device, Request& request)
{
    Slip& slip = OpenSlip(device);
    // Layout is 0 for the standard command, and the line number then comes first.
    request.Take(Layout);
    const int line = request.U8();
    const Money quantity = request.Amount();
    const Money price = request.Amount();
    Require(request.U8() <= 16, Error::BadDepartment);
    request.Take(TaxBytes);
    // The product is divided last: price 1000 at quantity 1500 adds 1500. In whole numbers,
    // dividing the quantity first would lose its half.
    slip.Total += price * quantity / QuantityUnit;
    slip.Buffer[line] = ToText(request.Rest());
    return {request.Operator};
}

template <std::size_t Layout>
Octets Adjust(Device& device, Request& request)
{
    Slip& slip = OpenSlip(device);
    request.Take(Layout);
    const int kind = request.U8();
    Require(kind <= 1, Error::BadParameters);
    const int line = request.U8();
    const Money sum = request.Amount();
    // Kind 0 is a discount and kind 1 a surcharge. Only a discount is limited, so that the total
    // cannot fall below zero.
    Require(kind == 1 || sum <= slip.Total, Error::DiscountTooLarge);
    slip.Total += kind == 1 ? sum : -sum;
    request.Take(TaxBytes);
    slip.Buffer[line] = ToText(request.Rest());
    return {request.Operator};
}

template <std::size_t Layout>
Octets Close(Device& device, Request& request)
{
    Slip& slip = OpenSlip(device);
    request.Take(Layout);
    const int line = request.U8();
    Money paid = 0;
    // Four payment amounts are always present in the request and are summed, whatever their kinds.
    for (int payment = 0; payment < 4; ++payment)
        paid += request.Amount();
    request.Take(2 + TaxBytes);
    // Checked before the receipt is closed, so too small a payment leaves it open for another try.
    // It also keeps the difference below from being negative when it is cast to an unsigned
    // number.
    Require(paid >= slip.Total, Error::PaymentTooSmall);
    slip.Buffer[line] = ToText(request.Rest());
    slip.Open = false;
    // The drawer gains the total and not what was handed over: 1000 paid on 750 adds 750 and
    // answers 250 as change.
    device.Cash += slip.Total;
    return Octets{request.Operator}.Int(static_cast<std::uint64_t>(paid - slip.Total), AmountSize);
}

Octets Configure(Device& device, Request& request)
{
    Slip& slip = SlipOf(device);
    slip.Width = request.U16();
    slip.Length = request.U16();
    request.U8();
    // One interval for each line, exactly as many as the array holds.
    const OctetView intervals = request.Take(SlipLines);
    std::copy(intervals.begin(), intervals.end(), slip.Intervals.begin());
    return {request.Operator};
}

Octets ConfigureEqually(Device& device, Request& request)
{
    Slip& slip = SlipOf(device);
    slip.Width = request.U16();
    slip.Length = request.U16();
    request.U8();
    slip.Intervals.fill(request.U8());
    return {request.Operator};
}

Octets Fill(Device& device, Request& request)
{
    const int line = request.U8();
    // Lines are numbered from 1, up to 199.
    Require(line >= 1 && line <= static_cast<int>(SlipLines), Error::BadParameters);
    SlipOf(device).Buffer[line] = ToText(request.Rest());
    return {request.Operator};
}

Octets ClearLine(Device& device, Request& request)
{
    // Clearing a line that was never filled does nothing and still succeeds.
    SlipOf(device).Buffer.erase(request.U8());
    return {request.Operator};
}

Octets ClearBuffer(Device& device, Request& request)
{
    SlipOf(device).Buffer.clear();
    return {request.Operator};
}

// Mode 0 clears the buffer after printing; 1 keeps it for the next sheet.
Octets PrintBuffer(Device& device, Request& request)
{
    Slip& slip = SlipOf(device);
    Require(!slip.Open, Error::ReceiptOpen);
    const bool clear = request.U8() == 0;
    // The second argument is taken but has no effect here.
    request.U8();
    ++slip.Printed;
    if (clear)
        slip.Buffer.clear();
    return {request.Operator};
}

Octets Eject(Device& device, Request& request)
{
    Require(request.U8() <= 1, Error::BadParameters);
    ++SlipOf(device).Ejected;
    return {request.Operator};
}

// The fixed lengths follow from what the handlers read, with five octets to an amount. Register
// reads line, quantity, price, department and taxes, 1 + 5 + 5 + 1 + 4 = 16; Adjust reads 1 + 1 +
// 5 + 4 = 11; Close reads 1 + 4 * 5 + 2 + 4 = 27. A change in a handler's reads must be matched
// here.
constexpr Command Commands[] = {
    {0x2A, Access::Cashier, 1, Needs::Nothing, Eject},
    {0x70, Access::Cashier, 1 + CopiesBlock + HeaderBlock, Needs::Nothing, OpenFull},
    {0x71, Access::Cashier, 1 + CopiesBlock, Needs::Nothing, OpenStandard},
    {0x72, Access::Cashier, AtLeast(RegistrationLayout + 16 + MinText), Needs::Nothing, Register<RegistrationLayout>},
    {0x73, Access::Cashier, AtLeast(16 + MinText), Needs::Nothing, Register<0>},
    {0x74, Access::Cashier, AtLeast(DiscountLayout + 11 + MinText), Needs::Nothing, Adjust<DiscountLayout>},
    {0x75, Access::Cashier, AtLeast(11 + MinText), Needs::Nothing, Adjust<0>},
    {0x76, Access::Cashier, AtLeast(CloseLayout + 27 + MinText), Needs::Nothing, Close<CloseLayout>},
    {0x77, Access::Cashier, AtLeast(27 + MinText), Needs::Nothing, Close<0>},
    {0x78, Access::Cashier, 5 + SlipLines, Needs::Nothing, Configure},
    {0x79, Access::Cashier, 0, Needs::Nothing, OperatorNumber},
    {0x7A, Access::Cashier, AtLeast(1), Needs::Nothing, Fill},
    {0x7B, Access::Cashier, 1, Needs::Nothing, ClearLine},
    {0x7C, Access::Cashier, 0, Needs::Nothing, ClearBuffer},
    {0x7D, Access::Cashier, 2, Needs::Paper, PrintBuffer},
    {0x7E, Access::Cashier, 6, Needs::Nothing, ConfigureEqually},
};

} // namespace

Topic SlipCommands()
{
    return Commands;
}

} // namespace tovex::sim
