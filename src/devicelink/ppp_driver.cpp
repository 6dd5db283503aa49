#include "devicelink/ppp_driver.h"

#include "devicelink/ppp_settings.h"
#include "devicelink/service_manager.h"
#include "devicelink/tcp_socket_port.h"
#include "foundation/log_file.h"
#include "foundation/translation.h"

namespace tovex
{
namespace
{

constexpr int FirstServicePort = 7700;
constexpr int ConnectionTimeout = 2000;

int GetTCPPort(int comNumber)
{
    if (!ServiceInstalled(PPPServiceName))
        throw Exception(GetRes(L"Служба tavrin не установлена"));
    if (!ServiceRunning(PPPServiceName))
        throw Exception(GetRes(L"Служба tavrin не запущена"));

    TPPPServiceSettings settings;
    settings.ReadFromFile(GetPPPServiceConfigFileName());
    const int port = settings.GetTCPPortByComNumber(comNumber).value_or(0);
    if (port < 1)
        throw Exception(Format(GetRes(L"Порт COM%d отсутствует в конфигурации tavrin"), comNumber));
    return port;
}

// Frame protocols open their port themselves, so the look-up belongs here rather than in the driver.
class TPPPPort final : public TTCPSocketPort
{
public:
    explicit TPPPPort(TConnectionParams& params) : TTCPSocketPort(params), FParams(params)
    {
        params.UseTCP = true;
        params.UseIPAddress = true;
        params.IPAddress = params.ComputerName = L"127.0.0.1";
        params.TCPPort = FirstServicePort;
        params.TCPConnectionTimeout = ConnectionTimeout;
        params.TLSMode = 0;
    }

    void Open() override
    {
        if (!GetOpened())
            FParams.TCPPort = GetTCPPort(FParams.ComNumber);
        TTCPSocketPort::Open();
    }

private:
    TConnectionParams& FParams;
};

} // namespace

TPPPDriver::TPPPDriver(TConnectionParams& params)
    : PortDriver(std::make_unique<TPPPPort>(params), params), FParams(params)
{
}

void TPPPDriver::OpenPort()
{
    GlobalLogger().Debug(L"TPPPDriver.OpenPort COM%d timeout: %d", FParams.ComNumber, FParams.Timeout);
    PortDriver::OpenPort();
}

} // namespace tovex
