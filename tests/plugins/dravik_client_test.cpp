#include "foundation/cipher.h"
#include "foundation/installation_keys.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "plugins/firmware/dravik_client.h"
#include "support/checks.h"
#include "support/mutation.h"
#include "support/sandbox.h"
#include "support/tcp_server.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <mutex>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

Bytes Item(int tag, ByteView value)
{
    Bytes item{static_cast<Byte>(tag & 0xFF), static_cast<Byte>(tag >> 8), static_cast<Byte>(value.size() & 0xFF),
               static_cast<Byte>(value.size() >> 8)};
    Append(item, value);
    return item;
}

Bytes Number(std::uint32_t value)
{
    return {static_cast<Byte>(value), static_cast<Byte>(value >> 8), static_cast<Byte>(value >> 16),
            static_cast<Byte>(value >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        Append(joined, part);
    return joined;
}

Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// The packet key as the service makes it: the serial number under the client key, cut to one block.
Bytes ServiceKey(std::string_view serial)
{
    Bytes key = AESEncrypt_Kalvor(Text(serial), GetInstallationKey(InstallationKey::UpdateServiceKey));
    key.resize(16);
    return key;
}

const DateTime ServiceFirmware = EncodeDate(2024, 5, 17);

// The key and update service for one device: it hands out an image in parts, and can be told to misbehave.
class FakeService
{
public:
    explicit FakeService(std::string serial) : FSerial(std::move(serial)) {}

    std::vector<Bytes> ImageParts{Text("first-"), Text("second-"), Text("third")};
    std::function<Bytes(int part)> Answer;               // the answer's items, when set
    std::function<Bytes(int part, Bytes packet)> Damage; // what becomes of the whole answer on its way, when set

    std::vector<int> Parts() const
    {
        const std::lock_guard lock(FMutex);
        return FParts;
    }
    Bytes LastPacket() const
    {
        const std::lock_guard lock(FMutex);
        return FLastPacket;
    }

    void Serve(TcpSocket& client, const std::stop_token& stop)
    {
        Bytes packet = client.Read(46, Patience, stop);
        const std::size_t length = packet[32] | (packet[33] << 8);
        Append(packet, client.Read(length, Patience, stop));
        const Bytes container = AESDecrypt_Kalvor(Slice(packet, 46), ServiceKey(FSerial));
        const int part = container[24] | (container[25] << 8);
        {
            const std::lock_guard lock(FMutex);
            FParts.push_back(part);
            FLastPacket = packet;
        }
        const Bytes items = Answer ? Answer(part) : Standard(part);
        const Bytes body = AESEncrypt_Kalvor(PKCS7Padding(items), ServiceKey(FSerial));
        Bytes answer = ToBytes(Slice(packet, 0, 32));
        Append(answer, Bytes{static_cast<Byte>(body.size()), static_cast<Byte>(body.size() >> 8)});
        Append(answer, Slice(packet, 34, 12));
        Append(answer, body);
        client.Write(Damage ? Damage(part, std::move(answer)) : answer);
    }

    // A part that the image lacks is refused as the service refuses what it has not got.
    Bytes Standard(int part) const
    {
        return Standard(part, Item(8221, Number(static_cast<std::uint32_t>(ImageParts.size()))));
    }
    // With the given item of the count of parts in the place of the true one.
    Bytes Standard(int part, const Bytes& partCount) const
    {
        if (part < 1 || part > static_cast<int>(ImageParts.size()))
            return Item(8101, Item(8213, Number(11)));
        const Bytes inner =
            Join({Item(8213, Number(0)), Item(8219, Number(static_cast<std::uint32_t>(ServiceFirmware.UnixSeconds()))),
                  Item(8220, Number(part)), partCount, Item(8222, ImageParts.at(part - 1))});
        return Item(8101, inner);
    }

private:
    std::string FSerial;
    mutable std::mutex FMutex;
    std::vector<int> FParts;
    Bytes FLastPacket;
};

class DravikClientTest : public testing::Test
{
protected:
    FakeService Service{"1234"};
    TcpServer Server{[this](TcpSocket& client, const std::stop_token& stop) { Service.Serve(client, stop); }};
    TDravikClient Client{L"127.0.0.1", Server.Port()};

    void SetUp() override { Client.FFilePath = ScratchPath(L"Firmware"); }

    // Into a folder of its own, so that no image at hand is taken for the download.
    std::wstring Download(std::wstring_view folder)
    {
        Client.FFilePath = ScratchPath(folder);
        std::wstring file;
        DateTime date = EncodeDate(2023, 1, 1);
        Client.GetFirmware(L"1234", true, file, date);
        return file;
    }
};

TEST_F(DravikClientTest, SendsTheRequestForAPartInTheServicesPacket)
{
    const DateTime before = Now();
    EXPECT_EQ(Client.CheckForUpdate(L"1234", true, {}).FirmwareVersion, ServiceFirmware);
    const Bytes packet = Service.LastPacket();
    ASSERT_EQ(packet.size(), 78u);
    EXPECT_EQ(ToBytes(Slice(packet, 0, 4)), (Bytes{0x06, 0xDF, 0x09, 0x42}));
    EXPECT_EQ(ToBytes(Slice(packet, 4, 28)), Text("   3000000000000123401010101"));
    EXPECT_EQ(ToBytes(Slice(packet, 32, 2)), (Bytes{32, 0}));
    // 30000000000001234 = 0x006A94D74F4304D2
    EXPECT_EQ(ToBytes(Slice(packet, 34, 12)),
              (Bytes{0xD2, 0x04, 0x43, 0x4F, 0xD7, 0x94, 0x6A, 0x00, 0x00, 0x28, 0x00, 0x00}));

    const Bytes container = AESDecrypt_Kalvor(Slice(packet, 46), ServiceKey("1234"));
    EXPECT_EQ(ToBytes(Slice(container, 0, 12)),
              (Bytes{0x43, 0x1F, 24, 0, 0x58, 0x1B, 4, 0, container[8], container[9], container[10], container[11]}));
    const std::int64_t sent =
        container[8] | (container[9] << 8) | (container[10] << 16) | (static_cast<std::int64_t>(container[11]) << 24);
    EXPECT_GE(sent, before.UnixSeconds() - 1);
    EXPECT_LE(sent, Now().UnixSeconds() + 1);
    EXPECT_EQ(ToBytes(Slice(container, 12)), Join({Item(8219, Number(0)), Item(8220, Number(1)), Bytes(4, 4)}));

    EXPECT_EQ(TDravikClient::MakeUIN(L"1234", false), L"40000000000001234");
    EXPECT_THAT(Client.GetFileName(ServiceFirmware, false), testing::EndsWith(L"\\20240517\\upd_app_for_old_frs.bin"));
    for (const std::wstring_view serial : {L"", L"12a4", L"12345678901234567"})
        EXPECT_THAT(FailureOf([&] { TDravikClient::MakeUIN(serial, true); }), HasSubstr(L"Неверный заводской номер"));
}

TEST(DravikTLVParser, ReadsItemsAtAnyDepthAndSkipsUnknownOnes)
{
    const DateTime version = EncodeDate(2023, 1, 2);
    const Bytes items =
        Join({Item(8213, Number(0)), Item(8219, Number(static_cast<std::uint32_t>(version.UnixSeconds()))),
              Item(8221, Number(3)), Bytes(4, 4)});
    TDravikAnswerRec flat;
    flat.ErrorCode = 7;
    TDravikTLVParser().ParseTLV(items, flat);
    EXPECT_EQ(flat.ErrorCode, 0);
    EXPECT_EQ(flat.FirmwareVersion, version);
    EXPECT_EQ(flat.PartCount, 3);
    EXPECT_FALSE(flat.HasFirmwareData);

    TDravikAnswerRec nested;
    TDravikTLVParser().ParseTLV(Item(8101, Join({Item(8215, Number(5)), Item(8400, Item(8200, Number(9))),
                                                 Item(8222, Text("abc")), Item(8219, Text("xy"))})),
                                nested);
    EXPECT_EQ(nested.ErrorCode, 0);
    EXPECT_EQ(nested.FlagsServer, 5);
    EXPECT_EQ(nested.KKMDocNumber, 9);
    EXPECT_EQ(nested.FirmwareData, Text("abc"));
    EXPECT_TRUE(nested.FirmwareVersion.IsZero());
}

TEST(DravikTLVParser, RefusesWhatIsCutOrNestedWithoutEnd)
{
    Bytes deep = Item(8213, Number(1));
    for (int i = 0; i < 20; ++i)
        deep = Item(8101, deep);
    const Bytes cases[] = {
        Bytes{1, 2, 3},
        Item(8101, Bytes{1, 2, 3}),
        Join({Item(8221, Number(3)), Bytes{0x1E, 0x20, 100, 0, 1, 2, 3}}), // firmware data that run past the end
        deep,
    };
    for (const Bytes& data : cases)
    {
        TDravikAnswerRec answer;
        EXPECT_EQ(FailureOf([&] { TDravikTLVParser().ParseTLV(data, answer); }), L"TLV length error");
    }
}

TEST_F(DravikClientTest, DownloadsEveryPartIntoOneFileOnConnectionsOfTheirOwn)
{
    // What an interrupted download left behind is not part of the image.
    const std::wstring folder = JoinPath(ScratchPath(L"Firmware"), L"20240517");
    CreateFolders(folder);
    WriteFileData(JoinPath(folder, L"upd_app.bin.tmp"), Text("an earlier download's first parts"));

    std::wstring file;
    DateTime date = EncodeDate(2023, 1, 1);
    Client.GetFirmware(L"1234", true, file, date);
    EXPECT_EQ(date, ServiceFirmware);
    EXPECT_EQ(file, JoinPath(folder, L"upd_app.bin"));
    EXPECT_EQ(ReadFileData(file), Text("first-second-third"));
    EXPECT_THAT(FindFiles(JoinPath(folder, L"*")), ElementsAre(L"upd_app.bin"));
    EXPECT_THAT(Service.Parts(), ElementsAre(1, 2, 3));
    EXPECT_EQ(Server.ConnectionCount(), 3);

    // The same date again: the file at hand serves.
    std::wstring again;
    DateTime older = EncodeDate(2022, 1, 1);
    Client.GetFirmware(L"1234", true, again, older);
    EXPECT_EQ(again, file);
    EXPECT_EQ(Server.ConnectionCount(), 4);

    std::wstring none = L"stale";
    DateTime sameDay = ServiceFirmware.AddMilliseconds(3'600'000);
    Client.GetFirmware(L"1234", true, none, sameDay);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(sameDay, ServiceFirmware);
}

// The first answer tells how many parts there are, whatever the later answers say of it.
TEST_F(DravikClientTest, FetchesEveryPartThatTheFirstAnswerCounts)
{
    const Bytes laterCounts[] = {
        Item(8221, Number(2)),
        Item(8221, Number(1)),
        Item(8221, Number(0)),
        Item(8221, Number(9)),
        // None, and garbled ones.
        {},
        Item(8221, {}),
        Item(8221, Bytes{0xFF}),
        Item(8221, Number(0xFFFFFFFF)),
    };
    for (std::size_t i = 0; i < std::size(laterCounts); ++i)
    {
        SCOPED_TRACE(i);
        Service.Answer = [&, count = laterCounts[i]](int part) {
            return part == 1 ? Service.Standard(part) : Service.Standard(part, count);
        };
        const std::size_t before = Service.Parts().size();
        const std::wstring file = Download(L"Count" + std::to_wstring(i));
        EXPECT_EQ(ReadFileData(file), Text("first-second-third"));
        const std::vector<int> parts = Service.Parts();
        EXPECT_THAT(std::vector(parts.begin() + static_cast<std::ptrdiff_t>(before), parts.end()),
                    ElementsAre(1, 2, 3));
    }
}

// A part refused, without data, cut or not answered at all fails the download; no file is left under the final
// name, and an image of an earlier date is neither touched nor given instead.
TEST_F(DravikClientTest, LeavesNoFileWhenAPartCannotBeFetched)
{
    const std::wstring earlier = JoinPath(ScratchPath(L"Firmware"), L"20231201\\upd_app.bin");
    CreateFolders(ExtractFilePath(earlier));
    WriteFileData(earlier, Text("an earlier image"));

    const auto refusedPart2 = [&](Bytes items) {
        return [&, items](int part) { return part == 2 ? items : Service.Standard(part); };
    };
    const auto damagedPart2 = [](std::function<Bytes(Bytes)> damage) {
        return [damage](int part, Bytes packet) { return part == 2 ? damage(std::move(packet)) : packet; };
    };
    struct Case
    {
        std::function<Bytes(int part)> Answer;
        std::function<Bytes(int part, Bytes packet)> Damage;
        std::wstring_view Failure; // none given for the platform's error of a broken connection
    };
    const Case cases[] = {
        {refusedPart2(Item(8213, Number(21))), nullptr,
         L"Dravik server error: 21, Сообщение не принято, неисправимая ошибка"},
        {refusedPart2(Join({Item(8213, Number(0)), Item(8221, Number(3))})), nullptr,
         L"Сервер не прислал данные части 2 прошивки"},
        // The first answer counts a part that the service has not got.
        {[&](int part) { return Service.Standard(part, Item(8221, Number(4))); }, nullptr,
         L"Dravik server error: 11, Сообщение принято, запрашиваемая информация отсутствует"},
        // Cut in the header, cut in the body, and the connection dropped without a word.
        {nullptr, damagedPart2([](Bytes packet) { return Bytes(packet.begin(), packet.begin() + 20); }), {}},
        {nullptr, damagedPart2([](Bytes packet) { return Bytes(packet.begin(), packet.end() - 5); }), {}},
        {nullptr, damagedPart2([](Bytes) { return Bytes(); }), {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        Service.Answer = cases[i].Answer;
        Service.Damage = cases[i].Damage;
        std::wstring file;
        DateTime date;
        const std::wstring failure = FailureOf([&] { Client.GetFirmware(L"1234", true, file, date); });
        if (cases[i].Failure.empty())
            EXPECT_NE(failure, NoFailure);
        else
            EXPECT_EQ(failure, cases[i].Failure);
        EXPECT_TRUE(file.empty());
        const std::wstring folder = JoinPath(ScratchPath(L"Firmware"), L"20240517");
        EXPECT_TRUE(FindFiles(JoinPath(folder, L"*")).empty());
        EXPECT_EQ(ReadFileData(earlier), Text("an earlier image"));
    }
    Service.Damage = nullptr;
    Service.ImageParts = {{}};
    Service.Answer = nullptr;
    std::wstring file;
    DateTime date;
    EXPECT_EQ(FailureOf([&] { Client.GetFirmware(L"1234", true, file, date); }),
              L"Сервер прислал пустой файл прошивки");
    EXPECT_TRUE(FindFiles(JoinPath(ScratchPath(L"Firmware"), L"20240517\\*")).empty());
}

std::size_t FilesUnder(const std::wstring& folder)
{
    std::size_t count = 0;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// Damaged items under a sound cipher reach the parser; a damaged packet, the framing and the decryption. Either way
// a download that fails leaves nothing behind, and one that succeeds leaves its one file.
TEST_F(DravikClientTest, ACutOrDamagedAnswerFailsTheCallOrIsTakenWhole)
{
    int run = 0;
    const auto download = [&] {
        Client.FFilePath = ScratchPath(L"Run" + std::to_wstring(++run));
        std::wstring file;
        DateTime date = EncodeDate(2023, 1, 1);
        bool succeeded = false;
        try
        {
            Client.CheckForUpdate(L"1234", true, {});
            Client.GetFirmware(L"1234", true, file, date);
            succeeded = true;
        }
        catch (const std::exception&)
        {
        }
        if (succeeded)
            EXPECT_EQ(FilesUnder(Client.FFilePath), file.empty() ? 0u : 1u);
        else
        {
            EXPECT_TRUE(file.empty());
            EXPECT_EQ(FilesUnder(Client.FFilePath), 0u);
        }
    };
    const MutationBudget budget{.Iterations = 300, .Time = std::chrono::milliseconds(2500)};

    const std::vector<Bytes> items = {Service.Standard(1), Service.Standard(2)};
    const int damagedItems = ForEachMutant(41, items, budget, [&](ByteView mutant) {
        // In the place of each part in turn.
        const int damagedPart = 1 + run % 3;
        Service.Answer = [&, sent = ToBytes(mutant), damagedPart](int part) {
            return part == damagedPart ? sent : Service.Standard(part);
        };
        download();
    });
    Service.Answer = nullptr;

    // The mutants come from the service's side; the budget alone is taken from here.
    Mutator mutator(43);
    Service.Damage = [&](int, Bytes packet) { return mutator.Below(3) == 0 ? packet : mutator.Mutate(packet); };
    const int damagedPackets = ForEachMutant(47, {Bytes{0}}, budget, [&](ByteView) { download(); });
    EXPECT_GT(damagedItems, 20);
    EXPECT_GT(damagedPackets, 20);

    // Afterwards the service's sound answers are taken as ever.
    Service.Damage = nullptr;
    Client.FFilePath = ScratchPath(L"Sound");
    std::wstring file;
    DateTime date = EncodeDate(2023, 1, 1);
    Client.GetFirmware(L"1234", true, file, date);
    EXPECT_EQ(ReadFileData(file), Text("first-second-third"));
}

TEST(DravikClient, GivesUpOnASilentServiceAndWhenCancelled)
{
    TcpServer silent(StaySilent);
    TDravikClient client(L"127.0.0.1", silent.Port());
    const std::int64_t start = TickCount();
    EXPECT_EQ(FailureOf([&] { client.CheckForUpdate(L"1234", true, {}); }), L"No answer from server");
    EXPECT_LT(TickCount() - start, 20'000);

    client.FCancelled = [] { return true; };
    EXPECT_EQ(FailureOf([&] { client.CheckForUpdate(L"1234", true, {}); }), L"Aborted");
}

} // namespace
} // namespace tovex::test
