// What the user is shown when a device refused values while its tables were written: a box with the number of
// refusals, and the report of each refused value, which can be saved as a text table.
#pragma once

#include "fiscaldata/table_report.h"
#include "ui/kit/dialog.h"
#include "ui/kit/grid.h"

#include <memory>

namespace tovex::ui
{

class TfmWriteTableError final : public Dialog
{
public:
    explicit TfmWriteTableError(const TTableReport& report);

    HWND ErrorCount() const { return FErrorCount; }

protected:
    // Enter and "Показать отчет" open the report.
    void OnOK() override;

private:
    const TTableReport& FTableReport;
    HWND FErrorCount = nullptr;
};

class TfmWriteTableReport final : public Dialog
{
public:
    explicit TfmWriteTableReport(const TTableReport& report);

    // A row per refused value.
    void UpdatePage();
    Grid& Rows() { return *FGrid; }
    HWND StatusBar() const { return FStatusBar; }
    void SaveReport(const std::wstring& fileName) const { FTableReport.SaveToFile(fileName); }

protected:
    void OnOK() override { Close(IDOK); }
    void OnCommand(int id, int code, HWND control) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const TTableReport& FTableReport;
    HWND FStatusBar = nullptr;
    std::unique_ptr<Grid> FGrid;
};

void ShowWriteTableErrorDlg(HWND owner, const TTableReport& report);
void ShowWriteTableReportDlg(HWND owner, const TTableReport& report);

} // namespace tovex::ui
