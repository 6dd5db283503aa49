#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;

class WorkingDay : public testing::Test, public DriverRig
{
public:
    explicit WorkingDay(const sim::Profile& profile = sim::Profile::Authorising()) : DriverRig(profile) {}

    void Item(std::wstring_view name, Currency price, double quantity)
    {
        Driver.Set_CheckType(1);
        Driver.Set_Quantity(quantity);
        Driver.Set_Price(price);
        Driver.Set_Tax1(1);
        Driver.Set_StringForPrinting(name);
    }
};

TEST_F(WorkingDay, SellsAMarkedItemOnADeviceThatDemandsProof)
{
    const std::string code = "010460406000600021N4N57RSCBUZTQ";
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    Driver.Set_AutoOpenSession(true);
    ASSERT_EQ(Driver.Connect(), 0);

    Driver.Set_BarCode(std::wstring(code.begin(), code.end()));
    Driver.Set_ItemStatus(1);
    Driver.Set_CheckItemMode(0);
    Driver.Set_TLVData(L"");
    ASSERT_EQ(Driver.FNCheckItemBarcode(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    ASSERT_EQ(Driver.FNAcceptMarkingCode(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());

    Item(L"Молоко", 89.9_rub, 2.5);
    Driver.Set_PaymentItemSign(33);
    Driver.Set_ProductAssignedStatus(1);
    ASSERT_EQ(Driver.FNOperation(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    ASSERT_EQ(Driver.FNBindMarkingItem(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_EQ(Device.Last(0xFF4D), "FF 4D | 1E 00 00 00 | 3E 08 01 00 01"_hex);

    // 224.75 in all: 200 by card and 24.75 of 50 in cash.
    Driver.Set_Summ1(50_rub);
    Driver.Set_Summ2(200_rub);
    Driver.Set_StringForPrinting(L"");
    ASSERT_EQ(Driver.FNCloseCheckEx(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Driver.Get_Change(), 25.25_rub);
    EXPECT_THAT(Device.Trace(), HasSubstr("11 FF65 FF66 FF45"));
    EXPECT_EQ(Device.State().Shift.Receipts.back().Items.front().MarkingCode, sim::Octets().Text(code));
}

TEST_F(WorkingDay, RefusesToSignWithAKeyOfTheWrongLength)
{
    Driver.Set_AuthKey(L"00 11 22");
    ASSERT_EQ(Driver.Connect(), 0);
    Device.ClearRecord();
    EXPECT_EQ(Driver.WriteAuthKey(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Неверное значение свойства AuthKey.");
    EXPECT_TRUE(Device.Received().empty());
}

class FfdSwitchThroughTheLibrary : public WorkingDay
{
public:
    FfdSwitchThroughTheLibrary() : WorkingDay(sim::Profile::Ffd105()) {}
};

TEST_F(FfdSwitchThroughTheLibrary, OpensTheSessionUnderFfd12)
{
    // The OFD takes each document at once.
    Device.Script(0xFF39, sim::Octets(13, 0));
    Driver.Set_FWUpdateFFDParams(1);
    ASSERT_EQ(Driver.FNOpenSession(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 17), 4u);
    EXPECT_EQ(Device.Count(0xFF34), 1u);
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_THAT(Device.Tape(), HasSubstr("ПРОИЗВЕДЕНА АВТОМАТИЧЕСКАЯ ПЕРЕРЕГИСТРАЦИЯ"));
}

} // namespace
} // namespace tovex::test
