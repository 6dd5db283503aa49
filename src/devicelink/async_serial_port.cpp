#include "devicelink/async_serial_port.h"

#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

constexpr int OpenAttempts = 3;
constexpr int OpenPause = 100;
// A read returns what has arrived at once; with nothing there, the first bytes within this time.
constexpr DWORD LineTimeout = 3000;

void Check(BOOL succeeded)
{
    if (!succeeded)
        RaiseLastOSError();
}

// Starting overlapped I/O: done at once, or under way.
void CheckStarted(BOOL completed)
{
    if (!completed && GetLastError() != ERROR_IO_PENDING)
        RaiseLastOSError();
}

} // namespace

TAsyncSerialPort::TAsyncSerialPort() = default;

void TAsyncSerialPort::Open()
{
    if (GetEnabled())
        return;
    CreateHandle();
    ApplyDCB();
    Check(SetupComm(FHandle.Get(), ReadBufSize, WriteBufSize));
    ApplyTimeouts();
    // Not every line has modem control, and the data flow without it.
    EscapeCommFunction(FHandle.Get(), SETDTR);
    EscapeCommFunction(FHandle.Get(), SETRTS);
    FTerminated = false;
    FEventThread = std::thread(&TAsyncSerialPort::Monitor, this, MonitorEvents);
}

void TAsyncSerialPort::CreateHandle()
{
    const std::wstring path = LR"(\\.\)" + FPortName;
    for (int attempt = 1;; ++attempt)
    {
        FHandle = Handle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OVERLAPPED, nullptr));
        if (FHandle)
            return;
        const std::wstring reason = SysErrorMessage(GetLastError());
        if (attempt == OpenAttempts)
            throw Exception(Format(GetRes(L"Ошибка открытия порта %s. %s"), FPortName, reason));
        SleepFor(OpenPause);
    }
}

void TAsyncSerialPort::Close()
{
    if (!GetEnabled())
        return;
    // A cleared event mask ends the thread's wait; the thread is done with the handle before the handle goes.
    FTerminated = true;
    SetCommMask(FHandle.Get(), 0);
    CancelIoEx(FHandle.Get(), nullptr);
    if (FEventThread.joinable())
        FEventThread.join();
    FHandle.Close();
}

void TAsyncSerialPort::SetEnabled(bool value)
{
    if (value != GetEnabled())
        value ? Open() : Close();
}

void TAsyncSerialPort::SetPortName(const std::wstring& name)
{
    if (name == FPortName)
        return;
    Close();
    FPortName = name;
}

template <class Value>
void TAsyncSerialPort::ChangeSetting(Value& setting, Value value)
{
    if (setting == value)
        return;
    setting = value;
    ApplyDCB();
}

void TAsyncSerialPort::SetBaudRate(int value)
{
    ChangeSetting(FBaudRate, value);
}

void TAsyncSerialPort::SetParity(int value)
{
    ChangeSetting(FParity, value);
}

void TAsyncSerialPort::SetStopbits(int value)
{
    ChangeSetting(FStopbits, value);
}

void TAsyncSerialPort::SetDatabits(int value)
{
    ChangeSetting(FDatabits, value);
}

void TAsyncSerialPort::SetOptions(unsigned value)
{
    ChangeSetting(FOptions, value);
}

void TAsyncSerialPort::SetFlowControl(TFlowControl value)
{
    ChangeSetting(FFlowControl, value);
}

void TAsyncSerialPort::SetEventChar(int index, Byte value)
{
    Byte* const chars[] = {&FEventChars.XonChar, &FEventChars.XoffChar, &FEventChars.ErrorChar, &FEventChars.EofChar,
                           &FEventChars.EvtChar};
    if (index < 1 || index > std::ssize(chars))
        return;
    *chars[index - 1] = value;
    ApplyDCB();
}

