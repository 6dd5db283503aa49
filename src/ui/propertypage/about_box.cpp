#include "ui/propertypage/about_box.h"

#include "foundation/translation.h"
#include "foundation/version.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>
#include <shellapi.h>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI of a client area of 352 x 577; only the width may change, up to 703 outside.
constexpr int Width = 352;
constexpr int Height = 577;
constexpr int WidestOuter = 703;
constexpr int LeastOuter = 368;
constexpr int PictureWidth = 341;
constexpr int PictureHeight = 200;
constexpr int ValueLeft = 170;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

constexpr int SiteId = 10;

constexpr COLORREF DarkBlue = RGB(0, 0, 128);
constexpr COLORREF LinkBlue = RGB(0, 0, 255);

HFONT MakeFont(int pointsAbove, LONG weight)
{
    LOGFONTW font{};
    GetObjectW(MessageFont(), sizeof font, &font);
    if (pointsAbove != 0)
        font.lfHeight = font.lfHeight < 0 ? font.lfHeight - Scale(pointsAbove) : font.lfHeight + Scale(pointsAbove);
    font.lfWeight = weight;
    return CreateFontIndirectW(&font);
}

} // namespace

std::wstring_view MakerSite()
{
    return L"https://www.tovex.example/";
}

TfmAbout::TfmAbout() : Dialog(L"О программе", Width, Height)
{
    SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    constexpr unsigned across = AnchorLeft | AnchorTop | AnchorRight;
    constexpr unsigned fixed = AnchorLeft | AnchorTop;
    FNameFont = MakeFont(5, FW_BOLD);
    FBoldFont = MakeFont(0, FW_BOLD);

    FName = AddControl(WC_STATICW, GetRes(L"Драйвер кассовой техники"), SS_CENTER | SS_NOPREFIX, {8, 14, Width - 8, 44},
                       across);
    SendMessageW(FName, WM_SETFONT, reinterpret_cast<WPARAM>(FNameFont), FALSE);
    FFirmName = AddControl(WC_STATICW, L"", SS_CENTER | SS_NOPREFIX, {8, 48, Width - 8, 66}, across);
    SendMessageW(FFirmName, WM_SETFONT, reinterpret_cast<WPARAM>(FBoldFont), FALSE);

    constexpr int pictureLeft = (Width - PictureWidth) / 2;
    FImage = AddControl(WC_STATICW, L"", SS_OWNERDRAW,
                        {pictureLeft, 76, pictureLeft + PictureWidth, 76 + PictureHeight}, AnchorTop);
    FPicture = LoadBitmapW(ThisModule(), L"TOVEX");

    AddControl(WC_STATICW, GetRes(L"Версия драйвера:"), SS_LEFT | SS_NOPREFIX, {16, 300, ValueLeft - 4, 318}, fixed);
    FVersionDrv = AddControl(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, {ValueLeft, 300, Width - 16, 318}, across);
    AddControl(WC_STATICW, GetRes(L"Версия теста драйвера:"), SS_LEFT | SS_NOPREFIX, {16, 324, ValueLeft - 4, 342},
               fixed);
    FVersionTest = AddControl(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, {ValueLeft, 324, Width - 16, 342}, across);
    AddControl(WC_STATICW, GetRes(L"Web-сайт: "), SS_LEFT | SS_NOPREFIX, {16, 356, ValueLeft - 4, 374}, fixed);
    FURL = AddControl(WC_STATICW, MakerSite(), SS_LEFT | SS_NOPREFIX | SS_NOTIFY, {ValueLeft, 356, Width - 16, 374},
                      across, SiteId);
    AddControl(WC_STATICW, GetRes(L"Все права защищены."), SS_CENTER | SS_NOPREFIX, {16, 392, Width - 16, 410}, across);

    constexpr int bottom = Height - 8 - ButtonHeight;
    AddControl(WC_STATICW, L"", SS_ETCHEDHORZ, {8, bottom - 10, Width - 8, bottom - 8},
               AnchorLeft | AnchorRight | AnchorBottom);
    AddControl(WC_BUTTONW, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP,
               {Width - 8 - ButtonWidth, bottom, Width - 8, bottom + ButtonHeight}, AnchorRight | AnchorBottom, IDOK);

    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    FLeast = {std::max<int>(bounds.right - bounds.left, Scale(LeastOuter)), bounds.bottom - bounds.top};
}

TfmAbout::~TfmAbout()
{
    for (HGDIOBJ owned :
         {static_cast<HGDIOBJ>(FNameFont), static_cast<HGDIOBJ>(FBoldFont), static_cast<HGDIOBJ>(FPicture)})
        if (owned != nullptr)
            DeleteObject(owned);
}

// The library's picture, enlarged by a whole factor, centred on white in a thin frame.
void TfmAbout::DrawPicture(HDC canvas, const RECT& bounds) const
{
    FillRect(canvas, &bounds, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(canvas, &bounds, GetSysColorBrush(COLOR_BTNSHADOW));
    BITMAP size{};
    if (FPicture == nullptr || GetObjectW(FPicture, sizeof size, &size) == 0 || size.bmWidth == 0 || size.bmHeight == 0)
        return;
    const int factor = std::max<int>(
        1, std::min((bounds.right - bounds.left) / size.bmWidth, (bounds.bottom - bounds.top) / size.bmHeight) / 2);
    const int width = size.bmWidth * factor;
    const int height = size.bmHeight * factor;
    const HDC source = CreateCompatibleDC(canvas);
    const HGDIOBJ old = SelectObject(source, FPicture);
    StretchBlt(canvas, (bounds.left + bounds.right - width) / 2, (bounds.top + bounds.bottom - height) / 2, width,
               height, source, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

void TfmAbout::ShowVersion(std::wstring_view version)
{
    SetText(FVersionDrv, version);
    SetText(FVersionTest, version);
}

void TfmAbout::OnCommand(int id, int code, HWND /*control*/)
{
    if (id == SiteId && code == STN_CLICKED)
    {
        const std::wstring site(MakerSite());
        ShellExecuteW(GetDesktopWindow(), L"open", site.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

LRESULT TfmAbout::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CTLCOLORSTATIC:
    {
        const auto control = reinterpret_cast<HWND>(lParam);
        const auto canvas = reinterpret_cast<HDC>(wParam);
        if (control != FName && control != FURL)
            break;
        SetTextColor(canvas, control == FName ? DarkBlue : LinkBlue);
        SetBkMode(canvas, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM:
    {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.hwndItem != FImage)
            break;
        DrawPicture(item.hDC, item.rcItem);
        return TRUE;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == FURL)
        {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_GETMINMAXINFO:
    {
        if (FLeast.cy == 0)
            break;
        // The height is fixed; the width may grow to the limit.
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {FLeast.cx, FLeast.cy};
        limits->ptMaxTrackSize = {std::max<int>(FLeast.cx, Scale(WidestOuter)), FLeast.cy};
        return 0;
    }
    default:
        break;
    }
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ShowAboutBox(HWND parent, std::wstring_view /*caption*/, const std::vector<std::wstring>& /*lines*/)
{
    TfmAbout box;
    box.ShowVersion(GetFileVersionInfoStr());
    box.ShowModal(parent);
}

} // namespace tovex::ui
