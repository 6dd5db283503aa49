// The defaults of the engine's properties, and the table of those that are kept in the registry.
#pragma once

#include "engine/fiscal_printer.h"
#include "platform/registry.h"

namespace tovex
{

// Gives a new engine all its defaults.
void InitializeProps(TFiscalPrinter& printer);

// Resets the stored settings, but for those that a load leaves as they are when the registry lacks them.
void SetDefParams(TFiscalPrinter& printer);

// A failure raises, and ends the pass at that value.
void LoadRegParams(TFiscalPrinter& printer, const RegistryKey& key);
void SaveRegParams(TFiscalPrinter& printer, RegistryKey& key);

void WriteLogParameters(TFiscalPrinter& printer);

} // namespace tovex
