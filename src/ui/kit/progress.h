// Long work off the dialog's thread, with a progress bar and a stop button; the dialog stays responsive meanwhile.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <stop_token>
#include <string_view>

namespace tovex::ui
{

// What the work may tell the window while it runs, from its own thread.
class ProgressReport
{
public:
    explicit ProgressReport(HWND window) : FWindow(window) {}
    // Percent done; without a call the bar only shows that something runs.
    void Percent(int value) const;

private:
    HWND FWindow;
};

// Runs the work on a thread of its own and shows the text, a progress bar and "Стоп" modally over the owner until it
// ends. Stop (or Esc) asks the work to end through its token and waits for it. An exception of the work is raised
// here again. The work must not touch the owner's windows or the apartment's objects.
void RunWithProgress(HWND owner, std::wstring_view text,
                     const std::function<void(std::stop_token, const ProgressReport&)>& work);

} // namespace tovex::ui
