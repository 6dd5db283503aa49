#include "engine/operations/line_width.h"

#include "engine/operations/fonts.h"
#include "engine/operations/logical_devices.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

constexpr int FirstFont = 1;
// What a device that gives no character width is taken to print.
constexpr int UsualLineLength = 40;

} // namespace

int GetCharLineLength(TFiscalPrinter& printer)
{
    if (printer.Devices.LDCharLineLength != 0)
        return printer.ClearResult();

    const ScopedValue password(printer.Password, printer.SysAdminPassword);
    printer.FontType = FirstFont;
    if (const int result = GetFontMetrics(printer))
        return result;
    printer.Devices.LDCharLineLength =
        printer.CharWidth == 0 ? UsualLineLength : printer.PrintWidth / printer.CharWidth;
    return SetParamLD(printer);
}

int Get_CharLineLength(TFiscalPrinter& printer)
{
    return printer.Devices.LDCharLineLength;
}

} // namespace tovex
