#include "plugins/journal/receipt_database.h"

#include "foundation/logger.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/rounding.h"
#include "platform/scope.h"

#include <sqlite3.h>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TRecDB");

constexpr const char* Schema[] = {
    "CREATE TABLE receipts (id INTEGER PRIMARY KEY,fdnumber INTEGER, rectext TEXT, fiscalsign INTEGER, recdatetime "
    "INTEGER, rectype INTEGER,session INTEGER,recinsession INTEGER,recnumber INTEGER,operator TEXT,summ UNSIGNED BIG "
    "INT,taxtype INTEGER,tax1 UNSIGNED BIG INT,tax2 UNSIGNED BIG INT,tax3 UNSIGNED BIG INT,tax4 UNSIGNED BIG INT,tax5 "
    "UNSIGNED BIG INT,tax6 UNSIGNED BIG INT,data TEXT)",
    "CREATE TABLE format (version INTEGER)",
    "INSERT INTO format (version) VALUES (1)",
};

constexpr const char* InsertReceipt =
    "INSERT INTO receipts (fdnumber, rectext, fiscalsign, recdatetime, rectype, session, summ, recinsession, "
    "recnumber, operator, taxtype ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr std::wstring_view SelectReceipts =
    L"SELECT fdnumber, rectext, fiscalsign, recdatetime, rectype, session, summ FROM receipts WHERE %s=%d";

constexpr wchar_t SemaphoreName[] = L"TOVEXDBLOCK";

// Dates are stored in seconds from one o'clock, not midnight, of the first day of 1970, with no zone on either side.
DateTime TimeBase()
{
    return EncodeDateTime({.Year = 1970, .Month = 1, .Day = 1, .Hour = 1});
}

std::int64_t StoredSeconds(DateTime value)
{
    constexpr std::int64_t MillisecondsPerSecond = 1000;
    return RoundedQuotient(value.MillisecondsSince(TimeBase()), MillisecondsPerSecond);
}

DateTime FromStoredSeconds(std::int64_t seconds)
{
    constexpr std::int64_t MillisecondsPerSecond = 1000;
    return TimeBase().AddMilliseconds(seconds * MillisecondsPerSecond);
}

[[noreturn]] void RaiseSQLiteError(sqlite3* database)
{
    throw Exception(FromUtf8(database ? sqlite3_errmsg(database) : "out of memory"));
}

void Check(sqlite3* database, int code)
{
    if (code != SQLITE_OK)
        RaiseSQLiteError(database);
}

// Creates the file when it is missing.
std::unique_ptr<sqlite3, void (*)(sqlite3*)> OpenFile(const std::wstring& fileName)
{
    sqlite3* handle = nullptr;
    const int code =
        sqlite3_open_v2(ToUtf8(fileName).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, void (*)(sqlite3*)> database(handle, [](sqlite3* open) { sqlite3_close(open); });
    Check(database.get(), code);
    return database;
}

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement Prepare(sqlite3* database, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr);
    Statement prepared(statement, sqlite3_finalize);
    Check(database, code);
    return prepared;
}

void BindText(sqlite3_stmt* statement, int index, std::wstring_view text)
{
    const std::string utf8 = ToUtf8(text);
    Check(sqlite3_db_handle(statement),
          sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
}

void Bind32(sqlite3_stmt* statement, int index, std::int32_t value)
{
    Check(sqlite3_db_handle(statement), sqlite3_bind_int(statement, index, value));
}

void Bind64(sqlite3_stmt* statement, int index, std::int64_t value)
{
    Check(sqlite3_db_handle(statement), sqlite3_bind_int64(statement, index, value));
}

std::wstring ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? FromUtf8(text) : std::wstring();
}

// A row of the two queries of the engine.
TReceiptDBRec ReadRow(sqlite3_stmt* statement)
{
    return {
        .FDNumber = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 0)),
        .RecText = ColumnText(statement, 1),
        .IsFound = true,
        .RecDateTime = FromStoredSeconds(sqlite3_column_int64(statement, 3)),
        .FiscalSign = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 2)),
        .RecType = sqlite3_column_int(statement, 4),
        .SessionNumber = sqlite3_column_int(statement, 5),
        .Summ = Currency::FromKopecks(sqlite3_column_int64(statement, 6)),
    };
}

