// The small dialog that asks which COM port a new PPP device uses, and whether the register's SOCKS server address is
// to be set up with it.
#pragma once

#include "ui/kit/dialog.h"

namespace tovex::ui
{

class TfmAddPPPDeviceDlg final : public Dialog
{
public:
    // COM1 to COM255, the first selected, and the SOCKS set-up on.
    TfmAddPPPDeviceDlg();

    // The port with that number, or the first when the list has none such.
    void SelectPort(int comNumber);
    int SelectedPort() const;
    bool SetupSocks() const;

    HWND PortList() const { return FPorts; }

private:
    HWND FPorts = nullptr;
    HWND FSocks = nullptr;
};

// Modal on the owner, which stays disabled while it shows. On OK the port and the SOCKS choice come back and the
// result is true; otherwise both stay.
bool ShowAddPPPDeviceDlg(HWND owner, int& comNumber, bool& setupSocks);

} // namespace tovex::ui
