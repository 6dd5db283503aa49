// A counted reference to a main driver object. The generated DriverClient adds a function for each of its members.
#pragma once

#include "platform/currency.h"
#include "platform/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct IDispatch;
struct IUnknown;

namespace tovex
{

class Variant;
struct ITovex51;

class DriverReference
{
public:
    DriverReference() = default;
    // Raises EOleSysError unless the object answers ITovex51.
    explicit DriverReference(IUnknown& object);
    DriverReference(const DriverReference& other);
    DriverReference(DriverReference&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
    ~DriverReference();

    DriverReference& operator=(DriverReference other) noexcept
    {
        std::swap(FObject, other.FObject);
        return *this;
    }

    explicit operator bool() const { return FObject != nullptr; }

    // These raise EOleSysError when the reference is empty.
    ITovex51& Object() const;
    IDispatch& Dispatch() const;

private:
    ITovex51* FObject = nullptr;
};

} // namespace tovex
