#include "platform/files.h"
#include "support/sandbox.h"
#include "support/ui/table_rig.h"
#include "support/window_robot.h"
#include "ui/tables/table_manager.h"

#include <gmock/gmock.h>

#include <atomic>

namespace tovex::ui
{
namespace
{

using sim::operator""_hex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TableManager : public testing::Test, public test::TableRig
{
};

TEST_F(TableManager, ListsTheTablesUntilTheDeviceKnowsNoMore)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    const auto& tables = Manager.Tables().Items;
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].Data.Name, L"Тип и режим кассы");
    EXPECT_EQ(tables[1].Data.Number, 2);
    EXPECT_EQ(tables[1].Data.Name, L"Пароли кассиров и администраторов");
    EXPECT_EQ(tables[1].Data.RowCount, 30);
    EXPECT_EQ(tables[1].Data.FieldCount, 2);
    EXPECT_TRUE(tables[2].Selected);
    EXPECT_EQ(Device.Executed(0x2D),
              (std::vector<sim::Octets>{"2D | 1E 00 00 00 | 01"_hex, "2D | 1E 00 00 00 | 02"_hex,
                                        "2D | 1E 00 00 00 | 03"_hex, "2D | 1E 00 00 00 | 04"_hex}));
    EXPECT_TRUE(Manager.GetIsEmpty());

    Device.Change([](sim::Device& device) { device.Tables.All.clear(); });
    EXPECT_TRUE(Manager.ReadTableDefs());
    EXPECT_THAT(Manager.Tables().Items, IsEmpty());
}

TEST_F(TableManager, ADeviceErrorInTheListAsksWhetherToGoOnAndAsksForTheSameTableAgain)
{
    Device.Inject(sim::Fault::Error(0x02), {.On = 0x2D, .Nth = 2});
    {
        const test::Answers answers({IDYES});
        ASSERT_TRUE(Manager.ReadTableDefs());
        ASSERT_THAT(answers.Texts(), ElementsAre(HasSubstr(L"Ошибка: (2) ")));
        EXPECT_THAT(answers.Texts()[0], HasSubstr(L"\r\nПродолжить выполнение ?"));
    }
    EXPECT_EQ(Manager.Tables().Items.size(), 3u);
    EXPECT_EQ(Device.Executed(0x2D).at(1), Device.Executed(0x2D).at(2));

    Device.Inject(sim::Fault::Error(0x02), {.On = 0x2D, .Nth = 2});
    const test::Answers answers({IDNO});
    EXPECT_FALSE(Manager.ReadTableDefs());
    EXPECT_EQ(Manager.Tables().Items.size(), 1u);
}

TEST_F(TableManager, InTestModeADeviceErrorRaisesItsText)
{
    Manager.TestMode = true;
    Device.Inject(sim::Fault::Error(0x02), {.On = 0x2D});
    try
    {
        Manager.ReadTableDefs();
        ADD_FAILURE() << "no error";
    }
    catch (const std::exception& error)
    {
        EXPECT_THAT(MessageOf(error), HasSubstr(L"Ошибка: (2) "));
    }
}

