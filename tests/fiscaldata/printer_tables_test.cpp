/*
 * Checks the in-memory printer tables, the CSV and INI formats that save and load them, and the
 * text report of changed cells. Tables are looked up by number and hold cells that know their
 * table, row, field and description. Only selected tables are saved; loading empties the tables,
 * then refills and selects those for which the file has cells. Most tests start from the same
 * three tables and go through one scratch file.
 */
#include "fiscaldata/table_formats.h"
#include "fiscaldata/table_report.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/foundation/captured_log.h"
#include "support/mutation.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// The spaces around the name show where a format trims it, and the maximum does not fit a signed
// 32-bit integer.
const TField Cutter{{1, 1, 7, L" Отрезка ", 1, IntegerFieldType, -1, 4'294'967'295}, L"2"};
// Row 12 and field 1 differ, so swapping them would be noticed. The value has a leading space, a
// comma and quotes, which a careless format would lose or split.
const TField Slogan{{4, 12, 1, L"Текст", 40, StringFieldType}, L" ООО \"А, Б\""};

// The second table is not selected, so its cell must not turn up in counts or files.
TPrinterTables SomeTables()
{
    return {
        {{{L"Режимы", 1, 1, 7}, {Cutter}}, {{L"Пароли", 2, 1, 1}, {Cutter}, false}, {{L"Клише", 4, 12, 1}, {Slogan}}},
        {L"Касса 1"}};
}

std::wstring FileName()
{
    return ScratchPath(L"tables");
}

// Loads over tables that already have cells, so whatever the file does not replace would show.
TPrinterTables Loaded(const TPrinterTableFormat& format, std::wstring_view text)
{
    WriteTextFile(FileName(), text);
    TPrinterTables tables = SomeTables();
    format.LoadFromFile(FileName(), tables);
    return tables;
}

std::vector<std::wstring> ValuesOf(const TPrinterTable& table)
{
    std::vector<std::wstring> values;
    std::ranges::transform(table.Fields, std::back_inserter(values), &TField::Value);
    return values;
}

TEST(PrinterTables, FindACellByFieldThenRow)
{
    TPrinterTables tables = SomeTables();
    // Find takes the field first and the row second, the reverse of the order in the cell's data.
    EXPECT_EQ(*tables.ItemByNumber(4)->Find(1, 12), Slogan);
    EXPECT_EQ(tables.ItemByNumber(4)->Find(12, 1), nullptr);
    EXPECT_EQ(tables.ItemByNumber(3), nullptr);
}

TEST(PrinterTables, CountTheSelectedTablesAndTheirCells)
{
    TPrinterTables tables = SomeTables();
    // The cell goes to table 4 by its own number, beside an identical one: duplicates are kept.
    // The selected tables then hold 1 and 2 cells.
    tables.AddValue(Slogan);
    EXPECT_TRUE(tables.HasSelected());
    EXPECT_EQ(tables.GetSelectedCount(), 2);
    EXPECT_EQ(tables.GetSelectedFieldCount(), 3);

    // Removes the selection together with the cells.
    tables.ClearValues();
    EXPECT_FALSE(tables.HasSelected());
    EXPECT_EQ(tables.GetSelectedFieldCount(), 0);
    EXPECT_FALSE(TPrinterTables().HasSelected());
}

TEST(PrinterTables, AFieldDescribesItselfByItsType)
{
    const auto describe = [](const TField& cell) {
        return std::array{cell.FieldTypeText(), cell.MaxLen(), cell.Range()};
    };
    EXPECT_THAT(describe(Cutter), ElementsAre(L"Тип: число", L"Размер, байт: 1", L"Диапазон:-1..4294967295"));
    EXPECT_THAT(describe(Slogan), ElementsAre(L"Тип: строка", L"Максимальная длина: 40", L""));
    // An unknown type still reports its size in bytes, but has no name and no range.
    EXPECT_THAT(describe({{.Size = 2, .FieldType = 7}}), ElementsAre(L"Тип: ", L"Размер, байт: 2", L""));
}

TEST(PrinterTables, AnIntegerFieldTakesOnlyIntegersOfItsRange)
{
    TField cell{{.Name = L"Шрифт", .MaxValue = 255}, L"?"};
    // Setting the text that the field already has is accepted, although it is not an integer.
    cell.SetFieldValue(L"?");
    // A dollar sign marks hexadecimal, so this is 255, the upper bound. The text is stored as
    // typed, with its space.
    cell.SetFieldValue(L" $FF");
    EXPECT_EQ(FailureOf([&] { cell.SetFieldValue(L"256"); }),
              L"Неверное значение поля \"Шрифт\" (256).\r\nДопустимые значения 0..255.");
    EXPECT_EQ(FailureOf([&] { cell.SetFieldValue(L"12a"); }),
              L"Неверное значение поля \"Шрифт\"\r\n\"12a\" не является целым числом");
    // The refused values left the last accepted one in place.
    EXPECT_EQ(cell.Value, L" $FF");
}

TEST(TableFiles, FormatsAreOfferedInTheOrderOfTheirFilters)
{
    const TPrinterTableFormats formats;
    EXPECT_EQ(formats.FilterString(), L"Файлы таблиц (*.csv)|*.csv|Файлы таблиц (*.txt)|*.txt|");
    EXPECT_EQ(formats.GetItem(0).Extension(), L".csv");
    EXPECT_EQ(formats.GetItem(1).Extension(), L".txt");
    EXPECT_EQ(FailureOf([&] { formats.GetItem(2); }), L"Неверный индекс формата файла");
}

TEST(TableFiles, AnyValueComesBackAsItWasSaved)
{
    // The source has only table 4, at index 0; in the tables it is loaded into, that table is at
    // index 2.
    TPrinterTables saved{{{{L"Клише", 4}}}};
    int row = 0;
    // Quotes, separators, comment marks, blanks and empty text, each in a row of its own, must
    // survive both formats.
    for (const auto* value : {L"ООО \"А, Б\"", L"д'Артаньян, мл.", L"", L"'", L"\"", L"'а','б'", L"  ", L"a=b;[c]//"})
        saved.AddValue({{4, ++row, 1, L"Имя \"поля\", it's", 40, StringFieldType}, value});

    const TPrinterTableFormats formats;
    // Index 1 is the INI format and 0 is CSV, as the formats are registered.
    for (const int index : {1, 0})
    {
        formats.GetItem(index).SaveToFile(FileName(), saved);
        TPrinterTables loaded = SomeTables();
        formats.GetItem(index).LoadFromFile(FileName(), loaded);

        EXPECT_EQ(ValuesOf(loaded.Items[2]), ValuesOf(saved.Items[0]));
        if (index == 0) // only CSV keeps the descriptions
        {
            EXPECT_EQ(loaded.Items[2].Fields, saved.Items[0].Fields);
        }
        // Table 4 is selected because the file has cells for it; the others lose both their cells
        // and their selection.
        EXPECT_TRUE(loaded.Items[2].Selected);
        EXPECT_FALSE(loaded.Items[0].Selected);
        EXPECT_THAT(loaded.Items[0].Fields, IsEmpty());
    }
}

TEST(TableFiles, AMissingFileChangesNothing)
{
    TPrinterTables tables = SomeTables();
    // A missing file is not an error, and it must be noticed before the tables are emptied.
    TCsvPrinterTableFormat().LoadFromFile(FileName(), tables);
    TIniPrinterTableFormat().LoadFromFile(FileName(), tables);
    EXPECT_THAT(tables.Items[0].Fields, ElementsAre(Cutter));
    EXPECT_TRUE(tables.Items[0].Selected);
}

TEST(TableFiles, CsvHoldsTheHeaderAndTheSelectedTablesWithTheirDescriptions)
{
    // Neither folder exists yet, so saving has to create them.
    const std::wstring fileName = ScratchPath(L"new\\folder\\tables.csv");
    TCsvPrinterTableFormat().SaveToFile(fileName, SomeTables());

    const std::wstring text = Decode(ReadFileData(fileName), Encoding::Ansi);
    // Table 2 is left out because it is not selected. The name is trimmed but the value keeps its
    // leading space, and double quotes inside single ones stay as they are.
    EXPECT_EQ(text,
              L"/// Касса 1\r\n"
              L"// Таблица 1, Режимы\r\n"
              L"// Номер таблицы,Ряд,Поле,Размер поля,Тип поля,Мин. значение, Макс.значение, Название,Значение\r\n"
              L"1,1,7,1,0,-1,4294967295,'Отрезка','2'\r\n"
              L"// Таблица 4, Клише\r\n"
              L"// Номер таблицы,Ряд,Поле,Размер поля,Тип поля,Мин. значение, Макс.значение, Название,Значение\r\n"
              L"4,12,1,40,1,0,0,'Текст',' ООО \"А, Б\"'\r\n");

    const TPrinterTables loaded = Loaded(TCsvPrinterTableFormat(), text);
    EXPECT_THAT(loaded.Header, ElementsAre(L"Касса 1"));
    // Would come back as -1 or be refused if it were read as a signed 32-bit number.
    EXPECT_EQ(loaded.Items[0].Fields.at(0).Data.MaxValue, 4'294'967'295);
    EXPECT_THAT(loaded.Items[2].Fields, ElementsAre(Slogan));
}

TEST(TableFiles, CsvReadsHandWrittenLinesAndSkipsDamagedOnes)
{
    // A line needs seven numbers, a name and a value. Outer spaces, hexadecimal numbers, either
    // kind of quote and surplus columns are tolerated, and a closing quote need not match the
    // opening one. An empty value after the last comma counts, but a missing or unterminated one
    // drops the line, as do a space after a number and an unknown table.
    const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
        {L"  1,1,1,1,0,0,$FF,Имя,5  ", {L"5"}},
        {L"\"1\",1,1,1,1,0,0,\"а, б\",\"в, г\",лишнее", {L"в, г"}},
        {L"1,1,1,1,1,0,0,'а','б',лишнее", {L"б"}},
        {L"1,1,1,1,1,0,0,'а','б\"", {L"б"}},
        {L"1,1,1,1,1,0,0,Имя,", {L""}},
        {L"1,1,1,1,1,0,0,'Только имя'", {}},
        {L"1,1,1,1,1,0,0,'Имя','оборв", {}},
        {L"1,1,1,1,1,0,0,'Имя','", {}},
        {L"1,1 ,1,1,0,0,9,'Имя','5'", {}},
        {L"1,1,1", {}},
        {L"9,1,1,1,0,0,9,'Нет таблицы','5'", {}},
        {L"\n\r'", {}},
    };
    for (const auto& [line, values] : cases)
    {
        const TPrinterTable table = Loaded(TCsvPrinterTableFormat(), line).Items[0];
        EXPECT_EQ(ValuesOf(table), values) << ToUtf8(line);
        // A table becomes selected only when a line gives it a cell.
        EXPECT_EQ(table.Selected, !values.empty());
    }
}

TEST(TableFiles, CsvLogsEachLineThatItSkips)
{
    const CapturedLog log;
    // The blank line in the middle is logged as well, with nothing after the colon; the line break
    // at the end of the file adds no entry.
    Loaded(TCsvPrinterTableFormat(), L"1,1,1,1,1,0,0,'Только имя'\r\n\r\n1,1,1,1,1,0,0,'Имя','5'\r\n");
    EXPECT_THAT(log.Lines(), ElementsAre(L"[DEBUG] error reading field from csv: 1,1,1,1,1,0,0,'Только имя'",
                                         L"[DEBUG] error reading field from csv: "));
}

TEST(TableFiles, IniHoldsValuesByTableAndThenTheStructure)
{
    TPrinterTables tables = SomeTables();
    tables.AddValue({{4, 13, 1, L"Текст", 40, StringFieldType}, L""});
    TIniPrinterTableFormat().SaveToFile(FileName(), tables);
    // Sections are table numbers and keys are row.field, four digits each. Strings are quoted,
    // even when empty, while integers are bare. The structure is kept per field, not per row, so
    // the two rows of table 4 share one description: name, type and size, with minimum and maximum
    // for the integer only.
    EXPECT_EQ(ReadTextFile(FileName()), L"[1]\r\n"
                                        L"0001.0007=2\r\n"
                                        L"[4]\r\n"
                                        L"0012.0001=\" ООО \"А, Б\"\"\r\n"
                                        L"0013.0001=\"\"\r\n"
                                        L"[Структура]\r\n"
                                        L"0001=Режимы\r\n"
                                        L"0001.0007=\" Отрезка \".0.1.-1.4294967295\r\n"
                                        L"0004=Клише\r\n"
                                        L"0004.0001=\"Текст\".1.40\r\n");

    tables.ClearValues();
    // With nothing selected, saving removes the file of the earlier save instead of leaving it or
    // writing an empty one.
    TIniPrinterTableFormat().SaveToFile(FileName(), tables);
    EXPECT_FALSE(FileExists(FileName()));
}

TEST(TableFiles, IniSkipsWhatNamesNoCell)
{
    // A key needs a four-digit row, one separating character and a field. So 0001x0002 is row 1,
    // field 2, and 0003.12 is field 12, while 0001 has no field and 1.2 has too short a row.
    // Sections must name a known table by its number.
    const TPrinterTables tables = Loaded(TIniPrinterTableFormat(), L"[1]\n0001x0002 = 'a'\n0003.12=b\n0001=c\n1.2=d\n"
                                                                   L"noise\n[9]\n0001.0001=e\n[name]\n0001.0001=f");
    EXPECT_THAT(tables.Items[0].Fields, ElementsAre(TField{{1, 1, 2}, L"a"}, TField{{1, 3, 12}, L"b"}));
    // Nothing in this format holds the header, so the loaded tables keep theirs.
    EXPECT_THAT(tables.Header, ElementsAre(L"Касса 1"));
}

TEST(TableReport, TextsWidenTheirColumnAndNumbersOnlyTheirCell)
{
    // The long text widens its column in all lines. The row number 12345 is wider than its column
    // of four and shifts only its own line.
    TTableReport{{{1, 2, 3, L"0", L"Очень длинное значение", L"Нет"}, {17, 12345, 1, L"", L"1", L"Отказ (122)"}}}
        .SaveToFile(FileName());
    EXPECT_EQ(ReadTextFile(FileName()),
              L"--------------------------------------------------------------------------\r\n"
              L"|Таблица |Ряд |Поле |Текущее значение |Новое значение        |Ошибка     |\r\n"
              L"--------------------------------------------------------------------------\r\n"
              L"|1       |2   |3    |0                |Очень длинное значение|Нет        |\r\n"
              L"|17      |12345|1    |                 |1                     |Отказ (122)|\r\n"
              L"--------------------------------------------------------------------------\r\n");
    // The report does not create missing folders, unlike the CSV format.
    EXPECT_THROW(TTableReport().SaveToFile(ScratchPath(L"missing\\report.txt")), EOSError);
}

TEST(TableFiles, ACutOrDamagedFileIsLoadedOrRefused)
{
    const TPrinterTableFormats formats;
    for (const int index : {0, 1})
    {
        SCOPED_TRACE(index);
        const TPrinterTableFormat& format = formats.GetItem(index);
        TPrinterTables saved = SomeTables();
        // Adds a repeated cell, so the file to be damaged has one more line.
        saved.AddValue(Slogan);
        format.SaveToFile(FileName(), saved);
        const int tried =
            ForEachMutant(19 + index, {ReadFileData(FileName())},
                          {.Iterations = 500, .Time = std::chrono::milliseconds(1500)}, [&](ByteView file) {
                              WriteFileData(FileName(), file);
                              // Fresh tables for each damaged file, so that one load cannot affect
                              // the next.
                              TPrinterTables tables = SomeTables();
                              try
                              {
                                  format.LoadFromFile(FileName(), tables);
                              }
                              catch (const std::exception&)
                              {
                              }
                          });
        // Without this, running out of time early would look like success.
        EXPECT_GT(tried, 20);
    }
}

} // namespace
} // namespace tovex::test
