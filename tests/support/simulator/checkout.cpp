/*
 * Carries a receipt from opening to booking, both in the register's state and on its printed tape.
 * OpenReceipt, called directly or by the first AddItem, puts a Receipt into the device; AddItem
 * and Adjust change it there, and CloseReceipt checks the payment and hands a finished copy to
 * BookReceipt. That updates the totals, cash and shift, prints the sums and, on a device with
 * storage, forms the fiscal document. Require must not return when its condition is false, since
 * later lines rely on it. CancelReceipt drops the open receipt instead of booking it.
 */
#include "support/simulator/checkout.h"

#include "support/simulator/documents.h"
#include "support/simulator/errors.h"
#include "support/simulator/printer.h"
#include "support/simulator/tlv.h"

#include <numeric>
#include <utility>

namespace tovex::sim
{
namespace
{

// Tax numbers run from 1 to this and index VatRates from 0; an item with tax 0 carries no rate.
constexpr int TaxCount = std::ssize(VatRates);

Money Sum(const Payments& payments, int first, int end)
{
    return std::accumulate(payments.begin() + first, payments.begin() + end, Money{0});
}

bool PaysOut(ReceiptKind kind)
{
    return kind == ReceiptKind::Purchase || kind == ReceiptKind::SaleReturn;
}

std::string PrintedQuantity(std::int64_t quantity)
{
    // Adding WholeUnit keeps the leading zeros: if it is 1,000,000, a quantity of 1,050,000 gives
    // "1050000", then "050000", and is printed as "1.050".
    std::string fraction = std::to_string(WholeUnit + quantity % WholeUnit).substr(1);
    while (fraction.size() > 3 && fraction.back() == '0')
        fraction.pop_back();
    return std::to_string(quantity / WholeUnit) + '.' + fraction;
}

Octets ItemTlv(const Item& item)
{
    constexpr std::uint8_t QuantityDecimals = 6;
    Octets tags = TextTlv(Tag::ItemName, item.Name) + Tlv(Tag::Price, Vln(item.Price)) +
                  Tlv(Tag::Quantity, Octets{QuantityDecimals} + Vln(item.Quantity)) +
                  Tlv(Tag::ItemSum, Vln(std::abs(item.Sum))) + NumberTlv(Tag::PaymentMethod, item.PaymentMethod, 1) +
                  NumberTlv(Tag::PaymentObject, item.PaymentObject, 1);
    if (item.Tax != 0)
        tags.Add(NumberTlv(Tag::VatRate, VatRates[item.Tax - 1].FiscalCode, 1));
    if (item.Vat)
        tags.Add(Tlv(Tag::ItemVat, Vln(*item.Vat)));
    return Tlv(Tag::Item, tags + item.Tags);
}

Octets ReceiptTags(const Device& device, const Receipt& receipt)
{
    const Payments& paid = receipt.Paid;
    const unsigned registered = device.StorageCell(StorageField::TaxSystems)[0];
    // Picks the lowest set bit, the default when the receipt names no tax system: 6 (binary 110)
    // gives 2.
    const unsigned firstRegistered = registered & -registered;
    // Receipts.size() is this receipt's own number because BookReceipt adds it to the shift before
    // asking for the tags.
    Octets tags = NumberTlv(Tag::ShiftNumber, device.Shift.Number, 4) +
                  NumberTlv(Tag::ReceiptNumber, device.Shift.Receipts.size(), 4) +
                  NumberTlv(Tag::SettlementSign, SettlementSign(receipt.Kind), 1) +
                  NumberTlv(Tag::TaxSystem, receipt.TaxSystem != 0 ? receipt.TaxSystem : firstRegistered, 1);
    for (const Item& item : receipt.Items)
        tags.Add(ItemTlv(item));
    tags = tags + Tlv(Tag::Total, Vln(receipt.Total())) + Tlv(Tag::Cash, Vln(paid[0])) +
           Tlv(Tag::Cashless, Vln(Sum(paid, 1, PrepaidType))) + Tlv(Tag::Prepaid, Vln(paid[PrepaidType])) +
           Tlv(Tag::Credit, Vln(paid[CreditType])) + Tlv(Tag::Barter, Vln(paid[BarterType]));
    // A rate other than 0 percent reports its VAT, a rate of 0 percent the turnover itself; rates
    // without a total tag or turnover are left out.
    for (int tax = 1; tax <= TaxCount; ++tax)
        if (const VatRate& rate = VatRates[tax - 1]; rate.TotalTag != 0 && receipt.Turnover(tax) > 0)
            tags.Add(Tlv(rate.TotalTag, Vln(rate.Percent != 0 ? receipt.Vat(tax) : receipt.Turnover(tax))));
    return tags;
}

void PrintTotals(Device& device, const Receipt& receipt)
{
    PrintSum(device, "ИТОГ", receipt.Total());
    // Paid[0] holds only the cash kept, so the change is added back to show what the customer
    // handed over.
    for (int type = 0; type < std::ssize(receipt.Paid); ++type)
        if (const Money tendered = receipt.Paid[type] + (type == 0 ? receipt.Change : 0); tendered != 0)
            PrintSum(device, device.Tables.Text(PaymentNamesTable, type + 1, 1), tendered);
    if (receipt.Change != 0)
        PrintSum(device, "СДАЧА", receipt.Change);
    for (int tax = 1; tax <= TaxCount; ++tax)
        if (receipt.Vat(tax) != 0)
            PrintSum(device, VatRates[tax - 1].Name, receipt.Vat(tax));
}

void NotifyOfMarkedItems(Device& device, const Receipt& receipt)
{
    Octets codes;
    for (const Item& item : receipt.Items)
        if (!item.MarkingCode.empty())
            codes.Add(Tlv(Tag::MarkingCode, item.MarkingCode));
    MarkingChecks& marking = device.Storage.Marking;
    if (!codes.empty())
        marking.Notifications.push_back(NumberTlv(Tag::DocumentNumber, device.Storage.Documents.size(), 4) + codes);
    // Cleared after every booked receipt on a device with storage, marked items or not, so that no
    // acceptance carries over to the next.
    marking.Accepted.clear();
}

} // namespace

void RequireShift(Device& device, int operatorNumber)
{
    RequireIdle(device);
    // Only a device without storage opens its shift by itself here; with storage a closed shift
    // ends in WrongMode.
    if (!device.Shift.IsOpen && !device.HasStorage())
        OpenShift(device, operatorNumber);
    Require(device.Shift.IsOpen, Error::WrongMode);
    Require(device.CurrentMode() != Mode::ShiftExpired, Error::ShiftExpired);
}

void OpenReceipt(Device& device, ReceiptKind kind, int operatorNumber, bool isCorrection)
{
    RequireShift(device, operatorNumber);
    if (device.HasStorage())
        BeginDraft(device, isCorrection ? Draft::Correction : Draft::Receipt);
    device.OpenReceipt = Receipt{.Kind = kind, .IsCorrection = isCorrection, .Operator = operatorNumber};
    BeginDocument(device, isCorrection ? "КАССОВЫЙ ЧЕК КОРРЕКЦИИ" : "КАССОВЫЙ ЧЕК", operatorNumber);
    Print(device, std::string(KindNames[static_cast<int>(kind)]));
}

Receipt& OwnReceipt(Device& device, int operatorNumber)
{
    Require(device.OpenReceipt.has_value(), Error::ReceiptClosed);
    Require(device.OpenReceipt->Operator == operatorNumber, Error::OtherOperator);
    return *device.OpenReceipt;
}

void AddItem(Device& device, ReceiptKind kind, int operatorNumber, Item item)
{
    // Tested before a receipt is opened, so a bad department or tax does not leave an empty one
    // behind.
    Require(item.Department <= DepartmentCount, Error::BadDepartment);
    Require(item.Tax <= TaxCount, Error::BadParameters);
    if (!device.OpenReceipt)
        OpenReceipt(device, kind, operatorNumber);
    Receipt& receipt = OwnReceipt(device, operatorNumber);
    Require(receipt.Kind == kind, Error::WrongReceiptKind);
    Require(receipt.Total() + item.Sum >= 0, Error::NegativeTotal);

    // Taken only after the checks, so a refused item keeps what was announced; the exchange
    // empties NextItem, so it serves one item.
    const Item announced = std::exchange(device.NextItem, {});
    item.Tags = announced.Tags;
    item.MarkingCode = announced.MarkingCode;
    // Two slashes in front keep a name off the paper.
    if (item.Name.starts_with("//"))
        item.Name.erase(0, 2);
    else if (!item.Name.empty())
        Print(device, item.Name);
    PrintSum(device, "  " + PrintedQuantity(item.Quantity) + " X " + PrintedMoney(item.Price), item.Sum);
    receipt.Items.push_back(std::move(item));
}

// Tells which item extra data belongs to: one still to come, whose tags and marking code AddItem
// picks up, or the last one already added.
Item& BoundItem(Device& device)
{
    if (device.Model.Has(Capability::Brunvel))
        return device.NextItem;
    Require(device.OpenReceipt && !device.OpenReceipt->Items.empty(), Error::WrongStorageState);
    return device.OpenReceipt->Items.back();
}

void Adjust(Device& device, int operatorNumber, Money discount, Money charge)
{
    Receipt& receipt = OwnReceipt(device, operatorNumber);
    // A negative amount takes back part of an earlier one, but never more than was given.
    Require(receipt.Discount + discount >= 0 && receipt.Charge + charge >= 0, Error::BadParameters);
    Require(receipt.Total() + charge >= discount, Error::DiscountTooLarge);
    receipt.Discount += discount;
    receipt.Charge += charge;
    if (discount != 0)
        PrintSum(device, "СКИДКА", discount);
    if (charge != 0)
        PrintSum(device, "НАДБАВКА", charge);
}

Money CloseReceipt(Device& device, int operatorNumber, const Settlement& settlement)
{
    const Receipt& open = OwnReceipt(device, operatorNumber);
    const Money total = open.Total() - settlement.Discount;
    // Cash covers what the other types leave: of 1000 with 300 cashless, 700 is due, and 1000 in
    // cash gives 300 change.
    const Money cashDue = total - Sum(settlement.Tendered, 1, std::ssize(settlement.Tendered));
    Require(total >= 0, Error::DiscountTooLarge);
    Require(cashDue >= 0, Error::CashlessExceedsTotal);
    Require(settlement.Tendered[0] >= cashDue, Error::PaymentTooSmall);
    // A correction is exempt because booking it leaves the cash as it was.
    Require(!PaysOut(open.Kind) || open.IsCorrection || device.Cash >= cashDue, Error::NotEnoughCash);

    // A negative settlement discount is a charge: -50 calls Adjust with 0 and 50.
    Adjust(device, operatorNumber, std::max<Money>(settlement.Discount, 0), std::max<Money>(-settlement.Discount, 0));
    // Copied after Adjust, which changes the same receipt through the device, and before
    // BookReceipt resets it and leaves the reference dangling.
    Receipt receipt = open;
    receipt.Paid = settlement.Tendered;
    receipt.Paid[0] = cashDue;
    receipt.Change = settlement.Tendered[0] - cashDue;
    receipt.TaxSystem = settlement.TaxSystem;
    if (!settlement.Text.empty())
        Print(device, settlement.Text);
    BookReceipt(device, receipt);
    return receipt.Change;
}

void BookReceipt(Device& device, Receipt receipt, const Octets& moreTags)
{
    KindTotals& totals = device.GrandTotals[static_cast<int>(receipt.Kind)];
    if (receipt.IsCorrection)
        totals.Corrections += receipt.Total();
    else
    {
        device.Cash += PaysOut(receipt.Kind) ? -receipt.Paid[0] : receipt.Paid[0];
        std::ranges::transform(totals.Paid, receipt.Paid, totals.Paid.begin(), std::plus());
    }
    ++totals.Count;
    device.Shift.Receipts.push_back(receipt);
    device.OpenReceipt.reset();

    PrintTotals(device, receipt);
    if (device.HasStorage())
    {
        FormDocument(device, receipt.IsCorrection ? DocumentType::Correction : DocumentType::Receipt, receipt.Operator,
                     ReceiptTags(device, receipt) + moreTags,
                     Octets().U8(SettlementSign(receipt.Kind)).Int(receipt.Total(), AmountSize));
        NotifyOfMarkedItems(device, receipt);
    }
    PrintTrailer(device);
    EndDocument(device);
}

void CancelReceipt(Device& device)
{
    // Totals, cash and the shift's list need no undoing, as an open receipt reaches them only
    // through BookReceipt.
    device.OpenReceipt.reset();
    ++device.Shift.CancelledReceipts;
    DiscardDraft(device);
    Print(device, "ЧЕК АННУЛИРОВАН");
    EndDocument(device);
}

} // namespace tovex::sim
