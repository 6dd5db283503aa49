// The English catalogue as it ships beside the library: once 1C chooses a language other than Russian, results and
// captions of every object in the process come in English, until it chooses Russian again.

#include "platform/scope.h"
#include "support/addin_host.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

class Language : public testing::Test, public DriverRig
{
};

TEST_F(Language, EnglishChosenByOneCReachesResultsAndCaptionsUntilRussianIsChosenAgain)
{
    const AddinHost chooser(CLSID_Ormeta1C11);
    const ScopeExit russian([&] { chooser.Call(L"SetLang", {0}); });
    chooser.Call(L"SetLang", {1});

    // The captions are taken when an object is made.
    const std::wstring parameters = AddinHost(CLSID_Ormeta1C11).Call(L"ПолучитьПараметры").Arguments[0].AsText();
    EXPECT_THAT(parameters, HasSubstr(L"Caption=\"Connection parameters\""));
    EXPECT_THAT(parameters, HasSubstr(L"Caption=\"Administrator password\""));
    EXPECT_THAT(parameters, Not(HasSubstr(L"Параметры связи")));

    // The driver's own result text, with its placeholder filled.
    Driver.Set_AuthKey(L"00 11 22");
    ASSERT_EQ(Driver.Connect(), 0);
    EXPECT_EQ(Driver.WriteAuthKey(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Invalid value of the property AuthKey.");

    // A device's error code.
    Device.Inject(sim::Fault::Error(0x73), {.On = 0x13});
    EXPECT_EQ(Driver.Beep(), 0x73);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Command not supported in this mode");

    chooser.Call(L"SetLang", {0});
    EXPECT_EQ(Driver.WriteAuthKey(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Неверное значение свойства AuthKey.");
}

} // namespace
} // namespace tovex::test
