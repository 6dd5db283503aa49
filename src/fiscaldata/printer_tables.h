// A cash register's settings tables in memory, on their way between the device, a file and an editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovex
{

// The values of TFieldRec::FieldType. A hand-edited file may bring another, which counts as neither.
inline constexpr int IntegerFieldType = 0;
inline constexpr int StringFieldType = 1;

// Tables, rows and fields are numbered from 1.
struct TFieldRec
{
    int Table = 0;
    int Row = 0;
    int Number = 0;
    std::wstring Name;
    int Size = 0; // in bytes on the device
    int FieldType = IntegerFieldType;
    std::int64_t MinValue = 0;
    std::int64_t MaxValue = 0;

    bool operator==(const TFieldRec&) const = default;
};

// One cell.
struct TField
{
    TFieldRec Data;
    std::wstring Value; // of an integer field: its decimal text

    bool IsInteger() const { return Data.FieldType == IntegerFieldType; }
    bool IsString() const { return Data.FieldType == StringFieldType; }

    // Stores the text as it is given. Raises, changing nothing, when an integer field cannot hold it.
    void SetFieldValue(const std::wstring& text);

    // What the editors tell about the field.
    std::wstring MaxLen() const;
    std::wstring FieldTypeText() const;
    std::wstring Range() const;

    bool operator==(const TField&) const = default;
};

using TFields = std::vector<TField>;

struct TPrinterTableRec
{
    std::wstring Name;
    int Number = 0;
    int RowCount = 0;
    int FieldCount = 0;
};

struct TPrinterTable
{
    TPrinterTableRec Data;
    TFields Fields;       // the cells that were loaded, which need not be all
    bool Selected = true; // takes part in saving and in writing to the device

    // The first such cell, or null.
    TField* Find(int field, int row);
};

struct TPrinterTables
{
    std::vector<TPrinterTable> Items;
    std::vector<std::wstring> Header; // describes the device at the top of a CSV file

    // The first such table, or null.
    TPrinterTable* ItemByNumber(int number);

    bool HasSelected() const { return GetSelectedCount() > 0; }
    int GetSelectedCount() const;
    // The cells of the selected tables.
    int GetSelectedFieldCount() const;

    // Before a file is read: no table has cells, and none is selected.
    void ClearValues();
    // Appends a cell from a file to its table and selects that. A cell of an unknown table is dropped.
    void AddValue(TField field);
};

} // namespace tovex
