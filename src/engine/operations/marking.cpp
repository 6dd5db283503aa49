#include "engine/operations/marking.h"

#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/operations/fn_tags.h"
#include "engine/operations/marking_scanner.h"
#include "fiscaldata/tag_numbers.h"
#include "fiscaldata/tlv_builder.h"
#include "foundation/binary.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

// The code types of tag 1162. Four of them go as "DM", the product number and the serial part; one as "RF" and the
// serial part; three as the type and a number.
constexpr int DataMatrixType = 0x444D;
constexpr int PaddedSerialType = 3;
constexpr int CutSerialType = 5;
constexpr int PlainSerialType = 0x1520;
constexpr int RfType = 2;
constexpr int RfPrefix = 0x5246;
constexpr int NumberedTypes[] = {0x4508, 0x450D, 0x490E};
constexpr int TextType = 0;

constexpr std::size_t PaddedSerialLength = 13;
constexpr std::size_t CutSerialLength = 24;
constexpr std::size_t RfSerialLength = 20;
constexpr std::size_t TextLength = 30;
constexpr std::size_t NumberSize = 6;
constexpr std::int64_t MaxNumber = 0xFFFF'FFFF'FFFF;

constexpr std::size_t MaxBoundCodeLength = 248;
constexpr std::size_t MaxCheckedCodeLength = 255; // the code and the requisites alike
constexpr int AnyStatus = 255;
constexpr int MaxPlannedStatus = 6;
// Of the check mode byte, set by MCCheckWithOSU.
constexpr int CheckWithOSUBit = 7;
constexpr Byte OSUSign = 0xFF;
// Planned statuses of a piece sold by measure.
constexpr int MeasuredSale = 2, MeasuredReturn = 4;
constexpr std::size_t FractionSize = 8;

// A decimal number that fits the six bytes of tag 1162.
std::int64_t GetCodeNumber(std::wstring_view text, std::wstring_view property)
{
    const std::wstring digits = Trim(text);
    const auto number = IsDigits(digits) ? TryStrToInt64(digits) : std::nullopt;
    if (!number || *number > MaxNumber)
        InvalidProp(property);
    return *number;
}

std::wstring Fitted(std::wstring_view text, std::size_t length)
{
    std::wstring fitted(text.substr(0, length));
    fitted.resize(length, L' ');
    return fitted;
}

Bytes ItemCodeValue(TFiscalPrinter& printer)
{
    ByteWriter value;
    const int type = printer.MarkingType;
    if (type == DataMatrixType || type == PaddedSerialType || type == CutSerialType || type == PlainSerialType)
    {
        if (printer.GTIN.empty())
            InvalidProp(L"GTIN");
        if (printer.SerialNumber.empty())
            InvalidProp(L"SerialNumber");
        const std::int64_t gtin = GetCodeNumber(printer.GTIN, L"GTIN");
        if (type == PaddedSerialType)
            printer.SerialNumber = Fitted(printer.SerialNumber, PaddedSerialLength);
        if (type == CutSerialType)
            printer.SerialNumber = printer.SerialNumber.substr(0, CutSerialLength);
        value.WriteIntRev(DataMatrixType, 2).WriteIntRev(gtin, NumberSize);
        return value.WriteBytes(TFormatTLV::ASCII2ValueTLV(printer.SerialNumber)).Take();
    }
    if (type == RfType)
    {
        if (printer.SerialNumber.empty())
            InvalidProp(L"SerialNumber");
        printer.SerialNumber = Fitted(printer.SerialNumber, RfSerialLength);
        return value.WriteIntRev(RfPrefix, 2).WriteBytes(TFormatTLV::ASCII2ValueTLV(printer.SerialNumber)).Take();
    }

    value.WriteIntRev(CheckWordProp(type, L"MarkingType"), 2);
    if (type == TextType)
        value.WriteBytes(TFormatTLV::ASCII2ValueTLV(std::wstring_view(printer.BarCode).substr(0, TextLength)));
    else if (std::ranges::find(NumberedTypes, type) != std::end(NumberedTypes))
        value.WriteIntRev(GetCodeNumber(printer.BarCode, L"BarCode"), NumberSize);
    else
        value.WriteBytes(TFormatTLV::ASCII2ValueTLV(printer.BarCode));
    return value.Take();
}

Bytes ScannedCode(const TFiscalPrinter& printer)
{
    constexpr std::size_t UpcLength = 12;
    return StrToDevice(printer, printer.BarCode.size() == UpcLength ? L"0" + printer.BarCode : printer.BarCode);
}

