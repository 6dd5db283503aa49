// The proxy service page: the settings file of the service through which a register on USB reaches the network, and
// the service's state, which the page follows while it is open.
#include "devicelink/proxy_settings.h"
#include "devicelink/service_manager.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/module.h"
#include "ui/kit/buttons.h"
#include "ui/kit/file_dialog.h"
#include "ui/pages/integration_pages.h"

namespace tovex::ui
{
namespace
{

constexpr UINT_PTR StateTimer = 1;
constexpr UINT StatePeriod = 500; // ms
// How long a restart waits for the service to stop, and how often it looks.
constexpr DWORD StopPatience = 10'000; // ms
constexpr DWORD StopPoll = 100;        // ms

std::wstring SettingsFileName()
{
    return ExtractFilePath(GetDllFileName()) + L"lindor\\lindor.ini";
}

// Empties the thread's message queue and returns at once when nothing waits. Restart calls it
// between two looks at the service, so the windows go on painting and the state timer goes on
// ticking although the thread is busy in a loop.
void PumpMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// None of the rows is bound to a driver property. Created copies the settings file into the rows,
// and Restart copies the rows back and restarts the service. Apart from that, ShowState runs on a
// timer and touches just the two state lines and the start and stop buttons, so it never
// overwrites what the user is typing.
class LindorPage final : public TParamPage
{
public:
    // The start and stop buttons only pass the request on and do not wait for the outcome; the
    // next timer tick shows it. The two state lines begin with a blank label and get their text
    // from ShowState.
    LindorPage()
        : TParamPage(L"Lindor Proxy", {{.Name = L"btnStartService",
                                        .Label = L"Запустить службу",
                                        .Type = Kind::Button,
                                        .OnClick = [](Page&) { ServiceStart(ProxyServiceName); }},
                                       {.Name = L"btnStopService",
                                        .Label = L"Остановить службу",
                                        .Type = Kind::Button,
                                        .OnClick = [](Page&) { ServiceStop(ProxyServiceName); },
                                        .SameLine = true},
                                       {.Name = L"grp1", .Label = L"Сервер", .Type = Kind::Note},
                                       {.Name = L"edtPort", .Label = L"Порт:", .Type = Kind::Digits},
                                       {.Name = L"chkLog", .Label = L"Вести лог", .Type = Kind::Check},
                                       {.Name = L"edtLogFileName",
                                        .Label = L"Файл лога:",
                                        .Type = Kind::Text,
                                        .OnClick = [](Page& page) { static_cast<LindorPage&>(page).ChooseLogFile(); },
                                        .Browse = L"...",
                                        .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                                       {.Name = L"chkLogEx", .Label = L"Расширенный лог", .Type = Kind::Check},
                                       // The service's state, on two lines.
                                       {.Name = L"lblInstalled", .Label = L" ", .Type = Kind::Note},
                                       {.Name = L"lblRunning", .Label = L" ", .Type = Kind::Note},
                                       {.Name = L"btnRestart",
                                        .Label = L"Применить изменения",
                                        .Type = Kind::Button,
                                        .OnClick = [](Page& page) { static_cast<LindorPage&>(page).Restart(); }}})
    {
    }

    // The page keeps its settings itself, through its own button.
    void UpdatePage() override {}
    // Empty on purpose: edits on this page reach the settings file through Restart alone, not
    // through the dialog's OK.
    void UpdateObject() override {}
    void SetDefaults() override {}

private:
    // The state is shown once before the timer starts, otherwise the state lines would stay blank
    // for the first 500 ms.
    void Created() override
    {
        FServerParams.Read(SettingsFileName());
        Set(L"edtPort", FServerParams.Port);
        Set(L"chkLog", FServerParams.Log);
        Set(L"chkLogEx", FServerParams.LogEx);
        Set(L"edtLogFileName", FServerParams.LogFileName);
        ShowState();
        // With no callback given, the ticks arrive as WM_TIMER in HandleMessage, which tells them
        // by StateTimer.
        SetTimer(Handle(), StateTimer, StatePeriod, nullptr);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == StateTimer)
        {
            ShowState();
            return 0;
        }
        // The message still goes on to the base class, which has to see the destruction too.
        if (message == WM_DESTROY)
            KillTimer(Handle(), StateTimer);
        return TParamPage::HandleMessage(message, wParam, lParam);
    }

