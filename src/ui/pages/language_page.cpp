// The page of the device's code page and of the language of the driver's own texts.
#include "foundation/translation.h"
#include "ui/pages/driver_pages.h"

namespace tovex::ui
{
namespace
{

constexpr int Russian = 0;
constexpr int English = 1;

class LanguagePage final : public TParamPage
{
public:
    LanguagePage()
        : TParamPage(L"Язык", {{.Name = L"cbCodePage",
                                .Label = L"Кодовая страница:",
                                .Type = Kind::DropDown,
                                .Bound = Bind(L"CodePage", &DriverClient::Get_CodePage, &DriverClient::Set_CodePage),
                                .Items = {L"Нет перекодировки", L"Русская", L"Армянская UNICODE", L"Армянская ANSI",
                                          L"Казахская UNICODE", L"Туркменская UNICODE"}},
                               {.Name = L"cbLanguage",
                                .Label = L"Language:",
                                .Type = Kind::DropDown,
                                .Items = {L"Russian", L"English"},
                                .OnClick = [](Page& page) { static_cast<LanguagePage&>(page).ChangeLanguage(); }}})
    {
    }

    // Written to the driver object at once.
    void SetDefaults() override
    {
        GetDriver().Set_CodePage(0);
        UpdatePage();
    }

private:
    void Created() override { Set(L"cbLanguage", GetLanguage() == L"EN" ? English : Russian); }

    // Stored at once; OK and Cancel leave it alone.
    void ChangeLanguage()
    {
        SetLanguage(std::get<int>(Get(L"cbLanguage")) == English ? L"EN" : L"RU");
        MessageBoxW(GetAncestor(Handle(), GA_ROOT), L"Restart application to apply language changes", L"Information",
                    MB_OK | MB_ICONWARNING);
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeLanguagePage()
{
    return std::make_unique<LanguagePage>();
}

} // namespace tovex::ui