TEST_F(TableManager, ReadsATableFieldByFieldWithTheValuesAsTheyCome)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    Device.ClearRecord();
    TPrinterTable& table = Manager.Tables().Items[1];
    ASSERT_TRUE(Manager.ReadTable(table));
    std::vector<std::pair<int, int>> order;
    for (const TField& field : table.Fields)
        order.emplace_back(field.Data.Number, field.Data.Row);
    ASSERT_EQ(order.size(), 60u);
    EXPECT_EQ(order[0], std::pair(1, 1));
    EXPECT_EQ(order[1], std::pair(1, 2));
    EXPECT_EQ(order[29], std::pair(1, 30));
    EXPECT_EQ(order[30], std::pair(2, 1));
    EXPECT_EQ(Device.Executed(0x1F).front(), "1F | 1E 00 00 00 | 02 01 00 01"_hex);
    EXPECT_EQ(Device.Executed(0x1F).back(), "1F | 1E 00 00 00 | 02 1E 00 02"_hex);
    const TField& number = table.Fields[6];
    EXPECT_EQ(number.Value, L"7");
    EXPECT_EQ(number.Data.Name, L"Пароль");
    EXPECT_EQ(number.Data.FieldType, IntegerFieldType);
    EXPECT_EQ(number.Data.Size, 4);
    EXPECT_EQ(number.Data.MaxValue, 99999999);
    const TField& text = table.Fields[32];
    EXPECT_EQ(text.Data.FieldType, StringFieldType);
    EXPECT_EQ(text.Data.Size, 64);
    EXPECT_EQ(text.Value, L"  КАССИР ");
    EXPECT_FALSE(Manager.GetIsEmpty());
    EXPECT_EQ(Manager.GetSelectedStepCount(), 2 + 60 + 2);

    // One value at a time is trimmed.
    TField single = text;
    Manager.ReadField(single);
    EXPECT_EQ(single.Value, L"КАССИР");
    Manager.ClearFields();
    EXPECT_TRUE(Manager.GetIsEmpty());
    EXPECT_EQ(Manager.Tables().Items.size(), 3u);
}

TEST_F(TableManager, WritesOnlyTheValuesThatDifferAndReportsTheRefusedOnes)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    ASSERT_TRUE(Manager.ReadSelected());
    auto& tables = Manager.Tables().Items;
    tables[1].Find(1, 3)->Value = L"12";
    tables[2].Find(1, 2)->Value = L"5";
    Device.ClearRecord();

    ASSERT_TRUE(Manager.WriteSelected());
    // Every value is read to compare it, and only the changed ones are sent.
    EXPECT_EQ(Device.Count(0x1F), 64u);
    EXPECT_EQ(Writes(), (std::vector<sim::Octets>{"1E | 1E 00 00 00 | 02 03 00 01 | 0C 00 00 00"_hex,
                                                  "1E | 1E 00 00 00 | 03 02 00 01 | 05"_hex}));
    EXPECT_EQ(Device.State().Tables.Number(2, 3, 1), 12u);
    ASSERT_EQ(Manager.Report().Items.size(), 1u);
    const TTableReportItem& refused = Manager.Report().Items[0];
    EXPECT_EQ(std::tuple(refused.TableNumber, refused.RowNumber, refused.FieldNumber), std::tuple(3, 2, 1));
    EXPECT_EQ(refused.CurrentValue, L"0");
    EXPECT_EQ(refused.NewValue, L"5");
    EXPECT_THAT(refused.ErrorText, testing::EndsWith(L" (122)"));

    // A second run starts with an empty report; what is stored now is left alone.
    tables[2].Selected = false;
    Device.ClearRecord();
    ASSERT_TRUE(Manager.WriteSelected());
    EXPECT_THAT(Writes(), IsEmpty());
    EXPECT_THAT(Manager.Report().Items, IsEmpty());
}

TEST_F(TableManager, AValueThatCannotBeReadIsWrittenAllTheSame)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    ASSERT_TRUE(Manager.ReadTable(Manager.Tables().Items[0]));
    for (auto& table : Manager.Tables().Items)
        table.Selected = table.Data.Number == 1;
    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1F, .Nth = 2});
    ASSERT_TRUE(Manager.WriteSelected());
    EXPECT_EQ(Writes(), (std::vector<sim::Octets>{"1E | 1E 00 00 00 | 01 01 00 02"_hex + sim::Octets(8, 0)}));
    EXPECT_THAT(Manager.Report().Items, IsEmpty());

    // A refused write says what the read gave.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1F, .Nth = 2});
    Device.Inject(sim::Fault::Error(0x7A), {.On = 0x1E});
    ASSERT_TRUE(Manager.WriteSelected());
    ASSERT_EQ(Manager.Report().Items.size(), 1u);
    EXPECT_THAT(Manager.Report().Items[0].CurrentValue, testing::StartsWith(L"Ошибка чтения 51 "));
    EXPECT_EQ(Manager.Report().Items[0].NewValue, L"");
}