    // Runs at opening and then twice a second, so it has to be quick and must not show a message
    // box or throw for a missing service.
    void ShowState()
    {
        const HWND start = Control(L"btnStartService");
        const HWND stop = Control(L"btnStopService");
        // A missing service has no state to ask for, so both buttons go off and the method ends
        // here.
        if (!ServiceInstalled(ProxyServiceName))
        {
            SetText(Control(L"lblInstalled"), GetRes(L"Служба не установлена"));
            SetText(Control(L"lblRunning"), L"");
            EnableWindow(start, FALSE);
            EnableWindow(stop, FALSE);
            return;
        }
        const ServiceState state = ServiceGetStatus(ProxyServiceName);
        SetText(Control(L"lblInstalled"), GetRes(L"Служба установлена"));
        // Anything but Running reads as stopped, the pending states included, until a later tick
        // finds the service running.
        SetText(Control(L"lblRunning"),
                GetRes(state == ServiceState::Running ? L"Служба запущена" : L"Служба остановлена"));
        switch (state)
        {
        case ServiceState::Stopped:
        case ServiceState::StartPending:
        case ServiceState::StopPending:
            EnableWindow(start, TRUE);
            EnableWindow(stop, FALSE);
            break;
        case ServiceState::Running:
            EnableWindow(start, FALSE);
            EnableWindow(stop, TRUE);
            break;
        // In a state not listed above, the buttons stay as the previous tick left them.
        default:
            break;
        }
    }

    void ChooseLogFile()
    {
        // The present name is offered as the starting choice; if the dialog is cancelled, the row
        // keeps it.
        std::wstring folder;
        if (const auto chosen = ChooseFile(GetAncestor(Handle(), GA_ROOT), true, L"*.txt|*.txt|*.*|*.*",
                                           std::get<std::wstring>(Get(L"edtLogFileName")), folder, L"txt"))
            Set(L"edtLogFileName", chosen->FileName);
    }

    // The order matters: the file is saved before the service stops and starts, so that the new
    // run finds the new settings.
    void Restart()
    {
        {
            // The guard lives until the inner block closes, so it is gone before the closing
            // message appears.
            const ButtonsOff off(Handle());
            FServerParams.Port = std::get<int>(Get(L"edtPort"));
            FServerParams.Log = std::get<bool>(Get(L"chkLog"));
            FServerParams.LogEx = std::get<bool>(Get(L"chkLogEx"));
            FServerParams.LogFileName = std::get<std::wstring>(Get(L"edtLogFileName"));
            const std::wstring fileName = SettingsFileName();
            // The folder comes first, as it may not exist before the first save.
            CreateFolders(ExtractFilePath(fileName));
            FServerParams.Save(fileName);
            // A service that is not running refuses to stop; it is only started then.
            if (ServiceGetStatus(ProxyServiceName) != ServiceState::Stopped)
                ServiceStop(ProxyServiceName);
            // The difference is unsigned, so it stays right when the tick count wraps: from
            // 0xFFFFFFF0 to 0x10 makes 32 ms.
            const DWORD start = GetTickCount();
            while (ServiceGetStatus(ProxyServiceName) != ServiceState::Stopped &&
                   GetTickCount() - start <= StopPatience)
            {
                PumpMessages();
                Sleep(StopPoll);
            }
            // Reached when the service has stopped and also when the ten seconds have run out.
            ServiceStart(ProxyServiceName);
        }
        ShowMessage(Handle(), GetRes(L"Изменения применены."));
    }

    // Filled from the file by Created and kept until Restart, which replaces the four values shown
    // and saves the whole record.
    TServerParamsRec FServerParams;
};

} // namespace

std::unique_ptr<TParamPage> MakeLindorPage()
{
    return std::make_unique<LindorPage>();
}

} // namespace tovex::ui
