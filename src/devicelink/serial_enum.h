// The serial ports that are present on this computer, with the names and hardware identifiers that the system's
// device setup gives them, from which USB devices are recognised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovex
{

struct TSerialPortRec
{
    std::wstring Name;         // "COM" and the number
    std::wstring FriendlyName; // such as "USB Serial Device (COM3)"
    std::wstring HWStr;        // the first hardware identifier, such as "USB\VID_1A2B&PID_0C3D&REV_0100"
    int ComNumber = -1;

    // USB vendor and product, 0 when the identifier names none.
    std::uint16_t vid() const;
    std::uint16_t pid() const;
};

struct TSerialPorts : std::vector<TSerialPortRec>
{
    // The first record of the port, or -1.
    int IndexOfComNumber(int number) const;
};

// In the order in which the system lists them; empty when the system cannot tell.
void EnumPorts(TSerialPorts& ports);

// The number of "(COMn)" in a friendly name; -1 without one, and for a printer port.
int ExtractPortNumber(std::wstring_view friendlyName);

// Both 0 unless found; the product is looked for only after a vendor.
void HWStrToVidPid(std::wstring_view hardwareId, std::uint16_t& vid, std::uint16_t& pid);

} // namespace tovex
