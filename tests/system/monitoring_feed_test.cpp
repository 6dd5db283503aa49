// A receipt made through the registered library reaches a fake monitoring server in each protocol and transport.

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/late_bound.h"
#include "support/checks.h"
#include "support/line_collector.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

// One way for the feed to travel: the number put into ccProtocol, 0 to 2 in the suite below, and
// TCP or else UDP.
struct Transport
{
    int Protocol;
    bool UseTCP;
};

class MonitoringFeedThroughTheLibrary : public testing::TestWithParam<Transport>, public DriverRig
{
protected:
    // Lines as they arrived: each datagram, or the stream cut at its line ends.
    std::vector<std::string> Take(std::size_t count)
    {
        std::vector<std::string> lines;
        if (!GetParam().UseTCP)
        {
            // Each read has its own wait, so a missing datagram ends the loop and the caller sees
            // too few lines.
            while (lines.size() < count)
                if (const std::optional<Bytes> datagram = Datagrams.Read(Patience))
                    lines.emplace_back(AsChars(*datagram));
                else
                    break;
            return lines;
        }
        const std::string_view end = GetParam().Protocol == 1 ? "\r\n" : "\r\n\r\n";
        // Asks for one character more than the last look returned, so that each round waits for
        // something new. The whole stream is cut afresh every time, since a line may have been
        // only partly there before. An answer shorter than asked ends the loop: after 20
        // characters the next round asks for 21 and stops if it still gets 20.
        for (std::size_t size = 0; lines.size() < count; ++size)
        {
            const std::string received = Server.WaitFor(size);
            lines.clear();
            // Keeps the line end in each piece and leaves out an unfinished tail.
            for (std::size_t at = 0, next; (next = received.find(end, at)) != std::string::npos; at = next + end.size())
                lines.push_back(received.substr(at, next + end.size() - at));
            if (size > received.size())
                break;
            size = received.size();
        }
        return lines;
    }

    // Declared before Listening, whose handler uses it: members are destroyed in reverse order, so
    // the listener goes first.
    LineCollector Server;
    TcpServer Listening{[this](TcpSocket& client, const std::stop_token& stop) { Server.Serve(client, stop); }};
    // Port 0 lets the system choose a free port, which the test then passes to the driver.
    UdpSocket Datagrams = UdpSocket::Bind(L"127.0.0.1", 0);
    LateBound Script{&Driver.Dispatch()};
};

