// The settings file of the proxy service, through which a register on USB reaches the network.
#pragma once

#include <string>

namespace tovex
{

inline constexpr const wchar_t* ProxyServiceName = L"lindor";

struct TServerParamsRec
{
    int Port = 1080;
    bool Log = false;
    bool LogEx = false;
    std::wstring LogFileName = L"Log.txt";

    // What the file lacks takes its default.
    void Read(const std::wstring& fileName);
    // Replaces the one section and leaves the rest of the file alone. Raises EOSError.
    void Save(const std::wstring& fileName) const;

    bool operator==(const TServerParamsRec&) const = default;
};

} // namespace tovex
