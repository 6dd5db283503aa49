#include "engine/command_builder.h"

#include "devicelink/printer_protocol.h"
#include "engine/amounts.h"
#include "engine/fiscal_printer.h"

namespace tovex
{

CommandBuilder::CommandBuilder(TFiscalPrinter& printer, Cmd code) : FPrinter(printer)
{
    Data(CommandBytes(code));
}

CommandBuilder& CommandBuilder::Int(std::int64_t value, std::size_t size)
{
    FWriter.WriteInt(value, size);
    return *this;
}

CommandBuilder& CommandBuilder::Amount(const std::optional<NamedAmount>& amount, std::size_t size)
{
    return amount ? Data(AmountToBin(FPrinter, *amount, size)) : Fixed({}, size, NoValueByte);
}

CommandBuilder& CommandBuilder::Date(DateTime date)
{
    const DateTimeFields fields = date.Fields();
    return Byte(fields.Day).Byte(fields.Month).Byte(fields.Year % 100);
}

CommandBuilder& CommandBuilder::Time(DateTime time)
{
    const DateTimeFields fields = time.Fields();
    return Byte(fields.Hour).Byte(fields.Minute).Byte(fields.Second);
}

CommandBuilder& CommandBuilder::Data(ByteView data)
{
    FWriter.WriteBytes(data);
    return *this;
}

CommandBuilder& CommandBuilder::Fixed(ByteView data, std::size_t size, tovex::Byte fill)
{
    FWriter.WriteFixed(data, size, fill);
    return *this;
}

CommandBuilder& CommandBuilder::Payload(ByteView data, std::wstring_view property)
{
    if (Size() + data.size() > MaxCommandLength(FPrinter.ConnectionParams.ProtocolType))
        InvalidProp(property);
    return Data(data);
}

} // namespace tovex
