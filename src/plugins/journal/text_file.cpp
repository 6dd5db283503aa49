#include "plugins/journal/text_file.h"

#include "platform/code_page.h"
#include "platform/files.h"

namespace tovex
{

void TTextFile::SetFileName(const std::wstring& fileName)
{
    const std::scoped_lock lock(FLock);
    if (fileName == FFileName)
        return;
    FHandle.Close();
    FFileName = fileName;
}

bool TTextFile::Write(std::wstring_view text)
{
    const std::scoped_lock lock(FLock);
    const Bytes data = ToAnsi(std::wstring(text) + L"\r\n");
    if (!OpenFile())
        return false;
    DWORD written = 0;
    return WriteFile(FHandle.Get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size();
}

bool TTextFile::GetOpened()
{
    const std::scoped_lock lock(FLock);
    return static_cast<bool>(FHandle);
}

void TTextFile::CloseFile()
{
    const std::scoped_lock lock(FLock);
    FHandle.Close();
}

bool TTextFile::OpenFile()
{
    if (FHandle)
        return true;
    // One level only: a missing parent folder is not made.
    CreateFolder(ExtractFilePath(FFileName));
    FHandle = Handle(CreateFileW(FFileName.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (FHandle)
        SetFilePointer(FHandle.Get(), 0, nullptr, FILE_END);
    return static_cast<bool>(FHandle);
}

} // namespace tovex
