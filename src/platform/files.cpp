#include "platform/files.h"

#include "platform/format.h"
#include "platform/handle.h"
#include "platform/scope.h"

#include <shlobj.h>

namespace tovex
{
namespace
{

constexpr std::wstring_view PathDelimiters = L"\\/:";
constexpr std::wstring_view CannotOpen = L"Cannot open file \"%s\". %s";
constexpr std::wstring_view CannotCreate = L"Cannot create file \"%s\". %s";

[[noreturn]] void RaiseFileError(std::wstring_view failure, const std::wstring& path)
{
    const DWORD error = GetLastError();
    throw EOSError(error, Format(failure, path, SysErrorMessage(error)));
}

Handle Open(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition)
{
    return Handle(CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteAll(const Handle& file, ByteView data)
{
    DWORD written = 0;
    return file && WriteFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size();
}

std::size_t NameOffset(std::wstring_view path)
{
    return path.find_last_of(PathDelimiters) + 1;
}

} // namespace

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name)
{
    const bool delimited = folder.empty() || folder.ends_with(L'\\') || folder.ends_with(L'/');
    return std::wstring(folder).append(delimited ? L"" : L"\\").append(name);
}

std::wstring ExtractFilePath(std::wstring_view path)
{
    return std::wstring(path.substr(0, NameOffset(path)));
}

std::wstring ExtractFileName(std::wstring_view path)
{
    return std::wstring(path.substr(NameOffset(path)));
}

bool FileExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::wstring& path)
{
    return CreateDirectoryW(path.c_str(), nullptr) || FolderExists(path);
}

bool CreateFolders(const std::wstring& path)
{
    if (CreateFolder(path))
        return true;
    const std::size_t parentEnd = path.find_last_of(L"\\/", path.find_last_not_of(L"\\/"));
    return parentEnd != path.npos && CreateFolders(path.substr(0, parentEnd)) && CreateFolder(path);
}

bool RemoveFile(const std::wstring& path)
{
    return DeleteFileW(path.c_str());
}

bool RenameFile(const std::wstring& from, const std::wstring& to)
{
    return MoveFileW(from.c_str(), to.c_str());
}

std::vector<std::wstring> FindFiles(const std::wstring& pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    const ScopeExit close([&] { FindClose(search); });
    do
    {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(entry.cFileName);
    } while (FindNextFileW(search, &entry));
    return names;
}

Bytes ReadFileData(const std::wstring& path)
{
    const Handle file = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.Get(), &size))
        RaiseFileError(CannotOpen, path);
    if (size.HighPart != 0)
        throw EOSError(ERROR_FILE_TOO_LARGE, Format(CannotOpen, path, SysErrorMessage(ERROR_FILE_TOO_LARGE)));
    Bytes data(size.LowPart);
    DWORD read = 0;
    if (!data.empty() && !ReadFile(file.Get(), data.data(), size.LowPart, &read, nullptr))
        RaiseFileError(CannotOpen, path);
    data.resize(read);
    return data;
}

void WriteFileData(const std::wstring& path, ByteView data)
{
    const std::wstring draft = Format(L"%s.%x.tmp", path, GetCurrentThreadId());
    const ScopeExit discard([&] { RemoveFile(draft); });
    Handle file = Open(draft, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!WriteAll(file, data) || !FlushFileBuffers(file.Get()))
        RaiseFileError(CannotCreate, path);
    file.Close();
    if (!MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        RaiseFileError(CannotCreate, path);
}

void AppendFileData(const std::wstring& path, ByteView data)
{
    const Handle file = Open(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (const DWORD error = GetLastError(); !file && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND))
        return;
    if (!WriteAll(file, data))
        RaiseFileError(CannotOpen, path);
}

std::wstring ReadTextFile(const std::wstring& path, Encoding encoding)
{
    return DecodeTextFile(ReadFileData(path), encoding);
}

void WriteTextFile(const std::wstring& path, std::wstring_view text, Encoding encoding)
{
    WriteFileData(path, Encode(text, encoding));
}

std::wstring KnownFolder(AppData folder)
{
    const bool shared = folder == AppData::AllUsers;
    wchar_t path[MAX_PATH] = L"";
    const DWORD length = GetEnvironmentVariableW(shared ? L"ProgramData" : L"APPDATA", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        SHGetFolderPathW(nullptr, shared ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

} // namespace tovex
