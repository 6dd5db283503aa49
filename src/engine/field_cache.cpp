#include "engine/field_cache.h"

#include "engine/fiscal_printer.h"

namespace tovex
{

void FieldCache::Add(TFieldStruct field)
{
    if (Find(field.TableNumber, field.FieldNumber))
        return;
    TFiscalPrinter::Logger().Debug(L"Struct Cached: %d, %d %s, min= %d, max=%d, size=%d, type=%s", field.TableNumber,
                                   field.FieldNumber, field.FieldName, field.MinValue, field.MaxValue, field.FieldSize,
                                   field.FieldType);
    FFields.push_back(std::move(field));
}

const TFieldStruct* FieldCache::Find(int tableNumber, int fieldNumber) const
{
    for (const TFieldStruct& field : FFields)
        if (field.TableNumber == tableNumber && field.FieldNumber == fieldNumber)
            return &field;
    return nullptr;
}

} // namespace tovex
