// The base of the transport drivers that frame commands themselves, on a port of their own.
#pragma once

#include "devicelink/printer_driver.h"
#include "devicelink/printer_protocol.h"

namespace tovex
{

class PortDriver : public IPrinterDriver
{
public:
    void OpenPort() override { FPort->Open(); }
    void ClosePort() override { FPort->Close(); }
    bool GetPortOpened() override { return FPort->GetOpened(); }

    void Send(TCommandRec& command) override { FProtocol->Send(command); }
    std::size_t GetMaxCommandLength() const override { return FMaxCommandLength; }
    void Sync() override { FProtocol->Sync(); }

protected:
    PortDriver(std::unique_ptr<ISerialPort> port, TConnectionParams& params)
        : FPort(std::move(port)), FProtocol(CreatePrinterProtocol(*FPort, params)),
          FMaxCommandLength(MaxCommandLength(params.ProtocolType))
    {
    }

    IPrinterProtocol& Protocol() { return *FProtocol; }

private:
    std::unique_ptr<ISerialPort> FPort;
    std::unique_ptr<IPrinterProtocol> FProtocol;
    std::size_t FMaxCommandLength;
};

} // namespace tovex
