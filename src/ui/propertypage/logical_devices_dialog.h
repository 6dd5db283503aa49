// The dialog that lists a driver object's logical devices, adds and deletes them and renames them. Every change
// reaches the driver object at once.
#pragma once

#include "typelib/driver_client.h"
#include "ui/kit/dialog.h"

#include <exception>
#include <string>

namespace tovex::ui
{

// "№ 7 name", and "№12 name" from 10 on, so that one- and two-digit numbers line up.
std::wstring GetDeviceName(std::wstring_view name, int number);

class TfmLogicDevice final : public Dialog
{
public:
    explicit TfmLogicDevice(DriverClient driver);

    // The list from the driver object, the device at LDIndex selected; an error is shown, not raised.
    void UpdatePage();

    HWND List() const { return FList; }
    HWND NameField() const { return FName; }

protected:
    // Enter and Esc act on the name while it has the focus, and close the dialog elsewhere.
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Add();
    void Delete();
    void SelectRow();
    void StoreName();
    void ShowStoredName();
    void HandleException(const std::exception& error) const;

    DriverClient FDriver;
    HWND FList = nullptr;
    HWND FName = nullptr;
    HWND FAdd = nullptr;
    HWND FDelete = nullptr;
    HWND FClose = nullptr;
    // While the page fills the name field itself, its changes are not stored.
    bool FFilling = false;
};

// Shows the dialog with no owner.
void ShowDevicesDlg(const DriverClient& driver);

} // namespace tovex::ui
