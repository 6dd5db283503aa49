#include "ui/tables/import_export_dialog.h"

#include "foundation/common_texts.h"
#include "foundation/translation.h"
#include "ui/kit/buttons.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/list.h"
#include "ui/kit/visual_styles.h"
#include "ui/tables/write_report_dialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <cwctype>

namespace tovex::ui
{
namespace
{

// The layout at 96 DPI.
constexpr int Width = 560;
constexpr int Height = 360;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 25;
constexpr int ButtonLeft = Width - 8 - ButtonWidth;
constexpr int StatusHeight = 22;

constexpr int ListId = 10;
constexpr int ReadId = 11;
constexpr int WriteId = 12;
constexpr int SaveId = 13;
constexpr int OpenId = 14;
constexpr int SelectAllId = 15;
constexpr int ClearAllId = 16;

constexpr int NumberWidth = 40;

constexpr std::wstring_view DataLoaded =
    Translatable(L"Данные таблиц загружены. Вы можете записать их в устройство или сохранить в файл.");
constexpr std::wstring_view DataNotLoaded =
    Translatable(L"Данные таблиц не загружены. Вы можете прочитать их из устройства или загрузить из файла.");

// Where the table-file dialogs open, for as long as the library is loaded.
std::wstring& InitialFolder()
{
    static std::wstring folder;
    return folder;
}

std::wstring Lower(std::wstring text)
{
    std::ranges::transform(text, text.begin(), [](wchar_t letter) { return std::towlower(letter); });
    return text;
}

std::wstring ExtensionOf(const std::wstring& fileName)
{
    const std::size_t dot = fileName.find_last_of(L".\\/");
    return dot != std::wstring::npos && fileName[dot] == L'.' ? fileName.substr(dot) : std::wstring();
}

} // namespace

TfmImportExport::TfmImportExport(TTableManager& manager)
    : Dialog(L"Импорт/экспорт таблиц", Width, Height), FTableManager(manager)
{
    constexpr unsigned right = AnchorRight | AnchorTop;
    AddControl(WC_STATICW, GetRes(L"Выбор таблиц:"), SS_LEFT | SS_NOPREFIX, {8, 8, ButtonLeft - 8, 24},
               AnchorLeft | AnchorTop);
    FList = AddControl(WC_LISTVIEWW, L"", ListStyle, {8, 26, ButtonLeft - 8, Height - StatusHeight - 8},
                       AnchorLeft | AnchorTop | AnchorRight | AnchorBottom, ListId);
    SetUpList(FList, {{Translatable(L"№"), NumberWidth}, {Translatable(L"Название")}}, true);

    const auto button = [&](std::wstring_view caption, int top, int id) {
        return AddControl(WC_BUTTONW, GetRes(caption), BS_PUSHBUTTON | WS_TABSTOP,
                          {ButtonLeft, top, Width - 8, top + ButtonHeight}, right, id);
    };
    button(Translatable(L"Прочитать"), 26, ReadId);
    FWrite = button(Translatable(L"Записать"), 58, WriteId);
    FSave = button(Translatable(L"Сохранить"), 98, SaveId);
    button(Translatable(L"Открыть"), 130, OpenId);
    button(Translatable(L"Выбрать"), 170, SelectAllId);
    button(Translatable(L"Сбросить"), 202, ClearAllId);
    AddControl(WC_BUTTONW, GetRes(L"Закрыть"), BS_PUSHBUTTON | WS_TABSTOP,
               {ButtonLeft, Height - StatusHeight - 8 - ButtonHeight, Width - 8, Height - StatusHeight - 8},
               AnchorRight | AnchorBottom, IDCANCEL);
    FStatusBar = AddControl(STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, {0, Height - StatusHeight, Width, Height},
                            AnchorLeft | AnchorRight | AnchorBottom);
    // One part across the whole width.
    const int parts[] = {-1};
    SendMessageW(FStatusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(parts));
}

void TfmImportExport::UpdatePage()
{
    const bool loaded = !FTableManager.GetIsEmpty();
    EnableWindow(FWrite, loaded);
    EnableWindow(FSave, loaded);
    const std::wstring status = GetRes(loaded ? DataLoaded : DataNotLoaded);
    SendMessageW(FStatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
    std::vector<std::vector<std::wstring>> rows;
    std::vector<LPARAM> numbers;
    for (const TPrinterTable& table : FTableManager.Tables().Items)
    {
        rows.push_back({std::to_wstring(table.Data.Number), table.Data.Name});
        numbers.push_back(table.Data.Number);
    }
    SetListRows(FList, rows, numbers);
    const auto& tables = FTableManager.Tables().Items;
    for (std::size_t row = 0; row < tables.size(); ++row)
        CheckListRow(FList, static_cast<int>(row), tables[row].Selected);
}

std::wstring TfmImportExport::StatusText() const
{
    wchar_t text[512]{};
    SendMessageW(FStatusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

void TfmImportExport::CheckAll(bool checked)
{
    for (int row = 0; row < ListRowCount(FList); ++row)
        CheckListRow(FList, row, checked);
}

void TfmImportExport::TakeChecks()
{
    for (int row = 0; row < ListRowCount(FList); ++row)
        if (TPrinterTable* table = FTableManager.Tables().ItemByNumber(static_cast<int>(ListRowData(FList, row))))
            table->Selected = ListRowChecked(FList, row);
}

void TfmImportExport::ReadTables()
{
    TakeChecks();
    {
        const ButtonsOff off(Handle());
        FTableManager.ReadSelected();
    }
    UpdatePage();
}

void TfmImportExport::WriteTables()
{
    TakeChecks();
    const ButtonsOff off(Handle());
    if (!FTableManager.WriteSelected())
        return;
    if (FTableManager.Report().Items.empty())
        MessageBoxW(Handle(), GetRes(L"Данные в таблицы были успешно загружены").c_str(), GetRes(L"Информация").c_str(),
                    MB_OK | MB_ICONINFORMATION);
    else
        ShowWriteTableErrorDlg(Handle(), FTableManager.Report());
}

void TfmImportExport::SaveToFile(std::wstring fileName, int filterIndex)
{
    TakeChecks();
    const int format = filterIndex - 1;
    const std::wstring extension = FTableManager.GetExtension(format);
    if (Lower(ExtensionOf(fileName)) != Lower(extension))
        fileName += extension;
    FTableManager.SaveToFile(fileName, format);
}

void TfmImportExport::LoadFromFile(const std::wstring& fileName, int filterIndex)
{
    TakeChecks();
    FTableManager.LoadFromFile(fileName, filterIndex - 1);
    UpdatePage();
}

void TfmImportExport::ChooseSaveFile()
{
    if (const auto choice =
            ChooseFile(Handle(), true, FTableManager.GetFileFilter(), FTableManager.FileName(), InitialFolder()))
        SaveToFile(choice->FileName, choice->FilterIndex);
}

void TfmImportExport::ChooseOpenFile()
{
    if (const auto choice =
            ChooseFile(Handle(), false, FTableManager.GetFileFilter(), FTableManager.FileName(), InitialFolder()))
        LoadFromFile(choice->FileName, choice->FilterIndex);
}

void TfmImportExport::OnCommand(int id, int code, HWND /*control*/)
{
    if (code != BN_CLICKED)
        return;
    switch (id)
    {
    case ReadId:
        ReadTables();
        break;
    case WriteId:
        WriteTables();
        break;
    case SaveId:
        ChooseSaveFile();
        break;
    case OpenId:
        ChooseOpenFile();
        break;
    case SelectAllId:
        CheckAll(true);
        break;
    case ClearAllId:
        CheckAll(false);
        break;
    default:
        break;
    }
}

LRESULT TfmImportExport::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        SendMessageW(FStatusBar, WM_SIZE, 0, 0);
    return Dialog::HandleMessage(message, wParam, lParam);
}

void ImportExportDlg(HWND owner, TTableManager& manager)
{
    TfmImportExport dialog(manager);
    dialog.UpdatePage();
    dialog.ShowModal(owner);
}

} // namespace tovex::ui
