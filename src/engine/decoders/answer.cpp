#include "engine/decoders/answer.h"

#include "devicelink/typed_commands.h"
#include "engine/amounts.h"
#include "engine/device_text.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "foundation/binary.h"
#include "foundation/device_time.h"
#include "platform/code_page.h"

#include <algorithm>

namespace tovex
{

void Answer::Require(std::size_t length) const
{
    CheckMinLength(FData, length);
}

std::int64_t Answer::ReadOptionalInt(std::size_t size)
{
    return BinToInt(ReadBytes(size), 0, size);
}

Currency Answer::ReadAmount(std::size_t size)
{
    return BinToAmount(FPrinter, ReadBytes(size));
}

DateTime Answer::ReadDate()
{
    return Str2Date(ReadBytes(3));
}

DateTime Answer::ReadTime()
{
    return Str2Time(ReadBytes(3));
}

DateTime Answer::ReadStorageDate()
{
    const int year = 2000 + ReadByte();
    const int month = ReadByte();
    const int day = ReadByte();
    return TryEncodeDate(year, month, day).value_or(DateTime::FromUnixSeconds(0));
}

DateTime Answer::ReadStorageTime(int fallbackHour)
{
    const int hour = ReadByte();
    const int minute = ReadByte();
    return TryEncodeTime(hour, minute, 0).value_or(EncodeTime(fallbackHour, 0, 0));
}

std::wstring Answer::ReadPlainText(std::size_t size)
{
    return FromAnsi(ReadBytes(size));
}

std::wstring Answer::ReadDeviceText(std::size_t size)
{
    const ByteView field = ReadBytes(size);
    return DeviceToStr(FPrinter, ByteView(field.begin(), std::ranges::find(field, 0)));
}

ByteView TrimRightBytes(ByteView data)
{
    while (!data.empty() && data.back() <= ' ')
        data = data.first(data.size() - 1);
    return data;
}

std::wstring IntToINN(TFiscalPrinter& printer, std::int64_t value)
{
    if (!IsValidValue(value, 6))
        return {};
    const TPrinterModel& model = printer.CurrentModel();
    return Format(L"%.*d", model.GetCapInnLeadingZeros() ? model.GetInnDigitCount() : 1, value);
}

void DecodeDataTime(TFiscalPrinter& printer, Answer& answer)
{
    printer.Date = answer.ReadStorageDate();
    printer.Time = answer.ReadStorageTime();
}

void DecodeNumberAndSign(TFiscalPrinter& printer, Answer& answer)
{
    printer.DocumentNumber = answer.ReadLong();
    printer.FiscalSign = answer.ReadLong();
}

void AnswerLayout::Read(TFiscalPrinter& printer, ByteView data) const
{
    Answer answer(printer, data);
    answer.Require(MinLength);
    Decode(printer, answer);
}

} // namespace tovex
