#include "engine/amounts.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/status.h"
#include "foundation/binary.h"
#include "platform/rounding.h"

namespace tovex
{
namespace
{

bool FitsField(std::int64_t units, std::size_t size)
{
    if (size >= sizeof units)
        return true;
    const std::int64_t noValue = (std::int64_t{1} << (8 * size)) - 1;
    return units < noValue && units >= -(noValue + 1) / 2;
}

} // namespace

std::uint16_t GetFlagsFR(TFiscalPrinter& printer)
{
    if (!printer.ECRFlagsValid)
        printer.Check(GetECRStatus(printer));
    return printer.ECRFlags;
}

TDeviceModel GetModel(TFiscalPrinter& printer)
{
    printer.Logger().Debug(L"GetModel");
    if (!printer.DeviceMetricsRead)
        printer.Check(GetDeviceMetrics(printer));
    return printer.Model;
}

int GetSummFactor(TFiscalPrinter& printer)
{
    if (printer.SummFactor == 0)
    {
        // The flag word, and not PointPosition: a host may have written that since, to prepare SetPointPosition.
        constexpr int PointPositionBit = 4;
        printer.SummFactor = TestBit(GetFlagsFR(printer), PointPositionBit) ? 100 : 1;
    }
    return printer.SummFactor;
}

int GetQuantityFactor(TFiscalPrinter& printer)
{
    if (printer.QuantityFactor == 0)
        GetModel(printer);
    return printer.QuantityFactor;
}

Bytes AmountToBin(TFiscalPrinter& printer, const NamedAmount& amount, std::size_t size)
{
    const std::int64_t units = RoundedQuotient(amount.Value.Units(), Currency::UnitsPerWhole / GetSummFactor(printer));
    if (!FitsField(units, size))
        InvalidProp(amount.Property);
    return IntToBin(units, size);
}

Currency BinToAmount(TFiscalPrinter& printer, ByteView field)
{
    const std::int64_t units = BinToInt(field, 0, field.size());
    if (!IsValidValue(units, field.size()))
        return {};
    try
    {
        return Currency::FromUnits(Currency::UnitsPerWhole / GetSummFactor(printer)) * units;
    }
    catch (const std::exception& error)
    {
        printer.Logger().Error(L"BinToAmount, %s", MessageOf(error));
        return {};
    }
}

bool IsValidValue(std::int64_t value, std::size_t size)
{
    return IntToBin(value, size) != Bytes(size, NoValueByte);
}

} // namespace tovex
