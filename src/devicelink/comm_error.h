// The failure of a serial port that is opened by name. To the engine it means a lost connection.
#pragma once

#include "platform/exception.h"

#include <string_view>

namespace tovex
{

class ECommError : public Exception
{
public:
    // The message shows the number.
    enum class ErrorType
    {
        BadSerialPort,
        BadBaudRate,
        BadPortNumber,
        BadStopBits,
        BadParity,
        BadByteSize,
        PortAlreadyOpen,
        PortNotOpen,
        OpenError,
        WriteError,
        ReadError,
        CloseError,
        PurgeComm,
        FlushFileBuffers,
        GetCommState,
        SetCommState,
        SetupComm,
        SetCommTimeouts,
        ClearCommError,
    };

    // The system's reason is the thread's last error.
    ECommError(ErrorType error, std::wstring_view portName);

    ErrorType Error;
    std::uint32_t Errno;

private:
    ECommError(ErrorType error, std::wstring_view portName, std::uint32_t systemError);
};

} // namespace tovex
