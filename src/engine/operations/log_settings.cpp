#include "engine/operations/log_settings.h"

namespace tovex
{

bool Get_LogOn(TFiscalPrinter&)
{
    return true;
}

void Set_LogOn(TFiscalPrinter&, bool value)
{
    GlobalLogger().SetEnabled(value);
}

std::wstring Get_ComLogFile(TFiscalPrinter&)
{
    return GlobalLogger().FileName();
}

void Set_ComLogFile(TFiscalPrinter&, std::wstring_view value)
{
    GlobalLogger().SetFileName(value);
}

int Get_LogMaxFileSize(TFiscalPrinter&)
{
    return GlobalLogger().MaxFileSize();
}

void Set_LogMaxFileSize(TFiscalPrinter&, int value)
{
    GlobalLogger().SetMaxFileSize(value);
}

int Get_LogMaxFileCount(TFiscalPrinter&)
{
    return GlobalLogger().MaxFileCount();
}

void Set_LogMaxFileCount(TFiscalPrinter&, int value)
{
    GlobalLogger().SetMaxFileCount(value);
}

} // namespace tovex
