// The one log file of the process. Most code writes to it through a named TLogger.
#pragma once

#include "platform/format.h"

#include <atomic>
#include <concepts>
#include <exception>
#include <memory>

namespace tovex
{

enum class LogLevel
{
    Trace,
    Info,
    Error,
    Debug,
};

template <class Value>
concept Formattable = std::constructible_from<FormatArg, const Value&>;

// Any thread may write and change the settings. Trouble with the file loses lines and never reaches the caller.
class TLogFile
{
public:
    TLogFile();
    ~TLogFile();

    bool Enabled() const { return FEnabled.load(std::memory_order_relaxed); }
    void SetEnabled(bool enabled);

    std::wstring FileName() const;
    void SetFileName(std::wstring_view fileName);

    // A file that outgrows the size rolls over into so many numbered copies; never, unless both are above 0.
    int MaxFileSize() const { return FMaxFileSize; }
    void SetMaxFileSize(int megabytes) { FMaxFileSize = megabytes; }
    int MaxFileCount() const { return FMaxFileCount; }
    void SetMaxFileCount(int count) { FMaxFileCount = count; }

    // A pattern and the arguments of Format; without arguments the text is taken literally.
    void Trace(std::wstring_view text, const Formattable auto&... args) { Add(LogLevel::Trace, {}, text, args...); }
    void Info(std::wstring_view text, const Formattable auto&... args) { Add(LogLevel::Info, {}, text, args...); }
    void Debug(std::wstring_view text, const Formattable auto&... args) { Add(LogLevel::Debug, {}, text, args...); }
    void Error(std::wstring_view text, const Formattable auto&... args) { Add(LogLevel::Error, {}, text, args...); }
    // "text message"
    void Error(std::wstring_view text, const std::exception& error);

    // A line that begins with the name of its source, when there is one.
    void Add(LogLevel level, std::wstring_view source, std::wstring_view text, const Formattable auto&... args)
    {
        if (Enabled())
            AddLine(level, source, text, {FormatArg(args)...});
    }

private:
    class Writer;

    void AddLine(LogLevel level, std::wstring_view source, std::wstring_view text,
                 std::initializer_list<FormatArg> args) noexcept;

    std::atomic<bool> FEnabled = false;
    std::atomic<int> FMaxFileSize = 0;
    std::atomic<int> FMaxFileCount = 0;
    std::unique_ptr<Writer> FWriter;
};

// Never destroyed, so it serves destructors and threads that outlive the library's static objects.
TLogFile& GlobalLogger();

} // namespace tovex
