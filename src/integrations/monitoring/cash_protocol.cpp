/*
 * Keeps operator names by number in one list, filled from two directions: a name the host writes
 * into the device's table, and a name read from the device when it is first asked for.
 * GetOperatorName looks in the list before it reads the table, and SetOperatorName replaces an
 * entry rather than adding a second one for the same number.
 */
#include "integrations/monitoring/cash_protocol.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/tables.h"
#include "platform/scope.h"

#include <algorithm>

namespace tovex
{
namespace
{

// The operators' table, and the field of their names.
constexpr int OperatorTable = 2;
constexpr int OperatorNameField = 2;
constexpr int FirstOperator = 1;
constexpr int LastOperator = 30;

} // namespace

void TCashProtocol::AfterCommand(Cmd code)
{
    // Only a write that succeeded counts, so a rejected one leaves the known name as it was.
    if (FDriver.ResultCode == 0 && code == Cmd::WriteTable && FDriver.TableNumber == OperatorTable &&
        FDriver.FieldNumber == OperatorNameField)
        SetOperatorName(FDriver.RowNumber, FDriver.ValueOfFieldString);
}

std::wstring TCashProtocol::GetOperatorName()
{
    const int number = FDriver.OperatorNumber;
    const auto known = std::ranges::find(FOperatorNames, number, &std::pair<int, std::wstring>::first);
    if (known != FOperatorNames.end())
        return known->second;
    // A failed read is not put in the list, so the next call tries the device again.
    std::optional<std::wstring> name = ReadOperatorName(number);
    if (!name)
        return {};
    FOperatorNames.emplace_back(number, *name);
    return *name;
}

void TCashProtocol::SetOperatorName(int number, std::wstring name)
{
    const auto known = std::ranges::find(FOperatorNames, number, &std::pair<int, std::wstring>::first);
    if (known != FOperatorNames.end())
        known->second = std::move(name);
    else
        FOperatorNames.emplace_back(number, std::move(name));
}

std::optional<std::wstring> TCashProtocol::ReadOperatorName(int number)
{
    // A number outside 1 to 30 has no row to read and returns before the driver's fields are
    // touched.
    if (number < FirstOperator || number > LastOperator)
        return std::nullopt;
    const ScopedValue password(FDriver.Password, Params.Password);
    FDriver.TableNumber = OperatorTable;
    FDriver.FieldNumber = OperatorNameField;
    FDriver.RowNumber = number;
    if (ReadTable(FDriver) != 0)
        return std::nullopt;
    return FDriver.ValueOfFieldString;
}

} // namespace tovex
