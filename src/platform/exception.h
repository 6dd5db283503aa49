// The base of every exception of the library, and the failures that the platform itself reports.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace tovex
{

class Exception : public std::exception
{
public:
    explicit Exception(std::wstring message);

    const std::wstring& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    std::wstring FMessage;
    std::string FUtf8;
};

// A text that is not the number, date or time that it should be.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A failed Win32 call.
class EOSError : public Exception
{
public:
    explicit EOSError(std::uint32_t errorCode);
    EOSError(std::uint32_t errorCode, std::wstring message);

    std::uint32_t ErrorCode() const noexcept { return FErrorCode; }

private:
    std::uint32_t FErrorCode;
};

// A failed COM call.
class EOleSysError : public Exception
{
public:
    explicit EOleSysError(std::int32_t errorCode);
    EOleSysError(std::int32_t errorCode, std::wstring message);

    std::int32_t ErrorCode() const noexcept { return FErrorCode; }

private:
    std::int32_t FErrorCode;
};

std::wstring MessageOf(const std::exception& error);

// The system's text for a Win32 error or an HRESULT, without the final line end.
std::wstring SysErrorMessage(std::uint32_t errorCode);

[[noreturn]] void RaiseLastOSError();

} // namespace tovex
