/*
 * Checks the firmware update code against a local HTTP server and a folder tree in scratch space,
 * comparing what it returns, logs and writes. The listing tests pass lists of file links through
 * USCheckForUpdate or ExtractVersionStrings, with a serial number that decides the vendor and a
 * family that decides the version prefix. TUpdateService is run over the same check, with a good
 * answer and with a failing one. The last tests cover the download, which must leave no file after
 * a failure, and the dated folders that serve as a local source.
 */
#include "platform/files.h"
#include "plugins/firmware/update_server.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/http_server.h"
#include "support/mutation.h"
#include "support/sandbox.h"
#include "support/tcp_server.h"

#include <gmock/gmock.h>

#include <mutex>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::StartsWith;

// Characters 7 to 10 of a serial number name the model.
std::wstring SerialOfModel(std::wstring_view model)
{
    // Six characters come before the model, so a model must be four characters long to fill places
    // 7 to 10: "0038" gives 000123003845.
    return L"000123" + std::wstring(model) + L"45";
}

// For model 0038 and family C.4 all entries before Kelmo_3.4.1234 must be passed over: a path
// without a vendor, a lower-case name, a name without a URL, a name that climbs out of its folder,
// a blank line and a 4.4 version. The spaces around the 1234 entry must not reach the result.
// Build 1999 is higher but stands later, so getting 1234 shows that the order in the listing
// decides.
const std::string Listing = "/fw/readme.txt\r\n"
                            "http://files/fw/kelmo_3.4.1900.bin\r\n"
                            "Kelmo_3.4.1900.bin\r\n"
                            "http://files/fw/Kelmo_3.4.1800.bin\\..\\..\\Tovex.dll\r\n"
                            "   \r\n"
                            "http://files/fw/Kelmo_4.4.1300.bin\r\n"
                            "  http://files/fw/Kelmo_3.4.1234.bin  \r\n"
                            "http://files/fw/Kelmo_3.4.1999.bin\r\n"
                            "http://files/fw/Zenmar_3.4.1100.bin\r\n";

class UpdateServerTest : public testing::Test
{
protected:
    // Answers each path with the same listing. The fixture is built anew for each test, so the
    // recorded requests start empty too.
    HttpServer Server{
        [](const ServedRequest&) { return HttpAnswer{.Body = Listing, .ContentType = "text/plain; charset=utf-8"}; }};
};

TEST_F(UpdateServerTest, TakesTheFirstFileOfTheDevicesVendorAndFamily)
{
    struct Case
    {
        std::wstring_view Model;
        std::wstring_view Family;
        std::uint16_t Build;
        bool Available;
        std::wstring_view Version;
        std::wstring_view Name;
    };
    // C.4 stands for versions 3.4.x and D.4 for 4.4.x. Build 1200 is below the listed 1234 and
    // gets an update; build 1234 equals it and gets none, yet the version and name are still
    // filled in. E.1 has a known vendor but no file, and 9999 has no vendor: both leave the
    // strings empty.
    const Case cases[] = {
        {L"0038", L"C.4", 1200, true, L"3.4.1234", L"Kelmo_3.4.1234.bin"},
        {L"0038", L"C.4", 1234, false, L"3.4.1234", L"Kelmo_3.4.1234.bin"},
        {L"0038", L"D.4", 0, true, L"4.4.1300", L"Kelmo_4.4.1300.bin"},
        {L"0038", L"E.1", 0, false, L"", L""},
        {L"0003", L"C.4", 1000, true, L"3.4.1100", L"Zenmar_3.4.1100.bin"},
        {L"9999", L"C.4", 0, false, L"", L""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(test.Model.begin(), test.Model.end()));
        const TUpdateServerRec result =
            USCheckForUpdate(Server.Url(L"/fw"), SerialOfModel(test.Model), test.Family, test.Build);
        EXPECT_EQ(result.UpdateAvailable, test.Available);
        EXPECT_FALSE(result.Critical);
        EXPECT_EQ(result.Version, test.Version);
        EXPECT_EQ(result.Description, test.Name);
        // Without a file the URL must be empty as well, not the bare folder prefix.
        EXPECT_EQ(result.DownloadUrl, test.Name.empty() ? L"" : L"http://files/fw/" + std::wstring(test.Name));
    }
    // The test passes only /fw, so the query is what the check itself adds. %5C is an encoded
    // backslash.
    EXPECT_EQ(Server.Requests().front().Target, "/fw?tpl=list&folders-filter=%5C&recursive");
}

