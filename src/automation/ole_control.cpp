#include "automation/ole_control.h"

#include "automation/active_x_control_1c.h"

#include <algorithm>
#include <olectl.h>

namespace tovex
{
namespace
{

constexpr int HimetricPerInch = 2540;

SIZEL ExtentOnScreen()
{
    const HDC screen = GetDC(nullptr);
    const SIZEL extent{MulDiv(TActiveXView::Side, HimetricPerInch, GetDeviceCaps(screen, LOGPIXELSX)),
                       MulDiv(TActiveXView::Side, HimetricPerInch, GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    return extent;
}

RECT PlaceAt(IOleInPlaceSite& site)
{
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT bounds{}, clip{};
    OLEINPLACEFRAMEINFO frameInfo{.cb = sizeof frameInfo};
    OleCheck(site.GetWindowContext(frame.Put(), document.Put(), &bounds, &clip, &frameInfo));
    return bounds;
}

} // namespace

OleControl::OleControl(TActiveXControl1C& object) : ObjectPart(object.Dispatch()), FObject(object), FPersistence(object)
{
}

IUnknown* OleControl::FindInterface(REFIID id)
{
    if (IUnknown* found = PickInterface<IOleWindow, IViewObject>(*this, id))
        return found;
    if (IUnknown* found = ObjectPart::FindInterface(id))
        return found;
    return FPersistence.FindInterface(id);
}

HRESULT OleControl::SetClientSite(IOleClientSite* site)
{
    FSite = site;
    return S_OK;
}

HRESULT OleControl::GetClientSite(IOleClientSite** site)
{
    return FObject.SafeCall([&] {
        IOleClientSite*& result = Required(site);
        result = ComPtr(FSite).Detach();
    });
}

HRESULT OleControl::Close(DWORD)
{
    InPlaceDeactivate();
    if (FAdvisers)
        FAdvisers->SendOnClose();
    return S_OK;
}

HRESULT OleControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT)
{
    return FObject.SafeCall([&] {
        switch (verb)
        {
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            Activate();
            return S_OK;
        case OLEIVERB_HIDE:
            return InPlaceDeactivate();
        case OLEIVERB_PRIMARY:
        case OLEIVERB_PROPERTIES:
            FObject.StdShowProperties();
            return S_OK;
        default:
            return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
        }
    });
}

HRESULT OleControl::EnumVerbs(IEnumOLEVERB** verbs)
{
    return verbs ? OleRegEnumVerbs(FObject.Class().ClassId, verbs) : E_POINTER;
}

HRESULT OleControl::GetUserType(DWORD form, LPOLESTR* name)
{
    return name ? OleRegGetUserType(FObject.Class().ClassId, form, name) : E_POINTER;
}

HRESULT OleControl::GetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    return FObject.SafeCall([&] { Required(size) = ExtentOnScreen(); });
}

HRESULT OleControl::Advise(IAdviseSink* sink, DWORD* connection)
{
    return FObject.SafeCall([&] { return Advisers().Advise(&Required(sink), &Required(connection)); });
}

HRESULT OleControl::Unadvise(DWORD connection)
{
    return FObject.SafeCall([&] { return Advisers().Unadvise(connection); });
}

HRESULT OleControl::EnumAdvise(IEnumSTATDATA** connections)
{
    return FObject.SafeCall([&] { return Advisers().EnumAdvise(&Required(connections)); });
}

HRESULT OleControl::GetMiscStatus(DWORD aspect, DWORD* status)
{
    return FObject.SafeCall([&] { Required(status) = aspect == DVASPECT_CONTENT ? ControlMiscStatus : 0; });
}

HRESULT OleControl::GetWindow(HWND* window)
{
    return FObject.SafeCall([&] {
        Required(window) = FView ? FView->Window() : nullptr;
        return FView ? S_OK : E_FAIL;
    });
}

HRESULT OleControl::InPlaceDeactivate()
{
    FView.reset();
    if (const ComPtr<IOleInPlaceSite> site = std::move(FActiveSite))
        site->OnInPlaceDeactivate();
    return S_OK;
}

HRESULT OleControl::SetObjectRects(LPCRECT bounds, LPCRECT)
{
    return FObject.SafeCall([&] {
        if (FView)
            FView->Move(Required(bounds));
    });
}

HRESULT OleControl::GetControlInfo(CONTROLINFO* info)
{
    return FObject.SafeCall([&] { Required(info) = {.cb = sizeof(CONTROLINFO)}; });
}

HRESULT OleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC canvas, LPCRECTL bounds, LPCRECTL,
                         BOOL (*)(ULONG_PTR), ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!bounds)
        return E_INVALIDARG;
    TActiveXView::Paint(canvas, {bounds->left, bounds->top, bounds->right, bounds->bottom});
    return S_OK;
}

HRESULT OleControl::GetPages(CAUUID* pages)
{
    return FObject.SafeCall([&] {
        Required(pages) = {};
        const std::vector<CLSID> ids = FObject.DefinePropertyPages();
        pages->pElems = static_cast<CLSID*>(CoTaskMemAlloc(ids.size() * sizeof(CLSID)));
        if (!pages->pElems)
            return E_OUTOFMEMORY;
        pages->cElems = ids.size();
        std::ranges::copy(ids, pages->pElems);
        return S_OK;
    });
}

HRESULT OleControl::GetClassInfo(ITypeInfo** info)
{
    return FObject.SafeCall([&] {
        ITypeInfo*& result = Required(info);
        result = ComPtr(FObject.Class().ClassInfo).Detach();
    });
}

void OleControl::Activate()
{
    if (FView)
        return;
    if (!FSite)
        throw EOleSysError(E_UNEXPECTED);
    const auto site = FSite.As<IOleInPlaceSite>();
    if (site->CanInPlaceActivate() != S_OK)
        throw EOleSysError(E_FAIL);

    OleCheck(site->OnInPlaceActivate());
    FActiveSite = site;
    HWND parent = nullptr;
    OleCheck(site->GetWindow(&parent));
    ShowWindow(FView.emplace(parent, PlaceAt(*site)).Window(), SW_SHOWNA);
    FSite->ShowObject();
}

IOleAdviseHolder& OleControl::Advisers()
{
    if (!FAdvisers)
        OleCheck(CreateOleAdviseHolder(FAdvisers.Put()));
    return *FAdvisers;
}

} // namespace tovex
