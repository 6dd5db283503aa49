// The small chooser of the TCP ports that a device's one-byte port code can stand for.
#pragma once

#include "ui/kit/dialog.h"

namespace tovex::ui
{

class TfmSelectTCPPortDlg final : public Dialog
{
public:
    // Lists the port of every code from 0 to 255, in that order, and selects the first.
    TfmSelectTCPPortDlg();

    HWND List() const { return FList; }
    int PortNumber() const { return FPortNumber; }

protected:
    void OnOK() override;
    void OnCommand(int id, int code, HWND control) override;

private:
    HWND FList = nullptr;
    int FPortNumber = 0;
};

// Shows the chooser with no owner. True, and the port changed, only when a port was chosen and confirmed.
bool ShowSelectTCPPortDlg(int& port);

} // namespace tovex::ui
