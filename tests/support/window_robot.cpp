#include "support/window_robot.h"

#include <chrono>
#include <functional>

namespace tovex::test
{
namespace
{

// A message box shows its text in the static control with this identifier.
constexpr int MessageTextId = 0xFFFF;

struct Search
{
    std::wstring Caption;
    const wchar_t* ClassName = nullptr;
    // Other dialogs of the system, such as the property frame and the file dialogs, share the class of message boxes
    // but lack their text.
    bool WithMessageText = false;
    HWND Found = nullptr;
};

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsOursAndVisible(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() && IsWindowVisible(window);
}

BOOL CALLBACK Visit(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    if (!IsOursAndVisible(window))
        return TRUE;
    if (search.ClassName != nullptr)
    {
        wchar_t name[32]{};
        GetClassNameW(window, name, 32);
        if (std::wstring_view(name) != search.ClassName ||
            (search.WithMessageText && GetDlgItem(window, MessageTextId) == nullptr))
            return TRUE;
    }
    else if (TextOf(window) != search.Caption)
        return TRUE;
    search.Found = window;
    return FALSE;
}

HWND FindMessageBox(bool withMessageText)
{
    Search search{.ClassName = L"#32770", .WithMessageText = withMessageText};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Keeps the box's text, presses the button and waits until the box has gone.
void Press(HWND box, int button, std::mutex& lock, std::vector<std::wstring>& texts, const std::stop_token& stop)
{
    {
        const std::scoped_lock locked(lock);
        texts.push_back(MessageBoxText(box));
    }
    SendMessageW(box, WM_COMMAND, button, 0);
    while (IsWindow(box) && IsWindowVisible(box) && !stop.stop_requested())
        Sleep(5);
}

// What the search finds within ten seconds; null when it finds nothing.
HWND Await(const std::function<HWND()>& find)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (const HWND found = find())
            return found;
        Sleep(10);
    }
    return nullptr;
}

} // namespace

HWND AwaitWindow(std::wstring_view caption)
{
    return Await([&] {
        Search search{.Caption = std::wstring(caption)};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        return search.Found;
    });
}

HWND AwaitWindowWith(std::wstring_view childText)
{
    struct Holder
    {
        std::wstring_view Text;
        HWND Found = nullptr;
    };
    return Await([&] {
        Holder holder{childText};
        EnumWindows(
            [](HWND window, LPARAM context) {
                auto& held = *reinterpret_cast<Holder*>(context);
                if (!IsOursAndVisible(window) || FindChild(window, held.Text) == nullptr)
                    return TRUE;
                held.Found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&holder));
        return holder.Found;
    });
}

HWND AwaitDialogBox()
{
    return Await([] { return FindMessageBox(false); });
}

std::wstring MessageBoxText(HWND box)
{
    return TextOf(GetDlgItem(box, MessageTextId));
}

MessageBoxAnswerer::MessageBoxAnswerer()
    : FThread([this](std::stop_token stop) {
          while (!stop.stop_requested())
          {
              if (const HWND box = FindMessageBox(true))
                  Press(box, IDOK, FLock, FTexts, stop);
              Sleep(5);
          }
      })
{
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

std::vector<std::wstring> MessageBoxAnswerer::Texts() const
{
    const std::scoped_lock lock(FLock);
    return FTexts;
}

Answers::Answers(std::vector<int> buttons)
    : FThread([this, buttons = std::move(buttons)](const std::stop_token& stop) {
          for (const int button : buttons)
          {
              const HWND box = AwaitDialogBox();
              if (box == nullptr || stop.stop_requested())
                  return;
              Press(box, button, FLock, FTexts, stop);
          }
      })
{
}

std::vector<std::wstring> Answers::Texts() const
{
    const std::scoped_lock lock(FLock);
    return FTexts;
}

HWND FindChild(HWND parent, std::wstring_view text)
{
    Search search{.Caption = std::wstring(text)};
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM context) {
            auto& found = *reinterpret_cast<Search*>(context);
            if (TextOf(window) != found.Caption)
                return TRUE;
            found.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

void Click(HWND button)
{
    // A user cannot press what is switched off.
    if (!IsWindowEnabled(button))
        return;
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

} // namespace tovex::test
