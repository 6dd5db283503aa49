// The base of the transports that hand each command to a remote driver server, which frames it and talks to the device.
#pragma once

#include "devicelink/printer_driver.h"
#include "foundation/logger.h"
#include "platform/com.h"

#include <vector>

namespace tovex
{

inline constexpr CLSID CLSID_Harvel = {0x6B1D52C7, 0x0E49, 0x4F83, {0x9A, 0x6E, 0x27, 0xC4, 0x5D, 0x90, 0xB3, 0x1F}};

// A late-bound call of a member of the server's automation object.
struct ServerCall
{
    enum class Form
    {
        ByReference, // the server may change the arguments
        ByValue,
        PropertyWrite,
    };

    std::wstring Member;
    std::vector<Variant> Arguments;
    Form Passing = Form::ByReference;
    int DeviceTimeout = 0; // how long the server may have to wait for the device, in milliseconds
};

// A result code of the server is raised as EDriverError, a failure to reach the server as EOleSysError. Whatever needs
// the server connects first.
class TRemoteDriver : public IPrinterDriver
{
public:
    void Connect() override;
    void Disconnect() override;
    std::wstring ServerVersion() override;

    void OpenPort() override;
    void ClosePort() override;
    bool GetPortOpened() override { return FPortOpened && Connected(); }
    std::wstring GetPortName() override;

    void Send(TCommandRec& command) override;
    std::size_t GetMaxCommandLength() const override;
    void Sync() override {}

    void OpenCheck(int comNumber, int password) override;
    void CloseCheck(int comNumber) override;
    void LockPort() override;
    void UnlockPort() override { Unlock({L"UnlockPort"}); }
    void AdminUnlockPort(int comNumber) override { Unlock({L"AdminUnlockPort", {comNumber}}); }
    void AdminUnlockPorts() override { Unlock({L"AdminUnlockPorts"}); }
    bool GetPortLocked() override { return FPortLocked; }

protected:
    TRemoteDriver(const TConnectionParams& params, const wchar_t* className) : FParams(params), FLogger(className) {}

    // The server's object. Letting go of it is the only farewell that the server gets.
    virtual void Acquire() = 0;
    virtual void Release() = 0;
    virtual bool Connected() = 0;
    // Raises when there is no connection.
    virtual Variant Invoke(ServerCall& call) = 0;

    const TConnectionParams& FParams;
    const TLogger FLogger;

private:
    Variant Call(ServerCall call);
    // For what belongs to the call before it, and so must not go to a new connection.
    Variant FollowUp(ServerCall call) { return Invoke(call); }
    void Check(const Variant& resultCode);
    void Unlock(ServerCall call);

    bool FPortOpened = false;
    bool FPortLocked = false;
};

} // namespace tovex
