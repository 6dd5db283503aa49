// Pressing the buttons of modal windows as a user would, from a thread of the test's own.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tovex::test
{

// A visible top-level window of this process with the caption, waited for up to ten seconds; null when none came.
HWND AwaitWindow(std::wstring_view caption);

// A visible top-level window of this process that holds a child with the text, waited for up to ten seconds; null when
// none came. For windows whose caption the system chooses, such as the property frame.
HWND AwaitWindowWith(std::wstring_view childText);

// A visible message box or file dialog of this process, waited for up to ten seconds; null when none came.
HWND AwaitDialogBox();

// The text of a message box: its static text, without the title.
std::wstring MessageBoxText(HWND box);

// While it lives, every message box of the process is read and closed as soon as it shows.
class MessageBoxAnswerer
{
public:
    MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    ~MessageBoxAnswerer();

    // The texts of the boxes closed so far.
    std::vector<std::wstring> Texts() const;

private:
    mutable std::mutex FLock;
    std::vector<std::wstring> FTexts;
    std::jthread FThread;
};

// Answers the message boxes that come, in turn, with these buttons, and keeps their texts.
class Answers
{
public:
    explicit Answers(std::vector<int> buttons);

    std::vector<std::wstring> Texts() const;

private:
    mutable std::mutex FLock;
    std::vector<std::wstring> FTexts;
    std::jthread FThread;
};

// Runs the steps on a thread of its own while the test's thread shows a modal window; joined at the end.
class Robot
{
public:
    explicit Robot(std::function<void()> steps) : FThread(std::move(steps)) {}

private:
    std::jthread FThread;
};

// A child window by its text; null when none.
HWND FindChild(HWND parent, std::wstring_view text);
// A click that waits until the window's thread has handled it; none on a disabled button.
void Click(HWND button);

} // namespace tovex::test
