#include "foundation/log_file.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/scope.h"
#include "platform/text.h"

#include <mutex>

namespace tovex
{
namespace
{

constexpr std::int64_t Megabyte = 1 << 20;

// By LogLevel.
constexpr std::wstring_view LevelTags[] = {L"[TRACE] ", L"[ INFO] ", L"[ERROR] ", L"[DEBUG] "};

std::wstring LineHeader(LogLevel level)
{
    return Format(L"[%s] [%.8d] %s", FormatDateTime(L"dd.mm.yyyy hh:nn:ss.zzz", Now()), GetCurrentThreadId(),
                  LevelTags[static_cast<int>(level)]);
}

} // namespace

// The file, which opens with the first line and stays open. Its users hold the lock.
class TLogFile::Writer
{
public:
    std::mutex Lock;
    std::wstring FileName;

    std::int64_t Size() const { return FSize; }

    void Append(ByteView line)
    {
        if (!FFile)
            Open();
        DWORD written = 0;
        if (FFile && WriteFile(FFile.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
            FSize += written;
    }

    void Close()
    {
        FFile.Close();
        FSize = 0;
    }

    void RollOver(int copies)
    {
        Close();
        // The file moves first. While a viewer holds it, every line tries again, and must not push out a copy.
        RemoveFile(CopyName(0));
        if (RenameFile(FileName, CopyName(0)))
        {
            RemoveFile(Format(L"%s.%d", FileName, copies));
            RemoveFile(CopyName(copies));
            for (int number = copies - 1; number >= 0; --number)
                RenameFile(CopyName(number), CopyName(number + 1));
        }
        Open();
    }

private:
    std::wstring CopyName(int number) const { return Format(L"%s.%d.log", FileName, number); }

    void Open()
    {
        CreateFolder(ExtractFilePath(FileName));
        FFile = Handle(CreateFileW(FileName.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        LARGE_INTEGER end{};
        if (FFile && !SetFilePointerEx(FFile.Get(), {}, &end, FILE_END))
            FFile.Close();
        FSize = end.QuadPart;
    }

    Handle FFile;
    std::int64_t FSize = 0;
};

TLogFile::TLogFile() : FWriter(std::make_unique<Writer>()) {}

TLogFile::~TLogFile() = default;

void TLogFile::SetEnabled(bool enabled)
{
    const std::scoped_lock lock(FWriter->Lock);
    if (FEnabled.exchange(enabled) != enabled)
        FWriter->Close();
}

std::wstring TLogFile::FileName() const
{
    const std::scoped_lock lock(FWriter->Lock);
    return FWriter->FileName;
}

void TLogFile::SetFileName(std::wstring_view fileName)
{
    const std::scoped_lock lock(FWriter->Lock);
    if (fileName == FWriter->FileName)
        return;
    FWriter->Close();
    FWriter->FileName = fileName;
}

void TLogFile::Error(std::wstring_view text, const std::exception& error)
{
    if (Enabled())
        Error(L"%s %s", text, MessageOf(error));
}

void TLogFile::AddLine(LogLevel level, std::wstring_view source, std::wstring_view text,
                       std::initializer_list<FormatArg> args) noexcept
{
    // Callers log between a failed system call and the reading of its error.
    const ScopeExit keepLastError([error = GetLastError()] { SetLastError(error); });
    try
    {
        std::wstring line = LineHeader(level);
        if (!source.empty())
            line.append(source).append(L" ");
        line.append(args.size() == 0 ? std::wstring(text) : FormatList(text, args)).append(LineEnd);
        const Bytes data = ToAnsi(line);

        const std::scoped_lock lock(FWriter->Lock);
        if (!FEnabled)
            return;
        FWriter->Append(data);
        const int megabytes = FMaxFileSize;
        const int copies = FMaxFileCount;
        if (megabytes > 0 && copies > 0 && FWriter->Size() > megabytes * Megabyte)
            FWriter->RollOver(copies);
    }
    catch (const std::exception&)
    {
        // A lost line must not cost a receipt.
    }
}

TLogFile& GlobalLogger()
{
    static auto& log = *new TLogFile;
    return log;
}

} // namespace tovex
