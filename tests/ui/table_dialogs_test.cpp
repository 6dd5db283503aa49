#include "platform/files.h"
#include "support/sandbox.h"
#include "support/ui/table_rig.h"
#include "support/window_robot.h"
#include "ui/tables/import_export_dialog.h"
#include "ui/tables/table_editors.h"
#include "ui/tables/tables_dialog.h"
#include "ui/tables/write_report_dialogs.h"

#include <commctrl.h>
#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using sim::operator""_hex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::wstring ItemText(HWND list, int row, int column)
{
    wchar_t text[256]{};
    ListView_GetItemText(list, row, column, text, 256);
    return text;
}

HWND ListOf(HWND window)
{
    return FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr);
}

int ColumnCount(HWND list)
{
    return Header_GetItemCount(ListView_GetHeader(list));
}

// Sends a key to the grid's editor, as the user's keyboard would.
void Key(Grid& grid, WPARAM key)
{
    SendMessageW(grid.Editor(), WM_KEYDOWN, key, 0);
}

class TableDialogs : public testing::Test, public test::TableRig
{
protected:
    TableDialogs() { EXPECT_TRUE(Manager.ReadTableDefs()); }

    TPrinterTable& Table(int number) { return *Manager.Tables().ItemByNumber(number); }
};

TEST_F(TableDialogs, TheListShowsEveryTableWithItsCounts)
{
    TfmTables dialog(Manager);
    dialog.UpdatePage();
    ASSERT_EQ(ListView_GetItemCount(dialog.List()), 3);
    EXPECT_EQ(ItemText(dialog.List(), 1, 0), L"2");
    EXPECT_EQ(ItemText(dialog.List(), 1, 1), L"Пароли кассиров и администраторов");
    EXPECT_EQ(ItemText(dialog.List(), 1, 2), L"30");
    EXPECT_EQ(ItemText(dialog.List(), 1, 3), L"2");
    EXPECT_EQ(ListView_GetNextItem(dialog.List(), -1, LVNI_SELECTED), 0);
}

TEST_F(TableDialogs, ATableOfOneRowOpensAsAListOfFieldsAndAnyOtherAsAGrid)
{
    TfmTables dialog(Manager);
    dialog.UpdatePage();
    for (const auto& [row, caption, columns] : {std::tuple(0, L"Тип и режим кассы", 3), std::tuple(2, L"Служебная", 2)})
    {
        ListView_SetItemState(dialog.List(), row, LVIS_SELECTED, LVIS_SELECTED);
        int shown = 0;
        {
            const test::Robot robot([&] {
                const HWND editor = test::AwaitWindow(caption);
                ASSERT_NE(editor, nullptr);
                shown = ColumnCount(ListOf(editor));
                PostMessageW(editor, WM_CLOSE, 0, 0);
            });
            dialog.OpenTable();
        }
        EXPECT_EQ(shown, columns) << caption;
    }
    // Each opening read the table.
    EXPECT_EQ(Device.Count(0x1F), 2u + 2u);
}

TEST_F(TableDialogs, ResettingTheTablesAsksFirst)
{
    TfmTables dialog(Manager);
    for (const auto& [button, resets] : {std::pair(IDCANCEL, 0u), std::pair(IDOK, 1u)})
    {
        const test::Answers answers({button});
        dialog.ResetTables();
        EXPECT_THAT(answers.Texts(), ElementsAre(L"Вы уверены, что хотите выполнить сброс настроек таблиц?"));
        EXPECT_EQ(Device.Count(0x24), resets);
    }
}

