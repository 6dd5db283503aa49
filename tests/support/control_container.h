// The least that a form must be to hold an ActiveX control: a window and a site.
#pragma once

#include "platform/com_object.h"
#include "platform/handle.h"

#include <ocidl.h>

namespace tovex::test
{

// Answers an in-place control's calls with the minimum: a window to be the parent, a fixed
// rectangle, and success for notifications. The control's own reports of activation and
// deactivation set the flag that HoldsActiveControl returns; nothing here activates a control by
// itself. Container, moniker, layout and scrolling requests are declined.
class ControlContainer final : public ComObject<IOleClientSite, IOleInPlaceSite>
{
public:
    // Left, top, right and bottom in the window's client area: 40 by 40 pixels, well inside the
    // window of 200 by 200.
    static constexpr RECT Place{10, 20, 50, 60};

    HWND Window() const { return FWindow.get(); }
    bool HoldsActiveControl() const { return FActive; }

    HRESULT SaveObject() override { return S_OK; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

    HRESULT GetWindow(HWND* window) override { return *window = Window(), S_OK; }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT CanInPlaceActivate() override { return S_OK; }
    HRESULT OnInPlaceActivate() override { return FActive = true, S_OK; }
    HRESULT OnInPlaceDeactivate() override { return FActive = false, S_OK; }
    HRESULT OnUIActivate() override { return S_OK; }
    HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT GetWindowContext(IOleInPlaceFrame**, IOleInPlaceUIWindow**, RECT* place, RECT* clip,
                             OLEINPLACEFRAMEINFO*) override
    {
        *place = *clip = Place;
        return S_OK;
    }
    HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT DiscardUndoState() override { return S_OK; }
    HRESULT DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }

private:
    // Windows lets only the creating thread destroy a window, so the container has to be made and
    // destroyed on the same thread.
    Owned<HWND, DestroyWindow> FWindow{CreateWindowExW(WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                                       200, 200, nullptr, nullptr, nullptr, nullptr)};
    bool FActive = false;
};

} // namespace tovex::test
