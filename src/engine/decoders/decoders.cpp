#include "engine/decoders/decoders.h"

#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"

namespace tovex
{
namespace
{

constexpr std::span<const Decoder> (*Topics[])() = {
    StatusDecoders,   DocumentDecoders, StorageDecoders, TableDecoders,        MarkingDecoders, ArchiveDecoders,
    IdentityDecoders, BufferDecoders,   ServiceDecoders, FiscalMemoryDecoders, EKLZDecoders,    IBMStatusDecoders,
};

const Decoder* FindDecoder(Cmd code)
{
    for (const auto topic : Topics)
        for (const Decoder& decoder : topic())
            if (decoder.Code == code)
                return &decoder;
    return nullptr;
}

} // namespace

void DecodeAnswer(TFiscalPrinter& printer, Cmd code, ByteView data)
{
    const Decoder* decoder = FindDecoder(code);
    if (!decoder)
        return;

    const int knownFactor = printer.SummFactor;
    decoder->Layout.Read(printer, data);
    // The first amount of a connection may ask for the full status, whose date, time and numbers then replace the
    // ones that were just decoded.
    if (printer.SummFactor != knownFactor)
        decoder->Layout.Read(printer, data);
}

} // namespace tovex