TEST_F(TableDialogs, TheGridWritesACellAsItIsLeftAndOnlyWhenItChanged)
{
    TPrinterTable& table = Table(2);
    ASSERT_TRUE(Manager.ReadTable(table));
    TfmTable editor(Manager, table);
    editor.UpdatePage();
    Grid& grid = editor.Cells();
    EXPECT_EQ(GetText(editor.Handle()), L"Пароли кассиров и администраторов");
    EXPECT_EQ(grid.Cell(0, 0), L"Ряд");
    EXPECT_EQ(grid.Cell(1, 0), L"Пароль");
    EXPECT_EQ(grid.Cell(1, 3), L"3");
    EXPECT_EQ(grid.RowCount(), 31);
    EXPECT_EQ(std::tuple(grid.Column(), grid.Row()), std::tuple(1, 1));

    // Unchanged: nothing is sent.
    Key(grid, VK_DOWN);
    Key(grid, VK_DOWN);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_THAT(Writes(), IsEmpty());

    grid.SetEditText(L"33");
    Key(grid, VK_TAB);
    EXPECT_EQ(std::tuple(grid.Column(), grid.Row()), std::tuple(2, 3));
    EXPECT_EQ(Writes(), (std::vector<sim::Octets>{"1E | 1E 00 00 00 | 02 03 00 01 | 21 00 00 00"_hex}));
    EXPECT_EQ(grid.Cell(1, 3), L"33");
    EXPECT_EQ(table.Find(1, 3)->Value, L"33");

    // Enter writes the cell as it stands.
    Key(grid, VK_RETURN);
    EXPECT_EQ(Writes().size(), 2u);
}

// The last column takes what the others leave of the grid, in either editor, also after a resize.
TEST_F(TableDialogs, TheLastColumnFillsTheGrid)
{
    const auto filled = [](Grid& grid) {
        RECT client{};
        GetClientRect(grid.Handle(), &client);
        int widths = 0;
        for (int column = 0; column < grid.ColumnCount(); ++column)
            widths += grid.ColumnWidth(column);
        return widths == client.right;
    };
    for (const int number : {1, 2})
    {
        TPrinterTable& table = Table(number);
        ASSERT_TRUE(Manager.ReadTable(table));
        TfmTable editor(Manager, table);
        editor.UpdatePage();
        Grid& grid = editor.Cells();
        EXPECT_TRUE(filled(grid)) << number;
        // The header's last item has room for its caption.
        RECT item{};
        Header_GetItemRect(ListView_GetHeader(grid.Handle()), grid.ColumnCount() - 1, &item);
        EXPECT_GE(item.right - item.left, grid.HeaderTextWidth(grid.Cell(grid.ColumnCount() - 1, 0))) << number;
        RECT bounds{};
        GetWindowRect(editor.Handle(), &bounds);
        SetWindowPos(editor.Handle(), nullptr, 0, 0, bounds.right - bounds.left + 120, bounds.bottom - bounds.top,
                     SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_TRUE(filled(grid)) << number;
    }
}

TEST_F(TableDialogs, AFailedWriteKeepsTheGridOnTheCellWithTheOldValue)
{
    TPrinterTable& table = Table(1);
    ASSERT_TRUE(Manager.ReadTable(table));
    TfmTable editor(Manager, table);
    editor.UpdatePage();
    Grid& grid = editor.Cells();
    grid.SetEditText(L"100");
    {
        const test::MessageBoxAnswerer answerer;
        Key(grid, VK_TAB);
        EXPECT_THAT(answerer.Texts(), ElementsAre(HasSubstr(L"1..99")));
    }
    EXPECT_EQ(std::tuple(grid.Column(), grid.Row()), std::tuple(1, 1));
    EXPECT_EQ(grid.EditText(), table.Find(1, 1)->Value);
}

TEST_F(TableDialogs, ReadingAFieldShowsWhatTheDeviceHoldsNow)
{
    TPrinterTable& table = Table(2);
    ASSERT_TRUE(Manager.ReadTable(table));
    TfmTable editor(Manager, table);
    editor.UpdatePage();
    Device.Change([](sim::Device& device) { device.Tables.SetNumber(2, 1, 1, 4321); });
    editor.ReadField();
    EXPECT_EQ(editor.Cells().EditText(), L"4321");
    EXPECT_EQ(table.Find(1, 1)->Value, L"4321");
    EXPECT_THAT(Writes(), IsEmpty());
}

TEST_F(TableDialogs, AnEditorOpensWhereItWasClosedForTheSameTable)
{
    TPrinterTable& table = Table(2);
    const RECT placed{40, 50, 40 + 700, 50 + 500};
    {
        TfmTable editor(Manager, table);
        editor.UpdatePage();
        SetWindowPos(editor.Handle(), nullptr, placed.left, placed.top, placed.right - placed.left,
                     placed.bottom - placed.top, SWP_NOZORDER);
        SendMessageW(editor.Handle(), WM_CLOSE, 0, 0);
    }
    const auto bounds = [](const TableEditor& editor) {
        RECT window{};
        GetWindowRect(editor.Handle(), &window);
        return std::tuple(window.left, window.top, window.right, window.bottom);
    };
    TfmTable again(Manager, table);
    again.UpdatePage();
    EXPECT_EQ(bounds(again), std::tuple(placed.left, placed.top, placed.right, placed.bottom));
    TfmTable other(Manager, Table(3));
    other.UpdatePage();
    EXPECT_NE(bounds(other), bounds(again));
}

TEST_F(TableDialogs, TheListOfFieldsKeepsWhatWasTypedWhenTheWriteFails)
{
    TPrinterTable& table = Table(1);
    ASSERT_TRUE(Manager.ReadTable(table));
    TfmVTable editor(Manager, table);
    editor.UpdatePage();
    Grid& grid = editor.Cells();
    EXPECT_EQ(grid.Cell(0, 0), L"Поле");
    EXPECT_EQ(grid.Cell(1, 2), L"Текст");
    EXPECT_EQ(std::tuple(grid.Column(), grid.Row()), std::tuple(2, 1));
    grid.SetEditText(L"100");
    {
        const test::MessageBoxAnswerer answerer;
        Key(grid, VK_DOWN);
        EXPECT_THAT(answerer.Texts(), testing::SizeIs(1));
    }
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.EditText(), L"100");

    grid.SetEditText(L"12");
    Key(grid, VK_DOWN);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(Device.State().Tables.Number(1, 1, 1), 12u);
    EXPECT_EQ(grid.Cell(2, 1), L"12");
}