TEST_P(MonitoringFeedThroughTheLibrary, AReceiptArrivesAsItsEvents)
{
    Script.Put(L"CashControlEnabled", true);
    Script.Put(L"ccProtocol", GetParam().Protocol);
    Script.Put(L"CashControlUseTCP", GetParam().UseTCP);
    Script.Put(L"CashControlPort", std::to_wstring(GetParam().UseTCP ? Listening.Port() : Datagrams.Port()));
    EXPECT_EQ(Script.Call(L"CashControlProtocols").AsText(), L"Cash Control 1.31\r\nPos Control\r\nCash Control 2.11");
    ASSERT_EQ(Driver.Connect(), 0);
    // Opens the shift inside the simulated device, so the test needs no driver command for it
    // before the sale.
    Device.Change([](sim::Device& device) {
        device.Shift.IsOpen = true;
        device.Shift.OpenedAt = device.Clock.Now();
    });

    Script.Put(L"Quantity", 1);
    Script.Put(L"Price", 42.5);
    Script.Put(L"Department", 1);
    Script.Put(L"StringForPrinting", L"Гвоздь");
    ASSERT_EQ(Script.Call(L"Sale").AsInteger(), 0) << Driver.Get_ResultCodeDescription();
    // 50 paid for one ware at 42.50 leaves the change of 7.50 that the last line must show.
    Script.Put(L"Summ1", 50);
    Script.Put(L"StringForPrinting", L"");
    ASSERT_EQ(Script.Call(L"CloseCheck").AsInteger(), 0) << Driver.Get_ResultCodeDescription();

    if (GetParam().Protocol == 1)
    {
        const std::vector<std::string> lines = Take(11);
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines[4], "\xC3\xE2\xEE\xE7\xE4\xFC\r\n"); // the ware's name in Windows-1251
        EXPECT_THAT(lines[8], testing::StartsWith("\xC8\xD2\xCE\xC3 "));
        EXPECT_THAT(lines[8], testing::EndsWith("=42.50\r\n"));
        EXPECT_THAT(lines[10], testing::EndsWith("=7.50\r\n")); // the change
        return;
    }
    // Both lists hold the same eight events; only 2022 and 2024 change places between protocols 0
    // and 2.
    const std::vector<int> expected = GetParam().Protocol == 0
                                          ? std::vector{1001, 2000, 2002, 2018, 2024, 2022, 2025, 2001}
                                          : std::vector{1001, 2000, 2002, 2018, 2022, 2024, 2025, 2001};
    std::vector<int> events;
    for (const std::string& line : Take(expected.size()))
    {
        // "#CREP;[211;]event;...*check" and two line ends, the check being over what follows "#CREP;".
        const std::wstring text = Decode(AsBytes(line), Encoding::Dos866);
        const std::size_t mark = text.rfind(L'*');
        ASSERT_EQ(text.substr(mark + 3), L"\r\n\r\n");
        unsigned check = 0;
        // Starts past the six characters of "#CREP;" and takes in the asterisk. The check runs
        // over the low bytes of the decoded characters, not over the bytes sent: Г is U+0413 and
        // counts as 0x13, though code page 866 sends it as 0x83.
        for (std::size_t i = 6; i <= mark; ++i)
            check ^= text[i] & 0xFF;
        EXPECT_EQ(std::stoul(text.substr(mark + 1, 2), nullptr, 16), check) << line;
        // Protocol 2 puts "211;" before the event, four characters more: 6 + 4 = 10.
        const std::size_t from = GetParam().Protocol == 0 ? 6 : 10;
        events.push_back(std::stoi(text.substr(from, 4)));
    }
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(EachProtocol, MonitoringFeedThroughTheLibrary,
                         testing::Values(Transport{0, true}, Transport{0, false}, Transport{1, true},
                                         Transport{1, false}, Transport{2, true}, Transport{2, false}));

// The feed's settings file lies beside the library, where the engines of every other test program read it: the suite
// runs alone, and leaves no file behind.
class MonitoringFeedSettings : public testing::Test, public DriverRig
{
protected:
    MonitoringFeedSettings() { RemoveFile(FileName()); }
    // The destructor also runs after a failed ASSERT, which leaves the test body at once, so the
    // file goes then too.
    ~MonitoringFeedSettings() override { RemoveFile(FileName()); }

    static std::wstring FileName() { return BuiltPath(L"CashControl.cfg"); }
};

TEST_F(MonitoringFeedSettings, AreSavedAndReadWithTheDriversBeforeTheFeedHasSeenACommand)
{
    Driver.Set_CashControlHost(L"localhost");
    Driver.Set_CashControlPort(L"4321");
    Driver.Set_CashControlEnabled(true);
    ASSERT_EQ(Driver.SaveParams(), 0);
    EXPECT_TRUE(FileExists(FileName()));

    // A second driver finds the saved values without a call to ReadParams.
    const DriverClient another = Tovex_create();
    EXPECT_EQ(another.Get_CashControlHost(), L"localhost");
    EXPECT_EQ(another.Get_CashControlPort(), L"4321");
    EXPECT_TRUE(another.Get_CashControlEnabled());

    // What was not saved gives way to the file, as the driver's own settings give way to the registry.
    another.Set_CashControlHost(L"127.0.0.2");
    ASSERT_EQ(another.ReadParams(), 0);
    EXPECT_EQ(another.Get_CashControlHost(), L"localhost");
    EXPECT_EQ(Server.ConnectionCount(), 0);
}

} // namespace
} // namespace tovex::test
