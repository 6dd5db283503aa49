#include "fiscaldata/table_formats.h"

#include "foundation/translation.h"
#include "platform/exception.h"

namespace tovex
{

const TPrinterTableFormat& TPrinterTableFormats::GetItem(int index) const
{
    switch (index)
    {
    case 0:
        return FCsv;
    case 1:
        return FIni;
    default:
        throw Exception(GetRes(L"Неверный индекс формата файла"));
    }
}

std::wstring TPrinterTableFormats::FilterString() const
{
    return FCsv.FilterString() + FIni.FilterString();
}

} // namespace tovex
