// The properties of the log. There is one log in a process, so a value written through any driver object holds for all.
#pragma once

#include "engine/fiscal_printer.h"

namespace tovex
{

// Reads true whatever was written: hosts and the settings dialog count on that.
bool Get_LogOn(TFiscalPrinter& printer);
void Set_LogOn(TFiscalPrinter& printer, bool value);

std::wstring Get_ComLogFile(TFiscalPrinter& printer);
void Set_ComLogFile(TFiscalPrinter& printer, std::wstring_view value);
int Get_LogMaxFileSize(TFiscalPrinter& printer);
void Set_LogMaxFileSize(TFiscalPrinter& printer, int value);
int Get_LogMaxFileCount(TFiscalPrinter& printer);
void Set_LogMaxFileCount(TFiscalPrinter& printer, int value);

// Hosts still write these, and nothing depends on them.
// clang-format off
inline bool Get_ComLogOnlyErrors(TFiscalPrinter&)       { return false; }
inline void Set_ComLogOnlyErrors(TFiscalPrinter&, bool) {}
inline bool Get_LogCommands(TFiscalPrinter&)            { return false; }
inline void Set_LogCommands(TFiscalPrinter&, bool)      {}
inline bool Get_LogMethods(TFiscalPrinter&)             { return false; }
inline void Set_LogMethods(TFiscalPrinter&, bool)       {}
inline int Get_LogFileMaxSize(TFiscalPrinter&)          { return 0; }
inline void Set_LogFileMaxSize(TFiscalPrinter&, int)    {}
// clang-format on

} // namespace tovex
