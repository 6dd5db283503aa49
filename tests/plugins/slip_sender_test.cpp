#include "platform/code_page.h"
#include "plugins/ofdslip/slip_sender.h"
#include "support/checks.h"
#include "support/fake_ofd.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

TOFDSlipItem Slip(std::wstring text, int fdNumber = 7)
{
    TOFDSlipItem item;
    item.FSessionNumber = 3;
    item.FFDNumberBefore = fdNumber;
    item.FFDDateBefore = EncodeDateTime({.Year = 2026, .Month = 12, .Day = 28, .Hour = 10});
    item.FFNNumber = L"12345";
    item.FText = std::move(text);
    item.FRNM = L"0000000001012345";
    item.FFFD = 4;
    item.FINN = L"7701";
    return item;
}

std::uint32_t DWord(ByteView data)
{
    return data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

// The children of the document, walked as the service would: tag, length, value.
std::vector<std::pair<int, Bytes>> Children(ByteView body)
{
    std::vector<std::pair<int, Bytes>> children;
    for (std::size_t at = 4; at + 4 <= body.size();)
    {
        const int tag = body[at] | body[at + 1] << 8;
        const std::size_t length = body[at + 2] | body[at + 3] << 8;
        children.emplace_back(tag, Bytes(body.begin() + at + 4, body.begin() + at + 4 + length));
        at += 4 + length;
    }
    return children;
}

TEST(SlipPacket, IsAHeaderAndADocumentOfTheSlipsTags)
{
    const TOFDSlipItem item = Slip(L"Слип\r\n");
    const Bytes packet = EncodeSlipPacket(item);
    const ByteView header = ByteView(packet).first(30), body = ByteView(packet).subspan(30);

    EXPECT_EQ(ToBytes(header.first(8)), (Bytes{0x2A, 0x08, 0x41, 0x0A, 0x90, 0x90, 0x01, 0x05}));
    EXPECT_EQ(ToBytes(header.subspan(8, 16)), ToBytes(AsBytes("12345           ")));
    EXPECT_EQ(header[24] | header[25] << 8, static_cast<int>(body.size()));
    EXPECT_EQ(ToBytes(header.subspan(26)), (Bytes{0x04, 0x00, 0x00, 0x00}));

    EXPECT_EQ(body[0] | body[1] << 8, 1000);
    EXPECT_EQ(body[2] | body[3] << 8, static_cast<int>(body.size()) - 4);
    const auto children = Children(body);
    std::vector<int> tags;
    for (const auto& [tag, value] : children)
        tags.push_back(tag);
    EXPECT_THAT(tags, ElementsAre(16102, 16103, 16105, 16106, 16104, 1041, 1209, 1018, 1040, 1012, 1038, 1037));
    EXPECT_EQ(DWord(children[0].second), 7u);
    EXPECT_EQ(DWord(children[1].second), static_cast<std::uint32_t>(item.FFDDateBefore.UnixSeconds()));
    EXPECT_EQ(children[2].second, Bytes(4, 0));
    EXPECT_EQ(children[4].second, Encode(L"Слип\r\n", Encoding::Dos866));
    EXPECT_EQ(children[6].second, Bytes{4});
    EXPECT_EQ(children[7].second, ToBytes(AsBytes("7701")));
    EXPECT_EQ(DWord(children[8].second), 7u);
    EXPECT_EQ(children[9].second, children[1].second);
    EXPECT_EQ(DWord(children[10].second), 3u);
}

TEST(SlipPacket, ASlipTooLongForTheHeaderIsRefused)
{
    EXPECT_THROW(EncodeSlipPacket(Slip(std::wstring(70'000, L'x'))), Exception);
}

TEST(SlipSender, DeliversTheOldestFirstAndDropsEachOnceAnswered)
{
    FakeOfd service;
    TOFDVeskoSlipSender sender;
    sender.Start();
    const TOFDSlipItem first = Slip(L"первый\r\n", 1), second = Slip(L"второй\r\n", 2);
    sender.Add(first, L"127.0.0.1", service.Port(), Patience);
    sender.Add(second, L"127.0.0.1", service.Port(), Patience);

    ASSERT_TRUE(Eventually([&] { return sender.Count() == 0; }));
    EXPECT_THAT(service.Messages(), ElementsAre(EncodeSlipPacket(first), EncodeSlipPacket(second)));
    EXPECT_FALSE(sender.FindItem(first.FID));
}

TEST(SlipSender, OffersAnUndeliveredSlipAgainAndNothingElseMeanwhile)
{
    FakeOfd service;
    service.Send({}, FakeOfd::Then::HangUp);
    TOFDVeskoSlipSender sender;
    sender.Start();
    const TOFDSlipItem first = Slip(L"первый\r\n", 1), second = Slip(L"второй\r\n", 2);
    sender.Add(first, L"127.0.0.1", service.Port(), Patience);
    sender.Add(second, L"127.0.0.1", service.Port(), Patience);
    ASSERT_TRUE(Eventually([&] { return service.Messages().size() >= 2; }));
    EXPECT_EQ(sender.Count(), 2u);

    service.Answer({});
    ASSERT_TRUE(Eventually([&] { return sender.Count() == 0; }));
    const auto messages = service.Messages();
    ASSERT_GE(messages.size(), 4u);
    for (std::size_t i = 0; i + 1 < messages.size(); ++i)
        EXPECT_EQ(messages[i], EncodeSlipPacket(first)) << i;
    EXPECT_EQ(messages.back(), EncodeSlipPacket(second));
}

TEST(SlipSender, ANoOneListeningLosesNothing)
{
    TOFDVeskoSlipSender sender;
    sender.Start();
    const TOFDSlipItem item = Slip(L"слип\r\n");
    sender.Add(item, L"127.0.0.1", UnusedTcpPort(), Patience);
    ASSERT_TRUE(sender.FindItem(item.FID));
    sender.Stop();
    EXPECT_EQ(sender.Count(), 1u);
}

TEST(SlipSender, PausesBetweenAttemptsUntilStopped)
{
    FakeOfd service;
    service.Send({}, FakeOfd::Then::HangUp);
    std::optional<TOFDVeskoSlipSender> sender(std::in_place);
    sender->Start();
    sender->Add(Slip(L"слип\r\n"), L"127.0.0.1", service.Port(), Patience);
    ASSERT_TRUE(Eventually([&] { return service.Messages().size() == 1; }));
    // A slip offered again at once would have been sent many times over by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(TOFDVeskoSlipSender::RetryPause / 4));
    EXPECT_EQ(service.Messages().size(), 1u);
    EXPECT_EQ(sender->Count(), 1u);

    // Stopping ends the pause: the worker does not sit it out.
    const auto start = std::chrono::steady_clock::now();
    sender.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(TOFDVeskoSlipSender::RetryPause / 2));
}

TEST(SlipSender, StopCancelsASendThatTheServiceStallsAndKeepsTheSlip)
{
    FakeOfd service;
    service.Stall();
    TOFDVeskoSlipSender sender;
    sender.Start();
    sender.Add(Slip(L"слип\r\n"), L"127.0.0.1", service.Port(), Patience);
    ASSERT_TRUE(Eventually([&] { return service.Messages().size() == 1; }));
    sender.Stop();
    ASSERT_TRUE(Eventually([&] { return service.EndedConnections() == 1; }));
    EXPECT_EQ(sender.Count(), 1u);
}

} // namespace
} // namespace tovex::test
