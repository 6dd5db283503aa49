// The structures of the device's table fields, remembered so that each is asked for once per connection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovex
{

struct TFieldStruct
{
    int TableNumber = 0;
    int FieldNumber = 0;
    std::wstring FieldName;
    int FieldSize = 0;
    std::uint64_t MinValue = 0;
    std::uint64_t MaxValue = 0;
    bool FieldType = false; // true for a text field
};

class FieldCache
{
public:
    // A field that is known already keeps its first structure.
    void Add(TFieldStruct field);
    // Null for an unknown field.
    const TFieldStruct* Find(int tableNumber, int fieldNumber) const;
    void Clear() { FFields.clear(); }

private:
    std::vector<TFieldStruct> FFields;
};

} // namespace tovex