void TAsyncSerialPort::ApplyDCB() const
{
    if (!GetEnabled())
        return;
    // Binary mode alone, and the length left at 0, as the devices on such ports have always been driven.
    DCB block{};
    block.BaudRate = FBaudRate;
    block.ByteSize = static_cast<BYTE>(FDatabits);
    block.Parity = static_cast<BYTE>(FParity);
    block.StopBits = static_cast<BYTE>(FStopbits);
    block.XonChar = static_cast<char>(FEventChars.XonChar);
    block.XoffChar = static_cast<char>(FEventChars.XoffChar);
    block.ErrorChar = static_cast<char>(FEventChars.ErrorChar);
    block.EofChar = static_cast<char>(FEventChars.EofChar);
    block.EvtChar = static_cast<char>(FEventChars.EvtChar);
    block.XonLim = block.XoffLim = static_cast<WORD>(ReadBufSize / 4);
    block.fBinary = TRUE;
    Check(SetCommState(FHandle.Get(), &block));
}

void TAsyncSerialPort::ApplyTimeouts() const
{
    COMMTIMEOUTS timeouts{
        .ReadIntervalTimeout = MAXDWORD,
        .ReadTotalTimeoutMultiplier = MAXDWORD,
        .ReadTotalTimeoutConstant = LineTimeout,
        .WriteTotalTimeoutMultiplier = LineTimeout,
        .WriteTotalTimeoutConstant = LineTimeout,
    };
    Check(SetCommTimeouts(FHandle.Get(), &timeouts));
}

void TAsyncSerialPort::Write(ByteView data)
{
    if (data.empty())
        return;
    Open();
    const std::lock_guard lock(FCriticalSection);
    OVERLAPPED overlapped{.hEvent = FWriteEvent.Get()};
    ResetEvent(FWriteEvent.Get());
    CheckStarted(WriteFile(FHandle.Get(), data.data(), static_cast<DWORD>(data.size()), nullptr, &overlapped));
    DWORD written = 0;
    Check(GetOverlappedResult(FHandle.Get(), &overlapped, &written, TRUE));
}

Bytes TAsyncSerialPort::Read(std::size_t count)
{
    if (count == 0)
        return {};
    const std::lock_guard lock(FCriticalSection);
    Bytes data(count);
    OVERLAPPED overlapped{.hEvent = FReadEvent.Get()};
    ResetEvent(FReadEvent.Get());
    CheckStarted(ReadFile(FHandle.Get(), data.data(), static_cast<DWORD>(count), nullptr, &overlapped));
    if (WaitForSingleObject(FReadEvent.Get(), ReadTimeout) != WAIT_OBJECT_0)
    {
        // The buffer must outlive the read.
        CancelIoEx(FHandle.Get(), &overlapped);
        DWORD ignored = 0;
        GetOverlappedResult(FHandle.Get(), &overlapped, &ignored, TRUE);
        RaiseLastOSError();
    }
    DWORD received = 0;
    Check(GetOverlappedResult(FHandle.Get(), &overlapped, &received, FALSE));
    ResetEvent(FReadEvent.Get());
    data.resize(received);
    return data;
}

COMSTAT TAsyncSerialPort::QueueStatus() const
{
    DWORD errors = 0;
    COMSTAT status{};
    Check(ClearCommError(FHandle.Get(), &errors, &status));
    return status;
}

int TAsyncSerialPort::InQueCount() const
{
    return GetEnabled() ? static_cast<int>(QueueStatus().cbInQue) : -1;
}

int TAsyncSerialPort::OutQueCount() const
{
    return GetEnabled() ? static_cast<int>(QueueStatus().cbOutQue) : -1;
}

void TAsyncSerialPort::PurgeIn() const
{
    if (GetEnabled())
        Check(PurgeComm(FHandle.Get(), PURGE_RXABORT | PURGE_RXCLEAR));
}

void TAsyncSerialPort::PurgeOut() const
{
    if (GetEnabled())
        Check(PurgeComm(FHandle.Get(), PURGE_TXABORT | PURGE_TXCLEAR));
}

