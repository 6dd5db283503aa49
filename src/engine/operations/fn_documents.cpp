#include "engine/operations/fn_documents.h"

namespace tovex
{
namespace
{

constexpr int BlockReadTries = 3;

} // namespace

int FNInterruptFiscalDocumentReading(TFiscalPrinter& printer)
{
    while (true)
    {
        int result = DriverCode::NoConnection;
        for (int attempt = 0; attempt < BlockReadTries && result == DriverCode::NoConnection; ++attempt)
            result = printer.Send(Cmd::FNReadFiscalDocumentTLV);
        if (result != DriverCode::Success || printer.TLVData.empty())
            return result;
    }
}

} // namespace tovex
