/*
 * Runs the scanner client and the port search against fake scanners that answer on leased COM
 * ports. A fake replies with default answers or passes the request to a handler, and it records
 * the frames it got, so a test can check both the bytes sent and the value or error text that
 * comes back. The search tests depend on the order of the port numbers, which is known only once
 * all fakes exist.
 */
#include "integrations/devices/merkan_scanner.h"
#include "integrations/devices/scanner_search.h"
#include "support/fake_scanner.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

Bytes Joined(Bytes head, ByteView tail)
{
    Append(head, tail);
    return head;
}

// A call that succeeds yields "no failure", so a missing error shows up as a mismatch of texts. An
// exception of another type is not caught here and fails the test by itself.
std::wstring FailureOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const EMerkanScannerError& error)
    {
        EXPECT_EQ(error.ErrorCode(), DriverCode::ScannerFailed);
        return error.Message();
    }
    return L"no failure";
}

TEST(MerkanScanner, SpeaksInFramesCheckedByExclusiveOr)
{
    const FakeScanner scanner(0x0A0B, 0x0C0D, 203);
    const TMerkanScanner client(scanner.ComNumber());

    const TMerkanDeviceInfoRec info = client.GetDeviceInfo();
    EXPECT_EQ(info.FirmwareVer, 0x0A0B);
    EXPECT_EQ(info.HardwareVer, 0x0C0D);
    EXPECT_EQ(info.DeviceType, 203);
    EXPECT_EQ(client.ReadKey(), Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    client.SendMCStatus(Bytes{0x11, 0x22, 0x33});
    // A frame is 0x02, the count of payload bytes, the payload, and the exclusive-or of count and
    // payload: 0x02 ^ 0x9E ^ 0x01 = 0x9D. The leading 0x02 stays out of the check.
    EXPECT_THAT(scanner.Requests(),
                ElementsAre(Bytes{0x02, 0x02, 0x9E, 0x01, 0x9D}, Bytes{0x02, 0x02, 0xAB, 0x00, 0xA9},
                            Bytes{0x02, 0x05, 0xAA, 0x01, 0x11, 0x22, 0x33, 0xAE}));
}

TEST(MerkanScanner, TakesLongerAnswersWhole)
{
    // Four bytes more than the key above. The device info below has one byte after the type. A
    // surplus must be neither cut from the key nor refused in the device info.
    const Bytes key(20, 0x5A);
    const FakeScanner scanner([&](ByteView request) {
        // The handler gets the payload without the frame around it, so the command byte comes
        // first.
        return StartsWith(request, Bytes{0xAB}) ? FakeScanner::Ok(key) : FakeScanner::Ok(Bytes{1, 0, 2, 0, 100, 0xEE});
    });
    const TMerkanScanner client(scanner.ComNumber());
    EXPECT_EQ(client.ReadKey(), key);
    EXPECT_EQ(client.GetDeviceInfo().DeviceType, 100);
}

TEST(MerkanScanner, ReportsEachFaultOfTheAnswer)
{
    // An answer's payload is 0x00, a result code and the data. The cases break one rule each: the
    // first byte, the check (0x02 ^ 0x00 ^ 0x02 is 0, not 7), a payload under two bytes, a code
    // other than 0, and a sound frame whose four data bytes lack the device type.
    const struct
    {
        Bytes Answer;
        std::wstring Failure;
    } cases[] = {
        {Joined(Bytes{0x15}, ScannerFrame(Bytes{0, 0, 1, 0, 1, 0, 100})),
         L"Merkan Scanner Error: Connect error: NO STX"},
        {Bytes{0x02, 0x02, 0x00, 0x02, 0x07}, L"Merkan Scanner Error: CRC error"},
        {ScannerFrame(Bytes{0x00}), L"Merkan Scanner Error: answer length error"},
        {ScannerFrame({}), L"Merkan Scanner Error: answer length error"},
        {ScannerFrame(Bytes{0x00, 0x02}), L"Merkan Scanner Error: Error: 0x02, Сканер занят"},
        {ScannerFrame(Bytes{0x00, 0x08}), L"Merkan Scanner Error: Error: 0x08, Команда не поддерживается  данным "
                                          L"устройством"},
        {ScannerFrame(Bytes{0x00, 0xC2}), L"Merkan Scanner Error: Error: 0xC2, Ошибка проверки hash кода маркировки"},
        {ScannerFrame(Bytes{0x00, 0x55}), L"Merkan Scanner Error: Error: 0x55, Неизвестная ошибка"},
        {FakeScanner::Ok(Bytes{1, 0, 2, 0}), L"Merkan Scanner: wrong answer length"},
    };
    for (const auto& [answer, failure] : cases)
    {
        const FakeScanner scanner([&](ByteView) { return answer; });
        EXPECT_EQ(FailureOf([&] { TMerkanScanner(scanner.ComNumber()).GetDeviceInfo(); }), failure);
    }
}

TEST(MerkanScanner, GivesUpOnASilentScannerOrAMissingPort)
{
    const FakeScanner silent([](ByteView) { return Bytes(); });
    EXPECT_THAT(FailureOf([&] { TMerkanScanner(silent.ComNumber()).ReadKey(); }), HasSubstr(L"Merkan Scanner Error: "));
    // The client is built inside the call, so it does not matter whether the constructor or the
    // request raises the error.
    EXPECT_THAT(FailureOf([] { TMerkanScanner(250).ReadKey(); }), HasSubstr(L"Merkan Scanner Error: "));
}

TEST(MerkanScanner, SendsNoStatusThatItsLengthByteCannotHold)
{
    const FakeScanner scanner;
    const TMerkanScanner client(scanner.ComNumber());
    // The length byte also counts the two bytes ahead of the data, so 254 + 2 = 256 does not fit,
    // while 253 + 2 = 255 is 0xFF. The refusal must come before anything is written.
    EXPECT_THAT(FailureOf([&] { client.SendMCStatus(Bytes(254, 0x33)); }), HasSubstr(L"254"));
    EXPECT_TRUE(scanner.Requests().empty());

    client.SendMCStatus(Bytes(253, 0x33));
    ASSERT_EQ(scanner.Requests().size(), 1u);
    EXPECT_EQ(scanner.Requests()[0][1], 0xFF);
}

TEST(MerkanScanner, NamesTheModelsOfItsTypeCodes)
{
    EXPECT_EQ(TMerkanDeviceInfoRec::GetDeviceName(99), L"Неизвестная модель");
    EXPECT_EQ(TMerkanDeviceInfoRec::GetDeviceName(209), L"Неизвестная модель");
    EXPECT_EQ(TMerkanDeviceInfoRec::GetDeviceName(150), TMerkanDeviceInfoRec::GetDeviceName(152));
    std::set<std::wstring> names;
    // The set drops duplicates, so 19 is the number of distinct names, not of known codes.
    for (int code = 0; code < 256; ++code)
        if (const std::wstring name = TMerkanDeviceInfoRec::GetDeviceName(code); name != L"Неизвестная модель")
            names.insert(name);
    EXPECT_EQ(names.size(), 19u);
    EXPECT_EQ(TMerkanDeviceInfoRec{.DeviceType = 205}.DeviceName(), L"Merkan 205");
}

TEST(ScannerSearch, FindsTheLowestPortWithAScannerWhicheverAnswersFirst)
{
    // Each port's behaviour is given by its rank among the leased ports, once all are leased.
    std::map<int, FakeScanner::Answer> byPort;
    std::mutex lock;
    // Declared after the map and the lock, so the fakes are destroyed first and their handlers do
    // not outlive what they refer to.
    std::vector<std::unique_ptr<FakeScanner>> ports;
    for (int i = 0; i < 4; ++i)
        ports.push_back(std::make_unique<FakeScanner>([&, i](ByteView request) {
            // The map is looked up at the time of the request, because the handlers are made
            // before the ranks of their ports are known.
            const std::scoped_lock guard(lock);
            return byPort.at(i)(request);
        }));
    std::vector<int> ranks{0, 1, 2, 3};
    std::ranges::sort(ranks, {}, [&](int i) { return ports[i]->ComNumber(); });
    const auto scannerOfType = [](Byte type) {
        return [type](ByteView) { return FakeScanner::Ok(Bytes{1, 0, 2, 0, type}); };
    };
    {
        // The lowest port answers with an error and the third stays silent, so the search must
        // pass over the first and prefer type 201 to 202, though both answers are sound.
        const std::scoped_lock guard(lock);
        byPort[ranks[0]] = [](ByteView) { return ScannerFrame(Bytes{0x00, 0x02}); };
        byPort[ranks[1]] = scannerOfType(201);
        byPort[ranks[2]] = [](ByteView) { return Bytes(); };
        byPort[ranks[3]] = scannerOfType(202);
    }

    const std::optional<FoundScanner> found = SearchScanner();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ComNumber, ports[ranks[1]]->ComNumber());
    EXPECT_EQ(found->DeviceInfo.DeviceType, 201);
    // Ports above the one found are asked too, and none is asked twice, not even the silent one.
    for (const auto& port : ports)
        EXPECT_EQ(port->Requests().size(), 1u);
}

TEST(ScannerSearch, FindsNothingWhereNoScannerAnswers)
{
    // The check would have to be 0x02. An answer that the client refuses counts as no scanner.
    const FakeScanner refusing([](ByteView) { return Bytes{0x02, 0x02, 0x00, 0x00, 0x07}; });
    EXPECT_FALSE(SearchScanner());
}

} // namespace
} // namespace tovex::test