TEST_F(TableManager, WithNothingSelectedOnlyTheHeaderIsReadAndNothingWritten)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    for (auto& table : Manager.Tables().Items)
        table.Selected = false;
    Device.ClearRecord();
    ASSERT_TRUE(Manager.ReadSelected());
    EXPECT_EQ(Device.Count(0x1F), 0u);
    ASSERT_EQ(Manager.Tables().Header.size(), 4u);
    EXPECT_THAT(Manager.Tables().Header[0], testing::StartsWith(L"Rudovad IVA: "));
    const std::wstring serial = Driver.Get_SerialNumber();
    EXPECT_EQ(Manager.Tables().Header[1], L"Модель: " + Driver.Get_UDescription() + L"; №" + serial);
    EXPECT_THAT(Manager.Tables().Header[2], testing::StartsWith(L"Версия ПО: " + Driver.Get_ECRSoftVersion() + L"."));
    EXPECT_THAT(Manager.Tables().Header[3], testing::StartsWith(L"Текущая дата: "));
    EXPECT_EQ(Manager.FileName(), Driver.Get_UDescription() + L"_" + serial);
    ASSERT_TRUE(Manager.WriteSelected());
    EXPECT_EQ(Device.Count(0x1E), 0u);
}

TEST_F(TableManager, WhatIsSavedLoadsIntoTheSameTables)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    ASSERT_TRUE(Manager.ReadSelected());
    for (const int format : {CsvFormat, IniFormat})
    {
        const std::wstring file = test::ScratchPath(L"tables" + Manager.GetExtension(format));
        const std::vector<TPrinterTable> read = Manager.Tables().Items;
        Manager.SaveToFile(file, format);
        EXPECT_EQ(Manager.FileName(), file);
        Manager.ClearFields();
        Manager.LoadFromFile(file, format);
        for (std::size_t index = 0; index < read.size(); ++index)
        {
            EXPECT_EQ(Manager.Tables().Items[index].Fields.size(), read[index].Fields.size());
            for (const TField& field : read[index].Fields)
                EXPECT_EQ(Manager.Tables().Items[index].Find(field.Data.Number, field.Data.Row)->Value, field.Value);
        }
    }
    EXPECT_EQ(Manager.GetFileFilter(), L"Файлы таблиц (*.csv)|*.csv|Файлы таблиц (*.txt)|*.txt|");
}

TEST_F(TableManager, ASingleWriteRaisesTheDevicesErrorAndKeepsTheValue)
{
    ASSERT_TRUE(Manager.ReadTableDefs());
    ASSERT_TRUE(Manager.ReadTable(Manager.Tables().Items[0]));
    TField& field = *Manager.Tables().Items[0].Find(1, 1);
    const std::wstring before = field.Value;
    EXPECT_THROW(Manager.WriteField(field, L"100"), EDriverError);
    EXPECT_EQ(field.Value, before);
    Manager.WriteField(field, L"42");
    EXPECT_EQ(field.Value, L"42");
    EXPECT_EQ(Device.State().Tables.Number(1, 1, 1), 42u);
}

// The user presses "Отмена" while a table is read, and is asked whether to stop.
TEST_F(TableManager, StoppingAReadAsksFirst)
{
    Device.Change([](sim::Device& device) { device.Tables.All[2].RowCount = 200; });
    ASSERT_TRUE(Manager.ReadTableDefs());
    TPrinterTable& table = Manager.Tables().Items[2];
    for (const auto& [answer, finished] : {std::pair(IDNO, true), std::pair(IDYES, false)})
    {
        std::atomic<bool> pressed = false;
        const test::Robot robot([&] {
            const HWND progress = test::AwaitWindow(L"Прогресс операции");
            ASSERT_NE(progress, nullptr);
            test::Click(test::FindChild(progress, L"Отмена"));
            pressed = true;
        });
        const test::Answers answers({answer});
        EXPECT_EQ(Manager.ReadTable(table), finished);
        EXPECT_TRUE(pressed);
        EXPECT_THAT(answers.Texts(), ElementsAre(L"Прервать выполнение ?"));
        EXPECT_EQ(table.Fields.size() == 200u, finished);
        EXPECT_FALSE(Manager.Progress().Running());
    }
}

} // namespace
} // namespace tovex::ui
