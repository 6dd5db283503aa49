#include "devicelink/comm_error.h"

#include "platform/format.h"
#include "platform/win32.h"

#include <array>

namespace tovex
{
namespace
{

constexpr std::array ErrorNames{
    L"BAD_SERIAL_PORT", L"BAD_BAUD_RATE",     L"BAD_PORT_NUMBER", L"BAD_STOP_BITS",    L"BAD_PARITY",
    L"BAD_BYTESIZE",    L"PORT_ALREADY_OPEN", L"PORT_NOT_OPEN",   L"OPEN_ERROR",       L"WRITE_ERROR",
    L"READ_ERROR",      L"CLOSE_ERROR",       L"PURGECOMM",       L"FLUSHFILEBUFFERS", L"GETCOMMSTATE",
    L"SETCOMMSTATE",    L"SETUPCOMM",         L"SETCOMMTIMEOUTS", L"CLEARCOMMERROR",
};

} // namespace

ECommError::ECommError(ErrorType error, std::wstring_view portName) : ECommError(error, portName, GetLastError()) {}

ECommError::ECommError(ErrorType error, std::wstring_view portName, std::uint32_t systemError)
    : Exception(Format(L"Serial port \"%s\" failed with code %d, %s: %s", portName, error,
                       ErrorNames.at(static_cast<std::size_t>(error)), SysErrorMessage(systemError))),
      Error(error), Errno(systemError)
{
}

} // namespace tovex
