#include "typelib/driver_reference.h"

#include "platform/com.h"
#include "typelib/identifiers.h"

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

IDispatch& DriverReference::Object() const
{
    if (!FObject)
        OleCheck(E_POINTER);
    return *FObject;
}

} // namespace tovex
