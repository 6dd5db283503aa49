#include "ui/tables/tables_dialog.h"

#include "foundation/common_texts.h"
#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "ui/kit/buttons.h"
#include "ui/kit/list.h"
#include "ui/tables/import_export_dialog.h"
#include "ui/tables/table_editors.h"

#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI.
constexpr int Width = 540;
constexpr int Height = 340;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 25;
constexpr int ButtonLeft = Width - 8 - ButtonWidth;

constexpr int ListId = 10;
constexpr int OpenId = 11;
constexpr int ResetId = 12;
constexpr int ImportExportId = 13;

constexpr int NumberWidth = 30;
constexpr int NameWidth = 60; // the least; the name takes what the others leave
constexpr int CountWidth = 55;

} // namespace

TfmTables::TfmTables(TTableManager& manager) : Dialog(L"Таблицы", Width, Height), FTableManager(manager)
{
    constexpr unsigned right = AnchorRight | AnchorTop;
    FList = AddControl(WC_LISTVIEWW, L"", ListStyle, {8, 8, ButtonLeft - 8, Height - 8},
                       AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, ListId);
    SetUpList(FList,
              {{Translatable(L"№"), NumberWidth, Align::Right},
               {Translatable(L"Название")},
               {Translatable(L"Рядов"), CountWidth, Align::Right},
               {Translatable(L"Полей"), CountWidth, Align::Right}},
              false);
    AddControl(WC_BUTTONW, GetRes(L"Открыть..."), BS_PUSHBUTTON | WS_TABSTOP,
               {ButtonLeft, 8, Width - 8, 8 + ButtonHeight}, right, OpenId);
    AddControl(WC_BUTTONW, GetRes(L"Сброс настроек"), BS_PUSHBUTTON | WS_TABSTOP,
               {ButtonLeft, 40, Width - 8, 40 + ButtonHeight}, right, ResetId);
    AddControl(WC_BUTTONW, GetRes(L"Импорт/Экспорт"), BS_PUSHBUTTON | WS_TABSTOP,
               {ButtonLeft, 72, Width - 8, 72 + ButtonHeight}, right, ImportExportId);
    AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_PUSHBUTTON | WS_TABSTOP,
               {ButtonLeft, Height - 8 - ButtonHeight, Width - 8, Height - 8}, AnchorRight | AnchorBottom, IDCANCEL);
    SizeColumns();
}

void TfmTables::UpdatePage()
{
    std::vector<std::vector<std::wstring>> rows;
    std::vector<LPARAM> numbers;
    for (const TPrinterTable& table : FTableManager.Tables().Items)
    {
        rows.push_back({std::to_wstring(table.Data.Number), table.Data.Name, std::to_wstring(table.Data.RowCount),
                        std::to_wstring(table.Data.FieldCount)});
        numbers.push_back(table.Data.Number);
    }
    SetListRows(FList, rows, numbers);
    SelectListRow(FList, 0);
    // The rows may have brought the vertical scroll bar, which narrows the list.
    SizeColumns();
}

void TfmTables::OpenTable()
{
    const int row = SelectedListRow(FList);
    if (row < 0)
        return;
    const ButtonsOff off(Handle());
    try
    {
        TPrinterTable* table = FTableManager.Tables().ItemByNumber(static_cast<int>(ListRowData(FList, row)));
        if (table == nullptr || !FTableManager.ReadTable(*table))
            return;
        if (table->Data.RowCount == 1)
            ShowVTableDlg(Handle(), FTableManager, *table);
        else
            ShowTableDlg(Handle(), FTableManager, *table);
    }
    catch (const std::exception& error)
    {
        if (ResultCodeOf(error) != DriverCode::Cancelled)
            MessageBoxW(Handle(), MessageOf(error).c_str(), GetRes(MessageBoxCaption).c_str(), MB_OK | MB_ICONERROR);
    }
}

void TfmTables::ResetTables()
{
    const std::wstring question = GetRes(L"Вы уверены, что хотите выполнить сброс настроек таблиц?");
    if (MessageBoxW(Handle(), question.c_str(), GetRes(L"Сброс настроек").c_str(), MB_OKCANCEL | MB_ICONWARNING) !=
        IDOK)
        return;
    const ButtonsOff off(Handle());
    FTableManager.InitTables();
}

void TfmTables::ImportExport()
{
    const ButtonsOff off(Handle());
    // Values read by earlier openings are not carried over.
    FTableManager.ClearFields();
    ImportExportDlg(Handle(), FTableManager);
}

void TfmTables::OnCommand(int id, int code, HWND /*control*/)
{
    if (code != BN_CLICKED)
        return;
    switch (id)
    {
    case OpenId:
        OpenTable();
        break;
    case ResetId:
        ResetTables();
        break;
    case ImportExportId:
        ImportExport();
        break;
    default:
        break;
    }
}

void TfmTables::SizeColumns()
{
    StretchListColumn(FList, 1, Scale(NameWidth));
}

LRESULT TfmTables::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == FList &&
        reinterpret_cast<const NMHDR*>(lParam)->code == NM_DBLCLK)
    {
        OpenTable();
        return 0;
    }
    const LRESULT result = Dialog::HandleMessage(message, wParam, lParam);
    if (message == WM_SIZE)
        SizeColumns();
    return result;
}

void ShowTablesDialog(TTableManager& manager)
{
    TfmTables dialog(manager);
    dialog.UpdatePage();
    dialog.ShowModal(manager.ParentWnd);
}

} // namespace tovex::ui
