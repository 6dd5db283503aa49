#include "devicelink/com_port.h"

#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/logger.h"
#include "platform/clock.h"

#include <algorithm>
#include <dbt.h>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TComPort");

constexpr int MaxAttempts = 3;
constexpr int MaxWriteAttempts = 2;
constexpr DWORD BufferSize = 1024;

constexpr std::pair<DWORD, std::wstring_view> ErrorFlags[] = {
    {CE_BREAK, L" CE_BREAK"},   {CE_DNS, L" CE_DNS"},           {CE_FRAME, L" CE_FRAME"},     {CE_IOE, L" CE_IOE"},
    {CE_MODE, L" CE_MODE"},     {CE_OOP, L" CE_OOP"},           {CE_OVERRUN, L" CE_OVERRUN"}, {CE_PTO, L" CE_PTO"},
    {CE_RXOVER, L" CE_RXOVER"}, {CE_RXPARITY, L" CE_RXPARITY"}, {CE_TXFULL, L" CE_TXFULL"},
};

std::wstring GetErrorBits(DWORD errors)
{
    std::wstring names;
    for (const auto& [flag, name] : ErrorFlags)
        if (errors & flag)
            names += name;
    return names;
}

void LogSystemError(std::wstring_view operation, DWORD error)
{
    Logger.Error(L"%s ERROR: 0x%.8x, %s", operation, error, SysErrorMessage(error));
}

// To Windows, 0 means no limit.
DWORD Limited(int timeout)
{
    return std::max(timeout, 1);
}

} // namespace

int IntToBaudRate(int index)
{
    return index >= 0 && index < std::ssize(BaudRates) ? BaudRates[index] : 4800;
}

Handle OpenSerialDevice(const std::wstring& path)
{
    return Handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

TComPort::TComPort(const TConnectionParams& params, DeviceOpener openDevice)
    : FParams(params), FOpenDevice(std::move(openDevice))
{
}

// The handle, or none. A removal takes effect here, on the thread that is using the port, and never under its feet.
HANDLE TComPort::Device()
{
    if (FHandle && FNotification.DeviceRemoved())
    {
        Logger.Debug(L"DeviceChanged: %d", DBT_DEVICEREMOVECOMPLETE);
        Logger.Debug(L"Device closed by deviceremovecomplete");
        Close();
    }
    return FHandle.Get();
}

void TComPort::Open()
{
    Logger.Debug(L"Open COM%d", FParams.ComNumber);
    if (GetOpened())
        return;
    CreateHandle();
    FNotification.Install(FHandle.Get());
    try
    {
        UpdateDCB();
        SetupComm(FHandle.Get(), BufferSize, BufferSize);
        // A port comes with whatever time-outs its last user has left.
        SetCmdTimeout(FCmdTimeout.value_or(FParams.Timeout));
    }
    catch (...)
    {
        // Left open, the port would pass for ready at the next Open.
        Close();
        throw;
    }
}

void TComPort::CreateHandle()
{
    const std::wstring path = Format(LR"(\\.\COM%d)", FParams.ComNumber);
    Logger.Debug(L"CreateHandle %s", path);
    for (int attempt = 1; !(FHandle = FOpenDevice(path)); ++attempt)
    {
        const DWORD error = GetLastError();
        LogSystemError(L"CreateFile", error);
        if (error == ERROR_ACCESS_DENIED)
            RaiseError(DriverCode::PortBusy);
        if (attempt == MaxAttempts || !FParams.ReconnectPort)
            RaiseError(DriverCode::PortUnavailable);
    }
}

void TComPort::UpdateDCB()
{
    DCB settings{
        .DCBlength = sizeof settings,
        .BaudRate = static_cast<DWORD>(IntToBaudRate(FParams.BaudRate)),
        .fBinary = TRUE,
        .fParity = TRUE,
        .fAbortOnError = TRUE,
        .fDummy2 = 0x1FFFF,
        .ByteSize = 8,
        .Parity = NOPARITY,
        .StopBits = ONESTOPBIT,
    };
    if (!SetCommState(FHandle.Get(), &settings))
        HandleLastError(L"SetCommState");
}

void TComPort::Close()
{
    Logger.Debug(L"Close.1");
    if (!FHandle)
        return;
    FNotification.Uninstall();
    Logger.Debug(L"Close.2");
    FHandle.Close();
    Logger.Debug(L"Close.3");
}

void TComPort::Reopen()
{
    Close();
    Open();
}

void TComPort::Purge()
{
    for (int attempt = 1; !PurgeComm(Device(), PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
         ++attempt)
    {
        if (attempt == MaxAttempts)
            HandleLastError(L"PurgeComm");
        ClearPortError();
        Reopen();
    }
}

void TComPort::Write(ByteView data)
{
    if (data.empty())
        return;
    for (int attempt = 1;; ++attempt)
    {
        DWORD written = 0;
        if (WriteFile(Device(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
            written == data.size())
            return;
        if (attempt == MaxWriteAttempts)
            HandleLastError(L"WriteFile");
        Reopen();
    }
}

void TComPort::SetCmdTimeout(int timeout)
{
    Logger.Debug(L"SetCmdTimeout %d", timeout);
    FCmdTimeout = timeout;
    COMMTIMEOUTS timeouts{
        .ReadIntervalTimeout = Limited(FParams.AdjustRITimeout ? timeout : FParams.Timeout),
        .ReadTotalTimeoutConstant = Limited(timeout),
        .WriteTotalTimeoutMultiplier = static_cast<DWORD>(FParams.Timeout),
    };
    for (int attempt = 1; !SetCommTimeouts(Device(), &timeouts); ++attempt)
    {
        if (attempt == MaxAttempts)
            HandleLastError(L"SetCommTimeOuts");
        ClearPortError();
    }
}

std::optional<Byte> TComPort::ReadChar()
{
    Byte byte = 0;
    if (ReadSome({&byte, 1}) == 1)
        return byte;
    ClearPortError();
    return std::nullopt;
}

Bytes TComPort::Read(std::size_t count)
{
    Bytes data(count);
    if (count > 0 && ReadSome(data) < count)
    {
        SetLastError(ERROR_TIMEOUT);
        HandleLastError(L"ReadFile");
    }
    return data;
}

Bytes TComPort::ReadEx(std::size_t count, int timeout)
{
    Bytes data(count);
    const Deadline deadline(timeout);
    for (std::span missing(data); !missing.empty(); missing = missing.subspan(ReadSome(missing)))
        if (deadline.Expired())
            RaiseError(DriverCode::NoConnection);
    return data;
}

std::size_t TComPort::ReadSome(std::span<Byte> buffer)
{
    DWORD count = 0;
    if (!ReadFile(Device(), buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr) && count == 0)
        HandleLastError(L"ReadFile");
    return count;
}

void TComPort::ClearPortError()
{
    DWORD errors = 0;
    COMSTAT status{};
    if (!ClearCommError(FHandle.Get(), &errors, &status))
        Logger.Error(L"ClearCommError function failed");
    else if (errors != 0)
        Logger.Error(L"ClearCommError.Errors: 0x%.8x, %s", errors, GetErrorBits(errors));
}

void TComPort::HandleLastError(std::wstring_view operation)
{
    LogSystemError(operation, GetLastError());
    ClearPortError();
    RaiseError(DriverCode::NoConnection);
}

} // namespace tovex