std::string SelectWhere(std::wstring_view column, std::int32_t value)
{
    return ToUtf8(Format(SelectReceipts, column, value));
}

} // namespace

void TRecDB::CloseDatabase::operator()(sqlite3* database) const noexcept
{
    sqlite3_close(database);
}

void TRecDB::FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept
{
    sqlite3_finalize(statement);
}

TRecDB::TRecDB() = default;

TRecDB::~TRecDB() = default;

bool TRecDB::CreateDB()
{
    Logger.Debug(L"CreateDB %s", FFileName);
    try
    {
        if (FileExists(FFileName))
            RemoveFile(FFileName);
        const auto database = OpenFile(FFileName);
        for (const char* statement : Schema)
            Check(database.get(), sqlite3_exec(database.get(), statement, nullptr, nullptr, nullptr));
        return true;
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Create DB error: %s", MessageOf(error));
        return false;
    }
}

void TRecDB::PostReceipt(const TReceiptDBRec& rec, int& result)
{
    Logger.Debug(L"Post Receipt in %s", FFileName);
    try
    {
        Lock();
        const ScopeExit unlock([this] { UnLock(); });
        const auto database = OpenFile(FFileName);
        const Statement insert = Prepare(database.get(), InsertReceipt);
        sqlite3_stmt* statement = insert.get();
        Bind32(statement, 1, static_cast<std::int32_t>(rec.FDNumber));
        BindText(statement, 2, rec.RecText);
        Bind64(statement, 3, rec.FiscalSign);
        // Amounts and dates take 64 bits: 32 would wrap above 21,474,836.47 and after January 2038.
        Bind64(statement, 4, StoredSeconds(rec.RecDateTime));
        Bind32(statement, 5, rec.RecType);
        Bind32(statement, 6, rec.SessionNumber);
        Bind64(statement, 7, rec.Summ.Kopecks());
        Bind32(statement, 8, rec.RecInSession);
        Bind32(statement, 9, rec.RecNumber);
        BindText(statement, 10, rec.Operator);
        Bind32(statement, 11, rec.TaxType);
        result = sqlite3_step(statement);
        sqlite3_reset(statement);
        Logger.Debug(L"DB StepAndReset = %d", result);
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Post receipt error: %s", MessageOf(error));
    }
}

TReceiptDBRec TRecDB::FindReceipt(std::uint32_t fdNumber)
{
    Logger.Debug(L"FindReceipt %u in %s", fdNumber, FFileName);
    try
    {
        const auto database = OpenFile(FFileName);
        // The number is stored as the 32 bits that it was bound with.
        const Statement query = Prepare(database.get(), SelectWhere(L"fdnumber", static_cast<std::int32_t>(fdNumber)));
        if (sqlite3_step(query.get()) == SQLITE_ROW)
            return ReadRow(query.get());
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Find receipt error: %s", MessageOf(error));
    }
    return {};
}

void TRecDB::StartSessionRequest(int sessionNumber)
{
    Logger.Debug(L"StartSessionRequest %d in %s", sessionNumber, FFileName);
    try
    {
        FSt.reset();
        FDB.reset();
        sqlite3* handle = nullptr;
        const int code =
            sqlite3_open_v2(ToUtf8(FFileName).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        FDB.reset(handle);
        Check(FDB.get(), code);
        Statement query = Prepare(FDB.get(), SelectWhere(L"session", sessionNumber));
        FSt.reset(query.release());
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"StartSessionRequest error: %s", MessageOf(error));
        throw;
    }
}

TReceiptDBRec TRecDB::GetNextDocument()
{
    if (!FSt)
        return {};
    if (sqlite3_step(FSt.get()) == SQLITE_ROW)
        return ReadRow(FSt.get());
    FSt.reset();
    return {};
}

void TRecDB::Lock()
{
    FSemaphore.emplace(SemaphoreName);
    FSemaphore->WaitFor();
}

void TRecDB::UnLock()
{
    if (FSemaphore)
        FSemaphore->Release();
    FSemaphore.reset();
}

} // namespace tovex
