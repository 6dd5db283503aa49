#include "foundation/marking_servers.h"

#include "foundation/logger.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

struct OperatorServer
{
    std::wstring_view Inn;
    MarkingServer Server;
};

// No operator's server is known yet, so every INN answers none; rows go here as operators publish them.
const std::vector<OperatorServer> OperatorServers;

} // namespace

MarkingServer GetServerKMParams(std::wstring_view ofdInn)
{
    const std::wstring inn = Trim(ofdInn);
    GlobalLogger().Debug(L"Обновление параметров сервера КМ для ИНН ОФД %s", inn);
    const auto found = std::ranges::find(OperatorServers, inn, &OperatorServer::Inn);
    MarkingServer server = found == OperatorServers.end() ? MarkingServer{} : found->Server;
    GlobalLogger().Debug(L"ServerKM: %s", server.Address);
    GlobalLogger().Debug(L"PortKM: %d", server.Port);
    return server;
}

} // namespace tovex
