/*
 * Starts two copies of the test program as separate processes and checks that their receipts all
 * land in one SQLite file. The parent passes the shared folder through an environment variable,
 * which the children inherit, and the disabled test turns it into the journal's registry settings
 * before it connects and sells. Starting both children before waiting for either lets their writes
 * overlap. The parent reads the database after both have exited, so its counts are final.
 */
#include "engine/operations/receipts.h"
#include "engine/operations/session_opening.h"
#include "foundation/folders.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "plugins/journal/journal_plugin.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"
#include "support/tcp_server.h"

#include <sqlite3.h>

#include <cstdlib>

namespace tovex::test
{
namespace
{

// Prices run from 1 rouble to this number, so the totals spelled out in the parent test depend on
// it: 1 + 2 + ... + 15 = 120 roubles for one till, 24000 kopecks for two.
constexpr int ReceiptsEach = 15;
constexpr wchar_t FolderVariable[] = L"TOVEX_SHARED_JOURNAL";

// One till: a device of its own, whose storage has the same number as the other till's, so that both journal into
// one database.
class JournalWriter : public EngineTest
{
protected:
    JournalWriter()
        : EngineTest(sim::Profile::Ffd12(), {.AddPlugins = [](TFiscalPrinter& printer, TDriverPlugins& plugins) {
                         plugins.Add(std::make_unique<TDBReceiptFilePlugin>(printer));
                     }})
    {
    }
};

// Run by the test below, once in each of two processes.
TEST_F(JournalWriter, DISABLED_JournalsReceipts)
{
    wchar_t folder[MAX_PATH] = {};
    // The call gives 0 when the variable is absent, so this test fails at once if it is run
    // without the parent that sets it.
    ASSERT_NE(GetEnvironmentVariableW(FolderVariable, folder, MAX_PATH), 0u);
    RegistryKey key = RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"DBPlugin"));
    key.WriteValue(L"EnabledDB", true);
    key.WriteValue(L"FilePathDB", std::wstring(folder));
    ConnectDevice();
    ASSERT_TRUE(Succeeds(OpenSession));
    for (int i = 0; i < ReceiptsEach; ++i)
    {
        Printer.Quantity = 1;
        Printer.Price = Currency::FromWhole(i + 1);
        Printer.StringForPrinting = L"Товар";
        ASSERT_TRUE(Succeeds(Sale));
        // Quantity is 1, so the price is also the whole sum due, and the receipt closes exactly
        // paid.
        Printer.Summ1 = Printer.Price;
        ASSERT_TRUE(Succeeds(CloseCheck));
    }
}

// Returns an empty handle if the process could not be started, which the caller asserts on.
// Otherwise the caller owns the process handle.
Handle StartWriter()
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The path is quoted because it may contain spaces. The string is not const, since
    // CreateProcessW may write into the command line buffer.
    std::wstring command = L"\"" + std::wstring(program) +
                           L"\" --gtest_also_run_disabled_tests --gtest_filter=JournalWriter.DISABLED_JournalsReceipts";
    // Its own report would read as this program's: the exit code says enough.
    STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW), .dwFlags = STARTF_USESTDHANDLES};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return {};
    CloseHandle(process.hThread);
    return Handle(process.hProcess);
}

TEST(JournalProcesses, TwoTillsJournalIntoOneDatabaseAndLoseNothing)
{
    const std::wstring folder = ScratchPath(L"shared\\");
    CreateFolder(folder);
    SetEnvironmentVariableW(FolderVariable, folder.c_str());
    // Both are started before the first wait. Waiting after each start would run the tills one
    // after the other and test no sharing.
    Handle writers[] = {StartWriter(), StartWriter()};
    for (Handle& writer : writers)
    {
        ASSERT_TRUE(writer);
        ASSERT_EQ(WaitForSingleObject(writer.Get(), 2 * Patience), WAIT_OBJECT_0);
        // Starts as a failure, so that a call which cannot read the code does not pass for
        // success.
        DWORD exitCode = 1;
        GetExitCodeProcess(writer.Get(), &exitCode);
        EXPECT_EQ(exitCode, 0u);
    }

    const auto files = FindFiles(folder + L"FS*.db");
    ASSERT_EQ(files.size(), 1u);
    sqlite3* database = nullptr;
    sqlite3_open(ToUtf8(folder + files[0]).c_str(), &database);
    std::vector<std::string> counts;
    sqlite3_exec(
        database, "SELECT rectype, COUNT(*), SUM(summ) FROM receipts GROUP BY rectype ORDER BY rectype",
        [](void* target, int, char** values, char**) {
            // Joins the columns with bars: kind 1 with 30 rows and 24000 kopecks gives
            // "1|30|24000".
            static_cast<std::vector<std::string>*>(target)->push_back(std::string(values[0]) + "|" + values[1] + "|" +
                                                                      values[2]);
            return 0;
        },
        &counts, nullptr);
    sqlite3_close(database);
    // Each till sold goods for 1 to 15 roubles: 120 roubles.
    EXPECT_THAT(counts, testing::ElementsAre("1|30|24000", "5|2|0"));
}

} // namespace
} // namespace tovex::test
