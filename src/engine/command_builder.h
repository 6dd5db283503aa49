// A device command, built field by field in the order of the wire.
//
// Working a field out may itself send commands (an amount needs the device's decimal point), and those change the
// state. A chain of calls is evaluated left to right, so each field sees the state that the fields before it left.
#pragma once

#include "foundation/commands.h"
#include "foundation/device_time.h"
#include "platform/bytes.h"
#include "platform/currency.h"
#include "platform/date_time.h"

#include <optional>
#include <string>

namespace tovex
{

class TFiscalPrinter;

// A sum of money, with the property to blame when it does not fit its field.
struct NamedAmount
{
    Currency Value;
    std::wstring Property;
};

class CommandBuilder
{
public:
    static constexpr std::size_t AmountSize = 5;

    CommandBuilder(TFiscalPrinter& printer, Cmd code);

    // The low bytes of a number, little-endian. Ranges are the business of the getters in arguments.h.
    CommandBuilder& Int(std::int64_t value, std::size_t size);
    CommandBuilder& Byte(std::int64_t value) { return Int(value, 1); }
    CommandBuilder& Word(std::int64_t value) { return Int(value, 2); }
    CommandBuilder& DWord(std::int64_t value) { return Int(value, 4); }

    // In the device's units; an amount that the field cannot hold raises result -9. No amount is a field of FFh bytes,
    // which leaves the sum to the device.
    CommandBuilder& Amount(const std::optional<NamedAmount>& amount, std::size_t size = AmountSize);

    // Day, month and the year's last two digits; hour, minute and second.
    CommandBuilder& Date(DateTime date);
    CommandBuilder& Time(DateTime time);
    // A date in the three bytes that the device gave or the host set, sent as they stand.
    CommandBuilder& Date(const TECRDate& date) { return Byte(date.Day).Byte(date.Month).Byte(date.Year); }

    CommandBuilder& Data(ByteView data);
    // Exactly `size` bytes: the data cut, or filled up at the end.
    CommandBuilder& Fixed(ByteView data, std::size_t size, tovex::Byte fill = 0);
    // Data without a bound of their own: raises result -9 naming the property when the protocol in use could no longer
    // frame the command.
    CommandBuilder& Payload(ByteView data, std::wstring_view property);

    std::size_t Size() const { return FWriter.Size(); }
    operator ByteView() const { return FWriter.Data(); }

private:
    TFiscalPrinter& FPrinter;
    ByteWriter FWriter;
};

} // namespace tovex
