// The engine's transport driver and the OFD exchange that shares it.
#include "engine/fiscal_printer_parts.h"

namespace tovex
{

IPrinterDriver& TFiscalPrinter::GetDriver()
{
    if (!FParts->Driver)
    {
        Logger().Debug(L"CreateDriver: %d", ConnectionType);
        FParts->Driver = CreatePrinterDriver(ConnectionType, ConnectionParams);
        CurrentProtocolType = ConnectionParams.ProtocolType;
    }
    return *FParts->Driver;
}

bool TFiscalPrinter::HasDriver()
{
    const Lock lock(*this);
    return FParts->Driver != nullptr;
}

void TFiscalPrinter::DropDriver()
{
    const Lock lock(*this);
    FParts->Driver.reset();
}

void TFiscalPrinter::OpenPort()
{
    Logger().Debug(L"OpenPort");
    const Lock lock(*this);
    GetDriver().OpenPort();
}

void TFiscalPrinter::ClosePort()
{
    Logger().Debug(L"ClosePort");
    const Lock lock(*this);
    if (FParts->Driver)
        FParts->Driver->ClosePort();
}

void TFiscalPrinter::CloseLink()
{
    Logger().Debug(L"ServerDisconnect");
    OFDStopPoll();
    DropDriver();
}

bool TFiscalPrinter::OFDExchangeAllowed() const
{
    return (OFDEnabled || (EODEnabled && AutoOFDExchange)) && !OFDExchangeSuspended && FConnected;
}

void TFiscalPrinter::ReviewOFDExchange()
{
    if (!OFDExchangeAllowed())
        FParts->OFD.RequestStop();
}

void TFiscalPrinter::OFDStopPoll()
{
    // The thread may be waiting for the lock, so its holder must not wait for the thread.
    if (HoldsLock())
    {
        FParts->OFD.RequestStop();
        FParts->OFDJoinPending = true;
    }
    else
        FParts->OFD.Stop();
}

} // namespace tovex
