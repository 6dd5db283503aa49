// The device's ware base, the raw exchange of any command that the host writes itself, and the fuel dispensers,
// which this driver does not drive.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// One ware by WareCode: its price, department, taxes and name.
int UpdateWare(TFiscalPrinter& printer);
int ReadWare(TFiscalPrinter& printer);
int RemoveWare(TFiscalPrinter& printer);

// Sends TransferBytes as they are and leaves the whole answer there: code, error byte and data. With BinaryConversion 1
// both are hexadecimal text. An empty TransferBytes sends nothing and only brings the link back in step.
int ExchangeBytes(TFiscalPrinter& printer);
// TransferBytes to the bytes of a command, and an answer's bytes to TransferBytes.
Bytes DecodeString(const TFiscalPrinter& printer, ByteView text);
Bytes EncodeString(const TFiscalPrinter& printer, ByteView data);

int DozeOilCheck(TFiscalPrinter& printer);
int OilSale(TFiscalPrinter& printer);
int SummOilCheck(TFiscalPrinter& printer);
int LaunchRK(TFiscalPrinter& printer);
int StopRK(TFiscalPrinter& printer);
int ResetRK(TFiscalPrinter& printer);
int ResetAllTRK(TFiscalPrinter& printer);
int GetRKStatus(TFiscalPrinter& printer);
int SetRKParameters(TFiscalPrinter& printer);
int SetDozeInMilliliters(TFiscalPrinter& printer);
int SetDozeInMoney(TFiscalPrinter& printer);
int GetLiterSumCounter(TFiscalPrinter& printer);

} // namespace tovex
