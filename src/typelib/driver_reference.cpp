#include "typelib/driver_reference.h"

#include "typelib/identifiers.h"
#include "typelib/main_interface.h"

namespace tovex
{

DriverReference::DriverReference(IUnknown& object)
{
    OleCheck(object.QueryInterface(IID_ITovex51, reinterpret_cast<void**>(&FObject)));
}

DriverReference::DriverReference(const DriverReference& other) : FObject(other.FObject)
{
    if (FObject)
        FObject->AddRef();
}

DriverReference::~DriverReference()
{
    if (FObject)
        FObject->Release();
}

ITovex51& DriverReference::Object() const
{
    if (!FObject)
        OleCheck(E_POINTER);
    return *FObject;
}

IDispatch& DriverReference::Dispatch() const
{
    return Object();
}

} // namespace tovex
