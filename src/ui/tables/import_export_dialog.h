// Carrying the selected device tables between the device and a table file: read, write, save and open, with a
// check mark for each table.
#pragma once

#include "ui/kit/dialog.h"
#include "ui/tables/table_manager.h"

#include <string>

namespace tovex::ui
{

class TfmImportExport final : public Dialog
{
public:
    explicit TfmImportExport(TTableManager& manager);

    // The tables with their check marks, the buttons that need values, and the status text.
    void UpdatePage();

    HWND List() const { return FList; }
    std::wstring StatusText() const;
    void CheckAll(bool checked);

    void ReadTables();
    void WriteTables();
    // The file dialogs' choices: the name and the 1-based position of the filter chosen.
    void SaveToFile(std::wstring fileName, int filterIndex);
    void LoadFromFile(const std::wstring& fileName, int filterIndex);

protected:
    void OnOK() override {}
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The check marks into the tables' selection.
    void TakeChecks();
    void ChooseSaveFile();
    void ChooseOpenFile();

    TTableManager& FTableManager;
    HWND FList = nullptr;
    HWND FStatusBar = nullptr;
    HWND FWrite = nullptr;
    HWND FSave = nullptr;
};

void ImportExportDlg(HWND owner, TTableManager& manager);

} // namespace tovex::ui
