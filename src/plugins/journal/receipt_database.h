// The receipt journal's SQLite database: one file for each fiscal storage, its schema, and how each field is stored.
//
// Writers in every process take the named semaphore "TOVEXDBLOCK" for one insert at a time; readers take nothing, so
// a writer that meets a reader gets SQLITE_BUSY from its step. One object serves one thread.
#pragma once

#include "engine/receipt_database.h"
#include "foundation/named_locks.h"

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tovex
{

class TRecDB final : public IReceiptDatabase
{
public:
    TRecDB();
    TRecDB(const TRecDB&) = delete;
    TRecDB& operator=(const TRecDB&) = delete;
    ~TRecDB() override;

    void SetFileName(std::wstring fileName) override { FFileName = std::move(fileName); }
    const std::wstring& FileName() const { return FFileName; }

    // Replaces the file by a journal that holds nothing, and tells whether it did. A failure is logged, not raised.
    bool CreateDB();
    // Appends the document. The result is the code of SQLite's step, 5 while a reader holds the file; it is left alone
    // when the insert fails before the step, which is logged, not raised.
    void PostReceipt(const TReceiptDBRec& rec, int& result);

    TReceiptDBRec FindReceipt(std::uint32_t fdNumber) override;
    void StartSessionRequest(int sessionNumber) override;
    TReceiptDBRec GetNextDocument() override;

    void Lock();
    void UnLock();

private:
    struct CloseDatabase
    {
        void operator()(sqlite3* database) const noexcept;
    };
    struct FinalizeStatement
    {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };

    std::optional<TSemaphore> FSemaphore;
    std::wstring FFileName;
    std::unique_ptr<sqlite3, CloseDatabase> FDB;
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> FSt; // the session's query, while one is open
};

} // namespace tovex
