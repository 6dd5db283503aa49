#include "ui/tables/write_report_dialogs.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

// The layouts at 96 DPI.
constexpr int ErrorWidth = 330;
constexpr int ErrorHeight = 110;
constexpr int ReportWidth = 475;
constexpr int ReportHeight = 345;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 22;

constexpr int ShowReportId = IDOK;
constexpr int SaveId = 10;
constexpr int GridId = 11;

constexpr int TextMargin = 10;
constexpr int RowMargin = 5;

// Where the report's save dialog opens, for as long as the library is loaded.
std::wstring& ReportFolder()
{
    static std::wstring folder;
    return folder;
}

} // namespace

TfmWriteTableError::TfmWriteTableError(const TTableReport& report)
    : Dialog(L"Внимание!", ErrorWidth, ErrorHeight), FTableReport(report)
{
    SetWindowLongPtrW(Handle(), GWL_STYLE,
                      GetWindowLongPtrW(Handle(), GWL_STYLE) & ~(WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    const HWND icon = AddControl(WC_STATICW, L"", SS_ICON, {15, 15, 47, 47}, AnchorLeft | AnchorTop);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_WARNING)), 0);
    AddControl(WC_STATICW, GetRes(L"Во время записи таблиц возникли ошибки"), SS_LEFT | SS_NOPREFIX,
               {60, 15, ErrorWidth - 8, 33}, AnchorLeft | AnchorTop);
    FErrorCount = AddControl(WC_STATICW, Format(GetRes(L"Всего ошибок: %d"), static_cast<int>(report.Items.size())),
                             SS_LEFT | SS_NOPREFIX, {60, 37, ErrorWidth - 8, 55}, AnchorLeft | AnchorTop);
    const int top = ErrorHeight - 8 - ButtonHeight;
    AddControl(WC_BUTTONW, GetRes(L"Показать отчет"), BS_DEFPUSHBUTTON | WS_TABSTOP,
               {ErrorWidth - 16 - 2 * ButtonWidth - 20, top, ErrorWidth - 16 - ButtonWidth, top + ButtonHeight},
               AnchorLeft | AnchorTop, ShowReportId);
    AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_PUSHBUTTON | WS_TABSTOP,
               {ErrorWidth - 8 - ButtonWidth, top, ErrorWidth - 8, top + ButtonHeight}, AnchorLeft | AnchorTop,
               IDCANCEL);
}

void TfmWriteTableError::OnOK()
{
    ShowWriteTableReportDlg(Handle(), FTableReport);
}

TfmWriteTableReport::TfmWriteTableReport(const TTableReport& report)
    : Dialog(L"Отчет об ошибках", ReportWidth, ReportHeight), FTableReport(report)
{
    const int top = ReportHeight - StatusHeight - 8 - ButtonHeight;
    FGrid = std::make_unique<Grid>(*this, RECT{8, 8, ReportWidth - 8, top - 8},
                                   AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, GridId);
    AddControl(WC_BUTTONW, GetRes(L"Сохранить"), BS_PUSHBUTTON | WS_TABSTOP,
               {ReportWidth - 16 - 2 * ButtonWidth, top, ReportWidth - 16 - ButtonWidth, top + ButtonHeight},
               AnchorRight | AnchorBottom, SaveId);
    AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_DEFPUSHBUTTON | WS_TABSTOP,
               {ReportWidth - 8 - ButtonWidth, top, ReportWidth - 8, top + ButtonHeight}, AnchorRight | AnchorBottom,
               IDOK);
    FStatusBar =
        AddControl(STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, {0, ReportHeight - StatusHeight, ReportWidth, ReportHeight},
                   AnchorLeft | AnchorRight | AnchorBottom);
    const int parts[] = {Scale(200)};
    SendMessageW(FStatusBar, SB_SETPARTS, std::size(parts), reinterpret_cast<LPARAM>(parts));
}

void TfmWriteTableReport::UpdatePage()
{
    Grid& grid = *FGrid;
    const std::wstring_view headers[] = {Translatable(L"Табл."),          Translatable(L"Ряд"),
                                         Translatable(L"Поле"),           Translatable(L"Текущее значение"),
                                         Translatable(L"Новое значение"), Translatable(L"Ошибка")};
    grid.SetSize(static_cast<int>(std::size(headers)), static_cast<int>(FTableReport.Items.size()) + 1);
    // Nothing is edited here.
    grid.SetEditableFrom(static_cast<int>(std::size(headers)));
    const HDC context = GetDC(grid.Handle());
    const HGDIOBJ old = SelectObject(context, MessageFont());
    SIZE letter{};
    GetTextExtentPoint32W(context, L"A", 1, &letter);
    SelectObject(context, old);
    ReleaseDC(grid.Handle(), context);
    grid.SetRowHeight(letter.cy + Scale(RowMargin));
    for (int column = 0; column < static_cast<int>(std::size(headers)); ++column)
    {
        const std::wstring header = GetRes(headers[column]);
        grid.SetCell(column, 0, header);
        int width = grid.HeaderTextWidth(header) + Scale(TextMargin);
        // The error texts are the point of the report, so the last column is as wide as the longest of them.
        if (column + 1 == static_cast<int>(std::size(headers)))
            for (const TTableReportItem& item : FTableReport.Items)
                width = std::max(width, grid.CellTextWidth(item.ErrorText));
        grid.SetColumnWidth(column, width);
    }
    int row = 1;
    for (const TTableReportItem& item : FTableReport.Items)
    {
        grid.SetCell(0, row, std::to_wstring(item.TableNumber));
        grid.SetCell(1, row, std::to_wstring(item.RowNumber));
        grid.SetCell(2, row, std::to_wstring(item.FieldNumber));
        grid.SetCell(3, row, item.CurrentValue);
        grid.SetCell(4, row, item.NewValue);
        grid.SetCell(5, row, item.ErrorText);
        ++row;
    }
    const std::wstring status = Format(GetRes(L"Количество ошибок: %d"), static_cast<int>(FTableReport.Items.size()));
    SendMessageW(FStatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
}

void TfmWriteTableReport::OnCommand(int id, int code, HWND /*control*/)
{
    if (id != SaveId || code != BN_CLICKED)
        return;
    if (const auto choice = ChooseFile(Handle(), true, GetRes(L"Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*"),
                                       GetRes(L"Отчет об ошибках.txt"), ReportFolder()))
        SaveReport(choice->FileName);
}

LRESULT TfmWriteTableReport::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        SendMessageW(FStatusBar, WM_SIZE, 0, 0);
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ShowWriteTableErrorDlg(HWND owner, const TTableReport& report)
{
    TfmWriteTableError dialog(report);
    dialog.ShowModal(owner);
}

void ShowWriteTableReportDlg(HWND owner, const TTableReport& report)
{
    TfmWriteTableReport dialog(report);
    dialog.UpdatePage();
    dialog.ShowModal(owner);
}

} // namespace tovex::ui
