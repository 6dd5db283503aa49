#include "devicelink/storage_type.h"
#include "engine/firmware_update_params.h"
#include "engine/hooks.h"
#include "engine/operations/plugin_settings.h"
#include "foundation/folders.h"
#include "support/engine/engine_test.h"
#include "support/foundation/captured_log.h"

namespace tovex::test
{
namespace
{

class FirmwareUpdateSettings : public EngineTest
{
protected:
    static RegistryRoot Root() { return GetRegRootKey(GetStorageType()); }
    static std::optional<RegistryKey> Stored() { return RegistryKey::Open(Root(), DriverKeyPath(L"FWUpdatePlugin")); }
    static RegistryKey Store() { return RegistryKey::Create(Root(), DriverKeyPath(L"FWUpdatePlugin")); }
};

TEST_F(FirmwareUpdateSettings, ReadingGivesTheDefaultsAndMakesNoKey)
{
    EXPECT_FALSE(Get_FWUpdateEnabled(Printer));
    EXPECT_EQ(Get_FWUpdateServerURL(Printer), L"http://127.0.0.1:8888/check_firmware");
    EXPECT_EQ(Get_FWUpdatePollInterval(Printer), 15);
    EXPECT_FALSE(Stored());

    TFirmwareUpdateParams params;
    params.Load();
    EXPECT_EQ(params.LocalDravikServerAddress, L"127.0.0.1");
    EXPECT_EQ(params.LocalDravikServerPort, 4244);
    EXPECT_EQ(params.LocalPath, GetModulePath());
    EXPECT_EQ(params.FWUpdateSource, TFirmwareUpdateParams::UpdateServer);
    EXPECT_EQ(params.FWUpdateMethod, TFirmwareUpdateParams::UsbDfu);
}

TEST_F(FirmwareUpdateSettings, EachReadShowsWhatAnotherProcessStored)
{
    Store().WriteInteger(L"PollInterval", 40);
    EXPECT_EQ(Get_FWUpdatePollInterval(Printer), 40);
    EXPECT_FALSE(Get_FWUpdateEnabled(Printer));

    Store().WriteBool(L"Enabled", true);
    Store().WriteString(L"ServerUrl", L"http://updates.local/check");
    EXPECT_TRUE(Get_FWUpdateEnabled(Printer));
    EXPECT_EQ(Get_FWUpdateServerURL(Printer), L"http://updates.local/check");
    EXPECT_EQ(Get_FWUpdatePollInterval(Printer), 40);
}

TEST_F(FirmwareUpdateSettings, AWriteStoresItsOneValueAndKeepsTheOthers)
{
    TFirmwareUpdateParams others;
    others.LocalPath = L"C:\\Firmware\\";
    others.FWUpdateSource = TFirmwareUpdateParams::LocalFolder;
    others.FWUpdateMethod = TFirmwareUpdateParams::XModem;
    others.LocalDravikServerPort = 5000;
    others.PollInterval = 60;
    EXPECT_EQ(Get_FWUpdatePollInterval(Printer), 15); // the engine's copy is now out of date
    others.Save();

    Set_FWUpdateEnabled(Printer, true);
    Set_FWUpdateServerURL(Printer, L"http://updates.local/check");
    Store().WriteString(L"LocalPath", L"D:\\Firmware\\");
    Set_FWUpdatePollInterval(Printer, 30);

    TFirmwareUpdateParams stored;
    stored.Load();
    EXPECT_TRUE(stored.Enabled);
    EXPECT_EQ(stored.ServerUrl, L"http://updates.local/check");
    EXPECT_EQ(stored.PollInterval, 30);
    EXPECT_EQ(stored.LocalPath, L"D:\\Firmware\\");
    EXPECT_EQ(stored.FWUpdateSource, TFirmwareUpdateParams::LocalFolder);
    EXPECT_EQ(stored.FWUpdateMethod, TFirmwareUpdateParams::XModem);
    EXPECT_EQ(stored.LocalDravikServerPort, 5000);
    EXPECT_EQ(stored.LocalDravikServerAddress, L"127.0.0.1");
}

TEST_F(FirmwareUpdateSettings, AValueOfTheWrongTypeIsLoggedAndTheRestKeepTheirDefaults)
{
    Store().WriteString(L"Enabled", L"yes");
    Store().WriteInteger(L"PollInterval", 40);
    const CapturedLog log;
    TFirmwareUpdateParams params;
    params.PollInterval = 99;
    params.Load();
    EXPECT_FALSE(params.Enabled);
    EXPECT_EQ(params.PollInterval, 15);
    EXPECT_THAT(log.Text(), testing::HasSubstr(L"[ERROR] Ошибка чтения параметров: "));
}

struct CountingPlugin final : IDriverPlugin
{
    explicit CountingPlugin(int& loads, bool fails) : Loads(loads), Fails(fails) {}
    bool Watches(Cmd) override { return false; }
    void LoadParams() override
    {
        ++Loads;
        if (Fails)
            throw Exception(L"unreadable");
    }

    int& Loads;
    bool Fails;
};

TEST_F(FirmwareUpdateSettings, EveryPluginReadsItsSettingsAgain)
{
    int loads = 0;
    Printer.GetPlugins().Add(std::make_unique<CountingPlugin>(loads, true));
    Printer.GetPlugins().Add(std::make_unique<CountingPlugin>(loads, false));
    Printer.ResultCode = 0x33;

    EXPECT_EQ(Printer.Run(PluginsUpdateSettings), 0);
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Device.Received().size(), 0u);
}

} // namespace
} // namespace tovex::test
