// Reading and writing the device's tables and their structures.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

constexpr std::size_t NameSize = 40;

Octets WriteField(Device& device, Request& request)
{
    const int table = request.U8();
    const int row = request.U16();
    const int field = request.U8();
    const OctetView value = request.Rest();
    const Field& structure = device.Tables.FieldAt(table, field);
    Require(value.size() == structure.Size, Error::BadParameters);
    Require(!structure.ReadOnly, Error::ReadOnlyField);
    Require(structure.IsText || (ToNumber(value) >= structure.Min && ToNumber(value) <= structure.Max),
            Error::BadParameters);
    device.Tables.SetCell(table, row, field, value);
    return {};
}

Octets ReadField(Device& device, Request& request)
{
    const int table = request.U8();
    const int row = request.U16();
    return device.Tables.Cell(table, row, request.U8());
}

Octets ResetTables(Device& device, Request&)
{
    device.Tables = TableSet(device.Model);
    return {};
}

Octets TableStructure(Device& device, Request& request)
{
    const Table& table = device.Tables.At(request.U8());
    return Octets().Field(table.Name, NameSize).U16(table.RowCount).U8(table.Fields.size());
}

Octets FieldStructure(Device& device, Request& request)
{
    const int table = request.U8();
    const Field& field = device.Tables.FieldAt(table, request.U8());
    Octets answer = Octets().Field(field.Name, NameSize).U8(field.IsText).U8(field.Size);
    return field.IsText ? answer : answer.Int(field.Min, field.Size).Int(field.Max, field.Size);
}

constexpr Command Commands[] = {
    {0x1E, Access::Administrator, AtLeast(5), Needs::Nothing, WriteField},
    {0x1F, Access::Cashier, 4, Needs::Nothing, ReadField},
    {0x24, Access::Administrator, 0, Needs::Idle, ResetTables},
    {0x2D, Access::Cashier, 1, Needs::Nothing, TableStructure},
    {0x2E, Access::Cashier, 2, Needs::Nothing, FieldStructure},
};

} // namespace

Topic TableCommands()
{
    return Commands;
}

} // namespace tovex::sim
