// The page that chooses the registry root of the driver's settings, and reads the settings of the other root.
#include "foundation/translation.h"
#include "platform/scope.h"
#include "ui/pages/driver_pages.h"

namespace tovex::ui
{
namespace
{

constexpr int MachineRoot = 0;
constexpr int UserRoot = 1;

class SaveSettingsPage final : public TParamPage
{
public:
    SaveSettingsPage()
        : TParamPage(L"Сохранение настроек",
                     {{.Name = L"lblRoot", .Label = L"Ключ реестра для хранения настроек:", .Type = Kind::Note},
                      {.Name = L"rbLocalMachine", .Label = L"HKEY_LOCAL_MACHINE", .Type = Kind::Radio},
                      {.Name = L"rbCurrentUser", .Label = L"HKEY_CURRENT_USER", .Type = Kind::Radio},
                      {.Name = L"btnLoadParams",
                       .Label = L"Загрузить настройки из выбранного ключа реестра",
                       .Type = Kind::Button,
                       .OnClick = [](Page& page) { static_cast<SaveSettingsPage&>(page).LoadChosenRoot(); },
                       .Hint = Translatable(L"Загрузить настройки из выбранного ключа реестра")}})
    {
    }

    void UpdatePage() override
    {
        const bool machine = GetDriver().Get_SaveSettingsType() == MachineRoot;
        Set(L"rbLocalMachine", machine);
        Set(L"rbCurrentUser", !machine);
    }

    void UpdateObject() override
    {
        GetDriver().Set_SaveSettingsType(std::get<bool>(Get(L"rbLocalMachine")) ? MachineRoot : UserRoot);
    }

    // Written to the driver object at once.
    void SetDefaults() override
    {
        GetDriver().Set_SaveSettingsType(MachineRoot);
        UpdatePage();
    }

private:
    // Every page shows what the chosen root holds; the root in use stays what it was until OK writes the choice.
    void LoadChosenRoot()
    {
        const DriverClient& driver = GetDriver();
        const int saved = driver.Get_SaveSettingsType();
        const ScopeExit restore([&] { driver.Set_SaveSettingsType(saved); });
        UpdateObject();
        Check(driver.ReadParams());
        const bool machine = std::get<bool>(Get(L"rbLocalMachine"));
        UpdateAllPages();
        Set(L"rbLocalMachine", machine);
        Set(L"rbCurrentUser", !machine);
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeSaveSettingsPage()
{
    return std::make_unique<SaveSettingsPage>();
}

} // namespace tovex::ui
