// The firmware update page: the driver object's parameters of an update run, the automatic update's switch and
// method, and below them the page of the firmware source that the stored settings name.
#include "engine/firmware_update_params.h"
#include "foundation/folders.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "ui/pages/firmware_source_pages.h"
#include "ui/pages/plugin_pages.h"

#include <shellapi.h>

#include <algorithm>
#include <array>

namespace tovex::ui
{
namespace
{

using D = DriverClient;

// Converts between the driver's milliseconds and the seconds on the page: UpdateObject multiplies
// by it and ReadDriver divides by it.
constexpr int MillisecondsPerSecond = 1000;
// The range of each spin box on this page, used both for the controls and for clamping what the
// driver reports. The largest delay, 32000 s, becomes 32,000,000 ms, which still fits an int.
constexpr int SpinMin = 1;
constexpr int SpinMax = 32000;
// Sources() makes one page for each number from 0 up to this count, and MakeUpdateSourcePage
// throws for a number it has no case for, so the two have to change together.
constexpr int SourceCount = 4;
constexpr int SourceAreaHeight = 320; // pixels at 96 DPI: the tallest source page

// The bits of FWUpdateFFDParams, each with its check box.
constexpr std::array<std::wstring_view, 4> FFDBoxes{L"chkFFDChangeEnabled", L"chkMarking", L"chkPawnShop",
                                                    L"chkAssurance"};

// The driver's delays in milliseconds, shown in whole seconds.
struct Delay
{
    // The name of the spin box row in the constructor's list; Get and Set find the control by it,
    // so both spellings must match.
    std::wstring_view Spin;
    // Pointers to the driver's member functions, so that one loop can load or store all the
    // delays.
    int (D::*Get)() const;
    void (D::*Put)(int) const;
};
constexpr std::array<Delay, 4> Delays{{
    {L"edtFWUpdDelayBeforeWrite", &D::Get_FWUpdDelayBeforeWrite, &D::Set_FWUpdDelayBeforeWrite},
    {L"edtFWUpdWriteTimeout", &D::Get_FWUpdWriteTimeout, &D::Set_FWUpdWriteTimeout},
    {L"edtFWUpdDelayBeforeSearch", &D::Get_FWUpdDelayBeforeSearch, &D::Set_FWUpdDelayBeforeSearch},
    {L"edtFWUpdDelayAfterReboot", &D::Get_FWUpdDelayAfterReboot, &D::Set_FWUpdDelayAfterReboot},
}};

// The driver's delays in seconds, each on one line with its label and its unit.
Field Seconds(std::wstring_view name, std::wstring_view label)
{
    return {.Name = name,
            .Label = label,
            .Type = Kind::Spin,
            .Min = SpinMin,
            .Max = SpinMax,
            .LabelBeside = true,
            .Unit = Translatable(L"сек.")};
}

// Combines two kinds of state: parameters held by the driver object and settings held in FParams.
// UpdatePage fills the controls from both and UpdateObject writes both back. The source page sits
// inside pnlParams and keeps its own copy of the settings, so the two pages exchange values only
// through what is saved, which makes the order of loading and saving matter.
class FirmwareUpdatePage final : public TParamPage
{
public:
    FirmwareUpdatePage()
        : TParamPage(
              L"Обновление прошивки",
              {Seconds(L"edtFWUpdDelayBeforeWrite", Translatable(L"Задержка перед записью прошивки:")),
               Seconds(L"edtFWUpdWriteTimeout", Translatable(L"Таймаут записи прошики:")),
               Seconds(L"edtFWUpdDelayBeforeSearch", Translatable(L"Задержка перед поиском:")),
               Seconds(L"edtFWUpdDelayAfterReboot", Translatable(L"Задержка после перезагрузки:")),
               {.Name = L"chkSaveCashCounter", .Label = L"Сохранять значение счетчика наличности в кассе"},
               {.Name = L"chkFWUpdPrintStatus", .Label = L"Печатать статус обновления"},
               {.Name = L"chkFFDChangeEnabled",
                .Label = L"Автоматич. перерегистрировать ККТ на ФФД 1.2 при установке соотв. прошивки"},
               {.Name = L"chkMarking", .Label = L"Уст. признак \"маркированные товары\" (ФФД 1.2)"},
               {.Name = L"chkPawnShop", .Label = L"Уст. признак \"ломбардная деятельность\" (ФФД 1.2)"},
               {.Name = L"chkAssurance", .Label = L"Уст. признак \"страховая деятельность\" (ФФД 1.2)"},
               {.Name = L"edtFFDWaitInterval",
                .Label = L"Ожидать отправки сообщений в ОФД: ",
                .Type = Kind::Spin,
                .Min = SpinMin,
                .Max = SpinMax,
                .LabelBeside = true,
                .Unit = Translatable(L"минут")},
               // The automatic update and its source, in a column of their own.
               {.Name = L"chkEnabled", .Label = L"Автоматически обновлять прошивку", .NextColumn = true},
               {.Name = L"cbUpdateMethod",
                .Label = L"Способ обновления прошивки:",
                .Type = Kind::DropDown,
                .Items = {L"DFU (подключение через USB)", L"XMODEM (подключение черезр RS-232)"}},
               {.Name = L"btnOpenFolder",
                .Label = L"Открыть папку с сохр. таблицами...",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<FirmwareUpdatePage&>(page).OpenTablesFolder(); }},
               {.Name = L"cbUpdateSource",
                .Label = L"Источник прошивки:",
                .Type = Kind::DropDown,
                .Items = {L"Сервер обновления", L"Сервер Дравик Калвор-М", L"Локальная папка",
                          L"Локальный Дравик (Lumeda)"},
                .OnClick = [](Page& page) { static_cast<FirmwareUpdatePage&>(page).SourceChanged(); }},
               {.Name = L"pnlParams",
                .Type = Kind::Panel,
                .Min = SourceAreaHeight,
                .Anchors = AnchorLeft | AnchorTop | AnchorRight},
               {.Name = L"Memo1",
                .Label = L"- Автоматическое обновление прошивки происходит непосредственно после закрытия смены.\r\n"
                         L"- Во время обновления категорически не рекомендуется отключать питание ККТ и закрывать "
                         L"приложение.",
                .Type = Kind::Note}})
    {
        FParams.Load();
    }

