#include "engine/operations/fonts.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "foundation/device_family.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// Table 8, row 1, field 23.
constexpr int FontSettingsTable = 8;
constexpr int DefaultFontField = 23;
constexpr std::size_t BrunvelTextLength = 248;
// The bytes of the frame beside the text: code, password, flags and font.
constexpr std::size_t FontTextReserve = 7;

} // namespace

int GetFontMetrics(TFiscalPrinter& printer)
{
    printer.ECRInput.clear();
    printer.ECROutput.clear();
    if (!printer.DeviceMetricsRead && !printer.ExDeviceMetricsRead)
        if (const int result = GetDeviceMetrics(printer))
            return result;
    return printer.Send(printer.Command(Cmd::GetFontMetrics).Byte(GetFontType(printer)));
}

int ReadDefaultFont(TFiscalPrinter& printer)
{
    if (printer.DefaultFont != 0)
        return printer.DefaultFont;
    if (IsModelType2(printer.CurrentModel().ModelID))
        return printer.DefaultFont = 1;

    const ScopedValue password(printer.Password, printer.SysAdminPassword);
    const ScopedValue table(printer.TableNumber, FontSettingsTable);
    const ScopedValue row(printer.RowNumber, 1);
    const ScopedValue field(printer.FieldNumber, DefaultFontField);
    printer.DefaultFont = ReadTable(printer) == DriverCode::Success ? Get_ValueOfFieldInteger(printer) : 1;
    return printer.DefaultFont;
}

int PrintStringWithFont(TFiscalPrinter& printer)
{
    CommandBuilder command = printer.Command(Cmd::PrintStringWithFont).Byte(GetTapeType(printer));
    command.Byte(GetFontType(printer));
    if (printer.GetPrinterModel().GetCapBrunvel())
        return printer.Send(command.Data(Slice(GetPrintString(printer), 0, BrunvelTextLength)));
    return printer.Send(command.Data(GetStringForPrinting(printer, FontTextReserve)));
}

} // namespace tovex
