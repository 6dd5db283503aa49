// The journal's database through the registered library: a file written as the journal writes it, found by the
// library from its settings, and read without loss.

#include "foundation/folders.h"
#include "platform/code_page.h"
#include "platform/late_bound.h"
#include "platform/registry.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace tovex::test
{
namespace
{

class ReceiptJournal : public testing::Test, public DriverRig
{
protected:
    // Only the schema's columns that a lookup reads, which a journal of any version has.
    static void WriteJournal(const std::wstring& path, const char* rows)
    {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(ToUtf8(path).c_str(), &database), SQLITE_OK);
        const std::string sql = std::string("CREATE TABLE receipts (id INTEGER PRIMARY KEY,fdnumber INTEGER, rectext "
                                            "TEXT, fiscalsign INTEGER, recdatetime INTEGER, rectype INTEGER,session "
                                            "INTEGER,summ UNSIGNED BIG INT);") +
                                rows;
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    }
};

TEST_F(ReceiptJournal, FindsAReceiptInTheFolderOfTheJournalsSettings)
{
    const std::wstring folder = ScratchFolder();
    RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"DBPlugin")).WriteValue(L"FilePathDB", folder);
    // A sum above 21,474,836.47 and a date after January 2038 take more than 32 bits.
    WriteJournal(folder + L"\\FS9999078900001234.db",
                 "INSERT INTO receipts (fdnumber, rectext, fiscalsign, recdatetime, rectype, session, summ) "
                 "VALUES (7, 'КАССОВЫЙ ЧЕК', 4000000000, 2214169199, 1, 3, 3000000001);");

    Driver.Set_DocumentNumber(7);
    ASSERT_EQ(Driver.DBFindDocument(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.Get_StringForPrinting(), L"КАССОВЫЙ ЧЕК");
    EXPECT_EQ(Driver.Get_Summ1(), Currency::FromKopecks(3'000'000'001));
    EXPECT_EQ(Driver.Get_FiscalSignAsString(), L"4000000000");
    EXPECT_EQ(Driver.Get_SessionNumber(), 3);
    EXPECT_EQ(Driver.Get_DBDocType(), 1);
    EXPECT_EQ(FormatDateTime(L"dd.mm.yyyy hh:nn:ss", Driver.Get_Date().At(Driver.Get_Time())), L"29.02.2040 23:59:59");

    Driver.Set_DocumentNumber(8);
    EXPECT_EQ(Driver.DBFindDocument(), -41);
}

TEST_F(ReceiptJournal, JournalsAReceiptOnceItsSettingsAreReloadedAndFindsItAgain)
{
    const std::wstring folder = ScratchFolder();
    RegistryKey key = RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"DBPlugin"));
    key.WriteValue(L"FilePathDB", folder);
    key.WriteValue(L"EnabledDB", true);
    LateBound script{&Driver.Dispatch()};
    ASSERT_EQ(script.Call(L"PluginsUpdateSettings").AsInteger(), 0);

    ASSERT_EQ(Driver.Connect(), 0);
    ASSERT_EQ(script.Call(L"OpenSession").AsInteger(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    script.Put(L"Quantity", 2);
    script.Put(L"Price", 35.5);
    script.Put(L"Department", 1);
    script.Put(L"Tax1", 1);
    script.Put(L"StringForPrinting", L"Кефир");
    ASSERT_EQ(script.Call(L"Sale").AsInteger(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    script.Put(L"Summ1", 71);
    script.Put(L"StringForPrinting", L"");
    ASSERT_EQ(script.Call(L"CloseCheck").AsInteger(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    // The journal's own requests leave the host's values alone.
    EXPECT_EQ(script.Call(L"Summ1").AsCurrency(), Currency::FromWhole(71));
    EXPECT_EQ(script.Call(L"StringForPrinting").AsText(), L"");

    ASSERT_EQ(script.Call(L"FNGetStatus").AsInteger(), 0);
    ASSERT_EQ(Driver.DBFindDocument(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.Get_DBDocType(), 1);
    EXPECT_EQ(Driver.Get_Summ1(), Currency::FromWhole(71));
    EXPECT_THAT(Driver.Get_StringForPrinting(), testing::HasSubstr(L"КАССОВЫЙ ЧЕК/ПРИХОД\r\nКефир, шт.\r\n"));
}

} // namespace
} // namespace tovex::test
