#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using Tables = EngineTest;

void Address(TFiscalPrinter& printer, int table, int row, int field)
{
    printer.TableNumber = table;
    printer.RowNumber = row;
    printer.FieldNumber = field;
}

TEST_F(Tables, AFieldIsReadInTheFormOfItsStructure)
{
    ConnectDevice();
    Address(Printer, 2, 5, 1);
    ASSERT_TRUE(Succeeds(ReadTable));
    EXPECT_EQ(Device.Trace(), "2E 1F");
    EXPECT_EQ(Device.Last(0x2E), "2E | 1E 00 00 00 | 02 01"_hex);
    EXPECT_EQ(Device.Last(0x1F), "1F | 1E 00 00 00 | 02 05 00 01"_hex);
    EXPECT_EQ(Printer.FieldName, L"Пароль");
    EXPECT_EQ(std::tuple(Printer.FieldType, Printer.FieldSize, Printer.MAXValueOfField),
              std::tuple(false, 4, 99'999'999));
    EXPECT_EQ(Get_ValueOfFieldInteger(Printer), 5);

    // The structure is known now, also after another field's.
    Address(Printer, 2, 5, 2);
    ASSERT_TRUE(Succeeds(ReadTable));
    EXPECT_EQ(Printer.ValueOfFieldString, L"КАССИР 5");
    Device.ClearRecord();
    Address(Printer, 2, 7, 1);
    ASSERT_TRUE(Succeeds(ReadTable));
    EXPECT_EQ(Device.Trace(), "1F");
    EXPECT_EQ(std::tuple(Printer.FieldType, Printer.FieldSize, Printer.FieldName), std::tuple(false, 4, L"Пароль"));
    EXPECT_EQ(Printer.ValueOfFieldString, L"7");

    Address(Printer, 2, 3, 1);
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(ReadTable2));
    EXPECT_EQ(Device.Trace(), "1F");
    EXPECT_EQ(Printer.ValueOfFieldString, L"3");
}

TEST_F(Tables, ATableTellsItsNameAndSize)
{
    ConnectDevice();
    Printer.TableNumber = 4;
    ASSERT_TRUE(Succeeds(GetTableStruct));
    EXPECT_EQ(Device.Last(), "2D | 1E 00 00 00 | 04"_hex);
    EXPECT_EQ(std::tuple(Printer.TableName, Printer.RowNumber, Printer.FieldNumber),
              std::tuple(L"Текст в чеке", 14, 1));
}

TEST_F(Tables, AValueGoesInTheSizeOfItsField)
{
    ConnectDevice();
    Address(Printer, 4, 2, 1);
    Printer.ValueOfFieldString = L"Чек";
    ASSERT_TRUE(Succeeds(WriteTable));
    EXPECT_EQ(Device.Last(0x1E), "1E | 1E 00 00 00 | 04 02 00 01"_hex + sim::Octets().Field("Чек", 64));
    EXPECT_EQ(Device.State().Tables.Text(4, 2, 1), "Чек");

    Address(Printer, 1, 1, 7);
    Set_ValueOfFieldInteger(Printer, 2);
    ASSERT_TRUE(Succeeds(WriteTable));
    EXPECT_EQ(Device.Last(0x1E), "1E | 1E 00 00 00 | 01 01 00 07 | 02"_hex);
    Address(Printer, 2, 9, 1);
    Set_ValueOfFieldInteger(Printer, 0x01020304);
    ASSERT_TRUE(Succeeds(WriteTable));
    EXPECT_EQ(Device.Last(0x1E), "1E | 1E 00 00 00 | 02 09 00 01 | 04 03 02 01"_hex);
}

TEST_F(Tables, ANumberOutsideTheFieldsRangeIsNotWritten)
{
    ConnectDevice();
    Address(Printer, 1, 1, 7);
    Set_ValueOfFieldInteger(Printer, 3);
    EXPECT_EQ(Printer.Run(WriteTable), DriverCode::InvalidProperty);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Неверное значение поля (3).\r\nДопустимые значения 0..2.");
    Set_ValueOfFieldInteger(Printer, -1);
    EXPECT_EQ(Printer.Run(WriteTable), DriverCode::InvalidProperty);
    EXPECT_EQ(Device.Count(0x1E), 0);

    Printer.TableNumber = 256;
    EXPECT_TRUE(Rejects(WriteTable, L"TableNumber"));
    Address(Printer, 1, 0x10000, 1);
    EXPECT_TRUE(Rejects(ReadTable, L"RowNumber"));
}

// The caller describes the field, but the address is checked as for any other read or write.
TEST_F(Tables, AFieldDescribedByTheCallerHasItsAddressChecked)
{
    ConnectDevice();
    const struct
    {
        int Table, Row, Field;
        std::wstring_view Property;
    } cases[] = {
        {1, 1, 257, L"FieldNumber"},
        {1, 1, -1, L"FieldNumber"},
        {256, 1, 1, L"TableNumber"},
        {1, 0x10000, 1, L"RowNumber"},
    };
    for (const auto& [table, row, field, property] : cases)
    {
        SCOPED_TRACE(testing::Message() << table << ", " << row << ", " << field);
        Address(Printer, table, row, field);
        EXPECT_TRUE(Rejects(ReadTable2, property));
        EXPECT_TRUE(Rejects(WriteTable2, property));
    }
}

TEST_F(Tables, NothingIsWrittenWithoutTheFieldsStructure)
{
    ConnectDevice();
    Address(Printer, 4, 1, 1);
    ASSERT_TRUE(Succeeds(ReadTable));
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x2E, .Times = sim::Forever});
    Address(Printer, 1, 1, 1);
    Printer.ValueOfFieldString = L"5";
    EXPECT_EQ(Printer.Run(WriteTable), 0x33);
    EXPECT_EQ(Printer.Run(ReadTable), 0x33);
    EXPECT_EQ(Device.Count(0x1E) + Device.Count(0x1F), 1u);
}

TEST_F(Tables, TheSystemAdministratorsNewPasswordIsUsedFromThenOn)
{
    ConnectDevice();
    Address(Printer, 2, 30, 1);
    Set_ValueOfFieldInteger(Printer, 4321);
    Device.Inject(sim::Fault::Error(0x7A), {.On = 0x1E, .Times = sim::Forever});
    EXPECT_EQ(Printer.Run(WriteTable), 0x7A);
    EXPECT_EQ(Printer.Password, 30);
    Device.ClearFaults();

    ASSERT_TRUE(Succeeds(WriteTable));
    EXPECT_EQ(Printer.Password, 4321);
    ASSERT_TRUE(Succeeds(ReadTable));
    EXPECT_EQ(Device.Last(0x1F), "1F | E1 10 00 00 | 02 1E 00 01"_hex);

    // Another row's password is only written.
    Address(Printer, 2, 29, 1);
    ASSERT_TRUE(Succeeds(WriteTable));
    EXPECT_EQ(Printer.Password, 4321);
}

TEST_F(Tables, TheTablesAreResetToTheirFactoryValues)
{
    ConnectDevice();
    Device.Change([](sim::Device& device) { device.Tables.SetText(4, 1, 1, "своё"); });
    ASSERT_TRUE(Succeeds(InitTable));
    EXPECT_EQ(Device.Last(), "24 | 1E 00 00 00"_hex);
    EXPECT_EQ(Device.State().Tables.Text(4, 1, 1), "");
}

} // namespace
} // namespace tovex::test
