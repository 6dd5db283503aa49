// The short and the full status.
#include "engine/decoders/answer.h"
#include "engine/decoders/status_flags.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

namespace tovex
{
namespace
{

// A serial number with all bits set means that there is none, and is shown as an empty text.
constexpr std::uint32_t NoSerial = 0xFFFF'FFFF;
constexpr std::uint16_t NoSerialPrefix = 0xFFFF;

// These four bytes have the same layout in the short and the full status. The model is passed
// along because SetECRFlags corrects the flags by what the device has.
void DecodeFlagsAndMode(TFiscalPrinter& printer, Answer& answer)
{
    SetECRFlags(printer, answer.ReadWord(), printer.CurrentModel());
    SetECRMode(printer, answer.ReadByte());
    printer.ECRAdvancedMode = answer.ReadByte();
}

// The last two arguments give one known point of a linear scale. For the power source, 216 stands
// for 24 volts, so a raw 108 gives 108 * 24 * 100 / 216 = 1200, that is 12 volts. Rounding is done
// on the value times 100, hence the division afterwards.
double ToVolts(Byte raw, double volts, double rawAtVolts)
{
    return ExRound(raw * volts * 100 / rawAtVolts, 1) / 100;
}

void DecodeShortStatus(TFiscalPrinter& printer, Answer& answer)
{
    const bool hasPrintResult = printer.CurrentModel().GetCapLastPrintResult();
    // The table asks for 14 bytes; models that report the last print result send one more, read at
    // the very end.
    answer.Require(hasPrintResult ? 15 : 14);

    printer.OperatorNumber = answer.ReadByte();
    DecodeFlagsAndMode(printer, answer);
    // The halves of the operation count do not lie together: the high byte comes four fields
    // later. A low byte of 0x2C and a high byte of 0x01 make 0x012C, or 300.
    const Byte operationsLow = answer.ReadByte();
    printer.BatteryVoltage = ToVolts(answer.ReadByte(), 5, 255);
    printer.PowerSourceVoltage = ToVolts(answer.ReadByte(), 24, 216);
    printer.FMResultCode = answer.ReadByte();
    printer.EKLZResultCode = printer.UpdateKeysResultCode = answer.ReadByte();
    printer.QuantityOfOperations = static_cast<std::uint16_t>(answer.ReadByte() << 8 | operationsLow);
    printer.PrinterHeadTemperature = answer.ReadByte();
    printer.PreviousECRMode = answer.ReadByte();
    printer.UpdateKeysStatus = answer.ReadByte();
    printer.LastPrintResult = hasPrintResult ? answer.ReadByte() : 0;
}

std::wstring ReadVersion(Answer& answer)
{
    // The major part is read in a statement of its own because the operands of + may be evaluated
    // in either order, which could swap the two characters.
    const std::wstring major = answer.ReadPlainText(1);
    return major + L'.' + answer.ReadPlainText(1);
}

std::wstring ShortSerialNumber(std::uint32_t serial, const TPrinterModel& model)
{
    if (serial == NoSerial)
        return {};
    // Padding to eight digits also guarantees that there are six to cut off. A serial of 1234
    // gives 00001234, or 001234 on a model with GetCapFN.
    const std::wstring digits = Format(L"%.8d", serial);
    return model.GetCapFN() ? digits.substr(digits.size() - 6) : digits;
}

// The two parts are joined as decimal digits, not as bits.
std::wstring LongSerialNumber(std::uint16_t prefix, std::uint32_t serial, const TPrinterModel& model)
{
    // Both parts must be blank for the number to be empty. Otherwise 12 and 3456789 give
    // 123456789, padded with zeros on the left to the model's digit count.
    if (prefix == NoSerialPrefix && serial == NoSerial)
        return {};
    return Format(L"%.*d", model.GetLongSerialDigitCount(), StrToInt64(IntToStr(prefix) + IntToStr(serial)));
}

void DecodeFullStatus(TFiscalPrinter& printer, Answer& answer)
{
    const TPrinterModel& model = printer.CurrentModel();
    const bool hasFMMode = model.GetCapBrunvel();
    const bool hasLongSerial = model.GetLongSerialDigitCount() > 0 && printer.ProtocolAtLeast(1, 13);
    const bool hasSKNO = model.GetCapSKNO();
    // Each option that is present adds two bytes, and a bool counts as 0 or 1. With two of the
    // three the answer needs 46 + 2 * 2 = 50 bytes.
    answer.Require(46 + 2 * (hasFMMode + hasLongSerial + hasSKNO));

    printer.OperatorNumber = answer.ReadByte();
    printer.ECRSoftVersion = ReadVersion(answer);
    printer.ECRBuild = answer.ReadWord();
    printer.ECRSoftDate = answer.ReadDate();
    printer.LogicalNumber = answer.ReadByte();
    printer.DocumentNumber = answer.ReadWord();
    DecodeFlagsAndMode(printer, answer);
    printer.PortNumber = answer.ReadByte();
    printer.FMSoftVersion = ReadVersion(answer);
    printer.FMBuild = answer.ReadWord();
    printer.FMSoftDate = answer.ReadDate();
    printer.Date = answer.ReadDate();
    printer.Time = answer.ReadTime();
    SetFMFlags(printer, answer.ReadByte());
    // Held back in a local variable, since its final form depends on an optional word that comes
    // further on.
    const std::uint32_t serial = answer.ReadDWord();
    printer.SessionNumber = answer.ReadWord();
    printer.FreeRecordInFM = answer.ReadWord();
    printer.RegistrationNumber = answer.ReadByte();
    printer.FreeRegistration = answer.ReadByte();
    printer.INN = IntToINN(printer, answer.ReadInt(6));

    // The optional fields keep this order in the answer. Without them, zeros are stored, so no
    // flags of an earlier status remain.
    SetFMFlagsEx(printer, hasFMMode ? answer.ReadByte() : 0);
    printer.FMMode = hasFMMode ? answer.ReadByte() : 0;
    printer.SerialNumber =
        hasLongSerial ? LongSerialNumber(answer.ReadWord(), serial, model) : ShortSerialNumber(serial, model);
    if (hasSKNO)
        printer.SKNOStatus = answer.ReadWord();
    // Raised last, when the fields above are all in place.
    printer.ECRStatusRead = true;
}

void DecodePrinterStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.PrinterStatus = answer.ReadByte();
}

constexpr Decoder Decoders[] = {
    {Cmd::GetShortECRStatus, {14, DecodeShortStatus}},
    {Cmd::GetECRStatus, {46, DecodeFullStatus}},
    {Cmd::GetECRPrinterStatus, {2, DecodePrinterStatus}},
};

} // namespace

std::span<const Decoder> StatusDecoders()
{
    return Decoders;
}

} // namespace tovex
