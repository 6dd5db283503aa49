// The structure and the values of the device's settings tables.
#include "engine/decoders/answer.h"
#include "engine/device_text.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "platform/code_page.h"
#include "platform/numbers.h"

#include <algorithm>

namespace tovex
{
namespace
{

// The padding is cut from the raw bytes before conversion, so that Translate gets the bare name
// and not one filled up to 40 characters.
std::wstring ReadName(TFiscalPrinter& printer, Answer& answer)
{
    return Translate(printer, DeviceToStr(printer, TrimRightBytes(answer.ReadBytes(40))));
}

void DecodeTableStructure(TFiscalPrinter& printer, Answer& answer)
{
    printer.TableName = ReadName(printer, answer);
    printer.RowNumber = answer.ReadWord();
    printer.FieldNumber = answer.ReadByte();
}

void DecodeFieldStructure(TFiscalPrinter& printer, Answer& answer)
{
    printer.FieldName = ReadName(printer, answer);
    printer.FieldType = answer.ReadFlag();
    printer.FieldSize = answer.ReadByte();
    // A true FieldType means text, which has no limits in the answer. For a number, the limits
    // follow the 42 fixed bytes, each as wide as the field itself.
    if (!printer.FieldType)
    {
        printer.MINValueOfField = static_cast<int>(answer.ReadOptionalInt(printer.FieldSize));
        printer.MAXValueOfField = static_cast<int>(answer.ReadOptionalInt(printer.FieldSize));
    }
    // The answer does not say which field it describes. TableNumber and FieldNumber must still
    // hold the values of the request, or the entry is filed under the wrong field.
    printer.CachedFields.Add({
        .TableNumber = printer.TableNumber,
        .FieldNumber = printer.FieldNumber,
        .FieldName = printer.FieldName,
        .FieldSize = printer.FieldSize,
        .MinValue = static_cast<std::uint64_t>(printer.MINValueOfField),
        .MaxValue = static_cast<std::uint64_t>(printer.MAXValueOfField),
        .FieldType = printer.FieldType,
    });
}

// The bytes carry no type, so FieldType and FieldSize must already describe this field, for
// instance from DecodeFieldStructure.
void DecodeFieldValue(TFiscalPrinter& printer, Answer& answer)
{
    // On Brunvel devices the field's size does not bound a text.
    constexpr std::size_t MaxBrunvelText = 246;
    const bool brunvel = printer.CurrentModel().GetCapBrunvel();
    // A negative size counts as 0; converted to an unsigned type directly, it would become huge.
    const std::size_t size = std::max(printer.FieldSize, 0);
    std::wstring& value = printer.ValueOfFieldString;

    if (printer.FieldType)
    {
        value = answer.ReadDeviceText(brunvel ? MaxBrunvelText : size);
    }
    else
    {
        // The table sets no minimum for this command, because the length of a number is known only
        // from the field's size.
        answer.Require(size);
        // The value is shown as unsigned and keeps its low 32 bits: four bytes of 0xFF give
        // 4294967295, not -1.
        value = IntToStr(static_cast<std::uint32_t>(answer.ReadInt(size)));
    }

    // Only logging follows, so returning here loses nothing of the result.
    if (brunvel || !TLogger::Enabled())
        return;
    if (printer.FieldType)
        printer.Logger().Debug(L"ValueOfFieldString.s = (%s) %s", value, ToAnsi(value));
    else
        printer.Logger().Debug(L"ValueOfFieldString.i = %s", value);
}

constexpr Decoder Decoders[] = {
    {Cmd::ReadTable, {0, DecodeFieldValue}},
    {Cmd::GetTableStruct, {43, DecodeTableStructure}},
    {Cmd::GetFieldStruct, {42, DecodeFieldStructure}},
};

} // namespace

std::span<const Decoder> TableDecoders()
{
    return Decoders;
}

} // namespace tovex
