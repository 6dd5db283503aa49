#include "ui/kit/list.h"

#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/fields.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

std::vector<wchar_t> Buffer(std::wstring_view text)
{
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(L'\0');
    return buffer;
}

} // namespace

HWND MakeList(HWND parent, const Field& spec, RECT bounds, int id)
{
    const HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | ListStyle,
                                      bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (list == nullptr)
        throw EOSError(GetLastError());
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    SetUpList(list, spec.Columns, spec.Checks);
    return list;
}

void SetUpList(HWND list, const std::vector<Column>& columns, bool checks)
{
    SetWindowLongPtrW(list, GWL_EXSTYLE, GetWindowLongPtrW(list, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    if (checks)
        extended |= LVS_EX_CHECKBOXES;
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);

    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (int column = ListColumnCount(list); column > 0; --column)
        SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(column - 1), 0);
    // The filling column takes the client width less the others and a vertical scroll bar.
    RECT client{};
    GetClientRect(list, &client);
    int fixed = 0;
    for (const Column& column : columns)
        fixed += Scale(column.Width);
    const int rest = std::max<int>(Scale(40), client.right - fixed - GetSystemMetrics(SM_CXVSCROLL));
    for (std::size_t index = 0; index < columns.size(); ++index)
    {
        const Column& column = columns[index];
        std::vector<wchar_t> caption = Buffer(GetRes(column.Caption));
        LVCOLUMNW header{};
        header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        // The first column of a list view is always left-aligned.
        header.fmt = index == 0 || column.Alignment == Align::Left ? LVCFMT_LEFT
                     : column.Alignment == Align::Centre           ? LVCFMT_CENTER
                                                                   : LVCFMT_RIGHT;
        header.cx = column.Width > 0 ? Scale(column.Width) : rest;
        header.pszText = caption.data();
        SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&header));
    }
}

int ListColumnCount(HWND list)
{
    const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header != nullptr ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring ListColumnCaption(HWND list, int column)
{
    std::vector<wchar_t> text(512, L'\0');
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = text.data();
    header.cchTextMax = static_cast<int>(text.size());
    if (SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header)) == FALSE)
        return {};
    return text.data();
}

void SetListColumnCaption(HWND list, int column, std::wstring_view caption)
{
    std::vector<wchar_t> buffer = Buffer(caption);
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = buffer.data();
    SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
}

int ListColumnWidth(HWND list, int column)
{
    return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

void SetListColumnWidth(HWND list, int column, int width)
{
    SendMessageW(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

void StretchListColumn(HWND list, int column, int least, bool roomForRows)
{
    RECT client{};
    GetClientRect(list, &client);
    if (roomForRows && (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) == 0)
        client.right -= GetSystemMetrics(SM_CXVSCROLL);
    int others = 0;
    for (int index = 0; index < ListColumnCount(list); ++index)
        if (index != column)
            others += ListColumnWidth(list, index);
    const int width = std::max<int>(least, client.right - others);
    if (width != ListColumnWidth(list, column))
        SetListColumnWidth(list, column, width);
}

void SetListRows(HWND list, const std::vector<std::vector<std::wstring>>& rows, const std::vector<LPARAM>& data)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t index = 0; index < rows.size(); ++index)
        AddListRow(list, rows[index], index < data.size() ? data[index] : 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void AddListRow(HWND list, const std::vector<std::wstring>& cells, LPARAM data)
{
    std::vector<wchar_t> caption = Buffer(cells.empty() ? std::wstring() : cells.front());
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = ListRowCount(list);
    item.pszText = caption.data();
    item.lParam = data;
    const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        throw Exception(L"The list refused a row");
    for (std::size_t column = 1; column < cells.size(); ++column)
        SetListCell(list, row, static_cast<int>(column), cells[column]);
}

int ListRowCount(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

std::wstring ListCell(HWND list, int row, int column)
{
    std::vector<wchar_t> text(1024, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return {text.data(), static_cast<std::size_t>(std::max<LRESULT>(length, 0))};
}

void SetListCell(HWND list, int row, int column, std::wstring_view text)
{
    std::vector<wchar_t> buffer = Buffer(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

LPARAM ListRowData(HWND list, int row)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) == FALSE)
        return 0;
    return item.lParam;
}

int SelectedListRow(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void SelectListRow(HWND list, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    if (row < 0 || row >= ListRowCount(list))
    {
        item.stateMask = LVIS_SELECTED;
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        return;
    }
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

int FocusedListRow(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

bool ListRowChecked(HWND list, int row)
{
    // The state image 2 is the checked box, 1 the empty one.
    const auto state = SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
    return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void CheckListRow(HWND list, int row, bool checked)
{
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool ListEventOf(const NMHDR& notification, ListEvent& event, int& row)
{
    if (notification.code == LVN_ITEMCHANGED)
    {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(notification);
        if ((change.uChanged & LVIF_STATE) == 0)
            return false;
        event = ListEvent::Changed;
        row = change.iItem;
        return true;
    }
    if (notification.code == NM_DBLCLK)
    {
        event = ListEvent::Chosen;
        row = reinterpret_cast<const NMITEMACTIVATE&>(notification).iItem;
        return true;
    }
    return false;
}

} // namespace tovex::ui
