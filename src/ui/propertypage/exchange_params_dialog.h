// The dialog that sets, reads and tests the exchange parameters of one of the device's own interfaces, and switches
// the device's frame protocol.
#pragma once

#include "typelib/driver_client.h"
#include "ui/kit/dialog.h"
#include "ui/kit/page.h"

#include <functional>

namespace tovex::ui
{

class TfmExchangeParams final : public Dialog
{
public:
    explicit TfmExchangeParams(DriverClient driver);

    // The driver object's values into the controls.
    void UpdatePage();
    // The controls into the driver object; raises on a bad time-out or port, or with no interface chosen.
    void UpdateObject();
    // Before each showing the controls show the driver object's values again.
    int Show(HWND owner);

    const Page& Rows() const { return FRows; }
    Page& Rows() { return FRows; }
    // The baud rate that the device last accepted.
    int NewBaudrate() const { return FNewBaudrate; }

private:
    std::vector<Field> Fields();
    int SelectedInterface() const;
    void UpdateResult();
    void InterfaceChanged();

    // With the buttons off, the port locked and the device connected, runs the action; the link is closed and the
    // port released in every case. The action returns false to have the result line show the driver's result.
    void OnDevice(const std::function<bool()>& action);
    void Release();

    void CheckConnection();
    void SetExchangeParams();
    void ReadExchangeParams();
    void ChangeProtocol();
    void SelectPort();

    DriverClient FDriver;
    int FBaudrate;
    int FNewBaudrate;
    Page FRows;
};

} // namespace tovex::ui
