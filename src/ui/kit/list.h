// The report list of a page: rows of text cells under column headers, one row selected, optionally a check box on
// each row. A row carries a number of the page's own, by which it finds its data again.
#pragma once

#include "platform/win32.h"

#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

namespace tovex::ui
{

struct Column
{
    std::wstring_view Caption;
    int Width = 0; // at 96 DPI; 0 takes what the other columns leave
    bool Centred = false;
};

struct Field;

// Read-only, one row selected, the selection shown also without the focus, no sorting by a header click.
constexpr DWORD ListStyle = WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

// Made by the page for a row of the kind List.
HWND MakeList(HWND parent, const Field& spec, RECT bounds, int id);
// A list view of ListStyle that a dialog made: its columns, whole-row selection and the check boxes.
void SetUpList(HWND list, const std::vector<Column>& columns, bool checks);

// The rows, replaced under one redraw lock. Each row gives its cells in column order; data, if given, by row.
void SetListRows(HWND list, const std::vector<std::vector<std::wstring>>& rows, const std::vector<LPARAM>& data = {});
void AddListRow(HWND list, const std::vector<std::wstring>& cells, LPARAM data = 0);
int ListRowCount(HWND list);
std::wstring ListCell(HWND list, int row, int column);
void SetListCell(HWND list, int row, int column, std::wstring_view text);
LPARAM ListRowData(HWND list, int row);

// -1 when no row is selected. Selecting a row outside the list clears the selection.
int SelectedListRow(HWND list);
void SelectListRow(HWND list, int row);
// The row that has the focus state, selected or not; -1 when none.
int FocusedListRow(HWND list);

bool ListRowChecked(HWND list, int row);
void CheckListRow(HWND list, int row, bool checked);

// What a page tells its row's handler about a list.
enum class ListEvent
{
    Changed, // a row's selection, focus or check box changed
    Chosen,  // a row was double-clicked
};

// The event that a notification of the list stands for; false for the notifications that the page ignores.
bool ListEventOf(const NMHDR& notification, ListEvent& event, int& row);

} // namespace tovex::ui
