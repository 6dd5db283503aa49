#include "platform/late_bound.h"
#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

class ClassicReceipt : public testing::Test, public DriverRig
{
protected:
    LateBound Script{&Driver.Dispatch()};
};

// A script passes its amounts as floating-point numbers, which the type library turns into currency on the way in.
TEST_F(ClassicReceipt, AScriptsAmountsReachTheDeviceToTheKopeck)
{
    ASSERT_EQ(Driver.Connect(), 0);
    Script.Put(L"Quantity", 3);
    Script.Put(L"Price", 0.29);
    Script.Put(L"Department", 2);
    Script.Put(L"Tax1", 1);
    Script.Put(L"StringForPrinting", L"Гвоздь");
    ASSERT_EQ(Script.Call(L"Sale").AsInteger(), 0) << Driver.Get_ResultCodeDescription();
    EXPECT_EQ(Device.Last(0x80), "80 | 1E 00 00 00 | B8 0B 00 00 00 | 1D 00 00 00 00 | 02 | 01 00 00 00"_hex +
                                     sim::Octets().Field("Гвоздь", 40));

    Script.Put(L"Summ1", 1.15);
    Script.Put(L"Summ2", 0.01);
    Script.Put(L"StringForPrinting", L"");
    ASSERT_EQ(Script.Call(L"CloseCheck").AsInteger(), 0) << Driver.Get_ResultCodeDescription();
    EXPECT_EQ(Device.Last(0x85), "85 | 1E 00 00 00 | 73 00 00 00 00 | 01 00 00 00 00"_hex + sim::Octets(10, 0) +
                                     "00 00 | 01 00 00 00"_hex + sim::Octets(40, 0));
    EXPECT_EQ(Script.Call(L"Change").AsCurrency(), 0.29_rub);

    Script.Put(L"Summ1", -1);
    EXPECT_EQ(Script.Call(L"CashOutcome").AsInteger(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Неверное значение свойства Summ1.");
}

} // namespace
} // namespace tovex::test
