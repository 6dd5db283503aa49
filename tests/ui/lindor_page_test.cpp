/*
 * Exercises the proxy settings page against a real settings file and the Windows service manager.
 * The fixture writes known settings, Make builds a page that reads them, and the Apply button
 * saves the controls and starts or restarts the service if it is installed. State labels and
 * buttons are refreshed by timer ticks, which the tests send themselves.
 */
#include "devicelink/proxy_settings.h"
#include "devicelink/service_manager.h"
#include "platform/files.h"
#include "platform/module.h"
#include "support/machine_lock.h"
#include "support/test_service.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "ui/kit/dialog.h"
#include "ui/pages/integration_pages.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;

// The settings file and the service name are shared by the whole machine, so tests must not
// overlap. Members are initialised before the constructor's body and destroyed after the
// destructor's, so the lock is held both when the file is written and when it is removed.
class LindorPage : public testing::Test, public test::DriverRig
{
protected:
    LindorPage()
    {
        TServerParamsRec stored{.Port = 1090, .Log = true, .LogEx = false, .LogFileName = L"proxy.txt"};
        // The folder has to exist before Save can create the file in it.
        CreateFolders(ExtractFilePath(FileName));
        stored.Save(FileName);
    }
    ~LindorPage() override { RemoveFile(FileName); }

    // UpdatePage reads the settings file into the controls, so a test that needs other contents
    // has to write them before this call.
    TParamPage& Make()
    {
        TParamPage& page = FPages.Add(MakeLindorPage());
        page.Place(FHolder.Handle());
        page.UpdatePage();
        return page;
    }

    // Sent, not posted, so the page has handled the tick by the time this returns.
    void Tick(TParamPage& page) { SendMessageW(page.Handle(), WM_TIMER, 1, 0); }

    const std::wstring FileName = ExtractFilePath(GetDllFileName()) + L"lindor\\lindor.ini";
    const test::MachineLock FTurn{ProxyServiceName};
    Dialog FHolder{L"Страницы", 480, 400};
    TParamPages FPages{Driver};
};

TEST_F(LindorPage, ShowsTheSettingsFileAndSavesTheControlsAtApply)
{
    TParamPage& page = Make();
    EXPECT_EQ(page.Get(L"edtPort"), Value(1090));
    EXPECT_EQ(page.Get(L"chkLog"), Value(true));
    EXPECT_EQ(page.Get(L"edtLogFileName"), Value(std::wstring(L"proxy.txt")));

    page.Set(L"edtPort", 2080);
    page.Set(L"chkLogEx", true);
    const test::MessageBoxAnswerer answerer;
    test::Click(page.Control(L"btnRestart"));
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Изменения применены."));
    TServerParamsRec saved;
    saved.Read(FileName);
    // Compares the whole record: the two edited fields change, while Log and the file name keep
    // what the constructor saved.
    EXPECT_EQ(saved, (TServerParamsRec{.Port = 2080, .Log = true, .LogEx = true, .LogFileName = L"proxy.txt"}));
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnRestart")));
}

TEST_F(LindorPage, APortThatIsNoNumberSavesNothing)
{
    TParamPage& page = Make();
    // An empty text does not convert to a port. One message appears, the file keeps 1090, and the
    // button is usable again for another try.
    SetText(page.Control(L"edtPort"), L"");
    const test::MessageBoxAnswerer answerer;
    test::Click(page.Control(L"btnRestart"));
    EXPECT_EQ(answerer.Texts().size(), 1u);
    TServerParamsRec saved;
    saved.Read(FileName);
    EXPECT_EQ(saved.Port, 1090);
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnRestart")));
}

TEST_F(LindorPage, ApplyStartsAStoppedServiceAndRestartsARunningOne)
{
    // The service starts out installed but stopped, so the first click has to start it and the
    // second meets it running.
    const test::TestService service(ProxyServiceName, L"run");
    TParamPage& page = Make();
    const test::MessageBoxAnswerer answerer;
    test::Click(page.Control(L"btnRestart"));
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Изменения применены."));
    EXPECT_TRUE(ServiceRunning(ProxyServiceName));

    page.Set(L"edtPort", 3070);
    test::Click(page.Control(L"btnRestart"));
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Изменения применены.", L"Изменения применены."));
    EXPECT_TRUE(ServiceRunning(ProxyServiceName));
    TServerParamsRec saved;
    saved.Read(FileName);
    EXPECT_EQ(saved.Port, 3070);
    // Stops the service before the object that installed it goes out of scope.
    ServiceStop(ProxyServiceName);
}

TEST_F(LindorPage, FollowsTheServicesState)
{
    TParamPage& page = Make();
    Tick(page);
    EXPECT_EQ(GetText(page.Control(L"lblInstalled")), L"Служба не установлена");
    EXPECT_EQ(GetText(page.Control(L"lblRunning")), L"");
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStartService")));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStopService")));

    // Installed while the page is already open, so the change has to be noticed at the next tick
    // and not just at loading.
    const test::TestService service(ProxyServiceName, L"run");
    Tick(page);
    EXPECT_EQ(GetText(page.Control(L"lblInstalled")), L"Служба установлена");
    EXPECT_EQ(GetText(page.Control(L"lblRunning")), L"Служба остановлена");
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnStartService")));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStopService")));

    test::Click(page.Control(L"btnStartService"));
    Tick(page);
    EXPECT_EQ(GetText(page.Control(L"lblRunning")), L"Служба запущена");
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStartService")));
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnStopService")));
    test::Click(page.Control(L"btnStopService"));
}

} // namespace
} // namespace tovex::ui
