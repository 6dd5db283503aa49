#include "plugins/journal/daily_report.h"

#include "engine/driver_state.h"
#include "engine/operations/fn_status.h"
#include "platform/format.h"
#include "plugins/journal/journal_device.h"

namespace tovex::journal
{
namespace
{

// The device's register map: each group has one register for each kind of receipt.
namespace OperationRegs
{
enum : int
{
    ReceiptCounts = 144,
    LastReceiptNumbers = 148,
    CashInCount = 153,
    CashOutCount = 154,
    LastCashInNumber = 155,
    LastCashOutNumber = 156,
    SessionCancelled = 157,
    LastXReportNumber = 158,
    VoidCount = 166,
    VoidedReceiptCounts = 179,
};
} // namespace OperationRegs

namespace CashRegs
{
enum : int
{
    FirstPayments = 193, // types 1 to 4
    CashInDrawer = 241,
    CashInTotal = 242,
    CashOutTotal = 243,
    VoidedAmounts = 249,
    LaterPayments = 4144, // types 5 to 16
};
} // namespace CashRegs

constexpr int FirstPaymentTypes = 4;

constexpr std::array<std::wstring_view, ReceiptKindCount> KindTitles = {
    L"ЧЕКОВ ПРИХОДА", L"ЧЕКОВ РАСХОДА", L"ЧЕКОВ ВОЗВРАТОВ ПРИХОДА", L"ЧЕКОВ ВОЗВРАТОВ РАСХОДА"};
constexpr std::array<std::wstring_view, ReceiptKindCount> KindWords = {L"ПРИХОДА", L"РАСХОДА", L"ВОЗВР.ПРИХОДА",
                                                                       L"ВОЗВР.РАСХОДА"};

std::wstring Number(int value)
{
    return Format(L"%.4d", value);
}

void ReadFMTotals(TFiscalPrinter& printer, TXReportRec& report)
{
    Set_Password(printer, printer.SysAdminPassword);
    if (FNGetNonClearableSumm(printer) != DriverCode::Success)
        return;
    report.SalesAmountBefore = printer.Summ1;
    report.BuyAmountBefore = printer.Summ3;
    report.ReturnSalesBefore = printer.Summ2;
    report.ReturnBuyBefore = printer.Summ4;
}

void PrintTotals(JournalText& text, Currency sales, Currency buys, Currency saleReturns, Currency buyReturns)
{
    text.AddAmount(L" ПРИХОДА", sales);
    text.AddAmount(L" РАСХОДА", buys);
    text.AddAmount(L" ВОЗВРАТ ПРИХОДА", saleReturns);
    text.AddAmount(L" ВОЗВРАТ РАСХОДА", buyReturns);
}

} // namespace

TXReportRec ReadXReport(TFiscalPrinter& printer, const PaymentNames& names, int sessionNumber)
{
    TXReportRec report;
    ReadFMTotals(printer, report);
    report.XReportNumber = OperationRegister(printer, OperationRegs::LastXReportNumber) + 1;
    report.ZReportNumber = sessionNumber;
    for (int kind = 0; kind < ReceiptKindCount; ++kind)
    {
        TReceiptRec& receipts = report.Receipts[kind];
        receipts.Number = OperationRegister(printer, OperationRegs::LastReceiptNumbers + kind);
        receipts.Count = OperationRegister(printer, OperationRegs::ReceiptCounts + kind);
        for (int type = 0; type < PaymentTypeCount; ++type)
        {
            const int number = type < FirstPaymentTypes
                                   ? CashRegs::FirstPayments + kind + ReceiptKindCount * type
                                   : CashRegs::LaterPayments + kind + ReceiptKindCount * (type - FirstPaymentTypes);
            receipts.Payments[type] = {CashRegister(printer, number), names[type]};
            receipts.Total += receipts.Payments[type].Amount;
        }
    }
    report.CashIn = {OperationRegister(printer, OperationRegs::LastCashInNumber),
                     OperationRegister(printer, OperationRegs::CashInCount),
                     CashRegister(printer, CashRegs::CashInTotal)};
    report.CashOut = {OperationRegister(printer, OperationRegs::LastCashOutNumber),
                      OperationRegister(printer, OperationRegs::CashOutCount),
                      CashRegister(printer, CashRegs::CashOutTotal)};
    report.VoidCount = OperationRegister(printer, OperationRegs::VoidCount);
    report.DayVoidCount = OperationRegister(printer, OperationRegs::SessionCancelled);
    report.CashInDrawer = CashRegister(printer, CashRegs::CashInDrawer);

    const auto& [sales, buys, saleReturns, buyReturns] = report.Receipts;
    report.Income = sales.Total - buys.Total - saleReturns.Total + buyReturns.Total;
    report.SalesAmount = report.SalesAmountBefore + sales.Total;
    report.BuyAmount = report.BuyAmountBefore + buys.Total;
    report.ReturnSalesAmount = report.ReturnSalesBefore + saleReturns.Total;
    report.ReturnBuyAmount = report.ReturnBuyBefore + buyReturns.Total;
    for (int kind = 0; kind < ReceiptKindCount; ++kind)
        report.VoidedReceipts[kind] = {OperationRegister(printer, OperationRegs::VoidedReceiptCounts + kind),
                                       CashRegister(printer, CashRegs::VoidedAmounts + kind)};
    return report;
}

void PrintXZReport(JournalText& text, const TXReportRec& report)
{
    for (int kind = 0; kind < ReceiptKindCount; ++kind)
    {
        const TReceiptRec& receipts = report.Receipts[kind];
        text.AddLines(KindTitles[kind], Number(receipts.Number));
        text.AddAmount(Number(receipts.Count), receipts.Total);
        for (const TPaymentRec& payment : receipts.Payments)
            text.AddAmount(L" " + payment.Text, payment.Amount);
    }
    text.AddLines(L"ВНЕСЕНИЙ", Number(report.CashIn.Number));
    text.AddAmount(Number(report.CashIn.Count), report.CashIn.Total);
    text.AddLines(L"ВЫПЛАТ", Number(report.CashOut.Number));
    text.AddAmount(Number(report.CashOut.Count), report.CashOut.Total);
    text.AddLines(L"АННУЛИРОВАННЫХ ЧЕКОВ", Number(report.VoidCount));
    text.AddLine(Number(report.DayVoidCount));
    for (int kind = 0; kind < ReceiptKindCount; ++kind)
        text.AddAmount(Format(L"%.4d %s", report.VoidedReceipts[kind].Count, KindWords[kind]),
                       report.VoidedReceipts[kind].Amount);
    text.AddAmount(L"НАЛ. В КАССЕ", report.CashInDrawer);
    text.AddAmount(L"ВЫРУЧКА", report.Income);
    text.AddLine(L"НЕОБНУЛ. СУММЫ НА НАЧ СМЕНЫ");
    PrintTotals(text, report.SalesAmountBefore, report.BuyAmountBefore, report.ReturnSalesBefore,
                report.ReturnBuyBefore);
    text.AddLine(L"НЕОБНУЛ. СУММЫ");
    PrintTotals(text, report.SalesAmount, report.BuyAmount, report.ReturnSalesAmount, report.ReturnBuyAmount);
}

} // namespace tovex::journal
