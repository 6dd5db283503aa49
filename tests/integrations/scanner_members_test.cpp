/*
 * Runs the printer's scanner operations with a simulated register on one side and a fake scanner
 * on a serial port on the other. What the scanner answers ends up in the printer's properties, and
 * the key and the marking status are followed on their way from one device to the other. The last
 * tests feed in damaged answers, which must end as a scanner failure unless the frame is sound,
 * and try a printer that has no scanner link.
 */
#include "engine/operations/marking.h"
#include "engine/operations/marking_scanner.h"
#include "integrations/devices/merkan_scanner.h"
#include "integrations/devices/scanner_link.h"
#include "support/engine/engine_test.h"
#include "support/fake_scanner.h"
#include "support/mutation.h"

#include <mutex>

namespace tovex::test
{
namespace
{

class ScannerMembers : public EngineTest
{
protected:
    // The link passed here is what makes the scanner operations available; the last test shows
    // their result without it. Scanner is built after the base class but before the body runs, so
    // its port number can be read there.
    ScannerMembers() : EngineTest(sim::Profile::Ffd12(), {.Scanner = std::make_shared<TMerkanScannerLink>()})
    {
        ConnectDevice();
        Printer.MCScannerComNumber = Scanner.ComNumber();
    }

    FakeScanner Scanner{0x0201, 0x0003, 152};
};

TEST_F(ScannerMembers, ReadTheScannersIdentityAndKeyAndTellTheRegisterTheKey)
{
    ASSERT_TRUE(Succeeds(MCScannerReadDeviceStatus));
    EXPECT_EQ(Printer.MCScannerFirmwareVersion, 0x0201);
    EXPECT_EQ(Printer.MCScannerHardwareVersion, 3);
    EXPECT_EQ(Printer.MCScannerDeviceType, 152);

    ASSERT_TRUE(Succeeds(MCScannerReadKey));
    EXPECT_EQ(Printer.MCScannerKeyHex, L"01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
    // Reading the identity and the key concerns the scanner alone; the register gets its first
    // command with the key agreement.
    EXPECT_TRUE(Device.Received().empty());

    ASSERT_TRUE(Succeeds(MCScannerKeyAgreement));
    // The two bytes of the command are followed by the 16 of the key, and the length reported
    // below counts the key only.
    EXPECT_EQ(Device.Last(0xFE0C), "FE 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10"_hex);
    EXPECT_EQ(Printer.BarcodeDataLength, 16);
}

TEST_F(ScannerMembers, PassTheRegistersStatusOfEachCheckedCodeToTheScanner)
{
    Printer.MCScannerAutoSendMCStatus = true;
    Printer.BarCode = L"010460123456789021ABC";
    Printer.ItemStatus = 1;
    ASSERT_TRUE(Succeeds(FNCheckItemBarcode));

    EXPECT_EQ(Device.Last(0xFE0B), "FE 0B 00 00 00 00"_hex);
    // Each byte takes two digits and a space, except that no space follows the last: 49 bytes give
    // 146 characters.
    ASSERT_EQ(Printer.MCScannerStatusHex.size(), 49u * 3 - 1);
    Bytes status{0xAA, 0x01, 0x03};
    for (char c : std::string("010460123456789021ABC"))
        status.push_back(Byte(c));
    // After the head AA 01 come 48 bytes: 03, the 21 characters of the code and 26 zeros that fill
    // its field up to 47. The byte added next is the last of the 49.
    status.resize(2 + 48, 0);
    status.push_back(0x00);
    EXPECT_EQ(Scanner.Requests().back(), ScannerFrame(status));
}

TEST_F(ScannerMembers, SendAStatusGivenAsHexadecimalText)
{
    // Digits of either case are accepted.
    Printer.MCScannerStatusHex = L"0A 0b FF";
    ASSERT_TRUE(Succeeds(MCScannerSendMCStatus));
    EXPECT_EQ(Scanner.Requests().back(), ScannerFrame(Bytes{0xAA, 0x01, 0x0A, 0x0B, 0xFF}));
}

TEST_F(ScannerMembers, ReportAScannerFailureWithItsMessage)
{
    const FakeScanner busy([](ByteView) { return ScannerFrame(Bytes{0x00, 0x02}); });
    Printer.MCScannerComNumber = busy.ComNumber();
    EXPECT_EQ(Printer.Run(MCScannerReadKey), DriverCode::ScannerFailed);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Merkan Scanner Error: Error: 0x02, Сканер занят");

    // The refused status is the result, and the scanner is not asked.
    Printer.MCScannerComNumber = Scanner.ComNumber();
    Printer.MCScannerAutoSendMCStatus = true;
    Printer.BarCode = L"010460123456789021ABC";
    Printer.ItemStatus = 1;
    Device.Inject(sim::Fault::Error(0x7E), {.On = 0xFE0B});
    EXPECT_EQ(Printer.Run(FNCheckItemBarcode), 0x7E);
    EXPECT_TRUE(Scanner.Requests().empty());
}

TEST_F(ScannerMembers, SearchKeepsThePortAndIdentityOfTheScannerFound)
{
    // Clears the port set by the fixture, so that the number checked below can only come from the
    // search.
    Printer.MCScannerComNumber = 0;
    ASSERT_TRUE(Succeeds(MCScannerSearchDevice));
    EXPECT_EQ(Printer.MCScannerComNumber, Scanner.ComNumber());
    EXPECT_EQ(Printer.MCScannerDeviceType, 152);
    EXPECT_EQ(Printer.MCScannerFirmwareVersion, 0x0201);
    // Type 152 gets the same name as type 150.
    EXPECT_EQ(Printer.MCScannerDeviceName, TMerkanDeviceInfoRec::GetDeviceName(150));
}

// Whether the answer begins with a whole frame, its check right, whose data say no error and hold so many bytes.
bool IsSoundAnswer(ByteView wire, std::size_t dataSize)
{
    // The length byte counts what lies between itself and the check byte: two leading bytes, the
    // second of them the error code, and then the data. Five bytes of data thus need a length of 7
    // and a wire of at least 10 bytes. The size is tested first, so that no index runs past the
    // end; bytes after the frame are allowed.
    if (wire.size() < 3 || wire[0] != 0x02 || wire.size() < std::size_t(wire[1]) + 3 || wire[1] < 2 + dataSize)
        return false;
    Byte check = 0;
    // The check covers the length byte and all it counts, but not the start byte: for 02 02 00 00
    // it is 02.
    for (const Byte value : Slice(wire, 1, std::size_t(wire[1]) + 1))
        check ^= value;
    return check == wire[std::size_t(wire[1]) + 2] && wire[3] == 0;
}

// A damaged answer is followed by noise, as on a bad line, so that no read waits out its time-out; a frame cut short
// is the last case, waited out once.
TEST_F(ScannerMembers, ACutOrDamagedAnswerOfTheScannerIsTheScannersFailure)
{
    std::mutex lock;
    Bytes answer;
    const FakeScanner damaged([&](ByteView) {
        const std::scoped_lock guard(lock);
        return answer;
    });
    Printer.MCScannerComNumber = damaged.ComNumber();
    Printer.MCScannerStatusHex = L"03 30 31";
    const struct
    {
        int (*Operation)(TFiscalPrinter&);
        Bytes Sound;
        std::size_t DataSize;
    } members[] = {
        {MCScannerReadDeviceStatus, FakeScanner::Ok(Bytes{1, 2, 3, 4, 150}), 5},
        {MCScannerReadKey, FakeScanner::Ok(Bytes(16, 0x5A)), 16},
        {MCScannerSendMCStatus, FakeScanner::Ok({}), 0},
    };
    Mutator noise(61);
    // Success is accepted only for a frame that is sound by the test's own reckoning, since a
    // mutation may leave the frame whole. Any other result must be the scanner's failure.
    const auto expectClearResult = [&](int (*operation)(TFiscalPrinter&), const Bytes& wire, std::size_t dataSize) {
        {
            const std::scoped_lock guard(lock);
            answer = wire;
        }
        const int result = Printer.Run(operation);
        if (result == 0)
            EXPECT_TRUE(IsSoundAnswer(wire, dataSize)) << ToHex(wire, L" ");
        else
        {
            EXPECT_EQ(result, DriverCode::ScannerFailed) << ToHex(wire, L" ");
            EXPECT_THAT(Printer.ResultCodeDescription, testing::StartsWith(L"Merkan Scanner"));
        }
    };
    for (const auto& member : members)
    {
        const int tried = ForEachMutant(
            67, {member.Sound}, {.Iterations = 300, .Time = std::chrono::milliseconds(1500)}, [&](ByteView mutant) {
                Bytes wire = ToBytes(mutant);
                Append(wire, noise.RandomBytes(300));
                // A length byte of 255 makes a frame of 258 bytes, so the zeros complete even a
                // frame that seems to begin at the end of the noise.
                Append(wire, Bytes(258, 0));
                expectClearResult(member.Operation, wire, member.DataSize);
            });
        EXPECT_GT(tried, 10);
        expectClearResult(member.Operation, member.Sound, member.DataSize);
        // Needed besides the call above, which would also accept a scanner failure for a sound
        // answer.
        EXPECT_EQ(Printer.ResultCode, 0) << Printer.ResultCodeDescription;
    }
    // The length 7 promises ten bytes and only five come, with nothing after them.
    expectClearResult(MCScannerReadDeviceStatus, Bytes{0x02, 0x07, 0x00, 0x00, 0x01}, 5);
    EXPECT_EQ(Printer.ResultCode, DriverCode::ScannerFailed);
}

TEST(ScannerMembersWithoutAScanner, AreNotSupported)
{
    TFiscalPrinter printer;
    for (auto* operation : {MCScannerReadDeviceStatus, MCScannerReadKey, MCScannerSendMCStatus, MCScannerSearchDevice})
        EXPECT_EQ(printer.Run(operation), DriverCode::NotSupported);
}

} // namespace
} // namespace tovex::test
