#include "ui/kit/grid.h"

#include "foundation/logger.h"
#include "platform/exception.h"
#include "platform/module.h"
#include "ui/kit/list.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

constexpr TLogger Logger(L"TGrid");
constexpr UINT_PTR SubclassId = 1;
constexpr int ColumnWidthAtFirst = 60; // at 96 DPI, until the owner sizes the column

// A subclass procedure is a window procedure too: no exception leaves it.
template <class Handler>
LRESULT Guarded(HWND window, Handler&& handler)
{
    try
    {
        return handler();
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Grid", error);
        ShowError(window, error);
    }
    catch (...)
    {
        Logger.Error(L"Grid: unknown exception");
    }
    return 0;
}

} // namespace

Grid::Grid(Dialog& dialog, RECT bounds, unsigned anchors, int id)
{
    FList = dialog.AddControl(WC_LISTVIEWW, L"", ListStyle | WS_CLIPCHILDREN, bounds, anchors, id);
    SetUpList(FList, {}, false);
    SendMessageW(FList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
    FEditor = CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, FList, nullptr,
                              ThisModule(), nullptr);
    if (FEditor == nullptr)
        throw EOSError(GetLastError());
    SetFont(reinterpret_cast<HFONT>(SendMessageW(FList, WM_GETFONT, 0, 0)));
    SetWindowSubclass(FList, &ListProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(FEditor, &EditorProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(this));
}

Grid::~Grid()
{
    RemoveWindowSubclass(FEditor, &EditorProcedure, SubclassId);
    RemoveWindowSubclass(FList, &ListProcedure, SubclassId);
    if (FRowHeight != nullptr)
        ImageList_Destroy(FRowHeight);
}

void Grid::SetFont(HFONT font)
{
    SendMessageW(FList, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(FEditor, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The headers stay in the dialog's font.
    SendMessageW(ListView_GetHeader(FList), WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), TRUE);
    PlaceEditor();
}

namespace
{

int MeasureText(HWND window, std::wstring_view text)
{
    const HDC context = GetDC(window);
    const HGDIOBJ old = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(context, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(context, old);
    ReleaseDC(window, context);
    return size.cx;
}

// A header item keeps this much on either side of its text, at 96 DPI.
constexpr int HeaderPadding = 6;

} // namespace

int Grid::HeaderTextWidth(std::wstring_view text) const
{
    return MeasureText(ListView_GetHeader(FList), text) + Scale(2 * HeaderPadding);
}

int Grid::CellTextWidth(std::wstring_view text) const
{
    return MeasureText(FList, text) + Scale(2 * HeaderPadding);
}

void Grid::SetRowHeight(int height)
{
    // A list's rows are as high as the larger of its font and its small images.
    if (FRowHeight != nullptr)
        ImageList_Destroy(FRowHeight);
    FRowHeight = ImageList_Create(1, height, ILC_COLOR, 1, 0);
    ListView_SetImageList(FList, FRowHeight, LVSIL_SMALL);
    PlaceEditor();
}

void Grid::SetSize(int columns, int rows)
{
    SendMessageW(FList, WM_SETREDRAW, FALSE, 0);
    FColumns = std::max(columns, 0);
    SetUpList(FList, std::vector<ui::Column>(static_cast<std::size_t>(FColumns), ui::Column{L"", ColumnWidthAtFirst}),
              false);
    FRows = std::max(rows, 1);
    // Redrawn again when the rows are in.
    SetListRows(FList, std::vector<std::vector<std::wstring>>(static_cast<std::size_t>(FRows - 1)));
    FColumn = std::min(FEditableFrom, std::max(FColumns - 1, 0));
    FRow = FRows > 1 ? 1 : 0;
    FLastColumnWidth = 0;
    SetEditText(Cell(FColumn, FRow));
    PlaceEditor();
}

void Grid::SetCell(int column, int row, std::wstring_view text)
{
    if (row == 0)
        SetListColumnCaption(FList, column, text);
    else
        SetListCell(FList, row - 1, column, text);
    if (column == FColumn && row == FRow)
        SetEditText(text);
}

std::wstring Grid::Cell(int column, int row) const
{
    if (column < 0 || column >= FColumns || row < 0 || row >= FRows)
        return {};
    return row == 0 ? ListColumnCaption(FList, column) : ListCell(FList, row - 1, column);
}

void Grid::SetColumnWidth(int column, int width)
{
    if (column == FColumns - 1)
        FLastColumnWidth = width;
    SetListColumnWidth(FList, column, width);
    Stretch();
}

int Grid::ColumnWidth(int column) const
{
    return ListColumnWidth(FList, column);
}

void Grid::SetEditableFrom(int column)
{
    FEditableFrom = column;
    if (FColumn < column)
    {
        FColumn = std::min(column, std::max(FColumns - 1, 0));
        SetEditText(Cell(FColumn, FRow));
    }
    PlaceEditor();
}

std::wstring Grid::EditText() const
{
    return GetText(FEditor);
}

void Grid::SetEditText(std::wstring_view text)
{
    SetText(FEditor, text);
    SendMessageW(FEditor, EM_SETSEL, 0, -1);
}

bool Grid::MoveTo(int column, int row)
{
    if (!Editable())
        return false;
    column = std::clamp(column, FEditableFrom, FColumns - 1);
    row = std::clamp(row, 1, FRows - 1);
    if (column == FColumn && row == FRow)
        return true;
    if (OnLeave && !OnLeave(FColumn, FRow, EditText()))
        return false;
    SetListCell(FList, FRow - 1, FColumn, EditText());
    FColumn = column;
    FRow = row;
    SetEditText(Cell(FColumn, FRow));
    PlaceEditor();
    if (OnMoved)
        OnMoved();
    return true;
}

void Grid::PlaceEditor()
{
    if (!Editable())
    {
        ShowWindow(FEditor, SW_HIDE);
        return;
    }
    ListView_EnsureVisible(FList, FRow - 1, FALSE);
    RECT cell{};
    ListView_GetSubItemRect(FList, FRow - 1, FColumn, LVIR_BOUNDS, &cell);
    RECT client{};
    GetClientRect(FList, &client);
    // Scrolls the cell into view sideways, as EnsureVisible does only up and down.
    int shift = 0;
    if (cell.right > client.right)
        shift = std::min(cell.right - client.right, cell.left - ColumnWidth(0));
    else if (cell.left < ColumnWidth(0) && FColumn > 0)
        shift = cell.left - ColumnWidth(0);
    if (shift != 0)
    {
        ListView_Scroll(FList, shift, 0);
        ListView_GetSubItemRect(FList, FRow - 1, FColumn, LVIR_BOUNDS, &cell);
    }
    SetWindowPos(FEditor, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void Grid::Stretch()
{
    if (FColumns == 0 || FStretching)
        return;
    FStretching = true;
    StretchListColumn(FList, FColumns - 1, FLastColumnWidth);
    FStretching = false;
    PlaceEditor();
}

LRESULT CALLBACK Grid::ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                     DWORD_PTR self)
{
    return Guarded(window, [&] { return reinterpret_cast<Grid*>(self)->ListMessage(message, wParam, lParam); });
}

LRESULT CALLBACK Grid::EditorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                       DWORD_PTR self)
{
    return Guarded(window, [&] { return reinterpret_cast<Grid*>(self)->EditorMessage(message, wParam, lParam); });
}

LRESULT Grid::ListMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (Editable())
        {
            LVHITTESTINFO hit{};
            hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (ListView_SubItemHitTest(FList, &hit) >= 0 && hit.iSubItem >= FEditableFrom)
                MoveTo(hit.iSubItem, hit.iItem + 1);
            SetFocus(FEditor);
            if (message == WM_LBUTTONDOWN)
                return 0;
        }
        break;
    case WM_SETFOCUS:
        if (Editable())
        {
            SetFocus(FEditor);
            return 0;
        }
        break;
    case WM_NOTIFY:
    {
        const LRESULT result = DefSubclassProc(FList, message, wParam, lParam);
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == HDN_ITEMCHANGEDW || header->code == HDN_ITEMCHANGEDA)
        {
            if (!FStretching && reinterpret_cast<const NMHEADERW*>(lParam)->iItem == FColumns - 1)
                FLastColumnWidth = ColumnWidth(FColumns - 1);
            Stretch();
        }
        return result;
    }
    case WM_SIZE:
    {
        const LRESULT result = DefSubclassProc(FList, message, wParam, lParam);
        Stretch();
        return result;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
    {
        const LRESULT result = DefSubclassProc(FList, message, wParam, lParam);
        PlaceEditor();
        return result;
    }
    default:
        break;
    }
    return DefSubclassProc(FList, message, wParam, lParam);
}

LRESULT Grid::EditorMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_GETDLGCODE:
        // Arrows, Tab and Enter move or write; Esc still closes the dialog.
        if (lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
            reinterpret_cast<const MSG*>(lParam)->wParam == VK_ESCAPE)
            return DLGC_WANTCHARS | DLGC_HASSETSEL;
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_CHAR:
        // Already acted on as keys.
        if (wParam == L'\t' || wParam == L'\r')
            return 0;
        break;
    case WM_KEYDOWN:
        switch (wParam)
        {
        case VK_UP:
            MoveTo(FColumn, FRow - 1);
            return 0;
        case VK_DOWN:
            MoveTo(FColumn, FRow + 1);
            return 0;
        case VK_PRIOR:
        case VK_NEXT:
        {
            const int page = std::max(ListView_GetCountPerPage(FList), 1);
            MoveTo(FColumn, FRow + (wParam == VK_NEXT ? page : -page));
            return 0;
        }
        case VK_TAB:
            MoveTo(FColumn + (GetKeyState(VK_SHIFT) < 0 ? -1 : 1), FRow);
            return 0;
        case VK_RETURN:
            if (OnEnter)
                OnEnter();
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(FEditor, message, wParam, lParam);
}

} // namespace tovex::ui
