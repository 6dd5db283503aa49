// Paths, folders and whole files.
#pragma once

#include "platform/code_page.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

// One backslash between the two, whether or not the folder ends with one.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// Of "C:\a\b.txt": "C:\a\" and "b.txt".
std::wstring ExtractFilePath(std::wstring_view path);
std::wstring ExtractFileName(std::wstring_view path);

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);

// These tell whether they succeeded. A folder that is already there is a success; only CreateFolders makes parents.
bool CreateFolder(const std::wstring& path);
bool CreateFolders(const std::wstring& path);
bool RemoveFile(const std::wstring& path);
bool RenameFile(const std::wstring& from, const std::wstring& to);

// The names of the files that match a pattern such as "C:\a\*.bin".
std::vector<std::wstring> FindFiles(const std::wstring& pattern);

// These raise EOSError, naming the file.
Bytes ReadFileData(const std::wstring& path);
// The old contents stay until the new ones are written whole.
void WriteFileData(const std::wstring& path, ByteView data);
// Adds to an existing file only: a missing one stays missing.
void AppendFileData(const std::wstring& path, ByteView data);

// Reading honours a byte-order mark; writing makes none.
std::wstring ReadTextFile(const std::wstring& path, Encoding encoding = Encoding::Ansi);
void WriteTextFile(const std::wstring& path, std::wstring_view text, Encoding encoding = Encoding::Ansi);

enum class AppData
{
    CurrentUser,
    AllUsers,
};

// As for most Windows programs, the process's APPDATA and ProgramData variables hold over the shell's answer.
std::wstring KnownFolder(AppData folder);

} // namespace tovex