TEST_F(UpdateServerTest, LogsAModelWithoutAVendor)
{
    CapturedLog log;
    // The listing tests below accept such a name for model 0038, so the empty result here comes
    // from the model alone.
    EXPECT_FALSE(ExtractVersionStrings({L"http://files/Kelmo_3.4.1234.bin"}, SerialOfModel(L"9999"), L"C.4"));
    EXPECT_THAT(log.Text(), HasSubstr(L"Для кода модели: 9999 не определен вендор. Невозможно определить наличие "
                                      L"обновления прошивки."));
}

TEST(UpdateServerListing, TheVersionIsTheFirstRunOfNumbersWithABuildOfThreeOrFourDigits)
{
    // A build is cut after four digits, so 12345 reads as 1234. In 1.2.3.4.567 the runs starting
    // at 1 and 2 end in a one-digit build, which leaves 3.4.567. 13.4.1234 must not be read from
    // its middle as 3.4.1234. A build of two digits or a doubled dot only moves the search on to
    // the next run. In the last name the first full version is 4.4.1300, of another family, and
    // the 3.4.1500 after it is not tried.
    const std::pair<std::wstring_view, std::wstring_view> cases[] = {
        {L"Kelmo_3.4.12345.bin", L"3.4.1234"},       {L"Kelmo_3.4.123.bin", L"3.4.123"},
        {L"Kelmo_1.2.3.4.567.bin", L"3.4.567"},      {L"Kelmo_13.4.1234.bin", L""},
        {L"Kelmo_3.4.12_3.4.1500.bin", L"3.4.1500"}, {L"Kelmo_3..4.1234_3.4.1500", L"3.4.1500"},
        {L"Kelmo_4.4.1300_3.4.1500.bin", L""},
    };
    for (const auto& [name, version] : cases)
    {
        const auto found =
            ExtractVersionStrings({L"http://files/" + std::wstring(name)}, SerialOfModel(L"0038"), L"C.4");
        // No result counts as an empty version, so one comparison covers both outcomes.
        EXPECT_EQ(found ? found->Version : L"", version) << ToUtf8(name);
    }
}

TEST(UpdateServerFailures, NameTheStatusOrTheFailedRequest)
{
    HttpServer missing([](const ServedRequest&) { return HttpAnswer{.Status = 404, .Body = "no"}; });
    EXPECT_EQ(FailureOf([&] { GetHTTPFileList(missing.Url(L"/fw")); }), L"Ошибка HTTP: 404 Not Found");
    // A port without a listener makes the request fail without any outside network. Only the start
    // of the message is compared, as the rest depends on the cause of the failure.
    const std::wstring nobody = L"http://127.0.0.1:" + std::to_wstring(UnusedTcpPort()) + L"/fw";
    EXPECT_THAT(FailureOf([&] { GetHTTPFileList(nobody); }), StartsWith(L"Ошибка HTTP-запроса: "));
}

TEST_F(UpdateServerTest, AFailedCheckReportsNoUpdate)
{
    TUpdateService service;
    service.FServerURL = Server.Url(L"/fw");
    service.FSerial = SerialOfModel(L"0038");
    service.SetFKKTFirmwareVersion(L"C.4");
    service.SetFKKTBuildVersion(1200);
    // This good check fills the fields first, so that the failing one below has something to
    // clear.
    service.CheckUpdateServer();
    EXPECT_TRUE(service.FUpdateAvailable);
    EXPECT_EQ(service.FFileName, L"Kelmo_3.4.1234.bin");
    EXPECT_EQ(service.FDownloadPath, L"http://files/fw/Kelmo_3.4.1234.bin");

    service.FServerURL = L"http://127.0.0.1:" + std::to_wstring(UnusedTcpPort()) + L"/fw";
    // Captures only from here on, so the error line must come from the second check. That check
    // reports its failure in the log and does not throw.
    CapturedLog log;
    service.CheckUpdateServer();
    EXPECT_FALSE(service.FUpdateAvailable);
    EXPECT_TRUE(service.FFileName.empty());
    EXPECT_THAT(log.Text(), HasSubstr(L"[ERROR] TUpdateService Ошибка HTTP-запроса: "));
}

