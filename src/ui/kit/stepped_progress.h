// A progress window for long work that runs on the window's own thread, a step at a time: each step lets the window
// handle its messages, so that "Отмена" can be pressed, and the work looks at the stop flag before its next step.
#pragma once

#include "ui/kit/dialog.h"

#include <string_view>
#include <vector>

namespace tovex::ui
{

class SteppedProgress final : public Dialog
{
public:
    SteppedProgress();
    ~SteppedProgress() override;

    // Clears the stop flag, shows the text and an empty bar of so many steps over the owner, and keeps every other
    // window of the thread disabled until Stop.
    void Start(std::wstring_view text, int maximum, HWND owner);
    // One step further; the window's messages are handled meanwhile.
    void Step();
    void Stop();

    bool Running() const { return FRunning; }
    int Position() const;
    bool StopFlag() const { return FStopFlag; }
    void ClearStopFlag() { FStopFlag = false; }

protected:
    void OnOK() override {}
    // "Отмена", Esc and the close box only ask the work to stop.
    void OnCancel() override { FStopFlag = true; }

private:
    HWND FText = nullptr;
    HWND FBar = nullptr;
    HWND FActiveWindow = nullptr;
    std::vector<HWND> FDisabled;
    bool FRunning = false;
    bool FStopFlag = false;
};

} // namespace tovex::ui
