// The transport through which the engine reaches a device, and the choice of one.
#pragma once

#include "devicelink/command_rec.h"
#include "devicelink/connection_params.h"

#include <memory>

namespace tovex
{

namespace ConnectionTypes
{
enum : int
{
    Local = 0, // a serial port, as is every value that is not listed
    ServerTcp = 1,
    ServerDcom = 2,
    Escape = 3,
    Reserved = 4,
    Emulator = 5,
    TcpSocket = 6,
    Ppp = 7,
};
} // namespace ConnectionTypes

// Failures are raised; a lost or silent link is DriverCode::NoConnection. Nothing here locks: that is the caller's job.
class IPrinterDriver
{
public:
    virtual ~IPrinterDriver() = default;

    virtual void OpenPort() = 0;
    virtual void ClosePort() = 0;
    virtual bool GetPortOpened() = 0;
    virtual std::wstring GetPortName() { return {}; }
    // One to a line.
    virtual std::wstring GetPortNames() { return {}; }

    // Fills Answer, TxData and RxData, with the command's own answer or not at all. A command longer than the protocol
    // can frame fails before anything is sent.
    virtual void Send(TCommandRec& command) = 0;
    virtual std::size_t GetMaxCommandLength() const = 0;
    // Whether the last Send has only queued its command, so that there is no answer to decode.
    virtual bool IsCommandBuffered() { return false; }
    // Has the frame protocol learn the device's state anew.
    virtual void Sync() = 0;

    // The rest concerns a remote driver server, which several clients share. Without one there is nothing to do.
    virtual void Connect() {}
    virtual void Disconnect() {}
    virtual std::wstring ServerVersion() { return {}; }
    virtual void OpenCheck(int /*comNumber*/, int /*password*/) {}
    virtual void CloseCheck(int /*comNumber*/) {}
    virtual void LockPort() {}
    virtual void UnlockPort() {}
    virtual void AdminUnlockPort(int /*comNumber*/) {}
    virtual void AdminUnlockPorts() {}
    virtual bool GetPortLocked() { return false; }
};

// Sets UseTCP to match, and opens nothing. The settings must outlive the driver.
std::unique_ptr<IPrinterDriver> CreatePrinterDriver(int connectionType, TConnectionParams& params);

} // namespace tovex
