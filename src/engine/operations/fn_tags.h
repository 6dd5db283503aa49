// Requisites for the fiscal storage as TLV: for the whole document or for its last item, sent ready-made, described
// by properties, or built as an STLV tag by tag; and the storage's data buffer, through which messages move.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Sends TLVData for the last item; there is no way round the frame's limit.
int FNSendTLVOperation(TFiscalPrinter& printer);

} // namespace tovex
