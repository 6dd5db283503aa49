// The receipt journal's database, one file for each fiscal storage: the journal writes a row for every document that
// the device prints, and the engine reads them back to find and reprint them.
#pragma once

#include "platform/currency.h"
#include "platform/date_time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tovex
{

// The kinds of journalled document (RecType).
namespace ReceiptKinds
{
enum : int
{
    Other = 0,
    Sale = 1,
    Purchase = 2,
    SaleReturn = 3,
    PurchaseReturn = 4,
    SessionOpening = 5,
    SessionClosing = 6,
    XReport = 11,
    CashIn = 12,
    CashOut = 13,
    FreeText = 14,
    CorrectionSale = 101,
    CorrectionPurchase = 102,
    CorrectionSaleReturn = 103,
    CorrectionPurchaseReturn = 104,
};
} // namespace ReceiptKinds

// One journalled document.
struct TReceiptDBRec
{
    std::uint32_t FDNumber = 0; // 0 for a document without a fiscal number
    std::wstring RecText;       // lines ended by CR LF
    bool IsFound = false;       // set by the reading operations
    DateTime RecDateTime;       // by the device's clock
    std::uint32_t FiscalSign = 0;
    int RecType = ReceiptKinds::Other;
    int SessionNumber = 0;
    Currency Summ;
    int RecInSession = 0;
    int RecNumber = 0;
    std::wstring Operator;
    int TaxType = 0;
};

// What the engine reads of one database file. Of a record, only the fiscal number, text, date, sign, kind, session
// and sum are read back.
class IReceiptDatabase
{
public:
    virtual ~IReceiptDatabase() = default;

    // The full path of the file, which each operation then opens.
    virtual void SetFileName(std::wstring fileName) = 0;
    // The first document with this fiscal number, or a record that is not found.
    virtual TReceiptDBRec FindReceipt(std::uint32_t fdNumber) = 0;
    // Begins a reading of the documents of a session; raises when the file has no journal.
    virtual void StartSessionRequest(int sessionNumber) = 0;
    // The next document of that reading, or a record that is not found once there is none.
    virtual TReceiptDBRec GetNextDocument() = 0;
};

// How the engine reaches the journal, which lives above it.
struct ReceiptJournal
{
    std::function<std::unique_ptr<IReceiptDatabase>()> OpenDatabase;
    // The journal's own folder of database files, as its settings hold it now.
    std::function<std::wstring()> DatabaseFolder;
};

} // namespace tovex
