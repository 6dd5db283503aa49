// The marking-code scanner, which the library gives its engines.

#include "platform/code_page.h"
#include "support/fake_scanner.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

class MarkingScanner : public testing::Test, public DriverRig
{
};

TEST_F(MarkingScanner, IsReachedThroughTheLibrary)
{
    const FakeScanner scanner(0x0105, 0x0002, 201);
    Driver.Set_MCScannerComNumber(scanner.ComNumber());
    ASSERT_EQ(Driver.MCScannerReadDeviceStatus(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.Get_MCScannerFirmwareVersion(), 0x0105);
    EXPECT_EQ(Driver.Get_MCScannerDeviceType(), 201);

    // The status is given as hex text and goes out as its two bytes, after AAh 01h.
    Driver.Set_MCScannerStatusHex(L"01 02");
    ASSERT_EQ(Driver.MCScannerSendMCStatus(), 0);
    EXPECT_EQ(scanner.Requests().back(), ScannerFrame(Bytes{0xAA, 0x01, 0x01, 0x02}));

    // A scanner that gives the same refusal to whatever it is asked. Its code 02h reaches the host
    // only in the description, while the result code is the driver's own -50. Changing the port
    // number is enough to move to it.
    const FakeScanner busy([](ByteView) { return ScannerFrame(Bytes{0x00, 0x02}); });
    Driver.Set_MCScannerComNumber(busy.ComNumber());
    EXPECT_EQ(Driver.MCScannerReadKey(), -50);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Merkan Scanner Error: Error: 0x02, Сканер занят");
}

} // namespace
} // namespace tovex::test
