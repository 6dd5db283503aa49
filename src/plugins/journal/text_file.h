// The text journal's writer: appends to one file, which it keeps open between writes and shares only for reading.
#pragma once

#include "platform/handle.h"

#include <mutex>
#include <string>
#include <string_view>

namespace tovex
{

// Safe for the threads of one process. While it holds a file, a writer in another process cannot open it.
class TTextFile
{
public:
    // A different path closes the file that is open; the next write opens the new one.
    void SetFileName(const std::wstring& fileName);
    const std::wstring& FileName() const { return FFileName; }

    // Appends the text and CR LF in the system's ANSI code page. False when the file could not be opened or written,
    // and the next write tries again.
    bool Write(std::wstring_view text);

    bool GetOpened();
    void CloseFile();

private:
    bool OpenFile();

    std::mutex FLock;
    Handle FHandle;
    std::wstring FFileName;
};

} // namespace tovex
