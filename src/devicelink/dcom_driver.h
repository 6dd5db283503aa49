// The transport to a remote driver server that DCOM creates on the computer named in the settings, or on this one.
#pragma once

#include "devicelink/remote_driver.h"

namespace tovex
{

class TDCOMDriver final : public TRemoteDriver
{
public:
    explicit TDCOMDriver(const TConnectionParams& params) : TRemoteDriver(params, L"TDCOMDriver") {}
    ~TDCOMDriver() override { Release(); }

    std::wstring GetPortName() override;

private:
    void Acquire() override;
    void Release() override;
    bool Connected() override { return FCookie != 0; }
    Variant Invoke(ServerCall& call) override;

    // A proxy serves one apartment only, and the engine's worker threads send commands too.
    ComPtr<IGlobalInterfaceTable> FInterfaces;
    DWORD FCookie = 0;
};

} // namespace tovex
