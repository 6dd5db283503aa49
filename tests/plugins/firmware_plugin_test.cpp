#include "engine/firmware_update_params.h"
#include "engine/hooks.h"
#include "engine/operations/reports.h"
#include "engine/operations/session_opening.h"
#include "engine/operations/status.h"
#include "foundation/folders.h"
#include "platform/files.h"
#include "plugins/firmware/firmware_operations.h"
#include "plugins/firmware/firmware_plugin.h"
#include "support/engine/engine_test.h"
#include "support/http_server.h"
#include "support/machine_lock.h"

namespace tovex::test
{
namespace
{

// A device of a vendor that the update server knows, of the family "C.4" at build 1200.
sim::Profile UpdatableDevice()
{
    sim::Profile profile = sim::Profile::Ffd12();
    profile.Firmware = "C4";
    profile.Build = 1200;
    profile.SerialNumber = 38123456; // "0000000038123456", whose 7th to 10th characters name the model
    return profile;
}

EngineExtensions WithFirmwarePlugin()
{
    return {.AddPlugins = [](TFiscalPrinter& printer, TDriverPlugins& plugins) {
        plugins.Add(std::make_unique<TFirmwareUpdatePlugin>(printer));
    }};
}

class FirmwarePlugin : public EngineTest
{
protected:
    FirmwarePlugin() : EngineTest(UpdatableDevice(), WithFirmwarePlugin()) {}

    void SetUp() override
    {
        ConnectDevice();
        ASSERT_TRUE(Succeeds(OpenSession));
        TFirmwareUpdateParams params;
        params.Enabled = true;
        params.ServerUrl = Server.Url(L"/fw");
        params.FWUpdateMethod = TFirmwareUpdateParams::UsbDfu;
        params.Save();
        Printer.GetPlugins().LoadParams(); // as PluginsUpdateSettings has them
        Printer.PluginsEnabled = true;
        Printer.FileName = L"host's file";
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const ServedRequest& request : Server.Requests())
            paths.push_back(request.Path);
        return paths;
    }

    // No flashing tool is beside the library meanwhile, so the run that starts cannot get far.
    MachineLock ToolTurn{L"FlashingTool"};
    const std::string Image = std::string(3000, '\x42');
    HttpServer Server{[this](const ServedRequest& request) {
        if (request.Path == "/fw")
            return HttpAnswer{.Body = "http://elsewhere/Kelmo_4.4.1500.bin\n" + FileUrl() + "\n",
                              .ContentType = "text/plain; charset=utf-8"};
        return HttpAnswer{.Body = Image, .ContentType = "application/octet-stream"};
    }};
    const std::wstring Downloaded = JoinPath(GetUserKalvorPath(), L"Temp\\Kelmo_3.4.1234.bin");

private:
    std::string FileUrl() const
    {
        const std::wstring url = Server.Url(L"/files/Kelmo_3.4.1234.bin");
        return std::string(url.begin(), url.end());
    }
};

TEST_F(FirmwarePlugin, DownloadsNewerFirmwareAfterAShiftCloseAndStartsTheUpdate)
{
    ASSERT_TRUE(Succeeds(GetECRStatus));
    EXPECT_TRUE(Server.Requests().empty());

    ASSERT_TRUE(Succeeds(PrintReportWithCleaning));
    EXPECT_THAT(Paths(), testing::ElementsAre("/fw", "/files/Kelmo_3.4.1234.bin"));
    EXPECT_EQ(ReadFileData(Downloaded), Bytes(Image.begin(), Image.end()));
    EXPECT_EQ(Printer.FileName, L"host's file");
    // The run started, and failed without a flashing tool or a registered library.
    EXPECT_TRUE(Eventually([&] { return Get_UpdateFirmwareStatus(Printer) != 1; }));
    EXPECT_EQ(Get_UpdateFirmwareStatus(Printer), 2);
    EXPECT_TRUE(Printer.PluginsEnabled);
}

TEST_F(FirmwarePlugin, DoesNothingWhenOffOrAfterAFailedCommand)
{
    Device.Inject(sim::Fault::Error(0x37), {.On = 0x41});
    EXPECT_EQ(Printer.Run(PrintReportWithCleaning), 0x37);
    EXPECT_TRUE(Server.Requests().empty());

    TFirmwareUpdateParams params;
    params.Load();
    params.Enabled = false;
    params.Save();
    Printer.GetPlugins().SaveParams();
    ASSERT_TRUE(Succeeds(PrintReportWithCleaning));
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_FALSE(FileExists(Downloaded));
    EXPECT_EQ(Get_UpdateFirmwareStatus(Printer), 0);
}

} // namespace
} // namespace tovex::test
