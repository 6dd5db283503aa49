#include "devicelink/printer_protocol.h"

#include "devicelink/protocol1.h"
#include "devicelink/protocol2.h"
#include "foundation/translation.h"
#include "platform/format.h"

namespace tovex
{

std::unique_ptr<IPrinterProtocol> CreatePrinterProtocol(ISerialPort& port, TConnectionParams& params)
{
    if (params.ProtocolType == ProtocolTypes::Numbered)
        return std::make_unique<TPrinterProtocol2>(port, params);
    return std::make_unique<TPrinterProtocol>(port, params);
}

std::size_t MaxCommandLength(int protocolType)
{
    return protocolType == ProtocolTypes::Numbered ? TPrinterProtocol2::MaxDataLength : TPrinterProtocol::MaxDataLength;
}

void CheckCommandLength(ByteView command, int protocolType)
{
    const std::size_t limit = MaxCommandLength(protocolType);
    if (command.size() > limit)
        throw Exception(Format(GetRes(L"Длина команды (%d) превышает допустимую (%d)"), command.size(), limit));
}

} // namespace tovex
