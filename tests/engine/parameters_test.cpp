#include "engine/operations/connection_settings.h"
#include "engine/operations/log_settings.h"
#include "engine/operations/parameters.h"
#include "foundation/folders.h"
#include "platform/files.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

class Parameters : public EngineTest
{
protected:
    ~Parameters() override { GlobalLogger().SetEnabled(false); }

    int Write(const wchar_t* name, int type, const wchar_t* value)
    {
        Printer.RegistryParamName = name;
        Printer.RegistryParamType = type;
        Printer.RegistryParamValue = value;
        return Printer.Run(WriteRegistryParam);
    }

    RegistryKey Key = RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"Param"));
};

TEST_F(Parameters, EveryStoredValueComesBackFromAnotherEngine)
{
    ASSERT_TRUE(Succeeds(SaveParams));
    const auto names = Key.ValueNames();
    ASSERT_EQ(names.size(), 87u);

    // Each value is changed in the registry, and must survive a load and a save by an engine that has not seen it.
    for (const std::wstring& name : names)
    {
        if (name.starts_with(L"Log") || name == L"ComLogFile" || name == L"CurrentDevice" ||
            name.ends_with(L"_Password"))
            continue;
        const bool isText = FailureOf([&] { Key.ReadString(name); }) == L"(no failure)";
        const int number = isText ? 0 : Key.ReadInteger(name) == 1 ? (name.starts_with(L"Max") ? 2 : 0) : 1;
        isText ? Key.WriteString(name, L"Значение") : Key.WriteInteger(name, number);
        TFiscalPrinter other;
        ASSERT_EQ(other.Run(LoadParams), 0);
        Key.DeleteValue(name);
        ASSERT_EQ(other.Run(SaveParams), 0);
        EXPECT_TRUE(isText ? Key.ReadString(name) == L"Значение" : Key.ReadInteger(name) == number) << ToUtf8(name);
    }
}

TEST_F(Parameters, ALoadResetsSomeValuesAndKeepsOthers)
{
    Printer.ConnectionParams.Timeout = 5000;
    Printer.EscapePort = 2000;
    Key.WriteInteger(L"CommandRetryCount", 7);
    Key.WriteString(L"FeedLineCount", L"not a number");
    Key.WriteInteger(L"OFDPort", 1);
    ASSERT_TRUE(Succeeds(LoadParams));
    EXPECT_EQ(Printer.ConnectionParams.Timeout, 3000);
    EXPECT_EQ(Printer.EscapePort, 2000);
    EXPECT_EQ(Printer.ConnectionParams.CommandRetryCount, 7);
    EXPECT_EQ(Printer.OFDPort, 19082) << "the damaged value ends the pass";
}

TEST_F(Parameters, PasswordsReachNeitherTheLogNorTheRegistryInTheClear)
{
    Set_ComLogFile(Printer, ScratchPath(L"driver.log"));
    Set_LogOn(Printer, true);
    Printer.SysAdminPassword = 987654;
    Printer.SbpPassword = L"Секрет";
    ASSERT_TRUE(Succeeds(SaveParams));

    const std::wstring log = ReadTextFile(ScratchPath(L"driver.log"));
    EXPECT_THAT(log, HasSubstr(L"LDIndex=0"));
    EXPECT_THAT(log, Not(HasSubstr(L"987654")));
    EXPECT_EQ(Key.ReadString(L"Tolmar_Sbp_Password")->size(), 32u);
    TFiscalPrinter other;
    other.Run(LoadParams);
    EXPECT_EQ(other.SbpPassword, L"Секрет");
}

TEST_F(Parameters, ASaveThatFailsSaysSo)
{
    Set_BaudRate(Printer, 15);
    EXPECT_TRUE(Rejects(SaveParams, L"BaudRate"));
}

TEST_F(Parameters, SingleValuesAreWrittenAndReadByName)
{
    ASSERT_EQ(Write(L"Param\\ComNumber", 1, L"5"), 0);
    EXPECT_EQ(Printer.ConnectionParams.ComNumber, 5);
    EXPECT_EQ(Write(L"Param\\ComNumber", 1, L"пять"), DriverCode::Unknown);
    Printer.ConnectionParams.Timeout = 1;
    ASSERT_TRUE(Succeeds(ReadRegistryParam));
    EXPECT_EQ(Printer.RegistryParamValue, L"5");
    EXPECT_EQ(Printer.ConnectionParams.Timeout, 1);

    // A type of none of the three kinds is refused before the registry is touched.
    for (const int type : {0, 4})
    {
        EXPECT_EQ(Write(L"Param\\ComNumber", type, L"6"), DriverCode::InvalidProperty);
        EXPECT_THAT(Printer.ResultCodeDescription, HasSubstr(L"RegistryParamType"));
        Printer.RegistryParamValue = L"unchanged";
        EXPECT_TRUE(Rejects(ReadRegistryParam, L"RegistryParamType"));
        EXPECT_EQ(Printer.RegistryParamValue, L"unchanged");
    }
    EXPECT_EQ(Key.ReadInteger(L"ComNumber"), 5);
    Printer.RegistryParamType = 1;

    for (const std::wstring name : {L"Param\\Nothing", L"No\\Such\\Key"})
    {
        Printer.RegistryParamName = name;
        EXPECT_EQ(Printer.Run(ReadRegistryParam), DriverCode::Unknown);
        EXPECT_EQ(Printer.ResultCodeDescription, L"registry value not found: \\SOFTWARE\\Zenmar\\Tovex\\" + name);
    }
}

} // namespace
} // namespace tovex::test
