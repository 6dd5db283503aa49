// What hangs on the device besides its printer: a cash acceptor, the card terminal that signs text blocks, and the
// copy of the last receipt with its MAC. The line spacing of slip documents is kept here one line at a time.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Polling mode and the two poll codes.
int GetCashAcceptorStatus(TFiscalPrinter& printer);
// The 24 banknote counters of register set RegisterNumber; ReadBanknoteCount picks one of them by BanknoteType.
int GetCashAcceptorRegisters(TFiscalPrinter& printer);
int CashAcceptorReport(TFiscalPrinter& printer);
int ReadBanknoteCount(TFiscalPrinter& printer);
std::wstring Get_PollDescription(const TFiscalPrinter& printer);

// D5h starts reading the last receipt; each D6h then gives one line of it in LineData.
int ReadLastReceipt(TFiscalPrinter& printer);
int ReadLastReceiptLine(TFiscalPrinter& printer);
// Its MAC, in KPKNumber.
int ReadLastReceiptMac(TFiscalPrinter& printer);

// The card terminal's text blocks, which it signs with a MAC into KPKNumber.
int UlmakClearBuffer(TFiscalPrinter& printer);
int UlmakAddTextBlock(TFiscalPrinter& printer);
int UlmakCreateMac(TFiscalPrinter& printer);

// The spacing IntervalValue of slip line IntervalNumber.
int GetInterval(TFiscalPrinter& printer);
int SetInterval(TFiscalPrinter& printer);

// These have nothing to do on the devices that this driver drives.
int CardPayProperties(TFiscalPrinter& printer);
int GetCloudCashdeskParams(TFiscalPrinter& printer);

} // namespace tovex