    // The method chosen here, for the source pages' update buttons: 0 DFU, 1 XMODEM.
    int GetUpdateMethod() const { return std::get<int>(Get(L"cbUpdateMethod")); }

    void UpdatePage() override
    {
        ReadDriver();
        FParams.Load();
        ShowSettings();
    }

    // Nothing is saved until UpdateObject.
    void SetDefaults() override
    {
        // Changes only the copy in memory, which ShowSettings then puts into the controls.
        FParams.SetDefaults();
        ReadDriver();
        ShowSettings();
    }

    void UpdateObject() override
    {
        const D& driver = GetDriver();
        for (const Delay& delay : Delays)
            (driver.*delay.Put)(std::get<int>(Get(delay.Spin)) * MillisecondsPerSecond);
        driver.Set_FWUpdPrintStatus(std::get<bool>(Get(L"chkFWUpdPrintStatus")));
        driver.Set_FWUpdateSaveCashCounter(std::get<bool>(Get(L"chkSaveCashCounter")));
        // The mask is rebuilt from zero, with the box at position n giving bit n. With only
        // chkMarking and chkAssurance ticked it is 2 | 8 = 10. Reordering FFDBoxes would change
        // the meaning of the stored number.
        int ffd = 0;
        for (std::size_t bit = 0; bit < FFDBoxes.size(); ++bit)
            if (std::get<bool>(Get(FFDBoxes[bit])))
                ffd |= 1 << bit;
        driver.Set_FWUpdateFFDParams(ffd);
        driver.Set_FWUpdateFFDWaitInterval(std::get<int>(Get(L"edtFFDWaitInterval")));

        FParams.Enabled = std::get<bool>(Get(L"chkEnabled"));
        // The position in the list is the stored value and also the tag by which ShowSource finds
        // the page, so the order of the list's items is part of the settings format.
        FParams.FWUpdateSource = std::get<int>(Get(L"cbUpdateSource"));
        FParams.FWUpdateMethod = std::get<int>(Get(L"cbUpdateMethod"));
        // Must come before the source page's UpdateObject. That page loads the settings afresh,
        // replaces only its own fields and saves again; in the opposite order this save would put
        // the older source fields of FParams over the user's edits.
        FParams.Save();
        if (TParamPage* page = ShownSource())
            page->UpdateObject();
        // The plug-ins read their settings again; what that says is not shown.
        driver.PluginsUpdateSettings();
    }

    // The source page on view, or none.
    TParamPage* ShownSource() { return FShown >= 0 ? &Sources().GetItem(FShown) : nullptr; }

private:
    void Created() override
    {
        // The source follows the stored settings; the list only shows it.
        Enable(L"cbUpdateSource", false);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class handles the message first, so that on WM_SIZE the source page is fitted
        // to the panel as it stands afterwards.
        const LRESULT result = TParamPage::HandleMessage(message, wParam, lParam);
        if (message == WM_SIZE)
            FitShownSource();
        return result;
    }

