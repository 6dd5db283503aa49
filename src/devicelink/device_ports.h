// Lists of serial ports, for dialogs and searches.
#pragma once

#include <string>
#include <vector>

namespace tovex
{

inline constexpr int MaxComNumber = 256;

struct DevicePort
{
    std::wstring Name;
    int Number = 0;
};

struct TDevicePorts
{
    // Every possible port, from "COM 1" on.
    static std::vector<DevicePort> GetPorts();
    // Those that the system lists, such as "COM3", by ascending number.
    static std::vector<DevicePort> GetSystemPorts();
    // Their names, one to a line.
    static std::wstring GetSystemPortNames();
};

} // namespace tovex
