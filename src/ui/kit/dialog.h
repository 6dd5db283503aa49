// A modal dialog of the settings screens: Enter presses the default button, Esc cancels, Tab walks the controls in
// the order they were made, anchored controls follow a resize, and the dialog cannot be made smaller than it began.
#pragma once

#include "ui/kit/anchors.h"
#include "ui/kit/window.h"

#include <string>
#include <string_view>

namespace tovex::ui
{

class Dialog : public Window
{
public:
    // A hidden dialog whose client area has the size given at 96 DPI, centred on the screen.
    Dialog(std::wstring_view caption, int clientWidth, int clientHeight);

    // Runs until Close; the owner is disabled meanwhile. Returns the code given to Close.
    int ShowModal(HWND owner);
    void Close(int result);
    bool Closed() const { return FClosed; }
    int Result() const { return FResult; }

    // A child control of the dialog, in 96-DPI client coordinates, kept in place by its anchors.
    HWND AddControl(const wchar_t* className, std::wstring_view text, DWORD style, RECT bounds, unsigned anchors,
                    int id = 0);
    // Grows the client area by so many device pixels and makes the dialog's present size its least.
    void Grow(int width, int height);
    void KeepMinimumSize();

protected:
    // OK (or Enter) and Cancel (or Esc, or the close box). By default they close the dialog with their code.
    virtual void OnOK() { Close(IDOK); }
    virtual void OnCancel() { Close(IDCANCEL); }
    // Any other command of a control of the dialog itself.
    virtual void OnCommand(int /*id*/, int /*code*/, HWND /*control*/) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    AnchorLayout FAnchors;
    SIZE FMinimum{};
    bool FClosed = false;
    int FResult = IDCANCEL;
};

} // namespace tovex::ui
