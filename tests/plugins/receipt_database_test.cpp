#include "platform/code_page.h"
#include "platform/files.h"
#include "plugins/journal/receipt_database.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace tovex::test
{
namespace
{

DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return EncodeDateTime({.Year = year, .Month = month, .Day = day, .Hour = hour, .Minute = minute, .Second = second});
}

// Looks into the file as any other program would, past the class under test.
class RawFile
{
public:
    explicit RawFile(const std::wstring& path) { sqlite3_open(ToUtf8(path).c_str(), &FDatabase); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    ~RawFile() { sqlite3_close(FDatabase); }

    // Each row's columns joined by "|".
    std::vector<std::string> Rows(const char* sql) const
    {
        std::vector<std::string> rows;
        sqlite3_exec(
            FDatabase, sql,
            [](void* target, int count, char** values, char**) {
                std::string row;
                for (int i = 0; i < count; ++i)
                    row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
                static_cast<std::vector<std::string>*>(target)->push_back(row);
                return 0;
            },
            &rows, nullptr);
        return rows;
    }

    int Execute(const char* sql) const { return sqlite3_exec(FDatabase, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* FDatabase = nullptr;
};

class ReceiptDatabase : public testing::Test
{
protected:
    ReceiptDatabase()
    {
        Journal.SetFileName(Path);
        Journal.CreateDB();
    }

    int Post(const TReceiptDBRec& rec)
    {
        int result = -1;
        Journal.PostReceipt(rec, result);
        return result;
    }

    const std::wstring Path = ScratchPath(L"FS0000000000000001.db");
    TRecDB Journal;
};

TEST_F(ReceiptDatabase, CreatesTheSchemaInPlaceOfAnyFile)
{
    WriteFileData(Path, Bytes(100, 'x'));
    Journal.CreateDB();
    const RawFile file(Path);
    EXPECT_THAT(file.Rows("SELECT name FROM sqlite_master"), testing::ElementsAre("receipts", "format"));
    EXPECT_THAT(file.Rows("SELECT sql FROM sqlite_master WHERE name='receipts'").at(0),
                testing::StartsWith("CREATE TABLE receipts (id INTEGER PRIMARY KEY,fdnumber INTEGER, rectext TEXT"));
    EXPECT_THAT(file.Rows("SELECT * FROM format"), testing::ElementsAre("1"));
    EXPECT_TRUE(file.Rows("SELECT * FROM receipts").empty());
}

TEST_F(ReceiptDatabase, StoresEachFieldAsOtherProgramsReadItAndReadsItBack)
{
    struct Case
    {
        TReceiptDBRec Rec;
        std::string Stored; // fdnumber, fiscalsign, recdatetime, rectype, session, summ, taxtype
    };
    const Case cases[] = {
        {{.FDNumber = 1, .RecDateTime = At(1970, 1, 1, 1), .RecType = 1, .Summ = Currency::FromKopecks(123456)},
         "1|0|0|1|0|123456|0"},
        {{.FDNumber = 2, .RecDateTime = At(1970, 1, 2, 1), .FiscalSign = 4'000'000'000, .RecType = 101},
         "2|4000000000|86400|101|0|0|0"},
        // Beyond 32 bits in kopecks and in seconds.
        {{.FDNumber = 3,
          .RecDateTime = At(2040, 2, 29, 23, 59, 59),
          .SessionNumber = 7,
          .Summ = Currency::FromKopecks(3'000'000'001),
          .TaxType = 4},
         "3|0|2214169199|0|7|3000000001|4"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Stored);
        ASSERT_EQ(Post(test.Rec), SQLITE_DONE);
        const std::string where = " WHERE fdnumber=" + std::to_string(test.Rec.FDNumber);
        EXPECT_EQ(RawFile(Path)
                      .Rows(("SELECT fdnumber, fiscalsign, recdatetime, rectype, session, summ, taxtype FROM receipts" +
                             where)
                                .c_str())
                      .at(0),
                  test.Stored);

        const TReceiptDBRec found = Journal.FindReceipt(test.Rec.FDNumber);
        ASSERT_TRUE(found.IsFound);
        EXPECT_EQ(found.RecDateTime, test.Rec.RecDateTime);
        EXPECT_EQ(found.FiscalSign, test.Rec.FiscalSign);
        EXPECT_EQ(found.Summ, test.Rec.Summ);
        EXPECT_EQ(found.RecType, test.Rec.RecType);
        EXPECT_EQ(found.SessionNumber, test.Rec.SessionNumber);
    }
}

TEST_F(ReceiptDatabase, KeepsTextsAndTheOperatorInUTF8)
{
    ASSERT_EQ(Post({.FDNumber = 5, .RecText = L"КАССОВЫЙ ЧЕК\r\nИТОГ =1.00", .RecNumber = 9, .Operator = L"Иванова"}),
              SQLITE_DONE);
    EXPECT_THAT(RawFile(Path).Rows("SELECT rectext, operator, recnumber, tax1, data FROM receipts"),
                testing::ElementsAre("КАССОВЫЙ ЧЕК\r\nИТОГ =1.00|Иванова|9|NULL|NULL"));
    EXPECT_EQ(Journal.FindReceipt(5).RecText, L"КАССОВЫЙ ЧЕК\r\nИТОГ =1.00");
}

TEST_F(ReceiptDatabase, FindsNothingWhereThereIsNothing)
{
    const TReceiptDBRec missing = Journal.FindReceipt(77);
    EXPECT_FALSE(missing.IsFound);
    EXPECT_TRUE(missing.RecText.empty());

    Journal.SetFileName(ScratchPath(L"empty.db"));
    EXPECT_FALSE(Journal.FindReceipt(1).IsFound);
    EXPECT_ANY_THROW(Journal.StartSessionRequest(1));
    EXPECT_FALSE(Journal.GetNextDocument().IsFound);
}

TEST_F(ReceiptDatabase, ReadsTheDocumentsOfOneSession)
{
    EXPECT_FALSE(Journal.GetNextDocument().IsFound);
    for (const auto& [number, session] : {std::pair{10u, 1}, {11u, 2}, {12u, 1}})
        ASSERT_EQ(Post({.FDNumber = number, .SessionNumber = session}), SQLITE_DONE);

    Journal.StartSessionRequest(1);
    std::vector<std::uint32_t> numbers;
    for (TReceiptDBRec rec = Journal.GetNextDocument(); rec.IsFound; rec = Journal.GetNextDocument())
        numbers.push_back(rec.FDNumber);
    EXPECT_THAT(numbers, testing::UnorderedElementsAre(10u, 12u));
    EXPECT_FALSE(Journal.GetNextDocument().IsFound);
}

TEST_F(ReceiptDatabase, AFailedInsertLeavesTheResultAndGivesTheLockBack)
{
    TRecDB other;
    other.SetFileName(ScratchPath(L"no journal.db"));
    int result = -7;
    other.PostReceipt({.FDNumber = 1}, result);
    EXPECT_EQ(result, -7);
    EXPECT_EQ(Post({.FDNumber = 1}), SQLITE_DONE);
}

TEST_F(ReceiptDatabase, AReaderThatHoldsTheFileMakesTheWriterBusy)
{
    const RawFile reader(Path);
    ASSERT_EQ(reader.Execute("BEGIN; SELECT COUNT(*) FROM receipts"), SQLITE_OK);
    EXPECT_EQ(Post({.FDNumber = 1}), SQLITE_BUSY);
    ASSERT_EQ(reader.Execute("COMMIT"), SQLITE_OK);
    EXPECT_EQ(Post({.FDNumber = 1}), SQLITE_DONE);
}

} // namespace
} // namespace tovex::test
