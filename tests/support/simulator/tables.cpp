/*
 * Builds the numbered settings tables with their factory values and gives checked access to their
 * cells. The constructor sizes the list by whether the model has fiscal storage, lays out the
 * common tables, then the storage ones, and fills the remaining rows last, because that step uses
 * the ordinary setters and they refuse a table or field that does not exist yet. Numbers and texts
 * are stored alike, as bytes of the field's size, and only cells that were given a value take up
 * space. All reads and writes by address rest on the checks in At, FieldAt and Cell.
 */
#include "support/simulator/tables.h"

#include "support/simulator/errors.h"
#include "support/simulator/receipt.h"

#include <algorithm>
#include <utility>

namespace tovex::sim
{
namespace
{

constexpr int ClassicTableCount = 9;
// Index 24 is the highest that AddStorageTables uses by itself. The table numbers in a profile are
// used as indexes without a check, so they must lie between 1 and this count.
constexpr int TableCount = 25;

// A field, its place and the factory value of its first row.
struct Column
{
    int Position;
    Field Structure;
    Octets Value;
};

Column NumberColumn(int position, std::string name, std::uint8_t size, std::uint32_t max, std::uint32_t value = 0)
{
    return {position, {.Name = std::move(name), .Size = size, .Max = max}, Octets().Int(value, size)};
}

Column TextColumn(int position, std::string name, std::uint8_t size, std::string_view value = "")
{
    return {position, {.Name = std::move(name), .IsText = true, .Size = size}, Octets().Field(value, size)};
}

Column ReadOnly(Column column)
{
    column.Structure.ReadOnly = true;
    return column;
}

void AddColumn(Table& table, const Column& column)
{
    // Positions may leave gaps, which resize fills with default one-byte fields. The first table
    // names positions up to 48 and so gets 48 fields, though only six are described. Taking the
    // maximum keeps the existing fields when a column is added at a lower position.
    table.Fields.resize(std::max<std::size_t>(table.Fields.size(), column.Position));
    table.Fields[column.Position - 1] = column.Structure;
    // Only row 1 gets the factory value. Further rows have no cell and read as zero bytes until
    // something is written to them.
    table.Cells[{1, column.Position}] = column.Value;
}

Table MakeTable(std::string name, int rowCount, std::initializer_list<Column> columns)
{
    Table table{.Name = std::move(name), .RowCount = rowCount};
    for (const Column& column : columns)
        AddColumn(table, column);
    return table;
}

// Indexes are table numbers less one. This function leaves 2 and 8 as default tables, and it must
// stay below index 9, the size of the list for a model without fiscal storage.
void AddCommonTables(std::vector<Table>& all)
{
    all[0] = MakeTable("Тип и режим кассы", 1,
                       {NumberColumn(1, "Номер кассы в магазине", 1, 99, 1),
                        NumberColumn(2, "Автоматическое обнуление денежной наличности", 1, 1),
                        NumberColumn(6, "Начисление налогов в позиции", 1, 3), NumberColumn(7, "Отрезка чека", 1, 2, 2),
                        NumberColumn(14, "Начисление налогов", 1, 3), NumberColumn(48, "Отключение печати", 1, 1)});
    all[1] = MakeTable("Пароли кассиров и администраторов", 30,
                       {NumberColumn(1, "Пароль", 4, 99'999'999), TextColumn(2, "Должность и фамилия", 64)});
    all[3] = MakeTable("Текст в чеке", 14, {TextColumn(1, "Текст", 64)});
    all[4] = MakeTable("Наименования типов оплаты", 16, {TextColumn(1, "Наименование", 64, "НАЛИЧНЫМИ")});
    all[5] = MakeTable("Налоговые ставки", 6,
                       {NumberColumn(1, "Величина налога", 2, 9999), TextColumn(2, "Наименование", 64)});
    all[6] = MakeTable("Наименования отделов", DepartmentCount, {TextColumn(1, "Наименование", 64)});
    all[7] = MakeTable("Настройка шрифтов", 1, {NumberColumn(23, "Шрифт по умолчанию", 1, 7, 1)});
}

Table MakeStorageTable(const Profile& profile)
{
    using namespace StorageField;
    std::string serial = std::to_string(profile.SerialNumber);
    // Pads with zeros on the left to 16 characters: 1234 gets twelve zeros in front. The number
    // may have 16 digits at most, because the pad length is an unsigned difference.
    serial.insert(0, 16 - serial.size(), '0');
    return MakeTable(
        "Fiscal storage", 1,
        {ReadOnly(TextColumn(DeviceSerial, "Заводской номер", 16, serial)), TextColumn(Inn, "ИНН", 12, "7701234567"),
         TextColumn(RegistrationNumber, "РНМ", 20, "0000000001012345"),
         ReadOnly(TextColumn(StorageSerial, "Номер ФН", 16, "9999078900001234")),
         NumberColumn(TaxSystems, "Системы налогообложения", 1, 0xFF, 1),
         NumberColumn(WorkMode, "Режим работы", 1, 0xFF), TextColumn(User, "Пользователь", 128, "ООО \"Ромашка\""),
         TextColumn(Cashier, "Оператор", 64), TextColumn(Address, "Адрес расчетов", 128, "г. Москва, ул. Садовая, 1"),
         TextColumn(OfdName, "Наименование ОФД", 64, "Тестовый ОФД"),
         TextColumn(OfdSite, "Сайт ОФД", 64, "ofd.example"), TextColumn(OfdInn, "ИНН ОФД", 12, "7709876543"),
         TextColumn(TaxServiceSite, "Сайт ФНС", 64, "nalog.example"),
         TextColumn(Place, "Место расчетов", 128, "Магазин"),
         TextColumn(SenderEmail, "Адрес отправителя", 64, "kassa@shop.example"),
         NumberColumn(AgentSigns, "Признак агента", 1, 0xFF),
         NumberColumn(WorkModeEx, "Расширенные признаки работы", 1, 0xFF),
         NumberColumn(ReasonCodes, "Коды причин изменения сведений", 4, 0xFFFF'FFFF),
         TextColumn(CashierInn, "ИНН кассира", 12)});
}

void AddStorageTables(std::vector<Table>& all, const Profile& profile)
{
    all[RegionalTable - 1] = MakeTable("Региональные настройки", 1,
                                       {NumberColumn(7, "Печать документов", 1, 2),
                                        NumberColumn(12, "Печать реквизитов пользователя", 1, 0xFF),
                                        NumberColumn(69, "Чек со ставкой НДС 20%", 1, 1)});
    all[15] = MakeTable("Сетевые параметры", 1,
                        {NumberColumn(19, "Использовать SOCKS", 1, 1), NumberColumn(20, "SOCKS IP 1", 1, 255),
                         NumberColumn(21, "SOCKS IP 2", 1, 255), NumberColumn(22, "SOCKS IP 3", 1, 255),
                         NumberColumn(23, "SOCKS IP 4", 1, 255), NumberColumn(24, "SOCKS порт", 2, 65535)});
    all[20] = MakeTable("Сетевые интерфейсы", 1, {NumberColumn(1, "Режим PPP", 1, 3)});
    all[MonitoringTable - 1] = MakeTable("Удаленный мониторинг", 1, {TextColumn(UinField, "UIN", 20, "1234567890")});
    all[24] = MakeTable("Сведения о драйвере", 1, {TextColumn(1, "Драйвер", 64)});
    // The profile decides where these tables go. They are assigned after the fixed ones, so where
    // a number coincides, the profile's table replaces the fixed one.
    all[profile.StorageTable - 1] = MakeStorageTable(profile);
    all[profile.OfdTable - 1] =
        MakeTable("Параметры ОФД", 1,
                  {TextColumn(1, "Сервер", 64, "127.0.0.1"), NumberColumn(2, "Порт", 2, 0xFFFF),
                   NumberColumn(3, "Таймаут чтения ответа", 2, 0xFFFF, 1000), TextColumn(5, "Сервер КМ", 64),
                   NumberColumn(6, "Порт КМ", 2, 0xFFFF), NumberColumn(8, "Ожидание ответа сервера КМ", 1, 0xFF, 5)});
    all[profile.EmbeddedTable - 1] = MakeTable("Встраиваемая техника", 1, {TextColumn(1, "Номер автомата", 20)});
    // Extends a table that may have been built just above, so it has to come last: a later
    // assignment to the same index would wipe the column out.
    AddColumn(all[profile.FfdTable - 1], NumberColumn(profile.FfdField, "Формат ФД", 1, static_cast<int>(Ffd::V12),
                                                      static_cast<int>(profile.Format)));
}

void FillRows(TableSet& tables)
{
    constexpr int TaxRatesTable = 6;
    constexpr int DepartmentsTable = 7;
    // Gives operator N the password N. The last row written is 30, which is also the row count of
    // this table; a higher row would be refused.
    for (int row = 1; row <= SystemAdministratorRow; ++row)
    {
        tables.SetNumber(OperatorsTable, row, 1, row);
        tables.SetText(OperatorsTable, row, 2, "КАССИР " + std::to_string(row));
    }
    // Must follow the loop, which has just given rows 29 and 30 ordinary cashier names. Their
    // passwords stay 29 and 30.
    tables.SetText(OperatorsTable, AdministratorRow, 2, "АДМИНИСТРАТОР");
    tables.SetText(OperatorsTable, SystemAdministratorRow, 2, "СИСТ. АДМИНИСТРАТОР");
    // Starts at 2 because row 1 already has its name from the column's factory value. Row 3
    // becomes "ОПЛАТА 3".
    for (int row = 2; row <= tables.At(PaymentNamesTable).RowCount; ++row)
        tables.SetText(PaymentNamesTable, row, 1, row == 2 ? "БЕЗНАЛИЧНЫМИ" : "ОПЛАТА " + std::to_string(row));
    for (int row = 1; row <= tables.At(DepartmentsTable).RowCount; ++row)
        tables.SetText(DepartmentsTable, row, 1, "ОТДЕЛ " + std::to_string(row));
    for (int row = 1; row <= tables.At(TaxRatesTable).RowCount; ++row)
    {
        // Rates are stored in hundredths of a percent: 20 becomes 2000, which fits the two-byte
        // field and its maximum of 9999. VatRates needs an entry for each row of this table.
        tables.SetNumber(TaxRatesTable, row, 1, VatRates[row - 1].Percent * 100);
        tables.SetText(TaxRatesTable, row, 2, VatRates[row - 1].Name);
    }
}

} // namespace

TableSet::TableSet(const Profile& profile)
    : All(profile.Has(Capability::FiscalStorage) ? TableCount : ClassicTableCount)
{
    AddCommonTables(All);
    if (profile.Has(Capability::FiscalStorage))
        AddStorageTables(All, profile);
    FillRows(*this);
}

const Table& TableSet::At(int table) const
{
    // Table numbers start at 1, so 0 and negative numbers are refused here before they can become
    // an index.
    Require(table >= 1 && table <= std::ssize(All), Error::NoSuchTable);
    return All[table - 1];
}

const Field& TableSet::FieldAt(int table, int field) const
{
    const std::vector<Field>& fields = At(table).Fields;
    Require(field >= 1 && field <= std::ssize(fields), Error::BadParameters);
    return fields[field - 1];
}

Octets TableSet::Cell(int table, int row, int field) const
{
    const Table& found = At(table);
    Require(row >= 1 && row <= found.RowCount, Error::BadParameters);
    const auto cell = found.Cells.find({row, field});
    // A stored cell is returned directly. For a missing one FieldAt checks the field number and
    // supplies the size, so a four-byte field reads as four zero bytes.
    return cell != found.Cells.end() ? cell->second : Octets(FieldAt(table, field).Size, 0);
}

std::uint32_t TableSet::Number(int table, int row, int field) const
{
    return static_cast<std::uint32_t>(ToNumber(Cell(table, row, field)));
}

std::string TableSet::Text(int table, int row, int field) const
{
    return ToText(Cell(table, row, field));
}

void TableSet::SetCell(int table, int row, int field, Octets value)
{
    // Asking for the current cell checks the whole address and gives the size the new value is cut
    // or extended to. A bad address is refused before anything changes, and the index below can
    // rely on it. ReadOnly, Min and Max are not consulted, so a caller that has to honour them
    // must look at FieldAt first.
    value.resize(Cell(table, row, field).size());
    All[table - 1].Cells[{row, field}] = std::move(value);
}

void TableSet::SetNumber(int table, int row, int field, std::uint32_t value)
{
    // Relies on the low byte coming first: 2000 is D0 07 00 00, and a two-byte field keeps D0 07.
    // A number too large for its field loses its high bytes without a refusal, so 300 in a
    // one-byte field becomes 44.
    SetCell(table, row, field, Octets().U32(value));
}

void TableSet::SetText(int table, int row, int field, std::string_view value)
{
    SetCell(table, row, field, Octets().Text(value));
}

} // namespace tovex::sim
