// The classes that the library creates and registers.
#pragma once

#include "platform/com.h"

#include <vector>

namespace tovex
{

struct ComClass
{
    CLSID Id;
    ComPtr<IUnknown> (*Create)();
    // Only for a property page. Every other class is a control, which the type library names and describes.
    const wchar_t* PageDescription = nullptr;
};

// In the order of registration.
std::vector<ComClass> LibraryClasses();

} // namespace tovex
