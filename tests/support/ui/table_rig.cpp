#include "support/ui/table_rig.h"

namespace tovex::test
{
namespace
{

std::vector<sim::Table> SmallTables(const sim::Table& passwords)
{
    const sim::Field number{.Name = "НОМЕР КАССЫ", .Size = 1, .Min = 1, .Max = 99};
    const sim::Field text{.Name = "ТЕКСТ", .IsText = true, .Size = 8, .Max = 0};
    const sim::Field locked{.Name = "ЗАВОДСКОЙ", .Size = 1, .Max = 255, .ReadOnly = true};
    return {sim::Table{.Name = "ТИП И РЕЖИМ КАССЫ", .RowCount = 1, .Fields = {number, text}}, passwords,
            sim::Table{.Name = "СЛУЖЕБНАЯ", .RowCount = 2, .Fields = {locked}}};
}

} // namespace

TableRig::TableRig()
{
    // The driver reads tables of its own as it connects.
    DrvCheck(Driver, Driver.Connect());
    // So that each refusal reaches the manager at once.
    Driver.Set_CommandRetryCount(0);
    Device.Change([](sim::Device& device) {
        device.Tables.All = SmallTables(device.Tables.At(sim::OperatorsTable));
        device.Tables.SetText(2, 3, 2, "  КАССИР ");
    });
    Device.ClearRecord();
}

} // namespace tovex::test
