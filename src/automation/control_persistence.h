// Lets a container save and load a control. There is nothing to save: a driver keeps its settings in the registry.
#pragma once

#include "automation/automation_class.h"
#include "automation/automation_object.h"

#include <ocidl.h>

namespace tovex
{

class ControlPersistence final : public ObjectPart<IPersistStreamInit, IPersistStorage, IPersistPropertyBag>
{
public:
    explicit ControlPersistence(const AutomationObject& object) : ObjectPart(object.Dispatch()), FObject(object) {}

    IUnknown* FindInterface(REFIID id)
    {
        return ObjectPart::FindInterface(id == IID_IPersist ? IID_IPersistStreamInit : id);
    }

    HRESULT GetClassID(CLSID* id) override
    {
        return FObject.SafeCall([&] { Required(id) = FObject.Class().ClassId; });
    }
    HRESULT IsDirty() override { return S_FALSE; }
    HRESULT InitNew() override { return S_OK; }

    HRESULT Load(IStream*) override { return S_OK; }
    HRESULT Save(IStream*, BOOL) override { return S_OK; }
    HRESULT GetSizeMax(ULARGE_INTEGER* size) override
    {
        return FObject.SafeCall([&] { Required(size).QuadPart = 0; });
    }

    HRESULT InitNew(IStorage*) override { return S_OK; }
    HRESULT Load(IStorage*) override { return S_OK; }
    HRESULT Save(IStorage*, BOOL) override { return S_OK; }
    HRESULT SaveCompleted(IStorage*) override { return S_OK; }
    HRESULT HandsOffStorage() override { return S_OK; }

    HRESULT Load(IPropertyBag*, IErrorLog*) override { return S_OK; }
    HRESULT Save(IPropertyBag*, BOOL, BOOL) override { return S_OK; }

private:
    const AutomationObject& FObject;
};

} // namespace tovex
