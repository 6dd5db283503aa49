// The driver's property page: the password, the connection and the logical device in use, with the buttons that test
// the link and open the other settings dialogs. Everything it edits goes into the driver object and is saved at once.
#pragma once

#include "platform/com.h"
#include "typelib/driver_client.h"
#include "ui/kit/page.h"
#include "ui/pages/param_page.h"

#include <functional>
#include <memory>
#include <string>

namespace tovex::ui
{

class TfmParams;
class TfmExchangeParams;
class TfmService;

// The class of the page's factory.
inline constexpr CLSID CLSID_TovexPropertyPage{
    0x7B2876D9, 0x2285, 0x4047, {0x94, 0x24, 0x92, 0xD9, 0x02, 0x2D, 0xCB, 0xA7}};

class TfmPropertyPage final : public Window
{
public:
    explicit TfmPropertyPage(DriverClient driver);
    ~TfmPropertyPage() override;

    // "Tovex v1.2.3.4 (64-bit)"
    static std::wstring Title();

    // The window, made hidden without a parent, so that its size is known before a frame shows it.
    void Create();
    // Into the frame's window, at the place given.
    void Activate(HWND parent, const RECT& bounds);
    SIZE Size() const;

    // From the driver object: disconnected, with the active logical device loaded; shown and saved at once.
    void UpdatePropertyPage();
    // The page's values into the driver object and the active logical device, then saved. Raises on a bad value.
    void DoUpdateObject();

    // Only typing in the password marks the page changed.
    bool Modified() const { return FModified; }
    void ClearModified() { FModified = false; }
    // Told when the page becomes changed.
    std::function<void()> OnModified;

    const Page& Rows() const { return *FRows; }
    Page& Rows() { return *FRows; }
    Page& Buttons() { return *FButtons; }
    // The connection page shown; null when the type has none.
    TParamPage* ConnectionPage() const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class RowsPage;

    void FillConnectionTypes();
    int SelectedType() const;
    TParamPages& GetPages();
    void ShowPage(int type);
    void UpdatePage();
    void UpdateDevices();
    void UpdatePassword();
    void UpdateResult();
    void EnableOrDisableSearch();
    // Runs a button's action with the page's buttons off.
    void WithButtonsOff(void (TfmPropertyPage::*action)());
    // Runs an action that takes the port, then release, also when the action fails.
    void OnThePort(const std::function<void()>& action, const std::function<void()>& release);

    void ConnectionTypeChanged();
    void DeviceChanged();
    void PasswordChanged();

    void CheckConnection();
    void SetExchangeParams();
    void FindDevice();
    void ShowTables();
    void ShowService();
    void ShowExtended();
    void ShowAbout();
    void ShowDevices();

    DriverClient FDriver;
    std::unique_ptr<Page> FRows;
    std::unique_ptr<Page> FButtons;
    std::unique_ptr<Window> FPanel;
    std::unique_ptr<TParamPages> FPages;
    std::unique_ptr<TfmParams> FParamsDlg;
    std::unique_ptr<TfmExchangeParams> FExchangeParamsDlg;
    std::unique_ptr<TfmService> FServiceDlg;
    bool FButtonsEnabled = false;
    bool FModified = false;
    // While the page fills its controls itself, their changes are not the user's.
    bool FFilling = false;
};

// The COM property page over TfmPropertyPage, for the property frame that ShowProperties opens.
ComPtr<IUnknown> MakePropertyPage();

} // namespace tovex::ui
