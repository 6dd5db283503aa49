// The dialogs that find a register and take its connection settings over into a driver object: on the serial ports,
// on the local network, and the settings of the serial search, also as a page of the additional parameters dialog.
#pragma once

#include "integrations/search/device_search.h"
#include "integrations/search/network_search.h"
#include "typelib/driver_client.h"
#include "ui/kit/dialog.h"
#include "ui/kit/page.h"
#include "ui/pages/param_page.h"

#include <deque>
#include <memory>
#include <mutex>

namespace tovex::ui
{

class TfmDeviceSearch final : public Dialog
{
public:
    TfmDeviceSearch(DriverClient driver, int connectionType,
                    TDeviceSearch::PortLister ports = TDeviceSearch::SystemPorts);
    ~TfmDeviceSearch() override;

    // Modal; afterwards the driver object has the baud rate, COM number and administrator password that the dialog
    // holds, taken over from a device or its own from before.
    void Show(HWND owner);

    // The buttons, as a user presses them.
    void Start();
    void StopSearch();
    void TakeOver();

    HWND List() const { return FList; }
    HWND Button(int id) const { return GetDlgItem(Handle(), id); }

    static constexpr int StartId = 10;
    static constexpr int StopId = 11;
    static constexpr int SettingsId = 12;
    static constexpr int ListId = 13;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();
    void Tick();
    void UpdateItems();
    void CheckAll(int row);
    void Focus(int id);

    DriverClient FDriver;
    int FConnectionType;
    TDeviceSearch FSearch;
    HWND FList = nullptr;
    int FBaudRate = 0;
    int FPortNumber = 0;
    int FDefSysPassword = 0;
    int FSaveTimeout = 0;
    bool FDeviceFound = false;
    bool FUpdate = false;
    bool FTimer = false;
};

class TfmDeviceSearchTCP final : public Dialog
{
public:
    // Starts listening at once; a listener that cannot bind raises here.
    explicit TfmDeviceSearchTCP(DriverClient driver, int port = TTCPDeviceSearch::AnnouncementPort);
    ~TfmDeviceSearchTCP() override;

    HWND List() const { return FList; }
    // The selected device's address and port into the driver object, and the dialog closes; nothing without one.
    void TakeOver();

    static constexpr int ListId = 13;

protected:
    void OnOK() override { TakeOver(); }
    void OnCancel() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddFound();
    void EnableOK();

    DriverClient FDriver;
    HWND FList = nullptr;
    std::vector<TTCPSearchRec> FItems;
    // The finds wait here for the window's thread.
    std::mutex FLock;
    std::deque<TTCPSearchRec> FArrived;
    TTCPDeviceSearch FSearch;
};

class TfmSearchSettings final : public Dialog
{
public:
    explicit TfmSearchSettings(DriverClient driver);

    Page& Rows() { return FRows; }

protected:
    // Stores, saves and closes; a time-out that is no number keeps the dialog open.
    void OnOK() override;

private:
    DriverClient FDriver;
    Page FRows;
};

void ShowFindDlg(HWND parent, const DriverClient& driver, int connectionType);
void ShowFindDlgTCP(HWND parent, const DriverClient& driver);
void ShowSearchSettingsDlg(HWND parent, const DriverClient& driver);

// The page "Поиск" of the additional parameters dialog.
std::unique_ptr<TParamPage> MakeSearchPage();

} // namespace tovex::ui