TEST_F(TableDialogs, ImportAndExportOfferOnlyWhatTheValuesAllow)
{
    TfmImportExport dialog(Manager);
    dialog.UpdatePage();
    const auto enabled = [&](const wchar_t* caption) {
        return IsWindowEnabled(test::FindChild(dialog.Handle(), caption)) != FALSE;
    };
    EXPECT_FALSE(enabled(L"Записать"));
    EXPECT_FALSE(enabled(L"Сохранить"));
    EXPECT_EQ(dialog.StatusText(),
              L"Данные таблиц не загружены. Вы можете прочитать их из устройства или загрузить из файла.");
    EXPECT_EQ(ListView_GetCheckState(dialog.List(), 2), TRUE);

    // Only the checked tables are read.
    ListView_SetCheckState(dialog.List(), 1, FALSE);
    dialog.ReadTables();
    EXPECT_EQ(Device.Count(0x1F), 2u + 2u);
    EXPECT_TRUE(enabled(L"Записать"));
    EXPECT_TRUE(enabled(L"Сохранить"));
    EXPECT_EQ(dialog.StatusText(),
              L"Данные таблиц загружены. Вы можете записать их в устройство или сохранить в файл.");
    EXPECT_EQ(ListView_GetCheckState(dialog.List(), 1), FALSE);

    dialog.CheckAll(true);
    EXPECT_EQ(ListView_GetCheckState(dialog.List(), 1), TRUE);
    dialog.CheckAll(false);
    EXPECT_EQ(ListView_GetCheckState(dialog.List(), 0), FALSE);
}

