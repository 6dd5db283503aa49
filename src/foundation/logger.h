// A component's name in front of its lines in the process log. With the log off, no call formats or allocates.
#pragma once

#include "foundation/log_file.h"
#include "platform/date_time.h"

namespace tovex
{

// What the log shows in place of a password, key, access code or token.
inline constexpr std::wstring_view SecretMask = L"***";

class TLogger
{
public:
    // The name is borrowed, so a logger costs nothing to make and can be a constexpr constant.
    constexpr explicit TLogger(std::wstring_view name) : FName(name) {}
    explicit TLogger(std::same_as<std::wstring> auto) = delete;

    // For the rare line whose arguments are costly to work out.
    static bool Enabled() { return GlobalLogger().Enabled(); }

    // A pattern and the arguments of Format; without arguments the text is taken literally.
    void Trace(std::wstring_view text, const Formattable auto&... args) const { Add(LogLevel::Trace, text, args...); }
    void Info(std::wstring_view text, const Formattable auto&... args) const { Add(LogLevel::Info, text, args...); }
    void Debug(std::wstring_view text, const Formattable auto&... args) const { Add(LogLevel::Debug, text, args...); }
    void Error(std::wstring_view text, const Formattable auto&... args) const { Add(LogLevel::Error, text, args...); }
    // "text (message)"
    void Error(std::wstring_view text, const std::exception& error) const;

    void WriteMethodName(std::wstring_view name) const { Debug(name); }
    void WriteMethodValue(std::wstring_view name, const FormatArg& value) const { Debug(L"%s: %s", name, value); }
    void WriteMethodValue(std::wstring_view name, DateTime value) const;
    void WriteSeparator() const;

    // Device traffic, twenty bytes a line.
    void WriteTxData(ByteView data) const { WriteData(L"-> ", data); }
    void WriteRxData(ByteView data) const { WriteData(L"<- ", data); }
    void WriteData(std::wstring_view prefix, ByteView data) const;

private:
    void Add(LogLevel level, std::wstring_view text, const auto&... args) const
    {
        GlobalLogger().Add(level, FName, text, args...);
    }

    std::wstring_view FName;
};

} // namespace tovex
