// The files in which device tables are kept, edited and carried to another cash register.
#pragma once

#include "fiscaldata/printer_tables.h"

namespace tovex
{

class TPrinterTableFormat
{
public:
    virtual ~TPrinterTableFormat() = default;

    // With its dot.
    virtual std::wstring Extension() const = 0;
    // For a file dialog. It ends with "|", so that the filters of several formats can be joined.
    virtual std::wstring FilterString() const = 0;

    // Saves the selected tables. A file is replaced only once its new contents are whole.
    virtual void SaveToFile(const std::wstring& fileName, const TPrinterTables& tables) const = 0;

    // A file only supplies cells for the tables that the model already has; these end up selected, the others empty.
    // A missing file is no error and changes nothing.
    virtual void LoadFromFile(const std::wstring& fileName, TPrinterTables& tables) const = 0;
};

// A line for each cell with its field's description, under the model's header lines.
class TCsvPrinterTableFormat final : public TPrinterTableFormat
{
public:
    std::wstring Extension() const override;
    std::wstring FilterString() const override;
    void SaveToFile(const std::wstring& fileName, const TPrinterTables& tables) const override;
    void LoadFromFile(const std::wstring& fileName, TPrinterTables& tables) const override;
};

// A section for each table. Only the values are read back, not the descriptions.
class TIniPrinterTableFormat final : public TPrinterTableFormat
{
public:
    std::wstring Extension() const override;
    std::wstring FilterString() const override;
    void SaveToFile(const std::wstring& fileName, const TPrinterTables& tables) const override;
    void LoadFromFile(const std::wstring& fileName, TPrinterTables& tables) const override;
};

// The formats that a user may choose from: CSV, then INI.
class TPrinterTableFormats
{
public:
    // Counts from 0, in the order of the filter. Raises for any other index.
    const TPrinterTableFormat& GetItem(int index) const;
    std::wstring FilterString() const;

private:
    TCsvPrinterTableFormat FCsv;
    TIniPrinterTableFormat FIni;
};

} // namespace tovex
