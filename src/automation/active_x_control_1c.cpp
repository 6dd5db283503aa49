/*
 * Joins an automation object with two parts it owns, one for its use as a 1C add-in and one for
 * its role as an OLE control. Interface queries go through all three in turn, so clients see a
 * single object. It can also show the object's property pages in a modal frame.
 */
#include "automation/active_x_control_1c.h"

#include "automation/addin_1c.h"
#include "automation/ole_control.h"

#include <olectl.h>

namespace tovex
{

TActiveXControl1C::TActiveXControl1C(IDispatch& dispatch, const AutomationClass& type, const wchar_t* className)
    : AutomationObject(dispatch, type), FLogger(className), FAddin(std::make_unique<Addin1C>(*this, FLogger)),
      FControl(std::make_unique<OleControl>(*this))
{
    FLogger.Debug(L"Initialize");
    FLogger.Debug(L"UpdateAddinLists");
}

// Defined here because the header only declares the two parts, and unique_ptr needs their complete
// types to delete them.
TActiveXControl1C::~TActiveXControl1C()
{
    FLogger.Debug(L"Destroy");
}

void TActiveXControl1C::StdShowProperties()
{
    constexpr UINT Offset = 16;

    std::vector<CLSID> pages = DefinePropertyPages();
    if (pages.empty())
        return;
    IUnknown* self = &Dispatch();
    OleCheck(OleCreatePropertyFrame(GetActiveWindow(), Offset, Offset, nullptr, 1, &self, pages.size(), pages.data(),
                                    GetSystemDefaultLCID(), 0, nullptr));
}

// The object's own interfaces win, then those of the add-in part; the control's answer is final,
// null included.
IUnknown* TActiveXControl1C::FindInterface(REFIID id)
{
    if (IUnknown* found = AutomationObject::FindInterface(id))
        return found;
    if (IUnknown* found = FAddin->FindInterface(id))
        return found;
    return FControl->FindInterface(id);
}

} // namespace tovex
