#include "ui/tables/tables_dialog.h"

#include "foundation/common_texts.h"
#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "ui/kit/buttons.h"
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
constexpr int CountWidth = 55;

} // namespace

TfmTables::TfmTables(TTableManager& manager) : Dialog(L"Таблицы", Width, Height), FTableManager(manager)
{
    constexpr unsigned right = AnchorRight | AnchorTop;
    FList = AddControl(WC_LISTVIEWW, L"",
                       WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                       {8, 8, ButtonLeft - 8, Height - 8}, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, ListId);
    ListView_SetExtendedListViewStyle(FList, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    int index = 0;
    for (const std::wstring_view caption : {L"№", L"Название", L"Рядов", L"Полей"})
    {
        std::wstring text = GetRes(caption);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = index == 1 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        column.cx = Scale(index == 0 ? NumberWidth : CountWidth);
        column.pszText = text.data();
        ListView_InsertColumn(FList, index++, &column);
    }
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
    ListView_DeleteAllItems(FList);
    int row = 0;
    for (const TPrinterTable& table : FTableManager.Tables().Items)
    {
        std::wstring number = std::to_wstring(table.Data.Number);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = row;
        item.pszText = number.data();
        item.lParam = table.Data.Number;
        ListView_InsertItem(FList, &item);
        std::wstring name = table.Data.Name;
        std::wstring rows = std::to_wstring(table.Data.RowCount);
        std::wstring fields = std::to_wstring(table.Data.FieldCount);
        ListView_SetItemText(FList, row, 1, name.data());
        ListView_SetItemText(FList, row, 2, rows.data());
        ListView_SetItemText(FList, row, 3, fields.data());
        ++row;
    }
    if (row > 0)
        ListView_SetItemState(FList, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The rows may have brought the vertical scroll bar, which narrows the list.
    SizeColumns();
}

void TfmTables::OpenTable()
{
    const int row = ListView_GetNextItem(FList, -1, LVNI_SELECTED);
    if (row < 0)
        return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(FList, &item);
    const ButtonsOff off(Handle());
    try
    {
        TPrinterTable* table = FTableManager.Tables().ItemByNumber(static_cast<int>(item.lParam));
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
    RECT client{};
    GetClientRect(FList, &client);
    const int rest = client.right - ListView_GetColumnWidth(FList, 0) - ListView_GetColumnWidth(FList, 2) -
                     ListView_GetColumnWidth(FList, 3);
    ListView_SetColumnWidth(FList, 1, std::max(rest, Scale(60)));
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