    void ReadDriver()
    {
        // Whole division drops the fraction: 2500 ms shows as 2, while 400 ms gives 0 and is
        // raised to 1.
        const D& driver = GetDriver();
        // A delay under a second shows as the least the arrows allow.
        for (const Delay& delay : Delays)
            Set(delay.Spin, std::clamp((driver.*delay.Get)() / MillisecondsPerSecond, SpinMin, SpinMax));
        Set(L"chkSaveCashCounter", driver.Get_FWUpdateSaveCashCounter());
        // Already in the unit shown, so it is only clamped; a stored 0 appears as 1.
        Set(L"edtFFDWaitInterval", std::clamp(driver.Get_FWUpdateFFDWaitInterval(), SpinMin, SpinMax));
        const int ffd = driver.Get_FWUpdateFFDParams();
        for (std::size_t bit = 0; bit < FFDBoxes.size(); ++bit)
            Set(FFDBoxes[bit], (ffd & (1 << bit)) != 0);
        Set(L"chkFWUpdPrintStatus", driver.Get_FWUpdPrintStatus());
    }

    void ShowSettings()
    {
        Set(L"chkEnabled", FParams.Enabled);
        Set(L"cbUpdateSource", FParams.FWUpdateSource);
        Set(L"cbUpdateMethod", FParams.FWUpdateMethod);
        // The page has to be on view before ShownSource can return it for the refresh that
        // follows.
        ShowSource(FParams.FWUpdateSource);
        if (TParamPage* page = ShownSource())
            page->UpdatePage();
    }

    // The source pages, made on first use and bound to this page's driver object.
    TParamPages& Sources()
    {
        // Waits for the first call because the pages need the driver object and the panel's window
        // as their parent.
        if (!FSources)
        {
            FSources = std::make_unique<TParamPages>(GetDriver());
            const HWND panel = Control(L"pnlParams");
            RECT area{};
            GetClientRect(panel, &area);
            for (int source = 0; source < SourceCount; ++source)
            {
                // The page gets a function, not a number, so it reads the method selected at the
                // moment an update starts. The captured pointer stays valid because this object
                // owns FSources.
                TParamPage& page = FSources->Add(MakeUpdateSourcePage(source, [this] { return GetUpdateMethod(); }));
                // A client rectangle starts at 0, so its right edge is the width.
                page.Place(panel, area.right);
            }
        }
        return *FSources;
    }

    void ShowSource(int source)
    {
        TParamPages& sources = Sources();
        // Translates the source number into a position among the pages, which is what FShown and
        // GetItem use.
        const int index = sources.PageIndexByTag(source);
        // The page is already on view; callers that need fresh values call its UpdatePage
        // themselves.
        if (index == FShown)
            return;
        if (FShown >= 0)
            ShowWindow(sources.GetItem(FShown).Handle(), SW_HIDE);
        // Set before the fitting, which works on the page that FShown names.
        FShown = index;
        FitShownSource();
    }

    void FitShownSource()
    {
        // A WM_SIZE can arrive before any source page has been made or chosen.
        if (FShown < 0 || !FSources)
            return;
        RECT area{};
        GetClientRect(Control(L"pnlParams"), &area);
        // Sizes the page to fill the panel and shows it in the same call, so ShowSource needs no
        // separate step to make it visible.
        SetWindowPos(FSources->GetItem(FShown).Handle(), HWND_TOP, 0, 0, area.right, area.bottom, SWP_SHOWWINDOW);
    }

    // The shown page keeps its edits in the settings before another is shown.
    void SourceChanged()
    {
        // The edits go into the saved settings first, since the UpdatePage below loads from there.
        if (TParamPage* page = ShownSource())
            page->UpdateObject();
        ShowSource(std::get<int>(Get(L"cbUpdateSource")));
        if (TParamPage* page = ShownSource())
            page->UpdatePage();
    }

    void OpenTablesFolder()
    {
        const std::wstring folder = GetBackupTablesPath();
        // Checked first so that the user gets a translated message; the exception is not caught
        // here and leaves the button's handler.
        if (!FolderExists(folder))
            throw Exception(GetRes(L"Папка еще не создана"));
        ShellExecuteW(nullptr, L"explore", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }

    // This page's copy of the stored settings, reloaded by each UpdatePage.
    TFirmwareUpdateParams FParams;
    std::unique_ptr<TParamPages> FSources;
    // Position of the visible page in FSources, or -1 while none has been shown.
    int FShown = -1;
};

} // namespace

std::unique_ptr<TParamPage> MakeFirmwareUpdatePage()
{
    return std::make_unique<FirmwareUpdatePage>();
}

} // namespace tovex::ui
