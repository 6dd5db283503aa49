// Result codes, and the exception that carries one to the edge of an operation.
// 0 is success, 1 to 255 are a device's error byte, and negative codes are the driver's own.
#pragma once

#include "platform/exception.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovex
{

namespace DriverCode
{
enum : int
{
    Success = 0,
    NoConnection = -1,
    PortUnavailable = -2,
    PortBusy = -3,
    InvalidAnswerLength = -7,
    Unknown = -8, // any other failure, with its own message
    InvalidProperty = -9,
    NotSupported = -12,
    ConnectionFailed = -16, // a COM system error
    PortLocked = -18,       // by another client of the remote driver server
    Cancelled = -30,        // by the user, so no message is shown
    NoPaper = -34,          // with the text of the printer's sub-mode
    ResetFailed = -35,
    UnknownTag = -39,
    FileNotFound = -40,
    DocumentNotFound = -41,
    TlvTooLong = -42,
    FirmwareUpdateRunning = -48,
    DfuNotSupported = -49,
    ScannerFailed = -50,
    ClocksDiffer = -51,
    DeclarativeReceiptFailed = -100,
};
} // namespace DriverCode

// The error bytes on which the driver acts. Those that begin with Fn mean this only on a device with a fiscal storage.
namespace DeviceCode
{
enum : int
{
    FnUnknownCommand = 0x01,
    FnWrongState = 0x02,
    FnNoRequestedData = 0x08,
    FnWrongCommand = 0x0A,
    FnNoTransportConnection = 0x11,
    EklzNotAnswering = 0x2F,
    InvalidParameters = 0x33,
    NoData = 0x34,
    CommandNotSupported = 0x37,
    SessionOver24Hours = 0x4E,
    WrongPassword = 0x4F,
    PrintingPreviousCommand = 0x50,
    AwaitingContinuePrint = 0x58,
    OpenedByAnotherOperator = 0x59,
    TableNotDefined = 0x5D,
    InvalidOperation = 0x5E,
    NoReceiptPaper = 0x6B,
    NoJournalPaper = 0x6C,
    WrongSubmode = 0x72,
    WrongMode = 0x73,
    FieldNotEditable = 0x7A,
    HardwareFailure = 0x7B,
    EklzJournalNotPrinted = 0xD0,
    ItemCodeNotRecognized = 0xD3,
};
} // namespace DeviceCode

class EDriverError : public Exception
{
public:
    EDriverError(int errorCode, std::wstring message) : Exception(std::move(message)), FErrorCode(errorCode) {}

    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode;
};

// The fixed text of one of the driver's codes; empty for a code whose text comes with the failure.
std::wstring ResultText(int driverCode);

// "Неверное значение свойства Price."
std::wstring InvalidPropText(std::wstring_view propertyName);

[[noreturn]] void RaiseError(int code, std::wstring_view message);
// With the code's fixed text.
[[noreturn]] void RaiseError(int driverCode);
[[noreturn]] void InvalidProp(std::wstring_view propertyName);

// The code of an EDriverError, and DriverCode::Unknown for any other exception.
int ResultCodeOf(const std::exception& error);

[[noreturn]] void RaiseEmptyOptional();

// The value, or a plain Exception when there is none.
template <class Value>
const Value& GetValue(const std::optional<Value>& optional)
{
    if (!optional)
        RaiseEmptyOptional();
    return *optional;
}

} // namespace tovex