void CheckArguments(const TFiscalPrinter& printer)
{
    if (printer.BarCode.size() > MaxCheckedCodeLength)
        InvalidProp(L"BarCode");
    if ((printer.ItemStatus < 1 || printer.ItemStatus > MaxPlannedStatus) && printer.ItemStatus != AnyStatus)
        InvalidProp(L"ItemStatus");
    if (printer.CheckItemMode != 0)
        InvalidProp(L"CheckItemMode");
}

int SendCheck(TFiscalPrinter& printer, ByteView requisites)
{
    // Their length goes in one byte.
    if (requisites.size() > MaxCheckedCodeLength)
        InvalidProp(L"TLVData");
    int mode = printer.CheckItemMode;
    if (printer.MCCheckWithOSU)
        SetBit(mode, CheckWithOSUBit);
    const Bytes code = ScannedCode(printer);
    return printer.Send(printer.Command(Cmd::FNCheckItemBarcode)
                            .Byte(printer.ItemStatus)
                            .Byte(mode)
                            .Byte(code.size())
                            .Byte(requisites.size())
                            .Data(code)
                            .Payload(requisites, L"TLVData"));
}

// The register's status of the last code goes on to the marking-code scanner, which shows it.
int HandOverMarkingStatus(TFiscalPrinter& printer)
{
    const int result = MCScannerGetLastMCStatus(printer);
    if (result != DriverCode::Success)
        return result;
    return printer.Run(MCScannerSendMCStatus);
}

int CheckAndHandOver(TFiscalPrinter& printer, ByteView requisites)
{
    const int result = SendCheck(printer, requisites);
    if (result != DriverCode::Success || !printer.MCScannerAutoSendMCStatus)
        return result;
    return HandOverMarkingStatus(printer);
}

Bytes Fraction(std::wstring_view text, std::wstring_view property)
{
    return ByteWriter().WriteInt(StrToInteger64(text, property), FractionSize).Take();
}

Bytes MeasuredRequisites(const TFiscalPrinter& printer)
{
    using enum TTagType;
    Bytes numerator, denominator;
    if (printer.DivisionalQuantity)
    {
        numerator = Fraction(printer.Numerator, L"Numerator");
        denominator = Fraction(printer.Denominator, L"Denominator");
    }
    if (printer.ItemStatus != MeasuredSale && printer.ItemStatus != MeasuredReturn)
        return {};

    TTagNode block;
    block.AddTag(FfdTag::MeasureUnit, ttByte).IntValue = printer.MeasureUnit;
    TTagNode& quantity = block.AddTag(FfdTag::Quantity, ttFVLND);
    quantity.ValueLength = FractionSize;
    quantity.FVLNDValue = printer.DivisionalQuantity ? 1 : printer.Quantity;
    if (printer.DivisionalQuantity)
    {
        TTagNode& fraction = block.AddTag(FfdTag::FractionalQuantity, ttSTLV);
        for (auto [tag, bytes] : {std::pair(FfdTag::Numerator, &numerator), {FfdTag::Denominator, &denominator}})
        {
            TTagNode& part = fraction.AddTag(tag, ttVLN);
            part.ValueLength = FractionSize;
            part.BinValue = *bytes;
        }
    }
    return block.GetValue();
}

} // namespace

int FNSendItemCodeData(TFiscalPrinter& printer)
{
    printer.TLVData = MakeTLV(FfdTag::ItemCode, ItemCodeValue(printer));
    return FNSendTLVOperation(printer);
}

int FNSendItemBarcode(TFiscalPrinter& printer)
{
    if (printer.BarCode.size() > MaxBoundCodeLength)
        InvalidProp(L"Barcode");
    const Bytes code = ScannedCode(printer);
    CommandBuilder command = printer.Command(Cmd::FNSendItemBarcode).Byte(code.size()).Data(code);
    if (printer.MCOSUSign)
        command.Byte(OSUSign);
    const int result = printer.Send(command);
    if (!printer.MCScannerAutoSendMCStatus)
        return result;

    // The status goes to the scanner also for a refused code, but the refusal is what the host must see.
    const std::wstring refusal = printer.ResultCodeDescription;
    const int handedOver = HandOverMarkingStatus(printer);
    return result != DriverCode::Success ? printer.SetResult(result, refusal) : handedOver;
}

int FNCheckItemBarcode(TFiscalPrinter& printer)
{
    CheckArguments(printer);
    return CheckAndHandOver(printer, printer.TLVData);
}

int FNCheckItemBarcode2(TFiscalPrinter& printer)
{
    CheckArguments(printer);
    return CheckAndHandOver(printer, MeasuredRequisites(printer));
}

int FNCheckItemBarcodeCrpt(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

} // namespace tovex
