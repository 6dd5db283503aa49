#include "ui/kit/window.h"

#include "foundation/logger.h"
#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/visual_styles.h"

namespace tovex::ui
{
namespace
{

constexpr TLogger Logger(L"TWindow");
constexpr wchar_t ClassName[] = L"TovexForm";

void RegisterClassOnce()
{
    static const ATOM atom = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = ThisModule();
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = ClassName;
        return RegisterClassExW(&windowClass);
    }();
    if (atom == 0)
        throw EOSError(GetLastError());
}

} // namespace

Window::~Window()
{
    if (FHandle != nullptr)
    {
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
    }
}

void Window::CreateHandle(DWORD exStyle, DWORD style, std::wstring_view caption, HWND parent, const RECT& bounds)
{
    RegisterClassOnce();
    const std::wstring text(caption);
    // The procedure is set here rather than in the class, so that every instance of the class, in any module, is ours.
    const HWND handle =
        CreateWindowExW(exStyle, ClassName, text.c_str(), style, bounds.left, bounds.top, bounds.right - bounds.left,
                        bounds.bottom - bounds.top, parent, nullptr, ThisModule(), nullptr);
    if (handle == nullptr)
        throw EOSError(GetLastError());
    FHandle = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(FHandle, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (window == nullptr)
        return DefWindowProcW(handle, message, wParam, lParam);
    try
    {
        const LRESULT result = window->HandleMessage(message, wParam, lParam);
        if (message == WM_NCDESTROY)
            window->FHandle = nullptr;
        return result;
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Window procedure", error);
        ShowError(handle, error);
    }
    catch (...)
    {
        Logger.Error(L"Window procedure: unknown exception");
    }
    return 0;
}

void ShowError(HWND owner, const std::exception& error)
{
    const HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    const std::wstring title = root != nullptr ? GetText(root) : std::wstring();
    MessageBoxW(root, MessageOf(error).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void ShowMessage(HWND owner, std::wstring_view text, UINT icon)
{
    const HWND root = owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr;
    const std::wstring title = root != nullptr ? GetText(root) : std::wstring();
    MessageBoxW(root, std::wstring(text).c_str(), title.c_str(), MB_OK | icon);
}

std::wstring GetText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SetText(HWND window, std::wstring_view text)
{
    SetWindowTextW(window, std::wstring(text).c_str());
}

} // namespace tovex::ui
