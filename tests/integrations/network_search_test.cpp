/*
 * Checks how announcements of network devices are parsed and how a running search reports them.
 * The parser tests compare the fields even where the text is refused. The search tests send
 * datagrams over loopback to a search on a port of its own; its reports come through a callback
 * and are gathered under a lock, and a test waits for a number of them before it looks.
 */
#include "integrations/search/network_search.h"
#include "platform/code_page.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

#include <condition_variable>

namespace tovex::test
{
namespace
{

TEST(NetworkSearchAnnouncement, ReadsItsEntriesByExactKeys)
{
    // The first entry is not read as a key, so a leading "SN 1" gives no serial number. Keys are
    // matched by case, a repeated key keeps its last value, and unknown or empty entries are
    // passed over. A record is valid only with a serial number, an address and a port above 0.
    const struct
    {
        std::wstring Text;
        bool Valid;
        TTCPSearchRec Expected;
    } cases[] = {
        {L"ABC; SN 0123; IP 10.0.0.7; port 7778", true, {.SN = L"0123", .IP = L"10.0.0.7", .port = 7778}},
        {L"ABC; SN 1; IPV6A fd00::5; port 5", true, {.SN = L"1", .IPV6A = L"fd00::5", .port = 5}},
        {L"ABC; SN 1;\" IPV6LL fe80::1\"; port 5", true, {.SN = L"1", .IPV6LL = L"fe80::1", .port = 5}},
        {L"ABC; SN 1; SN 2; IP a; port 9; port 8", true, {.SN = L"2", .IP = L"a", .port = 8}},
        {L"ABC; SN 1; IP a b; ; x; port 9;", true, {.SN = L"1", .IP = L"a b", .port = 9}},
        {L"ABC; SN 1; IP a", false, {.SN = L"1", .IP = L"a"}},
        {L"ABC; SN 1; IP a; port 0", false, {.SN = L"1", .IP = L"a"}},
        {L"ABC; SN 1; IP a; port 12z", false, {.SN = L"1", .IP = L"a"}},
        {L"ABC; SN 1; port 9", false, {.SN = L"1", .port = 9}},
        {L"ABC; sn 1; IP a; Port 9", false, {.IP = L"a"}},
        {L"SN 1; IP a; port 9", false, {.IP = L"a", .port = 9}},
        {L"", false, {}},
    };
    for (const auto& [text, valid, expected] : cases)
    {
        // Parse must clear what the record held before: the cases without a serial number expect
        // it empty.
        TTCPSearchRec record{.SN = L"left over"};
        EXPECT_EQ(record.Parse(text), valid) << ToUtf8(text);
        EXPECT_EQ(record.SN, expected.SN) << ToUtf8(text);
        EXPECT_EQ(record.IP, expected.IP) << ToUtf8(text);
        EXPECT_EQ(record.IPV6LL, expected.IPV6LL) << ToUtf8(text);
        EXPECT_EQ(record.IPV6A, expected.IPV6A) << ToUtf8(text);
        EXPECT_EQ(record.port, expected.port) << ToUtf8(text);
    }
    EXPECT_TRUE((TTCPSearchRec{.IPV6A = L"fd00::5"}).IsIPv6());
    EXPECT_FALSE((TTCPSearchRec{.IP = L"10.0.0.7"}).IsIPv6());
}

// The socket is a temporary and closes on return, which leaves its port for the search to bind.
int FreePort()
{
    return UdpSocket::Bind(L"127.0.0.1", 0).Port();
}

// A search on a free port of its own, and what it reported.
class NetworkSearch : public testing::Test
{
protected:
    NetworkSearch()
    {
        Search.OnFound = [this](const TTCPSearchRec& record) {
            const std::scoped_lock lock(FLock);
            FFound.push_back(record);
            FChanged.notify_all();
        };
    }

    void Announce(const std::string& text, IpVersion version = IpVersion::V4)
    {
        UdpSocket::Connect(version == IpVersion::V4 ? L"127.0.0.1" : L"::1", Port, version).Write(AsBytes(text));
    }

    // Waits a bounded time for so many reports.
    std::vector<TTCPSearchRec> Found(std::size_t count)
    {
        std::unique_lock lock(FLock);
        // When the time runs out, what has come so far is returned, so callers assert the size
        // before they use the records.
        FChanged.wait_for(lock, std::chrono::seconds(10), [&] { return FFound.size() >= count; });
        return FFound;
    }

    // Stands before Search, which is built from it.
    const int Port = FreePort();
    TTCPDeviceSearch Search{Port};

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<TTCPSearchRec> FFound;
};

TEST_F(NetworkSearch, HearsAnnouncementsOverBothVersionsAndReportsEachDeviceOnce)
{
    Search.Start();
    Announce("ABC; SN 0001; IP 127.0.0.1; port 7778");
    // The two versions arrive on sockets of their own, so which of them comes first is up to the system.
    ASSERT_EQ(Found(1).size(), 1u);
    // Of these four only 0003 may be reported. 0002 has no address, and the other two repeat
    // serial number 0001, which makes them a known device even with a different address or port.
    Announce("ABC; SN 0001; IPV6A ::1; port 7778", IpVersion::V6);
    Announce("ABC; SN 0002; port 7778");
    Announce("ABC; SN 0003; IPV6A ::1; port 7000", IpVersion::V6);
    Announce("ABC; SN 0001; IP 127.0.0.2; port 1");

    const std::vector<TTCPSearchRec> found = Found(2);
    ASSERT_EQ(found.size(), 2u);
    const auto first = std::ranges::find(found, std::wstring(L"0001"), &TTCPSearchRec::SN);
    ASSERT_NE(first, found.end());
    EXPECT_EQ(first->IP, L"127.0.0.1");
    EXPECT_EQ(first->port, 7778);
    const auto other = std::ranges::find(found, std::wstring(L"0003"), &TTCPSearchRec::SN);
    ASSERT_NE(other, found.end());
    EXPECT_TRUE(other->IsIPv6());

    // Announcements sent after the last report are on the line before the next one, which tells that they were heard.
    Announce("ABC; SN 0004; IP 127.0.0.4; port 1");
    EXPECT_EQ(Found(3).size(), 3u);
    EXPECT_EQ(Search.Items().size(), 3u);
}

TEST_F(NetworkSearch, ReportsEveryDeviceAgainInANewRun)
{
    Search.Start();
    Announce("ABC; SN 0001; IP 127.0.0.1; port 7778");
    ASSERT_EQ(Found(1).size(), 1u);
    Search.Stop();
    // Stop forgets the devices, so the same one is reported again in the next run. The fixture's
    // list keeps the reports of both runs, hence the count of 2 below.
    EXPECT_TRUE(Search.Items().empty());

    Search.Start();
    Announce("ABC; SN 0001; IP 127.0.0.1; port 7778");
    EXPECT_EQ(Found(2).size(), 2u);
}

TEST(NetworkSearchAnnouncement, ACutOrDamagedAnnouncementIsTakenOrRefused)
{
    const std::vector<std::string> announcements = {"ABC; SN 0123; IP 10.0.0.7; port 7778",
                                                    "ABC; SN 1;\" IPV6LL fe80::1\"; port 5"};
    const int tried = ForEachMutant(13, announcements, {}, [](const std::string& text) {
        TTCPSearchRec record;
        // A damaged text may be taken or refused, but Parse must not throw, and a record it
        // accepts must have a port above 0.
        if (record.Parse(FromUtf8(text)))
        {
            EXPECT_GT(record.port, 0);
        }
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
