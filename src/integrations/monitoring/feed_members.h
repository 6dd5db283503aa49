// The monitoring feed as hosts reach it through the driver object. The settings are the common ones; they take
// effect on the next command, and the server's address and transport after CashControlClose.
#pragma once

#include "engine/fiscal_printer.h"

#include <string>
#include <string_view>

namespace tovex
{

std::wstring Get_CashControlHost(TFiscalPrinter& printer);
void Set_CashControlHost(TFiscalPrinter& printer, std::wstring_view value);
std::wstring Get_CashControlPort(TFiscalPrinter& printer);
void Set_CashControlPort(TFiscalPrinter& printer, std::wstring_view value);
bool Get_CashControlEnabled(TFiscalPrinter& printer);
void Set_CashControlEnabled(TFiscalPrinter& printer, bool value);
bool Get_CashControlUseTCP(TFiscalPrinter& printer);
void Set_CashControlUseTCP(TFiscalPrinter& printer, bool value);
int Get_ccHeaderLineCount(TFiscalPrinter& printer);
void Set_ccHeaderLineCount(TFiscalPrinter& printer, int value);
bool Get_ccUseTextAsWareName(TFiscalPrinter& printer);
void Set_ccUseTextAsWareName(TFiscalPrinter& printer, bool value);
int Get_ccWareNameLineNumber(TFiscalPrinter& printer);
void Set_ccWareNameLineNumber(TFiscalPrinter& printer, int value);
int Get_ccProtocol(TFiscalPrinter& printer);
void Set_ccProtocol(TFiscalPrinter& printer, int value);
std::wstring Get_PosControlReceiptSeparator(TFiscalPrinter& printer);
void Set_PosControlReceiptSeparator(TFiscalPrinter& printer, std::wstring_view value);
std::wstring Get_CashControlProtocols(TFiscalPrinter& printer);

// Starts the connection to the server.
int CashControlOpen(TFiscalPrinter& printer);
// Ends it; lines that wait for it are lost.
int CashControlClose(TFiscalPrinter& printer);

} // namespace tovex
