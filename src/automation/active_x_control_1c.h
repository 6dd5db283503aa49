// The base of every driver object: an ActiveX control whose automation members 1C can also use as an add-in.
//
//     class TTovex1C final : public Control1C<ITovex1C>
//     {
//     public:
//         TTovex1C() : Dual(AutomationClass::Of(CLSID_Ormeta1C), L"TTovex1C") {}
//         HRESULT GetVersion(BSTR* version) override { return SafeCall([&] { Required(version) = ...; }); }
//     };
#pragma once

#include "automation/automation_class.h"
#include "automation/automation_object.h"
#include "foundation/logger.h"

#include <memory>
#include <vector>

namespace tovex
{

class Addin1C;
class OleControl;

class TActiveXControl1C : public AutomationObject
{
public:
    // Named after the object's class.
    const TLogger& GetLogger() const { return FLogger; }

    virtual std::vector<CLSID> DefinePropertyPages() const { return {}; }

    // Shows the property pages in a modal frame, if there are any. Raises EOleSysError.
    void StdShowProperties();

protected:
    TActiveXControl1C(IDispatch& dispatch, const AutomationClass& type, const wchar_t* className);
    ~TActiveXControl1C() override;

    IUnknown* FindInterface(REFIID id) override;

private:
    TLogger FLogger;
    std::unique_ptr<Addin1C> FAddin;
    std::unique_ptr<OleControl> FControl;
};

template <class Interface>
using Control1C = Dual<Interface, TActiveXControl1C>;

// Makes an object for a class factory.
template <class Object>
ComPtr<IUnknown> MakeControl()
{
    return &MakeComObject<Object>()->Dispatch();
}

} // namespace tovex
