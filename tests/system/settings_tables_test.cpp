// A shop's settings tables and its printer, driven through the registered library.
#include "platform/files.h"
#include "support/checks.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

class SettingsTables : public testing::Test, public DriverRig
{
};

TEST_F(SettingsTables, AFieldIsWrittenAsANumberAndCarriedToAFileAndBack)
{
    Driver.Set_TableNumber(2);
    Driver.Set_RowNumber(7);
    Driver.Set_FieldNumber(1);
    Driver.Set_ValueOfFieldInteger(0x1234);
    ASSERT_EQ(Driver.WriteTable(), 0);
    EXPECT_EQ(Device.Last(0x1E), "1E | 1E 00 00 00 | 02 07 00 01 | 34 12 00 00"_hex);

    Driver.Set_ValueOfFieldInteger(100'000'000);
    EXPECT_EQ(Driver.WriteTable(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(),
              L"Неверное значение поля (100000000).\r\nДопустимые значения 0..99999999.");

    const std::wstring file = ScratchPath(L"tables.csv");
    Driver.Set_FileName(file);
    ASSERT_EQ(Driver.ExportTables(), 0);
    EXPECT_THAT(ReadTextFile(file), testing::HasSubstr(L"2,7,1,4,0,0,99999999,'Пароль','4660'"));

    Device.Change([](sim::Device& device) { device.Tables.SetNumber(2, 7, 1, 7); });
    ASSERT_EQ(Driver.ImportTables(), 0);
    EXPECT_EQ(Device.State().Tables.Number(2, 7, 1), 0x1234u);
}

TEST_F(SettingsTables, AHangingDocumentIsCancelledAndTheJournalIsTheDevicesOwn)
{
    ASSERT_EQ(Driver.GetECRStatus(), 0);
    Device.Change([](sim::Device& device) { device.HeldMode = sim::Mode::Nonfiscal; });
    Device.Script(0x88, [](sim::Device& device, sim::Request&) {
        device.HeldMode.reset();
        return sim::Octets{30};
    });
    Device.ClearRecord();
    ASSERT_EQ(Driver.ResetECR(), 0);
    EXPECT_EQ(Device.Trace(), "10 88 10");
    EXPECT_EQ(Driver.Get_JournalRowCount(), 0);
    EXPECT_EQ(Driver.Get_JournalText(), L"");
}

} // namespace
} // namespace tovex::test
