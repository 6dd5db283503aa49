// Sums and quantities in the units of the device, and the fields of answers that carry them.
#pragma once

#include "engine/command_builder.h"
#include "foundation/device_family.h"

namespace tovex
{

// A numeric field of only these bytes holds no value.
inline constexpr Byte NoValueByte = 0xFF;

// These ask the device once per connection, and raise when it fails.
std::uint16_t GetFlagsFR(TFiscalPrinter& printer);
TDeviceModel GetModel(TFiscalPrinter& printer);
// Device units in a sum of one: 100 on a device that works with a decimal point, else 1.
int GetSummFactor(TFiscalPrinter& printer);
// Device units in a quantity of one.
int GetQuantityFactor(TFiscalPrinter& printer);

// Half a unit rounds away from zero, and a negative amount goes as its two's complement. Raises result -9 for an
// amount that the field cannot hold.
Bytes AmountToBin(TFiscalPrinter& printer, const NamedAmount& amount, std::size_t size);

// Never fails: a field without a value is 0, and so is any field when the device's unit cannot be learned.
Currency BinToAmount(TFiscalPrinter& printer, ByteView field);

// Whether the low bytes of the value are anything but the mark of no value.
bool IsValidValue(std::int64_t value, std::size_t size);

} // namespace tovex
