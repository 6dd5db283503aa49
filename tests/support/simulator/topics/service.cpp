// The dump of a device unit's memory, and the technological reset.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Simulates reading a unit's memory block by block, and resets the settings tables. StartDump
// notes the unit and holds the device in data output mode, NextDumpBlock serves the blocks in
// order from the position kept in Dump, and EndDump leaves the mode early.
constexpr std::size_t DumpBlockSize = 32;
constexpr int DumpBlockCount = 3;
constexpr int LastDeviceUnit = 7;

struct Dump
{
    int Unit = 0;
    std::uint16_t NextBlock = 0;
};

Octets StartDump(Device& device, Request& request)
{
    const int unit = request.U8();
    Require(unit >= 1 && unit <= LastDeviceUnit, Error::BadParameters);
    RequireIdle(device);
    device.Part<Dump>() = {unit, 0};
    device.HeldMode = Mode::DataOutput;
    return Octets().U16(DumpBlockCount);
}

Octets NextDumpBlock(Device& device, Request&)
{
    Require(device.HeldMode == Mode::DataOutput, Error::WrongMode);
    Dump& dump = device.Part<Dump>();
    Octets block = Octets().U8(dump.Unit).U16(dump.NextBlock);
    // Each octet is simply its offset in the whole dump, so block 1 holds 32 to 63 and a reader
    // can check the order.
    for (std::size_t at = 0; at < DumpBlockSize; ++at)
        block.U8((dump.NextBlock * DumpBlockSize + at) & 0xFF);
    // The counter moves after the block is built. Serving block 2 makes it 3, which releases the
    // mode, and another request then fails with WrongMode.
    if (++dump.NextBlock == DumpBlockCount)
        device.HeldMode.reset();
    return block;
}

Octets EndDump(Device& device, Request&)
{
    LeaveMode(device, Mode::DataOutput);
    return {};
}

// Every table back to its factory values.
Octets ResetSettings(Device& device, Request&)
{
    RequireIdle(device);
    device.Tables = TableSet(device.Model);
    return {};
}

constexpr Command Commands[] = {
    {0x01, Access::Administrator, 1, Needs::Nothing, StartDump},
    {0x02, Access::Administrator, 0, Needs::Nothing, NextDumpBlock},
    {0x03, Access::Administrator, 0, Needs::Nothing, EndDump},
    {0x16, Access::Open, 0, Needs::Nothing, ResetSettings},
};

} // namespace

Topic ServiceCommands()
{
    return Commands;
}

} // namespace tovex::sim
