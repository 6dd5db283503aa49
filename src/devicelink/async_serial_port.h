// An event-driven serial port on overlapped I/O: a thread of its own waits for the line's events and reports them
// through handlers, and reads and writes wait on events of their own.
#pragma once

#include "platform/bytes.h"
#include "platform/handle.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tovex
{

// The special characters of the line; all 0 when nobody sets them.
struct TCommEventChars
{
    Byte XonChar = 0;
    Byte XoffChar = 0;
    Byte ErrorChar = 0;
    Byte EofChar = 0;
    Byte EvtChar = 0;
};

enum class TFlowControl
{
    fcNone,
    fcCTS,
    fcDTR,
    fcSoftware,
    fcDefault,
};

// Bits of TAsyncSerialPort::Options.
namespace CommOptions
{
inline constexpr unsigned coParityCheck = 1;
inline constexpr unsigned coDsrSensitivity = 2;
inline constexpr unsigned coIgnoreXOff = 4;
inline constexpr unsigned coErrorChar = 8;
inline constexpr unsigned coNullStrip = 16;
} // namespace CommOptions

// Handlers run on the port's own thread, and may read from the port meanwhile: reads and writes take one lock.
// Settings changed while the port is closed take effect when it opens, and at once while it is open.
class TAsyncSerialPort
{
public:
    using NotifyEvent = std::function<void(TAsyncSerialPort& sender)>;

    TAsyncSerialPort();
    TAsyncSerialPort(const TAsyncSerialPort&) = delete;
    TAsyncSerialPort& operator=(const TAsyncSerialPort&) = delete;
    ~TAsyncSerialPort() { Close(); }

    void Open();
    void Close();
    bool GetEnabled() const { return static_cast<bool>(FHandle); }
    void SetEnabled(bool value);
    HANDLE GetHandle() const { return FHandle.Get(); }

    // Such as "COM1"; another name closes the port.
    void SetPortName(const std::wstring& name);
    const std::wstring& GetPortName() const { return FPortName; }
    void SetBaudRate(int value);
    int GetBaudRate() const { return FBaudRate; }
    // The system's codes of parity and of stop bits.
    void SetParity(int value);
    int GetParity() const { return FParity; }
    void SetStopbits(int value);
    int GetStopbits() const { return FStopbits; }
    void SetDatabits(int value);
    int GetDatabits() const { return FDatabits; }
    // Kept for the caller: the line runs in binary mode without parity check and flow control, whatever they say.
    void SetOptions(unsigned value);
    unsigned GetOptions() const { return FOptions; }
    void SetFlowControl(TFlowControl value);
    TFlowControl GetFlowControl() const { return FFlowControl; }
    // Index 1 to 5: the characters of XON, XOFF, error, end of file and event.
    void SetEventChar(int index, Byte value);
    const TCommEventChars& GetEventChars() const { return FEventChars; }
    void AssignEventChars(const TCommEventChars& chars) { FEventChars = chars; }

    // Milliseconds a read waits for its first byte; the line itself gives up after 3 s.
    int ReadTimeout = 1000;
    // Kept for the caller; no operation waits for it.
    int WriteTimeout = 1000;
    // The system's queues, in bytes, set when the port opens.
    int ReadBufSize = 1024;
    int WriteBufSize = 1024;
    // The line events that the port's thread waits for, from its next opening.
    std::uint32_t MonitorEvents = 0x1FFF;

    // Opens a closed port, and waits for the whole of the data to be sent.
    void Write(ByteView data);
    // What has arrived, at most count bytes; when nothing has, the first bytes to come within the read time-out.
    Bytes Read(std::size_t count);

    // Bytes in the system's queues; -1 while the port is closed.
    int InQueCount() const;
    int OutQueCount() const;
    void PurgeIn() const;
    void PurgeOut() const;

    // These act only on an open port.
    void SetDTRState(bool on) const;
    void SetRTSState(bool on) const;
    // On: as though XON was received; off: as though XOFF was.
    void SetXONState(bool on) const;
    // Also drops what is queued either way.
    void SetBREAKState(bool on) const;

    // The modem lines, false on a closed port.
    bool CTS() const { return GetModemState(MS_CTS_ON); }
    bool DSR() const { return GetModemState(MS_DSR_ON); }
    bool RING() const { return GetModemState(MS_RING_ON); }
    bool RLSD() const { return GetModemState(MS_RLSD_ON); }
    // What holds transmission back, false on a closed port.
    bool CtsHold() const { return GetComState(0); }
    bool DsrHold() const { return GetComState(1); }
    bool RlsdHold() const { return GetComState(2); }
    bool XoffHold() const { return GetComState(3); }
    bool XOffSent() const { return GetComState(4); }

    NotifyEvent OnBreak;
    NotifyEvent OnCts;
    NotifyEvent OnDsr;
    std::function<void(TAsyncSerialPort& sender, std::uint32_t errors)> OnError;
    NotifyEvent OnRing;
    NotifyEvent OnRlsd;
    // With the number of bytes waiting.
    std::function<void(TAsyncSerialPort& sender, std::uint32_t count)> OnRxChar;
    NotifyEvent OnRxFlag;
    NotifyEvent OnTxEmpty;

private:
    void CreateHandle();
    void ApplyDCB() const;
    void ApplyTimeouts() const;
    template <class Value>
    void ChangeSetting(Value& setting, Value value);
    void Monitor(std::uint32_t waitMask);
    void HandleCommEvent(std::uint32_t events);
    bool GetModemState(DWORD line) const;
    bool GetComState(int bit) const;
    COMSTAT QueueStatus() const;
    void Escape(DWORD function) const;

    std::wstring FPortName = L"COM1";
    int FBaudRate = CBR_9600;
    int FParity = NOPARITY;
    int FStopbits = ONESTOPBIT;
    int FDatabits = 8;
    unsigned FOptions = 0;
    TFlowControl FFlowControl = TFlowControl::fcNone;
    TCommEventChars FEventChars;

    Handle FHandle;
    Handle FReadEvent = MakeEvent();
    Handle FWriteEvent = MakeEvent();
    std::mutex FCriticalSection;
    std::atomic<bool> FTerminated = false;
    std::thread FEventThread;
};

} // namespace tovex
