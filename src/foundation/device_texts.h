// Texts for the values that a device reports. No lookup fails: an unknown value has a text too.
#pragma once

#include <string>

namespace tovex
{

struct TPrinterError
{
    // The low codes mean other things on a device with a fiscal storage.
    static std::wstring GetDescription(int code, bool hasFiscalStorage);
};

// Of the whole mode byte: the mode, its sub-state and the mark of a correction receipt.
std::wstring GetECRModeDescription(int mode);

// Of the bill acceptor's state and detail bytes.
std::wstring PollToDescription(int poll1, int poll2);

} // namespace tovex
