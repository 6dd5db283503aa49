// The names by which a remote driver server knows its client.
#pragma once

#include <string>

namespace tovex
{

// The caption of the top-level window above the calling thread's active window; empty when there is none.
std::wstring GetAppName();

// The computer's NetBIOS name; empty when the system cannot give it.
std::wstring GetCompName();

} // namespace tovex
