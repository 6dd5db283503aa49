// Where the driver keeps its files and its registry keys.
#pragma once

#include "platform/registry.h"

#include <string>
#include <string_view>

namespace tovex
{

// The library's folder, in long-name form and with a final backslash.
std::wstring GetModulePath();

// The data folders, made when missing, without a final backslash. A failure to make one shows when it is used.
std::wstring GetUserKalvorPath();
std::wstring GetCommonKalvorPath();

inline constexpr std::wstring_view DefaultLogName = L"Tovex.log";

// In the folder "Logs" of the all-users data folder, which is made when missing.
std::wstring GetDefaultLogFileName();

// Where device tables are saved before a firmware update. The folder is not made here.
std::wstring GetBackupTablesPath();

// Storage type 0 keeps the settings for the machine, any other for the user.
constexpr RegistryRoot GetRegRootKey(int storageType)
{
    return storageType == 0 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
}

// The path of one of the driver's keys, such as "Param"; of their parent, without a name.
std::wstring DriverKeyPath(std::wstring_view name = {});

} // namespace tovex
