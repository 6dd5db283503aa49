#include "ui/tables/table_editors.h"

#include "foundation/common_texts.h"
#include "foundation/table_window.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

// The design size at 96 DPI, which is also the least.
constexpr int Width = 640;
constexpr int Height = 420;
constexpr int GridId = 10;
constexpr int WriteFieldId = 20;
constexpr int ReadFieldId = 21;

constexpr int FontHeight = 16;
constexpr int RowHeaderWidth = 40;
constexpr int FieldNumberWidth = 55;
// Beside the text of a header or name.
constexpr int TextMargin = 10;

int StatusBarHeight(HWND statusBar)
{
    RECT bounds{};
    GetWindowRect(statusBar, &bounds);
    return bounds.bottom - bounds.top;
}

} // namespace

TableEditor::TableEditor(TTableManager& manager, TPrinterTable& table, bool vertical)
    : Dialog(L"", Width, Height), FManager(manager), FTable(table), FVertical(vertical)
{
    FStatusBar = AddControl(STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, {0, Height - 22, Width, Height},
                            AnchorLeft | AnchorRight | AnchorBottom);
    // The last part takes the rest of the width, so that the longest size text fits.
    const int parts[] = {Scale(100), Scale(250), -1};
    SendMessageW(FStatusBar, SB_SETPARTS, std::size(parts), reinterpret_cast<LPARAM>(parts));
    SendMessageW(FStatusBar, WM_SIZE, 0, 0);
    RECT client{};
    GetClientRect(Handle(), &client);
    const int gridBottom = MulDiv(client.bottom - StatusBarHeight(FStatusBar), 96, Scale(96));
    FGrid = std::make_unique<Grid>(*this, RECT{0, 0, Width, gridBottom},
                                   AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, GridId);
    FFont =
        CreateFontW(-Scale(FontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    FGrid->SetFont(FFont);
    FGrid->SetRowHeight(LetterHeight() + Scale(TextMargin));
    FGrid->OnLeave = [this](int column, int row, const std::wstring& text) { return Leave(column, row, text); };
    FGrid->OnMoved = [this] { ShowFieldInfo(); };
    FGrid->OnEnter = [this] { WriteField(); };
}

TableEditor::~TableEditor()
{
    FGrid.reset();
    if (FFont != nullptr)
        DeleteObject(FFont);
}

int TableEditor::LetterHeight() const
{
    const HDC context = GetDC(Handle());
    const HGDIOBJ old = SelectObject(context, MessageFont());
    SIZE size{};
    GetTextExtentPoint32W(context, L"A", 1, &size);
    SelectObject(context, old);
    ReleaseDC(Handle(), context);
    return size.cy;
}

void TableEditor::UpdatePage()
{
    SetText(Handle(), FTable.Data.Name);
    if (const auto bounds = ReadTableWindowParams(FTable.Data.Number, RegistryRoot::CurrentUser))
        SetWindowPos(Handle(), nullptr, bounds->Left, bounds->Top, bounds->Width, bounds->Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    Grid& grid = *FGrid;
    const int fields = FTable.Data.FieldCount;
    if (FVertical)
    {
        grid.SetSize(3, fields + 1);
        grid.SetEditableFrom(2);
        grid.SetCell(0, 0, GetRes(L"Поле"));
        grid.SetCell(1, 0, GetRes(L"Название"));
        grid.SetCell(2, 0, GetRes(L"Значение"));
        int nameWidth = grid.HeaderTextWidth(GetRes(L"Название"));
        for (int number = 1; number <= fields; ++number)
        {
            grid.SetCell(0, number, std::to_wstring(number));
            if (const TField* field = FTable.Find(number, 1))
            {
                grid.SetCell(1, number, field->Data.Name);
                grid.SetCell(2, number, field->Value);
                nameWidth = std::max(nameWidth, grid.CellTextWidth(field->Data.Name));
            }
        }
        grid.SetColumnWidth(0, std::max(Scale(FieldNumberWidth), grid.HeaderTextWidth(GetRes(L"Поле"))));
        grid.SetColumnWidth(1, nameWidth + Scale(TextMargin));
        grid.SetColumnWidth(2, grid.HeaderTextWidth(GetRes(L"Значение")) + Scale(TextMargin));
    }
    else
    {
        const int rows = FTable.Data.RowCount;
        grid.SetSize(fields + 1, rows + 1);
        grid.SetEditableFrom(1);
        grid.SetCell(0, 0, GetRes(L"Ряд"));
        grid.SetColumnWidth(0, std::max(Scale(RowHeaderWidth), grid.HeaderTextWidth(GetRes(L"Ряд"))));
        for (int row = 1; row <= rows; ++row)
            grid.SetCell(0, row, std::to_wstring(row));
        for (int number = 1; number <= fields; ++number)
        {
            const TField* first = FTable.Find(number, 1);
            const std::wstring name = first != nullptr ? first->Data.Name : std::wstring();
            grid.SetCell(number, 0, name);
            for (int row = 1; row <= rows; ++row)
                if (const TField* field = FTable.Find(number, row))
                    grid.SetCell(number, row, field->Value);
            grid.SetColumnWidth(number, grid.HeaderTextWidth(name) + Scale(TextMargin));
        }
    }
    ShowFieldInfo();
}

TField* TableEditor::FieldAt(int column, int row)
{
    if (FVertical)
        return column == 2 ? FTable.Find(row, 1) : nullptr;
    return column >= 1 && row >= 1 ? FTable.Find(column, row) : nullptr;
}

void TableEditor::ShowFieldInfo()
{
    const int number = FVertical ? FGrid->Row() : FGrid->Column();
    const TField* field = FTable.Find(number, 1);
    const std::wstring texts[] = {field != nullptr ? field->FieldTypeText() : std::wstring(),
                                  field != nullptr ? field->Range() : std::wstring(),
                                  field != nullptr ? field->MaxLen() : std::wstring()};
    for (WPARAM part = 0; part < std::size(texts); ++part)
        SendMessageW(FStatusBar, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(texts[part].c_str()));
}

void TableEditor::Write(TField& field, const std::wstring& text)
{
    try
    {
        FManager.WriteField(field, text);
    }
    catch (const std::exception&)
    {
        // The grid shows what the device still holds; the list of fields keeps what was typed.
        if (!FVertical)
            FGrid->SetEditText(field.Value);
        throw;
    }
    FGrid->SetEditText(field.Value);
}

bool TableEditor::Leave(int column, int row, const std::wstring& text)
{
    TField* field = FieldAt(column, row);
    if (field != nullptr && text != field->Value)
        Write(*field, text);
    return true;
}

void TableEditor::WriteField()
{
    if (TField* field = FieldAt(FGrid->Column(), FGrid->Row()))
        Write(*field, FGrid->EditText());
}

void TableEditor::ReadField()
{
    TField* field = FieldAt(FGrid->Column(), FGrid->Row());
    if (field == nullptr)
        return;
    if (FVertical)
        FManager.ReadField(*field);
    else
        try
        {
            FManager.ReadField(*field);
        }
        catch (const std::exception& error)
        {
            MessageBoxW(Handle(), MessageOf(error).c_str(), GetRes(MessageBoxCaption).c_str(), MB_OK | MB_ICONERROR);
            return;
        }
    FGrid->SetEditText(field->Value);
}

void TableEditor::OnCancel()
{
    RECT bounds{};
    GetWindowRect(Handle(), &bounds);
    SaveTableWindowParams(FTable.Data.Number,
                          {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top},
                          RegistryRoot::CurrentUser);
    Close(IDCANCEL);
}

void TableEditor::OnCommand(int id, int /*code*/, HWND /*control*/)
{
    if (id == WriteFieldId)
        WriteField();
    else if (id == ReadFieldId)
        ReadField();
}

LRESULT TableEditor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == FGrid->Handle())
    {
        const HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, WriteFieldId, GetRes(L"Записать поле").c_str());
        AppendMenuW(menu, MF_STRING, ReadFieldId, GetRes(L"Прочитать поле").c_str());
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1)
        {
            RECT editor{};
            GetWindowRect(FGrid->Editor(), &editor);
            at = {editor.left, editor.bottom};
        }
        const int chosen =
            static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr));
        DestroyMenu(menu);
        if (chosen != 0)
            OnCommand(chosen, 0, nullptr);
        return 0;
    }
    if (message == WM_SIZE)
        SendMessageW(FStatusBar, WM_SIZE, 0, 0);
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ShowTableDlg(HWND owner, TTableManager& manager, TPrinterTable& table)
{
    TfmTable dialog(manager, table);
    dialog.UpdatePage();
    dialog.ShowModal(owner);
}

void ShowVTableDlg(HWND owner, TTableManager& manager, TPrinterTable& table)
{
    TfmVTable dialog(manager, table);
    dialog.UpdatePage();
    dialog.ShowModal(owner);
}

} // namespace tovex::ui
