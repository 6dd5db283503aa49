// The kit's list made a grid of text cells, whose header row and header column stay in place while an edit box stands
// on the current cell, for the device tables and their reports. The editor leaves a cell only when its owner lets it.
#pragma once

#include "ui/kit/dialog.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>

namespace tovex::ui
{

class Grid
{
public:
    // A list of the dialog's, in its 96-DPI client coordinates, kept in place by the anchors.
    Grid(Dialog& dialog, RECT bounds, unsigned anchors, int id);
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    ~Grid();

    HWND Handle() const { return FList; }
    HWND Editor() const { return FEditor; }
    void SetFont(HFONT font);
    // In device pixels.
    void SetRowHeight(int height);

    // Both counts take in the header column and the header row, whose cells are the column captions.
    void SetSize(int columns, int rows);
    int ColumnCount() const { return FColumns; }
    int RowCount() const { return FRows; }
    void SetCell(int column, int row, std::wstring_view text);
    std::wstring Cell(int column, int row) const;
    // In device pixels: what a header's text needs, with the room that the header itself keeps around it.
    int HeaderTextWidth(std::wstring_view text) const;
    int CellTextWidth(std::wstring_view text) const;
    // In device pixels. The last column grows with the grid, but never below the width given to it.
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;
    // Cells of this column and those after it can be edited; with none the grid only shows and selects.
    void SetEditableFrom(int column);

    // The cell under the editor.
    int Column() const { return FColumn; }
    int Row() const { return FRow; }
    std::wstring EditText() const;
    void SetEditText(std::wstring_view text);
    // False when the owner kept the editor on the cell it stands on.
    bool MoveTo(int column, int row);

    // Asked before the editor leaves its cell, with the text typed there; false or an exception keeps it there.
    // Once it is let go, the cell shows what the editor then holds.
    std::function<bool(int column, int row, const std::wstring& text)> OnLeave;
    // After the editor has come to a cell.
    std::function<void()> OnMoved;
    // Enter in the editor.
    std::function<void()> OnEnter;

private:
    static LRESULT CALLBACK ListProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self);
    static LRESULT CALLBACK EditorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                            DWORD_PTR self);
    LRESULT ListMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT EditorMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool Editable() const { return FEditableFrom < FColumns && FRows > 1; }
    void PlaceEditor();
    void Stretch();

    HWND FList = nullptr;
    HWND FEditor = nullptr;
    HIMAGELIST FRowHeight = nullptr;
    int FColumns = 0;
    int FRows = 0;
    int FEditableFrom = 1;
    int FColumn = 0;
    int FRow = 0;
    int FLastColumnWidth = 0;
    bool FStretching = false;
};

} // namespace tovex::ui
