#include "engine/property_views.h"

#include "engine/fiscal_printer.h"
#include "foundation/byte_text.h"
#include "foundation/logger.h"
#include "foundation/strings.h"
#include "platform/code_page.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr TLogger Logger = TFiscalPrinter::Logger();
constexpr int FirstYear = 2000;

DateTime FromDeviceDate(TECRDate date)
{
    return ECRDateTimeToDateTime({date.Day, date.Month, date.Year});
}

TECRDate ToDeviceDate(DateTime value)
{
    const DateTimeFields date = value.Fields();
    return {static_cast<Byte>(date.Day), static_cast<Byte>(date.Month), static_cast<Byte>(date.Year - FirstYear)};
}

} // namespace

DateTime Get_FirstSessionDate(const TDriverState& driver)
{
    return FromDeviceDate(driver.FirstSession);
}

void Set_FirstSessionDate(TDriverState& driver, DateTime value)
{
    driver.FirstSession = ToDeviceDate(value);
}

DateTime Get_LastSessionDate(const TDriverState& driver)
{
    return FromDeviceDate(driver.LastSession);
}

void Set_LastSessionDate(TDriverState& driver, DateTime value)
{
    driver.LastSession = ToDeviceDate(value);
}

DateTime Get_LastKPKDate(const TDriverState& driver)
{
    return FromDeviceDate({driver.LastKPK.Day, driver.LastKPK.Month, driver.LastKPK.Year});
}

DateTime Get_LastKPKTime(const TDriverState& driver)
{
    return TryEncodeTime(driver.LastKPK.Hour, driver.LastKPK.Min, 0).value_or(DateTime());
}

std::wstring Get_LastKPKDateStr(const TDriverState& driver)
{
    return Format(L"%.2d.%.2d.%.4d", driver.LastKPK.Day, driver.LastKPK.Month, FirstYear + driver.LastKPK.Year);
}

std::wstring Get_LastKPKTimeStr(const TDriverState& driver)
{
    return Format(L"%.2d:%.2d:00", driver.LastKPK.Hour, driver.LastKPK.Min);
}

DateTime Get_IBMSessionDateTime(const TDriverState& driver)
{
    return ECRDateTimeToDateTime(driver.IBMSessionDate);
}

std::wstring Get_TimeStr(const TDriverState& driver)
{
    return TimeToStr1C(driver.Time);
}

void Set_TimeStr(TDriverState& driver, std::wstring_view value)
{
    const std::optional<DateTime> time = TryStrToTime(value);
    if (!time)
        throw EConvertError(Format(L"'%s' is not a valid time", value));
    driver.Time = *time;
}

std::int64_t ValueOfFieldInteger64(const TDriverState& driver)
{
    constexpr std::size_t LongestNumber = 20;

    for (std::wstring text = TrimLeft(driver.ValueOfFieldString).substr(0, LongestNumber); !text.empty();
         text.pop_back())
    {
        if (const auto number = TryStrToInt64(text))
            return *number;
    }
    return 0;
}

int Get_ValueOfFieldInteger(const TDriverState& driver)
{
    const int value = static_cast<int>(ValueOfFieldInteger64(driver));
    Logger.Debug(L"ValueOfFieldInteger = %d", value);
    return value;
}

void Set_ValueOfFieldInteger(TDriverState& driver, std::int64_t value)
{
    driver.ValueOfFieldString = IntToStr(value);
}

int Get_INNAsInteger(const TDriverState& driver)
{
    return TryStrToInt(driver.INN).value_or(0);
}

int Get_SerialNumberAsInteger(const TDriverState& driver)
{
    return TryStrToInt(driver.SerialNumber).value_or(0);
}

std::wstring Get_FiscalSignAsString(const TDriverState& driver)
{
    return IntToStr(static_cast<std::uint32_t>(driver.FiscalSign));
}

std::wstring Get_Summ1AsString(const TDriverState& driver)
{
    return DecimalToString(driver.Summ1);
}

std::wstring Get_Summ2AsString(const TDriverState& driver)
{
    return DecimalToString(driver.Summ2);
}

std::wstring Get_Summ3AsString(const TDriverState& driver)
{
    return DecimalToString(driver.Summ3);
}

std::wstring Get_Summ4AsString(const TDriverState& driver)
{
    return DecimalToString(driver.Summ4);
}

std::wstring Get_LineData2(const TDriverState& driver)
{
    return StrToDec(driver.LineData);
}

void Set_LineData2(TDriverState& driver, std::wstring_view value)
{
    driver.LineData = DecToStr(value);
}

std::wstring Get_LineDataHex(const TDriverState& driver)
{
    return StrToHex(driver.LineData);
}

void Set_LineDataHex(TDriverState& driver, std::wstring_view value)
{
    driver.LineData = HexToStr(value);
}

std::wstring Get_BarcodeHex(const TDriverState& driver)
{
    return StrToHex(ToAnsi(driver.BarCode));
}

void Set_BarcodeHex(TDriverState& driver, std::wstring_view value)
{
    driver.BarCode = FromAnsi(HexToStr(value));
}

std::wstring Get_TLVDataHex(const TDriverState& driver)
{
    return StrToHex(driver.TLVData);
}

void Set_TLVDataHex(TDriverState& driver, std::wstring_view value)
{
    driver.TLVData = HexToStr(value);
}

std::wstring Get_TagValueBinHex(const TDriverState& driver)
{
    return StrToHex(driver.TagValueBin);
}

void Set_TagValueBinHex(TDriverState& driver, std::wstring_view value)
{
    driver.TagValueBin = HexToStr(value);
    driver.TagValueVLNRefused = false;
}

void Set_TagValueBin(TDriverState& driver, const Bytes& value)
{
    driver.TagValueBin = value;
    driver.TagValueVLNRefused = false;
}

void SetTagValueVLN(TDriverState& driver, std::wstring_view value)
{
    driver.TagValueVLN = value;
    driver.TagValueBin = ByteWriter().WriteInt(StrToInt64(driver.TagValueVLN), sizeof(std::int64_t)).Take();
    driver.TagValueVLNRefused = false;
    Logger.Debug(L"TagValueBin: %s", driver.TagValueBin);
}

void Set_TagValueVLN(TDriverState& driver, std::wstring_view value)
{
    try
    {
        SetTagValueVLN(driver, value);
    }
    catch (const EConvertError&)
    {
        Logger.Debug(L"Incorrect TagValueVLN value");
        driver.TagValueVLNRefused = true;
    }
}

Bytes Get_SlipStringIntervals(const TDriverState& driver)
{
    return ToBytes(driver.Intervals);
}

void Set_SlipStringIntervals(TDriverState& driver, const Bytes& value)
{
    std::ranges::copy(Slice(value, 0, driver.Intervals.size()), driver.Intervals.begin());
}

bool Get_CapGetShortECRStatus(const TFiscalPrinter& printer)
{
    return printer.ProtocolAtLeast(1, 2);
}

bool Get_CapOpenCheck(const TFiscalPrinter& printer)
{
    return Get_CapGetShortECRStatus(printer);
}

} // namespace tovex
