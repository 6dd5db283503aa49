// A receipt and its arithmetic.
#pragma once

#include "support/simulator/octets.h"

#include <array>
#include <optional>

namespace tovex::sim
{

// Kopecks.
using Money = std::int64_t;

constexpr std::int64_t WholeUnit = 1'000'000;
constexpr std::size_t AmountSize = 5;

// By payment type, counted from 0; the first is cash.
using Payments = std::array<Money, 16>;
// The types between cash and these three are all cashless to the fiscal storage.
constexpr int PrepaidType = 13, CreditType = 14, BarterType = 15;

// Numbered as in command 8Dh and in the registers.
enum class ReceiptKind
{
    Sale,
    Purchase,
    SaleReturn,
    PurchaseReturn
};

inline constexpr std::string_view KindNames[] = {"ПРИХОД", "РАСХОД", "ВОЗВРАТ ПРИХОДА", "ВОЗВРАТ РАСХОДА"};

// The fiscal storage numbers the kinds otherwise: 1 sale, 2 its return, 3 purchase, 4 its return.
int SettlementSign(ReceiptKind kind);
ReceiptKind KindOfSign(int sign);

struct VatRate
{
    std::string_view Name;
    int Percent;
    // The value of tag 1199.
    int FiscalCode;
    // The receipt's tag for the tax, or for the turnover at a rate of zero; 0 when there is none.
    std::uint16_t TotalTag;
};

// The device's tax N is at N - 1.
inline constexpr VatRate VatRates[] = {
    {"НДС 20%", 20, 1, 1102},    {"НДС 10%", 10, 2, 1103},    {"НДС 0%", 0, 5, 1104}, {"БЕЗ НАЛОГА", 0, 6, 1105},
    {"НДС 20/120", 20, 3, 1106}, {"НДС 10/110", 10, 4, 1107}, {"НДС 5%", 5, 7, 0},    {"НДС 7%", 7, 8, 0},
    {"НДС 5/105", 5, 9, 0},      {"НДС 7/107", 7, 10, 0},
};

struct Item
{
    std::string Name;
    // Millionths.
    std::int64_t Quantity = WholeUnit;
    Money Price = 0;
    // Negative for a line that takes another back.
    Money Sum = 0;
    int Department = 0;
    // 1 to 10, or 0 for none.
    int Tax = 0;
    // The tax amount, when the host has worked it out itself.
    std::optional<Money> Vat;
    int PaymentMethod = 4;
    int PaymentObject = 1;
    // The TLVs that the host bound to the item.
    Octets Tags;
    Octets MarkingCode;
};

struct Receipt
{
    Money Total() const;
    Money Turnover(int tax) const;
    // The tax that the turnover includes.
    Money Vat(int tax) const;

    ReceiptKind Kind = ReceiptKind::Sale;
    bool IsCorrection = false;
    int Operator = 0;
    std::vector<Item> Items;
    Money Discount = 0;
    Money Charge = 0;
    // What stayed with the shop: the change is already taken off the cash.
    Payments Paid = {};
    Money Change = 0;
    std::uint8_t TaxSystem = 0;
};

// Halves are rounded away from zero.
Money DivideRounded(Money dividend, std::int64_t divisor);
// Refuses a result that no amount field could hold.
Money LineSum(Money price, std::int64_t quantity);

} // namespace tovex::sim
