// The cash and operation registers, worked out from the receipts whenever one is asked for.
#include "support/simulator/topics/topics.h"

#include <numeric>

namespace tovex::sim
{
namespace
{

// Registers come in groups of four, one for each kind of receipt. These are the groups that follow the departments'.
constexpr int KindCount = 4;
// Departments 1 to 16 take groups 0 to 15. In the open receipt's cash registers, discounts are
// therefore 64 to 67, charges 68 to 71, payments 72 to 87, turnovers 88 to 103 and VAT 104 to 119.
constexpr int DiscountGroup = 16, ChargeGroup = 17, PaymentGroups = 18, TurnoverGroups = 22, VatGroups = 26;

using Figure = Money(const Receipt& receipt, int group);

Money Amount(const Receipt& receipt, int group)
{
    // The groups are tested from the highest down, so a lower bound is enough for each test.
    // Changing the order would let an earlier test catch later groups.
    if (group >= VatGroups)
        return receipt.Vat(group - VatGroups + 1);
    if (group >= TurnoverGroups)
        return receipt.Turnover(group - TurnoverGroups + 1);
    if (group >= PaymentGroups)
        return receipt.Paid[group - PaymentGroups];
    if (group >= DiscountGroup)
        return group == ChargeGroup ? receipt.Charge : receipt.Discount;
    Money sum = 0;
    // What is left is a department's group, numbered one less than the department. A receipt
    // without items for it adds 0.
    for (const Item& item : receipt.Items)
        sum += item.Department == group + 1 ? item.Sum : 0;
    return sum;
}

Money LaterPayment(const Receipt& receipt, int group)
{
    constexpr int ClassicPaymentTypes = 4;
    // The first four payment types are in Amount's groups. The 48 registers from 4144 make 12
    // groups, for types 4 to 15.
    return receipt.Paid[ClassicPaymentTypes + group];
}

Money ItemCount(const Receipt& receipt, int group)
{
    // Counts lines, not units: an item with a quantity of 3 adds 1.
    return std::ranges::count(receipt.Items, group + 1, &Item::Department);
}

Money One(const Receipt&, int)
{
    // Makes the sum over a shift a count of its receipts, one register for each kind.
    return 1;
}

enum class Scope
{
    OpenReceipt,
    Shift
};

// Both bounds are inclusive. First must belong to receipt kind 0 and the length be a multiple of
// four, because Accumulated derives kind and group from the distance to First.
struct Range
{
    int First;
    int Last;
    Scope Over;
    Figure* Of;
};

constexpr Range CashRanges[] = {
    {0, 119, Scope::OpenReceipt, Amount},
    {121, 240, Scope::Shift, Amount},
    {4144, 4191, Scope::Shift, LaterPayment},
};

constexpr Range OperationRanges[] = {
    {0, 63, Scope::OpenReceipt, ItemCount},
    {72, 135, Scope::Shift, ItemCount},
    {144, 147, Scope::Shift, One},
};

// A register that the simulator does not keep reads 0.
Money Accumulated(const Device& device, std::span<const Range> ranges, int number)
{
    const auto range =
        std::ranges::find_if(ranges, [&](const Range& r) { return r.First <= number && number <= r.Last; });
    if (range == ranges.end())
        return 0;
    // Cash register 130 lies 9 past 121: 9 % 4 is kind 1, and 9 / 4 is group 2, which is
    // department 3 over the shift.
    const int offset = number - range->First;
    const auto add = [&](Money sum, const Receipt& receipt) {
        // Corrections are left out of these registers, and a receipt of another kind leaves the
        // sum as it was.
        const bool counts = !receipt.IsCorrection && receipt.Kind == ReceiptKind{offset % KindCount};
        return counts ? sum + range->Of(receipt, offset / KindCount) : sum;
    };
    // Between receipts these registers read 0.
    if (range->Over == Scope::OpenReceipt)
        return device.OpenReceipt ? add(0, *device.OpenReceipt) : 0;
    return std::accumulate(device.Shift.Receipts.begin(), device.Shift.Receipts.end(), Money{0}, add);
}

Octets CashRegister(Device& device, Request& request)
{
    // Built anew for each request, so the values are current. These numbers lie outside the ranges
    // and are looked up first.
    const std::map<int, Money> single = {
        {241, device.Cash},
        {242, device.Shift.PaidIn.Sum},
        {243, device.Shift.PaidOut.Sum},
    };
    // The number comes in one byte or two, so all that remains is read as one number. Those from
    // 4144 up need both bytes.
    const auto number = static_cast<int>(ToNumber(request.Rest()));
    const Money value = single.contains(number) ? single.at(number) : Accumulated(device, CashRanges, number);
    return Octets{request.Operator}.Int(value, 6);
}

Octets OperationRegister(Device& device, Request& request)
{
    const std::map<int, Money> single = {
        {148, device.GrandTotals[0].Count}, {149, device.GrandTotals[1].Count},    {150, device.GrandTotals[2].Count},
        {151, device.GrandTotals[3].Count}, {152, device.DocumentNumber},          {153, device.Shift.PaidIn.Count},
        {154, device.Shift.PaidOut.Count},  {157, device.Shift.CancelledReceipts},
    };
    const int number = request.U8();
    const Money value = single.contains(number) ? single.at(number) : Accumulated(device, OperationRanges, number);
    return Octets{request.Operator}.U16(value);
}

Octets ClearGrandTotals(Device& device, Request& request)
{
    // The totals can be cleared only while no shift is open.
    Require(!device.Shift.IsOpen, Error::WrongMode);
    device.GrandTotals = {};
    return {request.Operator};
}

// Selector 0 gives the total of each settlement sign, 1 to 4 the payments of one sign, 5 the corrections of each.
Octets GrandTotals(Device& device, Request& request)
{
    constexpr int Totals = 0, Corrections = 5;
    // Signs run from 1 to 4, while GrandTotals is indexed by receipt kind, so KindOfSign has to
    // stand between them.
    const auto ofSign = [&](int sign) { return device.GrandTotals[static_cast<int>(KindOfSign(sign))]; };
    const int selector = request.U8();
    Octets answer;
    if (selector != Totals && selector != Corrections)
    {
        for (const Money paid : ofSign(selector).Paid)
            answer.Int(paid, 8);
        return answer;
    }
    // Four figures of 8 bytes, 32 in all, in the order of the signs. A sign's total is the sum of
    // its payments of all types.
    for (int sign = 1; sign <= KindCount; ++sign)
    {
        const KindTotals totals = ofSign(sign);
        answer.Int(selector == Totals ? std::reduce(totals.Paid.begin(), totals.Paid.end()) : totals.Corrections, 8);
    }
    return answer;
}

constexpr Command Commands[] = {
    {0x1A, Access::Cashier, {1, 2}, Needs::Nothing, CashRegister},
    {0x1B, Access::Cashier, 1, Needs::Nothing, OperationRegister},
    {0x27, Access::Administrator, 0, Needs::Idle, ClearGrandTotals},
    {0xFEF4, Access::Open, 4, Needs::Storage, GrandTotals},
    {0xFF62, Access::Cashier, 0, Needs::Storage, NoData},
};

} // namespace

Topic RegisterCommands()
{
    return Commands;
}

} // namespace tovex::sim
