// The list of a device's tables, from which a table is opened for editing, the tables reset to their factory values,
// or all of them carried to and from a file.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/tables/table_manager.h"

namespace tovex::ui
{

class TfmTables final : public Dialog
{
public:
    explicit TfmTables(TTableManager& manager);

    // One row per table of the manager's model; the first is selected.
    void UpdatePage();
    HWND List() const { return FList; }

    // The selected table, read and shown in its editor.
    void OpenTable();
    void ResetTables();
    void ImportExport();

protected:
    void OnOK() override { OpenTable(); }
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SizeColumns();

    TTableManager& FTableManager;
    HWND FList = nullptr;
};

// Modal over the manager's ParentWnd.
void ShowTablesDialog(TTableManager& manager);

} // namespace tovex::ui
