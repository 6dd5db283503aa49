// The back end of the device-tables dialogs: reads the list of tables and their values from a driver object into a
// table model, writes changed values back with a report of the refused ones, and keeps the model in table files.
#pragma once

#include "fiscaldata/printer_tables.h"
#include "fiscaldata/table_formats.h"
#include "fiscaldata/table_report.h"
#include "foundation/table_writer.h"
#include "ui/kit/stepped_progress.h"

#include <string>

namespace tovex::ui
{

// The table-file formats by their index, which is the file dialog's filter position minus 1.
inline constexpr int CsvFormat = 0;
inline constexpr int IniFormat = 1;

class TTableManager
{
public:
    // The writer outlives the manager.
    explicit TTableManager(ITableWriter& writer);

    // The owner of the progress window.
    HWND ParentWnd = nullptr;
    // No progress window, and a device error inside a loop raises its text instead of asking whether to go on.
    bool TestMode = false;

    // Each of these is false when the user chose to stop; what was read or written so far stays.
    bool ReadTableDefs();
    bool ReadTable(TPrinterTable& table);
    // The device's description into the header lines, then the values of the selected tables.
    bool ReadSelected();
    // Only the values that differ from the device's; the refused ones go to the write report.
    bool WriteSelected();

    // One value, which is stored in the field only when the device took it. These raise the device's error.
    void ReadField(TField& field);
    void WriteField(TField& field, const std::wstring& value);
    void InitTables();

    void LoadFromFile(const std::wstring& fileName, int format);
    void SaveToFile(const std::wstring& fileName, int format);
    std::wstring GetFileFilter() const { return FFormats.FilterString(); }
    std::wstring GetExtension(int format) const { return FFormats.GetItem(format).Extension(); }

    // True when no table holds a value, also when there are no tables.
    bool GetIsEmpty() const;
    void ClearFields();
    // The values that the selected tables have on the device.
    int GetSelectedStepCount() const;
    // Four lines that describe the device and the moment; asks the device, and raises its error.
    std::wstring ReadTablesHeader();

    TPrinterTables& Tables() { return FTables; }
    const TTableReport& Report() const { return FTableReport; }
    // The last table file, or after ReadSelected the name proposed for one.
    const std::wstring& FileName() const { return FFileName; }
    SteppedProgress& Progress() { return FProgress; }

private:
    bool ReadFields(TPrinterTable& table);
    bool WriteFields(TPrinterTable& table);

    bool CheckStopFlag();
    bool ShowError();
    void StartProgress(std::wstring_view text, int maximum);
    void StepProgress();
    void StopProgress();

    std::wstring FFileName;
    ITableWriter& FDriver;
    SteppedProgress FProgress;
    TPrinterTables FTables;
    TPrinterTableFormats FFormats;
    TTableReport FTableReport;
};

} // namespace tovex::ui
