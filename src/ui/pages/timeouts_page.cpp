// The page of command time-outs: the driver's table copied out, changed one row or all rows at a time, and copied back
// and saved at OK. Until then the changes live in the page only.
#include "devicelink/printer_commands.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "typelib/driver.h"
#include "ui/pages/driver_pages.h"

namespace tovex::ui
{
namespace
{

// The values of TimeoutsUsing.
constexpr int ForUnknownModels = 0;
constexpr int ForAllModels = 1;

// The column of the current time-out in the list.
constexpr int TimeoutColumn = 2;

class TimeoutsPage final : public TParamPage
{
public:
    TimeoutsPage()
        : TParamPage(L"Таймауты",
                     {{.Name = L"ListView",
                       .Label = L"Таймауты выполнения команд:",
                       .Type = Kind::List,
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
                       .Columns = {{Translatable(L"Код"), 50},
                                   {Translatable(L"По умолчанию"), 100},
                                   {Translatable(L"Таймаут"), 97},
                                   {Translatable(L"Имя")}},
                       .OnList = [](Page& page, ListEvent event,
                                    int row) { static_cast<TimeoutsPage&>(page).ListViewChange(event, row); }},
                      {.Name = L"edtTimeout",
                       .Label = L"Таймаут, мс.:",
                       .Type = Kind::Edit,
                       .Anchors = AnchorLeft | AnchorBottom},
                      {.Name = L"btnSetTimeout",
                       .Label = L"Установить",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<TimeoutsPage&>(page).SetTimeout(); },
                       .Anchors = AnchorLeft | AnchorBottom,
                       .SameLine = true},
                      {.Name = L"btnSetAll",
                       .Label = L"Установить для всех",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<TimeoutsPage&>(page).SetAll(); },
                       .Anchors = AnchorLeft | AnchorBottom,
                       .SameLine = true},
                      {.Name = L"btnSetDefaults",
                       .Label = L"По умолчанию",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<TimeoutsPage&>(page).SetDefaultTimeouts(); },
                       .Anchors = AnchorLeft | AnchorBottom,
                       .SameLine = true},
                      {.Name = L"rbUseForUnknown",
                       .Label = L"для неизвестных моделей",
                       .Type = Kind::Radio,
                       .Anchors = AnchorLeft | AnchorBottom},
                      {.Name = L"rbUseForAll",
                       .Label = L"для всех моделей",
                       .Type = Kind::Radio,
                       .Anchors = AnchorLeft | AnchorBottom},
                      {.Name = L"chkAdjustRITimeout",
                       .Label = L"Менять значение межбайтового таймаута",
                       .Type = Kind::Check,
                       .Anchors = AnchorLeft | AnchorBottom}})
    {
    }

    void UpdatePage() override
    {
        DriverToCommands();
        CommandsToListView();
        const DriverClient& driver = GetDriver();
        Set(L"chkAdjustRITimeout", driver.Get_AdjustRITimeout());
        // Any other value checks neither.
        const int usage = driver.Get_TimeoutsUsing();
        Set(L"rbUseForAll", usage == ForAllModels);
        Set(L"rbUseForUnknown", usage == ForUnknownModels);
    }

    void UpdateObject() override
    {
        CommandsToDriver();
        const DriverClient& driver = GetDriver();
        driver.Set_TimeoutsUsing(std::get<bool>(Get(L"rbUseForUnknown")) ? ForUnknownModels : ForAllModels);
        driver.Set_AdjustRITimeout(std::get<bool>(Get(L"chkAdjustRITimeout")));
        // Kept at once, beside the settings that the dialog saves.
        driver.SaveCommandParams();
    }

private:
    void Created() override { SetText(Control(L"edtTimeout"), L"1000"); }

    void DriverToCommands()
    {
        const DriverClient& driver = GetDriver();
        FCommands.Items.clear();
        const int count = driver.Get_CommandCount();
        for (int index = 0; index < count; ++index)
        {
            driver.Set_CommandIndex(index);
            DrvCheck(driver, driver.GetCommandParams());
            FCommands.Items.push_back({static_cast<Cmd>(driver.Get_CommandCode()), driver.Get_CommandName(),
                                       driver.Get_CommandTimeout(), driver.Get_CommandDefTimeout()});
        }
    }

    // Only the rows that the page holds: a table that grew meanwhile keeps its new rows as they are.
    void CommandsToDriver() const
    {
        const DriverClient& driver = GetDriver();
        const int count = std::min(driver.Get_CommandCount(), static_cast<int>(FCommands.Items.size()));
        for (int index = 0; index < count; ++index)
        {
            driver.Set_CommandIndex(index);
            driver.Set_CommandTimeout(FCommands.Items[static_cast<std::size_t>(index)].Timeout);
            DrvCheck(driver, driver.SetCommandParams());
        }
    }

    void CommandsToListView()
    {
        const HWND list = Control(L"ListView");
        int selected = std::max(SelectedListRow(list), 0);
        std::vector<std::vector<std::wstring>> rows;
        for (const TPrinterCommand& command : FCommands.Items)
            rows.push_back({Format(L"%.2x", static_cast<int>(CodeOf(command.Code))), IntToStr(command.DefTimeout),
                            IntToStr(command.Timeout), command.Name});
        SetListRows(list, rows);
        if (rows.empty())
            return;
        if (selected >= static_cast<int>(rows.size()))
            selected = 0;
        SelectListRow(list, selected);
    }

    void ListViewChange(ListEvent event, int row)
    {
        const HWND list = Control(L"ListView");
        if (event == ListEvent::Changed && row >= 0 && row < static_cast<int>(FCommands.Items.size()) &&
            row == SelectedListRow(list))
            SetText(Control(L"edtTimeout"), IntToStr(FCommands.Items[static_cast<std::size_t>(row)].Timeout));
    }

    void SetTimeout()
    {
        const int timeout = std::get<int>(Get(L"edtTimeout"));
        const HWND list = Control(L"ListView");
        const int row = SelectedListRow(list);
        if (row < 0 || row >= static_cast<int>(FCommands.Items.size()))
            return;
        FCommands.Items[static_cast<std::size_t>(row)].Timeout = timeout;
        SetListCell(list, row, TimeoutColumn, IntToStr(timeout));
    }

    // The dialog's defaults button leaves this page alone; this is the page's own.
    void SetDefaultTimeouts()
    {
        FCommands.SetDefTimeout();
        CommandsToListView();
    }

    void SetAll()
    {
        FCommands.SetTimeout(std::get<int>(Get(L"edtTimeout")));
        CommandsToListView();
    }

    TPrinterCommands FCommands;
};

} // namespace

std::unique_ptr<TParamPage> MakeTimeoutsPage()
{
    return std::make_unique<TimeoutsPage>();
}

} // namespace tovex::ui
