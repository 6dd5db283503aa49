#include "engine/operations/fn_tags.h"

namespace tovex
{
namespace
{

constexpr std::size_t LongestOperationTLV = 249;

bool UsesProtocol1(const TFiscalPrinter& printer)
{
    return printer.ConnectionParams.ProtocolType != ProtocolTypes::Numbered;
}

} // namespace

int FNSendTLVOperation(TFiscalPrinter& printer)
{
    if (printer.TLVData.size() > LongestOperationTLV && UsesProtocol1(printer))
        return printer.SetResult(DriverCode::TlvTooLong);
    return printer.Send(printer.Command(Cmd::FNSendTLVOperation).Payload(printer.TLVData, L"TLVData"));
}

} // namespace tovex
