#include "engine/operations/table_files.h"
#include "platform/files.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

class TableFiles : public EngineTest
{
protected:
    TableFiles() : EngineTest(sim::Profile::Classic()) { Printer.FileName = ScratchPath(L"tables.csv"); }

    std::size_t CellCount() const
    {
        std::size_t count = 0;
        for (const sim::Table& table : Device.State().Tables.All)
            count += table.RowCount * table.Fields.size();
        return count;
    }
};

TEST_F(TableFiles, WhatIsExportedIsImportedWithoutAWrite)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(ExportTables));
    EXPECT_EQ(Device.Count(0x2D), Device.State().Tables.All.size() + 1);
    EXPECT_EQ(Device.Count(0x1F), CellCount());
    const std::wstring file = ReadTextFile(Printer.FileName);
    EXPECT_THAT(file, testing::HasSubstr(L"// Таблица 2, Пароли кассиров и администраторов"));
    EXPECT_THAT(file, testing::HasSubstr(L"2,30,2,64,1,0,0,'Должность и фамилия','СИСТ. АДМИНИСТРАТОР'"));
    EXPECT_THAT(file, testing::HasSubstr(L"2,7,1,4,0,0,99999999,'Пароль','7'"));
    EXPECT_THAT(file, testing::HasSubstr(L"// Таблица 8, Настройка шрифтов"));

    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(ImportTables));
    EXPECT_EQ(Device.Count(0x1E), 0u);
    EXPECT_EQ(Device.Count(0x1F), CellCount());
}

TEST_F(TableFiles, OnlyTheValuesThatDifferAreWritten)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(ExportTables));
    Device.Change([](sim::Device& device) {
        device.Tables.SetText(4, 3, 1, "чужой текст");
        device.Tables.SetNumber(2, 7, 1, 77);
    });
    ASSERT_TRUE(Succeeds(ImportTables));
    EXPECT_EQ(Device.Executed(0x1E),
              (std::vector<sim::Octets>{"1E | 1E 00 00 00 | 02 07 00 01 | 07 00 00 00"_hex,
                                        "1E | 1E 00 00 00 | 04 03 00 01"_hex + sim::Octets(64, 0)}));
    EXPECT_EQ(Device.State().Tables.Text(4, 3, 1), "");
}

TEST_F(TableFiles, AMissingFileIsNoSettingsRestored)
{
    ConnectDevice();
    EXPECT_EQ(Printer.Run(ImportTables), DriverCode::FileNotFound);
    EXPECT_EQ(Device.Count(0x1F), 0u);
}

TEST_F(TableFiles, OnlyTheTablesInTheFileAreTouched)
{
    ConnectDevice();
    WriteTextFile(Printer.FileName, L"4,2,1,64,1,0,0,'Текст','Добро пожаловать'\r\n");
    Device.Change([](sim::Device& device) { device.Tables.SetNumber(2, 7, 1, 77); });
    ASSERT_TRUE(Succeeds(ImportTables));
    EXPECT_EQ(Device.Count(0x1F), 1u);
    EXPECT_EQ(Device.State().Tables.Text(4, 2, 1), "Добро пожаловать");
    EXPECT_EQ(Device.State().Tables.Number(2, 7, 1), 77u);
}

TEST_F(TableFiles, AFieldThatCannotBeReadIsWrittenFromTheFile)
{
    ConnectDevice();
    WriteTextFile(Printer.FileName, L"4,2,1,64,1,0,0,'Текст','Добро пожаловать'\r\n"
                                    L"4,3,1,64,1,0,0,'Текст','Касса 3'\r\n");
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1F, .Times = sim::Forever});
    Device.Inject(sim::Fault::Error(0x7A), {.On = 0x1E, .Times = 4});
    ASSERT_TRUE(Succeeds(ImportTables));
    Device.ClearFaults();
    EXPECT_EQ(Device.State().Tables.Text(4, 2, 1), "");
    EXPECT_EQ(Device.State().Tables.Text(4, 3, 1), "Касса 3");
}

TEST_F(TableFiles, ALostLinkEndsTheImport)
{
    ConnectDevice();
    WriteTextFile(Printer.FileName, L"4,2,1,64,1,0,0,'Текст','Добро пожаловать'\r\n"
                                    L"4,3,1,64,1,0,0,'Текст','Касса 3'\r\n");
    Device.Inject(sim::Fault::DropBefore(), {.On = 0x1E, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(ImportTables), DriverCode::NoConnection);
    Device.ClearFaults();
    EXPECT_EQ(Device.Count(0x1F), 1u);

    Device.ClearRecord();
    Device.Inject(sim::Fault::DropBefore(), {.On = 0x1F, .Nth = 2, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(ImportTables), DriverCode::NoConnection);
    Device.ClearFaults();
    EXPECT_EQ(Device.State().Tables.Text(4, 2, 1), "Добро пожаловать");
    EXPECT_EQ(Device.State().Tables.Text(4, 3, 1), "");
}

TEST_F(TableFiles, TheFileIsWrittenOnlyWhenAllWasRead)
{
    ConnectDevice();
    WriteTextFile(Printer.FileName, L"старое");
    Device.Inject(sim::Fault::DropBefore(), {.On = 0x2D, .Nth = 3, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(ExportTables), DriverCode::NoConnection);
    Device.ClearFaults();
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1F, .Nth = 5, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(ExportTables), 0x33);
    Device.ClearFaults();
    EXPECT_EQ(ReadTextFile(Printer.FileName), L"старое");

    // A device without tables.
    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x5D), {.On = 0x2D, .Times = sim::Forever});
    ASSERT_TRUE(Succeeds(ExportTables));
    Device.ClearFaults();
    EXPECT_EQ(Device.Trace(), "2D");
    EXPECT_EQ(ReadTextFile(Printer.FileName), L"");
}

} // namespace
} // namespace tovex::test
