#include "devicelink/printer_driver.h"

#include "devicelink/dcom_driver.h"
#include "devicelink/local_driver.h"
#include "devicelink/ppp_driver.h"
#include "devicelink/tcp_driver.h"
#include "devicelink/tcp_socket_driver.h"
#include "foundation/translation.h"

namespace tovex
{

std::unique_ptr<IPrinterDriver> CreatePrinterDriver(int connectionType, TConnectionParams& params)
{
    params.UseTCP = connectionType == ConnectionTypes::TcpSocket || connectionType == ConnectionTypes::Ppp;
    switch (connectionType)
    {
    case ConnectionTypes::TcpSocket:
        return std::make_unique<TTCPSocketDriver>(params);
    case ConnectionTypes::ServerTcp:
        return std::make_unique<TTCPDriver>(params);
    case ConnectionTypes::ServerDcom:
        return std::make_unique<TDCOMDriver>(params);
    case ConnectionTypes::Ppp:
        return std::make_unique<TPPPDriver>(params);
    case ConnectionTypes::Escape:
    case ConnectionTypes::Reserved:
    case ConnectionTypes::Emulator:
        throw Exception(GetRes(L"Не  поддерживается"));
    default:
        return std::make_unique<TLocalDriver>(params);
    }
}

} // namespace tovex
