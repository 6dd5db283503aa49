// Turns the device's answers into values of the driver state.
#pragma once

#include "foundation/commands.h"
#include "platform/bytes.h"

namespace tovex
{

class TFiscalPrinter;

// The values of OperationType in a request for the device's parameters.
inline constexpr int ModelParametersRequest = 1;
inline constexpr int LineTransferRequest = 16;

// The FECode of a request for the non-clearable totals of one CheckType, which shares its sub-code with the plain one.
inline constexpr int ExtendedTotalsFECode = 0xF4FF;

// The data are the bytes after the error byte of a successful answer. Every service answer has the code FEh and is told
// apart by FECode. An answer that is too short raises result -7; one that has no decoder changes nothing.
void DecodeAnswer(TFiscalPrinter& printer, Cmd code, ByteView data);

} // namespace tovex