void TAsyncSerialPort::Escape(DWORD function) const
{
    if (GetEnabled())
        Check(EscapeCommFunction(FHandle.Get(), function));
}

void TAsyncSerialPort::SetDTRState(bool on) const
{
    Escape(on ? SETDTR : CLRDTR);
}

void TAsyncSerialPort::SetRTSState(bool on) const
{
    Escape(on ? SETRTS : CLRRTS);
}

void TAsyncSerialPort::SetXONState(bool on) const
{
    Escape(on ? SETXON : SETXOFF);
}

void TAsyncSerialPort::SetBREAKState(bool on) const
{
    if (!GetEnabled())
        return;
    Check(on ? SetCommBreak(FHandle.Get()) : ClearCommBreak(FHandle.Get()));
    Check(PurgeComm(FHandle.Get(), PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR));
}

bool TAsyncSerialPort::GetModemState(DWORD line) const
{
    DWORD state = 0;
    return GetEnabled() && GetCommModemStatus(FHandle.Get(), &state) && (state & line) != 0;
}

bool TAsyncSerialPort::GetComState(int bit) const
{
    if (!GetEnabled())
        return false;
    const COMSTAT status = QueueStatus();
    const bool holds[] = {status.fCtsHold != 0, status.fDsrHold != 0, status.fRlsdHold != 0, status.fXoffHold != 0,
                          status.fXoffSent != 0};
    return holds[bit];
}

void TAsyncSerialPort::Monitor(std::uint32_t waitMask)
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    const HANDLE port = FHandle.Get();
    const Handle signal = MakeEvent();
    SetCommMask(port, waitMask);
    while (!FTerminated)
    {
        OVERLAPPED overlapped{.hEvent = signal.Get()};
        DWORD events = 0;
        bool occurred = WaitCommEvent(port, &events, &overlapped);
        if (!occurred && GetLastError() == ERROR_IO_PENDING)
        {
            DWORD ignored = 0;
            occurred = GetOverlappedResult(port, &overlapped, &ignored, TRUE);
        }
        if (occurred && !FTerminated)
        {
            // A handler that fails, say on a read that times out, must not end the process with this thread.
            try
            {
                HandleCommEvent(events);
            }
            catch (const std::exception& error)
            {
                GlobalLogger().Error(L"HandleCommEvent", error);
            }
            ResetEvent(signal.Get());
        }
        else if (!occurred)
        {
            DWORD errors = 0;
            ClearCommError(port, &errors, nullptr);
        }
        if (!FTerminated)
            SetCommMask(port, waitMask);
    }
    // What was written stays to go out: Write has waited for it, yet a driver or an adapter may still hold the last
    // bytes, and a closing port must not drop them.
    PurgeComm(port, PURGE_RXABORT | PURGE_RXCLEAR);
}

void TAsyncSerialPort::HandleCommEvent(std::uint32_t events)
{
    DWORD errors = 0;
    COMSTAT status{};
    ClearCommError(FHandle.Get(), &errors, &status);
    if (status.cbInQue > 0 && OnRxChar)
        OnRxChar(*this, status.cbInQue);

    const std::pair<std::uint32_t, const NotifyEvent*> notices[] = {
        {EV_BREAK, &OnBreak}, {EV_CTS, &OnCts},   {EV_DSR, &OnDsr},       {EV_ERR, nullptr},
        {EV_RING, &OnRing},   {EV_RLSD, &OnRlsd}, {EV_RXFLAG, &OnRxFlag}, {EV_TXEMPTY, &OnTxEmpty},
    };
    for (const auto& [event, handler] : notices)
    {
        if ((events & event) == 0)
            continue;
        if (!handler)
        {
            if (OnError)
                OnError(*this, errors);
        }
        else if (*handler)
            (*handler)(*this);
    }
}

} // namespace tovex
