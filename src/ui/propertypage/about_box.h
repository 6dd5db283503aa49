// The about box: the library's name, its version and the maker's web site.
#pragma once

#include "ui/kit/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovex::ui
{

class TfmAbout final : public Dialog
{
public:
    TfmAbout();
    ~TfmAbout() override;

    // Both version lines show the library's file version.
    void ShowVersion(std::wstring_view version);

    HWND VersionLabel() const { return FVersionDrv; }
    HWND TestVersionLabel() const { return FVersionTest; }
    HWND SiteLabel() const { return FURL; }

protected:
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawPicture(HDC canvas, const RECT& bounds) const;

    HFONT FNameFont = nullptr;
    HFONT FBoldFont = nullptr;
    HBITMAP FPicture = nullptr;
    HWND FName = nullptr;
    HWND FFirmName = nullptr;
    HWND FImage = nullptr;
    HWND FVersionDrv = nullptr;
    HWND FVersionTest = nullptr;
    HWND FURL = nullptr;
    SIZE FLeast{};
};

// The maker's web site that the box shows and opens.
std::wstring_view MakerSite();

// Modal over the parent. The caption and the lines are the callers' and are not shown.
void ShowAboutBox(HWND parent, std::wstring_view caption, const std::vector<std::wstring>& lines);

} // namespace tovex::ui
