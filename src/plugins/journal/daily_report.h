// The daily reports of the receipt journal: the device's registers read before the report, while they still hold the
// session's totals, and the report's text made from them afterwards.
#pragma once

#include "engine/fiscal_printer.h"
#include "plugins/journal/journal_layout.h"

#include <array>

namespace tovex::journal
{

inline constexpr int PaymentTypeCount = 16;
inline constexpr int ReceiptKindCount = 4; // sale, purchase, sale return, purchase return

using PaymentNames = std::array<std::wstring, PaymentTypeCount>;

struct TPaymentRec
{
    Currency Amount;
    std::wstring Text;
};

struct TReceiptRec
{
    int Number = 0; // of the last receipt of the kind
    int Count = 0;  // in the session
    Currency Total;
    std::array<TPaymentRec, PaymentTypeCount> Payments;
};

struct TCashRec
{
    int Number = 0;
    int Count = 0;
    Currency Total;
};

struct TVoidedRec
{
    int Count = 0;
    Currency Amount;
};

struct TXReportRec
{
    Currency SalesAmountBefore;
    Currency BuyAmountBefore;
    Currency ReturnSalesBefore;
    Currency ReturnBuyBefore;
    int XReportNumber = 0;
    int ZReportNumber = 0;
    std::array<TReceiptRec, ReceiptKindCount> Receipts;
    std::array<TVoidedRec, ReceiptKindCount> VoidedReceipts;
    TCashRec CashIn;
    TCashRec CashOut;
    int VoidCount = 0;
    int DayVoidCount = 0;
    Currency CashInDrawer;
    Currency Income;
    Currency SalesAmount;
    Currency BuyAmount;
    Currency ReturnSalesAmount;
    Currency ReturnBuyAmount;
};

// A register that cannot be read counts as 0, and so do the totals that cannot be read.
TXReportRec ReadXReport(TFiscalPrinter& printer, const PaymentNames& names, int sessionNumber);

// The body that both reports share.
void PrintXZReport(JournalText& text, const TXReportRec& report);

} // namespace tovex::journal
