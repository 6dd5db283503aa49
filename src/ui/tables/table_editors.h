// The editors of one device table: a grid of rows and fields, or for a table of one row a list of its fields. A
// changed cell is written to the device as the editor leaves it.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/kit/grid.h"
#include "ui/tables/table_manager.h"

#include <memory>

namespace tovex::ui
{

class TableEditor : public Dialog
{
public:
    // Rows and fields as they were read, and the window where it was for this table.
    void UpdatePage();

    Grid& Cells() { return *FGrid; }
    HWND StatusBar() const { return FStatusBar; }

    // The cell under the editor, even when it is unchanged.
    void WriteField();
    void ReadField();

protected:
    TableEditor(TTableManager& manager, TPrinterTable& table, bool vertical);
    ~TableEditor() override;

    void OnOK() override { WriteField(); }
    void OnCancel() override;
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The field that a cell shows; null for a header or a value that was not read.
    TField* FieldAt(int column, int row);
    bool Leave(int column, int row, const std::wstring& text);
    void Write(TField& field, const std::wstring& text);
    void ShowFieldInfo();
    // Of "A" in the dialog's font, which sets the rows' height.
    int LetterHeight() const;

    TTableManager& FManager;
    TPrinterTable& FTable;
    const bool FVertical;
    HFONT FFont = nullptr;
    HWND FStatusBar = nullptr;
    std::unique_ptr<Grid> FGrid;
};

// A table of several rows: a column per field.
class TfmTable final : public TableEditor
{
public:
    TfmTable(TTableManager& manager, TPrinterTable& table) : TableEditor(manager, table, false) {}
};

// A table of one row: a row per field, with its number and name.
class TfmVTable final : public TableEditor
{
public:
    TfmVTable(TTableManager& manager, TPrinterTable& table) : TableEditor(manager, table, true) {}
};

void ShowTableDlg(HWND owner, TTableManager& manager, TPrinterTable& table);
void ShowVTableDlg(HWND owner, TTableManager& manager, TPrinterTable& table);

} // namespace tovex::ui
