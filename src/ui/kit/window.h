// A window of the settings screens: an owning handle and a window procedure that lets no exception out.
#pragma once

#include "platform/win32.h"

#include <exception>
#include <string>
#include <string_view>

namespace tovex::ui
{

class Window
{
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Handle() const { return FHandle; }

protected:
    // Creates the window of the kit's class; once it exists, its messages go to HandleMessage.
    void CreateHandle(DWORD exStyle, DWORD style, std::wstring_view caption, HWND parent, const RECT& bounds);

    // Messages not handled here go to DefWindowProc.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
};

// The standard error box: the exception's message, with the owner's caption as the title.
void ShowError(HWND owner, const std::exception& error);
void ShowMessage(HWND owner, std::wstring_view text, UINT icon = MB_ICONINFORMATION);

// The text of a window, and its replacement.
std::wstring GetText(HWND window);
void SetText(HWND window, std::wstring_view text);

} // namespace tovex::ui
