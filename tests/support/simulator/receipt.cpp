/*
 * Works out line sums, totals and taxes in whole kopecks, and translates receipt kinds to the
 * fiscal storage's numbers and back.
 */
#include "support/simulator/receipt.h"

#include "support/simulator/errors.h"

#include <algorithm>

namespace tovex::sim
{
namespace
{

// The place in this array plus one is the sign, so a purchase is 3 although its enum value is 1.
constexpr ReceiptKind KindsBySign[] = {ReceiptKind::Sale, ReceiptKind::SaleReturn, ReceiptKind::Purchase,
                                       ReceiptKind::PurchaseReturn};

} // namespace

int SettlementSign(ReceiptKind kind)
{
    return static_cast<int>(std::ranges::find(KindsBySign, kind) - KindsBySign) + 1;
}

ReceiptKind KindOfSign(int sign)
{
    Require(sign >= 1 && sign <= std::ssize(KindsBySign), Error::BadParameters);
    return KindsBySign[sign - 1];
}

Money Receipt::Total() const
{
    Money total = Charge - Discount;
    for (const Item& item : Items)
        total += item.Sum;
    return total;
}

Money Receipt::Turnover(int tax) const
{
    Money turnover = 0;
    for (const Item& item : Items)
        turnover += item.Tax == tax ? item.Sum : 0;
    return turnover;
}

Money Receipt::Vat(int tax) const
{
    Money stated = 0;
    Money rest = 0;
    for (const Item& item : Items)
    {
        if (item.Tax != tax)
            continue;
        stated += item.Vat.value_or(0);
        // Items without a stated tax are summed first and rounded once, not line by line.
        rest += item.Vat ? 0 : item.Sum;
    }
    const int percent = VatRates[tax - 1].Percent;
    // The tax is inside the price: 12000 at 20% holds 12000 * 20 / 120 = 2000.
    return stated + DivideRounded(rest * percent, 100 + percent);
}

Money DivideRounded(Money dividend, std::int64_t divisor)
{
    // Division truncates towards zero, so half the divisor is added with the dividend's sign: 5 /
    // 2 gives 3 and -5 / 2 gives -3.
    return (dividend + (dividend < 0 ? -divisor : divisor) / 2) / divisor;
}

Money LineSum(Money price, std::int64_t quantity)
{
    constexpr Money Limit = Money{1} << 8 * AmountSize;
    Require(quantity == 0 || price < Limit * WholeUnit / quantity, Error::SumOverflow);
    return DivideRounded(price * quantity, WholeUnit);
}

} // namespace tovex::sim
