// The interfaces through which a container embeds, shows and saves a driver object as an ActiveX control.
#pragma once

#include "automation/active_x_view.h"
#include "automation/control_persistence.h"

#include <optional>

namespace tovex
{

class TActiveXControl1C;

inline constexpr DWORD ControlMiscStatus = OLEMISC_INVISIBLEATRUNTIME | OLEMISC_RECOMPOSEONRESIZE |
                                           OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                                           OLEMISC_SETCLIENTSITEFIRST;

// The control takes no input, so it becomes active in place but never takes over the container's user interface. It has
// a window only while it is active.
class OleControl final : public ObjectPart<IOleObject, IOleInPlaceObject, IOleControl, IViewObject2,
                                           ISpecifyPropertyPages, IProvideClassInfo>
{
public:
    explicit OleControl(TActiveXControl1C& object);

    IUnknown* FindInterface(REFIID id);

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* site) override;
    HRESULT GetClientSite(IOleClientSite** site) override;
    HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT Close(DWORD saveOption) override;
    HRESULT SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    HRESULT DoVerb(LONG verb, MSG* message, IOleClientSite* site, LONG index, HWND parent, LPCRECT bounds) override;
    HRESULT EnumVerbs(IEnumOLEVERB** verbs) override;
    HRESULT Update() override { return S_OK; }
    HRESULT IsUpToDate() override { return S_OK; }
    HRESULT GetUserClassID(CLSID* id) override { return FPersistence.GetClassID(id); }
    HRESULT GetUserType(DWORD form, LPOLESTR* name) override;
    HRESULT SetExtent(DWORD, SIZEL*) override { return E_FAIL; } // the answer of an object of fixed size
    HRESULT GetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT Advise(IAdviseSink* sink, DWORD* connection) override;
    HRESULT Unadvise(DWORD connection) override;
    HRESULT EnumAdvise(IEnumSTATDATA** connections) override;
    HRESULT GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    HRESULT GetWindow(HWND* window) override;
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT InPlaceDeactivate() override;
    HRESULT UIDeactivate() override { return S_OK; }
    HRESULT SetObjectRects(LPCRECT bounds, LPCRECT clip) override;
    HRESULT ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

    // IOleControl
    HRESULT GetControlInfo(CONTROLINFO* info) override;
    HRESULT OnMnemonic(MSG*) override { return S_OK; }
    HRESULT OnAmbientPropertyChange(DISPID) override { return S_OK; }
    HRESULT FreezeEvents(BOOL) override { return S_OK; }

    // IViewObject2
    HRESULT Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC canvas, LPCRECTL bounds, LPCRECTL,
                 BOOL (*)(ULONG_PTR), ULONG_PTR) override;
    HRESULT GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    HRESULT Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT Unfreeze(DWORD) override { return E_NOTIMPL; }
    HRESULT SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; } // the picture never changes
    HRESULT GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    HRESULT GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) override { return GetExtent(aspect, size); }

    HRESULT GetPages(CAUUID* pages) override;
    HRESULT GetClassInfo(ITypeInfo** info) override;

private:
    void Activate();
    IOleAdviseHolder& Advisers();

    TActiveXControl1C& FObject;
    ControlPersistence FPersistence;
    ComPtr<IOleClientSite> FSite;
    ComPtr<IOleAdviseHolder> FAdvisers;
    ComPtr<IOleInPlaceSite> FActiveSite;
    std::optional<TActiveXView> FView;
};

} // namespace tovex
