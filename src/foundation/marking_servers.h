// The marking-code servers of the OFD operators, by the operator's INN.
#pragma once

#include <string>
#include <string_view>

namespace tovex
{

struct MarkingServer
{
    std::wstring Address;
    int Port = 0;
};

// An operator that the list does not know has no address and port 0.
MarkingServer GetServerKMParams(std::wstring_view ofdInn);

} // namespace tovex
