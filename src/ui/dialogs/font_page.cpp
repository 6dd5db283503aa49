#include "platform/format.h"
#include "typelib/driver.h"
#include "ui/dialogs/device_session.h"
#include "ui/dialogs/service_pages.h"
#include "ui/kit/buttons.h"
#include "ui/kit/file_dialog.h"

namespace tovex::ui
{
namespace
{

// The firmware that prints user fonts knows the loaded one by this number.
constexpr int UserFont = 9;
constexpr int CodesPerLine = 16;
constexpr int LinesFedAfter = 15;

// The codes from first on, as characters of the ANSI code page.
std::wstring AnsiCharacters(int first, int count)
{
    std::string codes;
    for (int code = first; code < first + count; ++code)
        codes.push_back(static_cast<char>(code));
    std::wstring text(codes.size(), L'\0');
    MultiByteToWideChar(CP_ACP, 0, codes.data(), static_cast<int>(codes.size()), text.data(),
                        static_cast<int>(text.size()));
    return text;
}

} // namespace

TfmLoadFont::TfmLoadFont()
    : TParamPage(L"Загрузка шрифта",
                 {{.Name = L"lbl1",
                   .Label = L"Печать пользовательским шрифтом требует соответствующую прошивку. Номер шрифта - 9",
                   .Type = Kind::Note},
                  {.Name = L"btnOpen",
                   .Label = L"Загрузить шрифт из файла...",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { OpenClick(); }},
                  {.Name = L"btnTestPrint", .Label = L"Пробная печать", .Type = Kind::Button, .OnClick = [this](Page&) {
                       TestPrint();
                   }}})
{
}

void TfmLoadFont::OpenClick()
{
    if (const auto chosen = ChooseFile(Handle(), false, L"*.spf|*.spf|*.*|*.*", L"", FFolder))
        Load(chosen->FileName);
}

void TfmLoadFont::Load(const std::wstring& fileName)
{
    const DriverClient& driver = GetDriver();
    driver.Set_FileName(fileName);
    Check(driver.LoadFont());
}

void TfmLoadFont::TestPrint()
{
    const DriverClient& driver = GetDriver();
    const ButtonsOff off(Handle());
    const DeviceSession session(driver);
    // Joined rather than formatted: the first line holds the character 0.
    for (int first = 0; first < 256; first += CodesPerLine)
    {
        driver.Set_StringForPrinting(Format(L"0x%.2x ", first) + AnsiCharacters(first, CodesPerLine));
        driver.Set_FontType(UserFont);
        DrvCheck(driver, driver.PrintStringWithFont());
    }
    driver.Set_StringQuantity(LinesFedAfter);
    DrvCheck(driver, driver.FeedDocument());
}

} // namespace tovex::ui