TEST_F(TableDialogs, SavingAddsTheExtensionOfTheChosenFormatWhereItIsMissing)
{
    TfmImportExport dialog(Manager);
    dialog.ReadTables();
    for (const auto& [name, filter, saved] :
         {std::tuple(L"tables", 1, L"tables.csv"), std::tuple(L"TABLES.CSV", 1, L"TABLES.CSV"),
          std::tuple(L"tables.csv", 2, L"tables.csv.txt"), std::tuple(L"tables.ini", 2, L"tables.ini.txt")})
    {
        const std::wstring folder = test::ScratchPath(L"");
        dialog.SaveToFile(JoinPath(folder, name), filter);
        EXPECT_EQ(Manager.FileName(), JoinPath(folder, saved));
        EXPECT_TRUE(FileExists(JoinPath(folder, saved))) << saved;
    }
}

TEST_F(TableDialogs, WhatIsOpenedFromAFileIsWrittenBack)
{
    TfmImportExport dialog(Manager);
    dialog.ReadTables();
    const std::wstring file = test::ScratchPath(L"tables.csv");
    dialog.SaveToFile(file, 1);
    Device.Change([](sim::Device& device) { device.Tables.SetNumber(2, 5, 1, 55); });
    Manager.ClearFields();
    dialog.LoadFromFile(file, 1);
    {
        const test::MessageBoxAnswerer answerer;
        dialog.WriteTables();
        EXPECT_THAT(answerer.Texts(), ElementsAre(L"Данные в таблицы были успешно загружены"));
    }
    EXPECT_EQ(Writes(), (std::vector<sim::Octets>{"1E | 1E 00 00 00 | 02 05 00 01 | 05 00 00 00"_hex}));
}

TEST_F(TableDialogs, AWriteWithRefusalsShowsHowManyAndTheReport)
{
    TfmImportExport dialog(Manager);
    dialog.ReadTables();
    Table(3).Find(1, 1)->Value = L"7";
    Table(3).Find(1, 2)->Value = L"8";
    std::wstring count;
    std::vector<std::wstring> rows;
    {
        const test::Robot robot([&] {
            const HWND box = test::AwaitWindow(L"Внимание!");
            ASSERT_NE(box, nullptr);
            count = GetText(test::FindChild(box, L"Всего ошибок: 2"));
            test::Click(test::FindChild(box, L"Показать отчет"));
        });
        const test::Robot reader([&] {
            const HWND report = test::AwaitWindow(L"Отчет об ошибках");
            ASSERT_NE(report, nullptr);
            const HWND list = ListOf(report);
            for (int row = 0; row < ListView_GetItemCount(list); ++row)
                rows.push_back(ItemText(list, row, 0) + L"," + ItemText(list, row, 1) + L"," + ItemText(list, row, 2) +
                               L"," + ItemText(list, row, 3) + L"," + ItemText(list, row, 4));
            PostMessageW(report, WM_CLOSE, 0, 0);
            const HWND box = test::AwaitWindow(L"Внимание!");
            PostMessageW(box, WM_CLOSE, 0, 0);
        });
        dialog.WriteTables();
    }
    EXPECT_EQ(count, L"Всего ошибок: 2");
    EXPECT_THAT(rows, ElementsAre(L"3,1,1,0,7", L"3,2,1,0,8"));
}

TEST_F(TableDialogs, TheReportShowsEachRefusalAndSavesAsText)
{
    TTableReport report;
    report.Items.push_back({3, 2, 1, L"0", L"8", L"Поле не редактируется (122)"});
    TfmWriteTableReport dialog(report);
    dialog.UpdatePage();
    EXPECT_EQ(dialog.Rows().Cell(3, 0), L"Текущее значение");
    EXPECT_EQ(dialog.Rows().Cell(5, 1), L"Поле не редактируется (122)");
    wchar_t status[64]{};
    SendMessageW(dialog.StatusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(status));
    EXPECT_STREQ(status, L"Количество ошибок: 1");
    const std::wstring file = test::ScratchPath(L"report.txt");
    dialog.SaveReport(file);
    EXPECT_THAT(ReadTextFile(file), HasSubstr(L"Поле не редактируется (122)"));
}

} // namespace
} // namespace tovex::ui
