// The one list of the kit: rows of text cells under column headers, as a page's row, in a dialog or under the
// grid's editor. One row selected, optionally a check box on each row. A row carries a number of its owner's, by which
// the owner finds its data again.
#pragma once

#include "platform/win32.h"

#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

namespace tovex::ui
{

enum class Align
{
    Left,
    Centre,
    Right,
};

struct Column
{
    std::wstring_view Caption; // translated by the kit
    int Width = 0;             // at 96 DPI; 0 takes what the other columns leave
    Align Alignment = Align::Left;
};

struct Field;

// Read-only, one row selected, the selection shown also without the focus, no sorting by a header click.
constexpr DWORD ListStyle = WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

// Made by the page for a row of the kind List.
HWND MakeList(HWND parent, const Field& spec, RECT bounds, int id);
// A list view of ListStyle that a dialog made: its columns in place of any it had, whole-row selection and the check
// boxes.
void SetUpList(HWND list, const std::vector<Column>& columns, bool checks);
int ListColumnCount(HWND list);
std::wstring ListColumnCaption(HWND list, int column);
void SetListColumnCaption(HWND list, int column, std::wstring_view caption);
// In device pixels.
int ListColumnWidth(HWND list, int column);
void SetListColumnWidth(HWND list, int column, int width);
// The column takes what the others leave of the list's client width, but never less than the least given. A list
// whose rows may yet come keeps room for the vertical scroll bar that they would bring.
void StretchListColumn(HWND list, int column, int least, bool roomForRows = false);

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
