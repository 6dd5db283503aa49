// The computer's network adapters, among which a register connected by USB shows up.
#pragma once

#include <string>
#include <vector>

namespace tovex
{

struct TAdapter
{
    std::wstring Name;
    std::wstring IP; // the first IPv4 address
    std::wstring Mask;
};

using TAdapters = std::vector<TAdapter>;

// Those that have a hardware address, in the system's order. Raises when the system knows of no adapter at all.
TAdapters ReadAdaptersInfo();

// The address of the first adapter that a USB register provides; empty when there is none.
std::wstring GetNDISIP(const TAdapters& adapters = ReadAdaptersInfo());

} // namespace tovex