// Whatever the listing holds, a check ends with a failure or with a version of the device's family in a plain file
// name that the listing names; the service then reports no update or that one.
TEST(UpdateServerListing, ACutOrDamagedListingGivesNoUpdateOrOneOfItsFiles)
{
    // Guards listing, which check replaces and the server's handler reads.
    std::mutex lock;
    std::string listing;
    // Declared after the lock and the listing, which its handler holds by reference, so it is
    // destroyed before them.
    HttpServer server([&](const ServedRequest&) {
        const std::scoped_lock guard(lock);
        return HttpAnswer{.Body = listing, .ContentType = "text/plain; charset=utf-8"};
    });
    const std::wstring serial = SerialOfModel(L"0038");
    const auto check = [&](const std::string& served) {
        {
            // The lock must be released before the request: the handler needs it to answer, and a
            // check still holding it would wait for that answer.
            const std::scoped_lock guard(lock);
            listing = served;
        }
        try
        {
            const TUpdateServerRec found = USCheckForUpdate(server.Url(L"/fw"), serial, L"C.4", 1200);
            if (found.Version.empty())
                EXPECT_FALSE(found.UpdateAvailable);
            else
            {
                EXPECT_THAT(found.Version, StartsWith(L"3.4."));
                EXPECT_THAT(found.Description, StartsWith(L"Kelmo"));
                // These characters cannot stand in a Windows file name; the slashes and the colon
                // would also let a name lead to another folder.
                EXPECT_EQ(found.Description.find_first_of(L"\\/:*?\"<>|"), std::wstring::npos);
                EXPECT_THAT(found.DownloadUrl, testing::EndsWith(L"/" + found.Description));
                EXPECT_NE(FromUtf8(served).find(found.DownloadUrl), std::wstring::npos);
            }
        }
        catch (const std::exception&)
        {
        }
    };
    // A name of many digits cost the version search time and stack for each of them.
    check("http://files/fw/Kelmo_" + std::string(100'000, '3') + ".4.1234.bin\r\n");
    // The same length in dots, so the first number comes only at the very end.
    check("http://files/fw/Kelmo_" + std::string(100'000, '.') + "3.4.1234.bin\r\n");

    // The lower bound keeps the test from passing when the time limit leaves hardly any mutants
    // tried.
    const int tried = ForEachMutant(53, {Listing}, {.Iterations = 300, .Time = std::chrono::milliseconds(2000)}, check);
    EXPECT_GT(tried, 20);

    TUpdateService service;
    service.FServerURL = server.Url(L"/fw");
    service.FSerial = serial;
    service.SetFKKTFirmwareVersion(L"C.4");
    service.SetFKKTBuildVersion(1200);
    // Puts the whole listing back after the last mutant, so the service must find the usual file
    // again.
    check(Listing);
    service.CheckUpdateServer();
    EXPECT_TRUE(service.FUpdateAvailable);
    EXPECT_EQ(service.FFileName, L"Kelmo_3.4.1234.bin");
}

TEST(UpdateServerDownload, WritesTheFileOnlyFromAWholeNonEmptyAnswer)
{
    const std::string image(5000, '\x5A');
    // /whole matches neither special case and gets the full image.
    HttpServer server([&](const ServedRequest& request) {
        HttpAnswer answer{.Body = image, .ContentType = "application/octet-stream"};
        if (request.Path == "/cut")
            answer.Failure = HttpAnswer::Fault::Cut;
        if (request.Path == "/empty")
            answer.Body.clear();
        return answer;
    });
    const std::wstring file = ScratchPath(L"Kelmo_3.4.1234.bin");
    HttpDownloadFile(server.Url(L"/whole"), file);
    EXPECT_EQ(ReadFileData(file), Bytes(image.begin(), image.end()));

    for (const std::wstring_view path : {L"/cut", L"/empty"})
    {
        // Both passes use the same name, so the file must be absent after the first for the second
        // to prove anything.
        const std::wstring target = ScratchPath(L"next.bin");
        EXPECT_NE(FailureOf([&] { HttpDownloadFile(server.Url(path), target); }), L"(no failure)");
        EXPECT_FALSE(FileExists(target));
    }
    EXPECT_THAT(FailureOf([&] { HttpDownloadFile(server.Url(L"/cut"), ScratchPath(L"x.bin")); }),
                StartsWith(L"Ошибка HTTP-запроса: "));
    EXPECT_THAT(FailureOf([&] { HttpDownloadFile(server.Url(L"/empty"), ScratchPath(L"x.bin")); }),
                StartsWith(L"Сервер обновления прислал пустой файл"));
}

class LocalFolderTest : public testing::Test
{
protected:
    // Only a path at first; the folder appears with the first call of Folder or File.
    std::wstring Root = ScratchPath(L"Firmware");

    std::wstring Folder(std::wstring_view name)
    {
        const std::wstring path = JoinPath(Root, name);
        CreateFolders(path);
        return path;
    }
    void File(std::wstring_view folder, std::wstring_view name)
    {
        // The content does not matter here: the tests compare paths, dates and flags.
        WriteFileData(JoinPath(Folder(folder), name), Bytes{1, 2, 3});
    }
};

TEST_F(LocalFolderTest, OffersTheNewestDatedFolderToAnOlderDevice)
{
    File(L"20181024", L"upd_app.bin");
    File(L"20190301", L"upd_app.bin");
    File(L"20190301", L"critical.ini");
    // Neither this name nor 20191301, with its month 13, is a date. Both sort after 20190301 as
    // text, so picking the last name without parsing it would give the wrong folder.
    File(L"2019abcd", L"upd_app.bin");
    File(L"20191301", L"upd_app.bin");
    WriteFileData(JoinPath(Root, L"20200101"), Bytes{1}); // a file, not a folder

    const TLocalFolderUpdateRec result = LocalFolderCheckForUpdate(Root, EncodeDate(2018, 10, 24), true);
    EXPECT_TRUE(result.UpdateAvailable);
    EXPECT_TRUE(result.Critical);
    EXPECT_EQ(result.Version, EncodeDate(2019, 3, 1));
    EXPECT_EQ(result.FileName, JoinPath(Root, L"20190301\\upd_app.bin"));
}

TEST_F(LocalFolderTest, SaysNoUpdateWhenNothingNewerFitsTheDevice)
{
    File(L"20181024", L"upd_app_for_old_frs.bin");
    File(L"20190301", L"upd_app.bin");

    CapturedLog log;
    // A folder of the device's own date is not newer, but its date is still returned as the
    // version.
    const TLocalFolderUpdateRec same = LocalFolderCheckForUpdate(Root, EncodeDate(2019, 3, 1), true);
    EXPECT_FALSE(same.UpdateAvailable);
    EXPECT_EQ(same.Version, EncodeDate(2019, 3, 1));
    EXPECT_THAT(log.Text(), HasSubstr(L"Local folder update: No update needed: Last found ver: "));

    // With false the file wanted is the one for old devices. The newest folder holds only
    // upd_app.bin, and the check does not fall back to 20181024, which has the other file.
    const TLocalFolderUpdateRec oldFormat = LocalFolderCheckForUpdate(Root, EncodeDate(2018, 1, 1), false);
    EXPECT_FALSE(oldFormat.UpdateAvailable);
    EXPECT_TRUE(oldFormat.FileName.empty());
    EXPECT_THAT(log.Text(), HasSubstr(L"Local folder update: Cannot find firmware file "));

    EXPECT_FALSE(LocalFolderCheckForUpdate(ScratchPath(L"none"), {}, true).UpdateAvailable);
    EXPECT_THAT(log.Text(), HasSubstr(L"Cannot find directory for firmware update "));
    // This folder exists but has no dated folders in it, which gives a different message from a
    // missing one.
    EXPECT_FALSE(LocalFolderCheckForUpdate(Folder(L"20190301\\empty"), {}, true).UpdateAvailable);
    EXPECT_THAT(log.Text(), HasSubstr(L"Cannot find folders with firmware in "));
}

} // namespace
} // namespace tovex::test
