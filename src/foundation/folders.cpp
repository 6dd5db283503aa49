#include "foundation/folders.h"

#include "platform/files.h"
#include "platform/module.h"

namespace tovex
{
namespace
{

std::wstring MakeFolder(std::wstring_view parent, std::wstring_view name)
{
    const std::wstring path = JoinPath(parent, name);
    CreateFolder(path);
    return path;
}

std::wstring DataFolder(AppData owner)
{
    return MakeFolder(MakeFolder(KnownFolder(owner), L"TestTovex"), L"Tovex");
}

std::wstring LongFileName(const std::wstring& path)
{
    std::wstring longPath(GetLongPathNameW(path.c_str(), nullptr, 0), L'\0');
    const DWORD length = GetLongPathNameW(path.c_str(), longPath.data(), static_cast<DWORD>(longPath.size()));
    return length > 0 && length < longPath.size() ? longPath.substr(0, length) : path;
}

} // namespace

std::wstring GetModulePath()
{
    return ExtractFilePath(LongFileName(GetDllFileName()));
}

std::wstring GetUserKalvorPath()
{
    return DataFolder(AppData::CurrentUser);
}

std::wstring GetCommonKalvorPath()
{
    return DataFolder(AppData::AllUsers);
}

std::wstring GetDefaultLogFileName()
{
    return JoinPath(MakeFolder(GetCommonKalvorPath(), L"Logs"), DefaultLogName);
}

std::wstring GetBackupTablesPath()
{
    return JoinPath(GetUserKalvorPath(), L"Tables");
}

std::wstring DriverKeyPath(std::wstring_view name)
{
    const std::wstring parent = L"\\SOFTWARE\\Zenmar\\Tovex";
    return name.empty() ? parent : JoinPath(parent, name);
}

} // namespace tovex
