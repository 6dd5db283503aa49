// How the simulator is taught a command: a row that says what the device checks first, and a handler.
#pragma once

#include "support/simulator/device.h"
#include "support/simulator/errors.h"

namespace tovex::sim
{

// 0x11 for a one-byte command; 0xFF46 or 0xFEF3 for one with a sub-code.
using Code = std::uint16_t;

Code CodeOf(OctetView command);
Octets CodeBytes(Code code);

// A cursor over a command's fields. Reading beyond the end refuses the command.
class Request
{
public:
    explicit Request(OctetView fields) : FRest(fields) {}

    OctetView Take(std::size_t size);
    OctetView Rest() { return Take(Remaining()); }
    std::int64_t Int(std::size_t size) { return static_cast<std::int64_t>(ToNumber(Take(size))); }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Int(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Int(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Int(4)); }
    Money Amount() { return Int(AmountSize); }
    std::size_t Remaining() const { return FRest.size(); }

    // The row of the operators table whose password came with the command.
    std::uint8_t Operator = 0;

private:
    OctetView FRest;
};

// Returns the data that follow the error byte of the answer, or throws `Refusal`.
using Handler = Octets(Device& device, Request& request);

// Whose password must follow the code.
enum class Access
{
    Open,
    Cashier,
    Administrator
};

// The size of the fields after the password.
struct Length
{
    constexpr Length(std::size_t exactly) : Min(exactly), Max(exactly) {}
    constexpr Length(std::size_t min, std::size_t max) : Min(min), Max(max) {}

    std::size_t Min;
    std::size_t Max;
};

constexpr Length AtLeast(std::size_t min)
{
    return {min, 0xFFFF};
}

// Conditions that the device checks before it runs a command.
namespace Needs
{
enum : unsigned
{
    Nothing = 0,
    Paper = 1 << 0,
    Storage = 1 << 1,
    // No document is open and no special mode holds.
    Idle = 1 << 2,
    Authorisation = 1 << 3
};
} // namespace Needs

struct Command
{
    Code Id;
    Access Password;
    Length Size;
    unsigned Conditions;
    Handler* Run;
};

// The answer of most one-byte commands, and the whole handler of those that leave no trace.
Octets OperatorNumber(Device& device, Request& request);
Octets NoData(Device& device, Request& request);

// Checks and runs a command, given from its code on, as a `Handler` does.
Octets Dispatch(Device& device, OctetView command);

} // namespace tovex::sim
