/*
 * Feeds answer bytes written as text to DecodeAnswer and compares the fields it fills in a
 * TFiscalPrinter with their text form. Each table row names command codes, the shortest length
 * that decodes, the answer, a function that reads fields and the expected text. Check gives every
 * row and code a fresh printer, prepares it, tries the answer at many lengths and reads the fields
 * in between. The layout of some answers depends on state set beforehand, such as OperationType,
 * FECode or a model parameter, so the preparation has to precede decoding. The field cache, the
 * log and a scripted device are tested outside these tables.
 */
#include "engine/decoders/decoders.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "foundation/byte_text.h"
#include "foundation/device_time.h"
#include "foundation/driver_error.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/engine/engine_test.h"
#include "support/foundation/captured_log.h"

namespace tovex::test
{
namespace
{

// Hexadecimal bytes, "FF*5" for a run of them, and 'texts' in code page 1251.
Bytes Data(std::wstring_view notation)
{
    Bytes data;
    // Starts as true because the flag flips before each part is looked at: the part before the
    // first quote is then hexadecimal, the next one is text, and so on in turn.
    bool quoted = true;
    for (const std::wstring& part : Split(notation, L'\''))
    {
        if ((quoted = !quoted))
        {
            Append(data, Encode(part, Encoding::Windows1251));
            continue;
        }
        // A word longer than two characters is a run: in "00*11" the first two characters give the
        // byte and the text from index 3 gives the count, so eleven zero bytes are added. Two
        // words that lose the space between them would therefore be read as a run, not as two
        // bytes.
        for (const std::wstring& word : Split(part, L' '))
            if (!word.empty())
                data.insert(data.end(), word.size() > 2 ? StrToInt(word.substr(3)) : 1, HexToStr(word.substr(0, 2))[0]);
    }
    return data;
}

// Gives each field type one fixed text, so that fields of different types can stand in a single
// expected string. The branches are chosen at compile time, and the last one leaves numbers,
// strings, flags and byte blocks to Format, which shows flags as True or False and bytes as "AB
// CD".
template <class Value>
std::wstring Show(const Value& value)
{
    // A DateTime below one day is shown as a time and any other as a date. That is why a zero date
    // would appear as "00:00:00" in an expected string.
    if constexpr (std::is_same_v<Value, DateTime>)
        return FormatDateTime(value.Days() < 1 ? L"hh:nn:ss" : L"dd.mm.yyyy", value);
    else if constexpr (std::is_same_v<Value, TECRDate>)
        return Format(L"%d.%d.%d", value.Day, value.Month, value.Year);
    else if constexpr (std::is_same_v<Value, TECRDateTime>)
        return FormatDateTime(L"dd.mm.yyyy hh:nn:ss", ECRDateTimeToDateTime(value));
    else if constexpr (std::is_same_v<Value, Currency> || std::is_same_v<Value, double>)
        return Format(L"%.2f", value);
    else
        return Format(L"%s", value);
}

// Joins the values with a bar, so an empty field shows as two adjacent bars or as a bar at the end
// of the expected text.
std::wstring ShowAll(const auto&... values)
{
    return Join(std::vector{Show(values)...}, L"|");
}

// The lambda captures nothing, so it converts to the plain function pointer that Case holds. Its
// body can use p and global names, but not the local variables of a test. Being variadic, the
// macro accepts a list with commas.
#define FIELDS(...) [](TFiscalPrinter& p) { return ShowAll(__VA_ARGS__); }
// The arguments become one statement, in which commas separate assignments that run from left to
// right. A later assignment can thus override what an earlier call in the list has set.
#define GIVEN(...) [](TFiscalPrinter& p) { __VA_ARGS__; }
// Works where a printer named p is in scope, which means inside GIVEN or a function with such a
// parameter. It changes the current model's parameters, not a field of the printer.
#define WITH(param, value) p.CurrentModel().SetIntParamValue(ModelParam::param, value)

// One table row, filled by position. The order of the members matters, and Arrange comes last so
// that rows without preparation can leave it out.
struct Case
{
    // Commands listed together must give the same fields from the same bytes, and each is checked
    // on its own printer.
    std::vector<int> Codes;
    // The smallest length that must decode. All shorter beginnings must be refused, so 0 means
    // that even an empty answer is accepted.
    std::size_t MinLength;
    std::wstring Answer;
    std::wstring (*Fields)(TFiscalPrinter&);
    std::wstring Expected;
    void (*Arrange)(TFiscalPrinter&) = [](TFiscalPrinter&) {};
};

// With this, decoding sends nothing.
void AssumeKnownDevice(TFiscalPrinter& printer)
{
    // Both flags stand for questions that the driver would otherwise put to the device; the last
    // test leaves them unset and sees the additional commands.
    printer.ModelIdentified = printer.ECRFlagsValid = true;
    // Amounts in the answers are whole hundredths: the bytes 39 30 are 0x3039, or 12345, and must
    // read as 123.45.
    printer.SummFactor = 100;
}

// Turns the outcome of decoding into a number, 0 for success and the driver's code for an
// exception, so that accepted and refused answers can be compared in the same way.
int DecodeResult(TFiscalPrinter& printer, int code, ByteView data)
{
    try
    {
        DecodeAnswer(printer, static_cast<Cmd>(code), data);
        return 0;
    }
    catch (const std::exception& error)
    {
        return ResultCodeOf(error);
    }
}

// Each answer must give its fields, and each of its beginnings must be refused for its length or decoded.
void Check(std::initializer_list<Case> cases)
{
    for (const Case& row : cases)
    {
        const Bytes data = Data(row.Answer);
        for (const int code : row.Codes)
        {
            SCOPED_TRACE(ToUtf8(Format(L"%.2x: %s", code, row.Answer)));
            // A new printer for each code keeps fields decoded by one command from passing the
            // check of another.
            TFiscalPrinter printer;
            AssumeKnownDevice(printer);
            // Runs after AssumeKnownDevice, so a row may replace what that function set, and
            // before the first decoding, because it may choose the layout of the answer.
            row.Arrange(printer);
            // The refused beginnings go to the same printer before the whole answer does. If a
            // refusal altered a prepared field, a row that expects that field to keep its value
            // would fail below. ASSERT_EQ leaves Check at the first wrong result, so the remaining
            // rows are not run.
            for (std::size_t length = 0; length < row.MinLength; ++length)
                ASSERT_EQ(DecodeResult(printer, code, Slice(data, 0, length)), DriverCode::InvalidAnswerLength)
                    << length;
            EXPECT_EQ(DecodeResult(printer, code, data), 0);
            // The fields must be read before the shorter answers below are decoded, since those
            // overwrite fields and may even append to them, as the data block of 0xFF81 does.
            EXPECT_EQ(ToUtf8(row.Fields(printer)), ToUtf8(row.Expected));

            // Proves that MinLength is exact: one byte less was refused above, and this length
            // must be accepted.
            EXPECT_EQ(DecodeResult(printer, code, Slice(data, 0, row.MinLength)), 0);
            // Between the two lengths an optional part may be cut in the middle. Decoding may then
            // skip that part or refuse the answer for its length, but no other error is allowed.
            // The loop does nothing when the whole answer is the shortest one.
            for (std::size_t length = row.MinLength; length < data.size(); ++length)
            {
                const int result = DecodeResult(printer, code, Slice(data, 0, length));
                EXPECT_TRUE(result == 0 || result == DriverCode::InvalidAnswerLength) << length;
            }
        }
    }
}

// Builds a full status of 46 bytes around a serial number of four bytes. The tail adds what longer
// forms carry: two bytes make the answer 48 long and six make it 52, which are the shortest
// lengths in the rows that use them.
std::wstring FullStatus(std::wstring_view serial, std::wstring_view tail = {})
{
    return Format(L"1E 'C2' B4 F5 0F 03 18 02 39 30 10 08 28 03 01 'N1' 07 00 01 02 17 1F 0C 19 17 3B 3A 51 "
                  L"%s 0A 01 D0 07 02 0E D2 02 96 49 00 00 %s",
                  serial, tail);
}

// Prepares a device whose full status has two more bytes of serial number. Both the digit count
// and protocol version 1.13 matter: with version 1.12 the same device is expected to give the
// ordinary eight digits from 46 bytes.
void LongSerialDevice(TFiscalPrinter& p)
{
    WITH(LongSerialDigitCount, 16);
    p.UMajorProtocolVersion = 1;
    p.UMinorProtocolVersion = 13;
}

TEST(Decoders, ReadTheShortStatus)
{
    // The operation count is split: its low byte 34 is at index 5 and its high byte 01 at index
    // 10, which gives 0x0134, or 308. The mode byte 18 gives mode 8 with status 1, and the flags
    // 12 88 give 0x8812, or 34834.
    const std::wstring status = L"1E 12 88 18 02 34 99 D8 05 06 01 2A 04 07 09";
    // The fifteenth byte is required and read as LastPrintResult only with CapLastPrintResult;
    // otherwise the field stays 0. In the rows with flags 0x0400, a model without journal and
    // cover sensors reports paper present and the lid sensor as False whatever the bits say, and
    // turning AutoSensorValues off brings back the values of the bits.
    Check({
        {{0x10},
         14,
         status,
         FIELDS(p.OperatorNumber, p.ECRFlags, p.FullECRMode, p.ECRMode, p.ECRMode8Status, p.ECRModeStatus,
                p.ECRAdvancedMode, p.QuantityOfOperations, p.BatteryVoltage, p.PowerSourceVoltage, p.FMResultCode,
                p.EKLZResultCode, p.UpdateKeysResultCode, p.PrinterHeadTemperature, p.PreviousECRMode,
                p.UpdateKeysStatus, p.LastPrintResult),
         L"30|34834|24|8|1|1|2|308|3.00|24.00|5|6|6|42|4|7|0"},
        {{0x10}, 15, status, FIELDS(p.LastPrintResult), L"9", GIVEN(WITH(CapLastPrintResult, 1))},
        {{0x10},
         14,
         status,
         FIELDS(p.JournalRibbonIsPresent, p.ReceiptRibbonIsPresent, p.PointPosition, p.IsDrawerOpen, p.PresenterIn,
                p.QuantityPointPosition),
         L"False|True|True|True|False|True"},
        {{0x10},
         14,
         L"1E 00 04 00*11",
         FIELDS(p.JournalRibbonIsPresent, p.ReceiptRibbonIsPresent, p.LidPositionSensor),
         L"True|False|False",
         GIVEN(WITH(CapJrnSensor, 0), WITH(CapCoverSensor, 0))},
        {{0x10},
         14,
         L"1E 00 04 00*11",
         FIELDS(p.JournalRibbonIsPresent, p.LidPositionSensor),
         L"False|True",
         GIVEN(WITH(CapJrnSensor, 0), WITH(CapCoverSensor, 0), p.AutoSensorValues = false)},
        {{0x10},
         14,
         L"1E 00 18 00*11",
         FIELDS(p.IsDrawerOpen, p.PresenterIn),
         L"False|False",
         GIVEN(WITH(CapCashDrawerAsPresenter, 1))},
        {{0xF9}, 2, L"1E 05", FIELDS(p.OperatorNumber, p.PrinterStatus), L"30|5"},
    });
}

TEST(Decoders, ReadTheFullStatusInEachOfItsForms)
{
    // A long serial number joins two decimal texts, not two halves of one binary number: the tail
    // 39 30 gives 12345, FE FF FF FF gives 4294967294, and together they are padded with zeros to
    // 16 digits. Bytes that are all FF mean no serial number. In the 52-byte form two other bytes
    // precede the high part, so 02 00 and 05 give a number ending in 25, and 01 02 after it is the
    // SKNO status 513.
    Check({
        {{0x11},
         46,
         FullStatus(L"40 E2 01 00"),
         FIELDS(p.OperatorNumber, p.ECRSoftVersion, p.ECRBuild, p.ECRSoftDate, p.LogicalNumber, p.DocumentNumber,
                p.ECRFlags, p.ECRMode, p.ECRAdvancedMode, p.PortNumber, p.FMSoftVersion, p.FMBuild, p.FMSoftDate,
                p.Date, p.Time, p.SerialNumber, p.SessionNumber, p.FreeRecordInFM, p.RegistrationNumber,
                p.FreeRegistration, p.INN),
         L"30|C.2|62900|15.03.2024|2|12345|2064|8|3|1|N.1|7|01.02.2023|31.12.2025|23:59:58|00123456|266|2000|2|14|"
         L"001234567890"},
        {{0x11},
         46,
         FullStatus(L"00*4"),
         FIELDS(p.FM1IsPresent, p.FM2IsPresent, p.IsBatteryLow, p.BatteryCondition, p.IsFMSessionOpen,
                p.IsFM24HoursOver),
         L"True|False|True|True|True|False"},
        {{0x11},
         46,
         FullStatus(L"40 E2 01 00"),
         FIELDS(p.SerialNumber, p.INN),
         L"123456|1234567890",
         GIVEN(WITH(CapFN, 1), WITH(CapInnLeadingZeros, 0))},
        {{0x11}, 46, FullStatus(L"FF*4"), FIELDS(p.SerialNumber), L"", GIVEN(WITH(CapFN, 1))},
        {{0x11}, 48, FullStatus(L"05 00*3", L"01 00"), FIELDS(p.SerialNumber), L"0000000000000015", LongSerialDevice},
        {{0x11}, 48, FullStatus(L"FE FF*3", L"39 30"), FIELDS(p.SerialNumber), L"0123454294967294", LongSerialDevice},
        {{0x11}, 48, FullStatus(L"FF*4", L"FF FF"), FIELDS(p.SerialNumber), L"", LongSerialDevice},
        {{0x11},
         46,
         FullStatus(L"05 00*3"),
         FIELDS(p.SerialNumber),
         L"00000005",
         GIVEN(LongSerialDevice(p), p.UMinorProtocolVersion = 12)},
        {{0x11},
         52,
         FullStatus(L"05 00*3", L"92 03 02 00 01 02"),
         FIELDS(p.IsASPDMode, p.IsBlockedByWrongTaxPassword, p.IsCorruptedFMRecords, p.LastFMRecordType, p.FMMode,
                p.SerialNumber, p.SKNOStatus),
         L"True|False|True|1|3|0000000000000025|513",
         GIVEN(LongSerialDevice(p), WITH(CapBrunvel, 1), WITH(CapSKNO, 1))},
    });
}

TEST(Decoders, ReadWhatTheDeviceIsAndCanDo)
{
    // Bits 0, 23, 43, 44 and 57 are set.
    const std::wstring parameters = L"01 00 80 00 00 18 00 02 30 18 02 0C 0A 0E 10 FF*4 1E 00*3 15 0E 00 02 48 ";
// The answer to 0xF7 is stored in the parameters of the current model, so these checks read them
// back from there instead of from printer fields.
#define NUMBER(param) p.CurrentModel().GetIntParamValue(ModelParam::param)
    // OperationType, and RequestType with it, select how 0xF7 is read; type 2 leaves the
    // parameters alone. The 28 bytes are the base form and the rest is optional: 40 gives a width
    // of 64, and B0 04 gives 0x04B0, or 1200. When the answer stops after B0 the count is 0 and
    // the table number stays 18. The time-out byte of 0x15 is not linear, as 0x64 gives 100 but
    // 0x97, or 151, gives 300.
    Check({
        {{0xFC},
         6,
         L"00 00 01 04 00 02 'Касса' 00 'x'",
         FIELDS(p.UMajorProtocolVersion, p.UMinorProtocolVersion, p.UModel, p.UCodePage, p.UDescription, p.Model,
                p.QuantityFactor, p.DeviceMetricsRead),
         L"1|4|0|2|Касса|2|1000|True"},
        {{0xFC}, 6, L"05 03 01 04 07 00", FIELDS(p.UMajorType, p.UMinorType, p.UModel, p.Model), L"5|3|7|0"},
        {{0xF7},
         28,
         parameters + L"40 B0 04 0E 0F",
         FIELDS(NUMBER(CapJrnSensor), NUMBER(CapRecSensor), NUMBER(CapBrunvel), NUMBER(CapFN), NUMBER(TSPIOTSupported),
                p.EODEnabled, NUMBER(Font1Width), NUMBER(LongSerialDigitCount), NUMBER(DefaultTaxPassword),
                NUMBER(TaxCalcField), NUMBER(MaxCmdLength), NUMBER(MaxLineWidth), NUMBER(MaxLineCount512),
                NUMBER(FSTableNumber), NUMBER(OFDTableNumber), NUMBER(EmbeddedTableNumber)),
         L"1|0|1|1|1|True|48|16|-1|14|512|72|1200|14|15|24",
         GIVEN(p.OperationType = 1)},
        {{0xF7},
         28,
         parameters + L"40 B0",
         FIELDS(NUMBER(MaxLineWidth512), NUMBER(MaxLineCount512), NUMBER(FSTableNumber)),
         L"64|0|18",
         GIVEN(p.OperationType = 1)},
        {{0xF7}, 0, parameters, FIELDS(NUMBER(CapFN)), L"0", GIVEN(p.OperationType = 2)},
        {{0xF7}, 1, L"07", FIELDS(p.LineNumber), L"7", GIVEN(p.OperationType = 16, p.RequestType = 1)},
        {{0xF7}, 0, L"07 08", FIELDS(p.LineData), L"07 08", GIVEN(p.OperationType = 16, p.RequestType = 3)},
        {{0x15}, 2, L"06 97", FIELDS(p.ConnectionParams.BaudRate, p.ConnectionParams.Timeout), L"6|300"},
        {{0x15},
         2,
         L"12 64",
         FIELDS(p.ConnectionParams.BaudRate, p.ConnectionParams.TCPPort, p.ConnectionParams.Timeout),
         L"1|4146|100",
         GIVEN(WITH(CapBrunvel, 1))},
        {{0x26}, 5, L"40 02 0C 18 07", FIELDS(p.PrintWidth, p.CharWidth, p.CharHeight, p.FontCount), L"576|12|24|7"},
        {{0x6B}, 1, L"'Нет бумаги' 00 00", FIELDS(p.ResultCodeDescription, p.ErrorDescription), L"Нет бумаги|"},
        {{0x6B},
         1,
         L"'Нет бумаги'",
         FIELDS(p.ResultCodeDescription, p.ErrorDescription),
         L"|Нет бумаги",
         GIVEN(p.ReadingErrorDescription = true)},
        {{0x6B}, 1, L"'x'", FIELDS(p.ResultCodeDescription), L""},
    });
}

TEST(Decoders, ReadReceiptsAndRegisters)
{
    // Amounts take five bytes with the lowest first: 39 30 00 00 01 is 4294967296 + 12345, so a
    // fifth byte that was dropped would show. Register 4227 holds money and 4228 a plain count, so
    // the same bytes read as 0.05 and 5.00, and a register of FF bytes reads as zero. An empty
    // answer to 0x12 leaves the operator number as it was. The 98 bytes of 0xE6 are two bytes and
    // 24 counters of four bytes.
    Check({
        {{0x12, 0x80, 0xE7}, 0, L"1E", FIELDS(p.OperatorNumber), L"30"},
        {{0x12}, 0, L"", FIELDS(p.OperatorNumber), L"7", GIVEN(p.OperatorNumber = 7)},
        {{0x99}, 0, L"05", FIELDS(p.OperatorNumber), L"0"},
        {{0x05, 0x28, 0x4F, 0xD5, 0xD8, 0xD9, 0xF0, 0xF1}, 1, L"1E", FIELDS(p.OperatorNumber), L"30"},
        {{0x18, 0x50, 0x51, 0x70, 0x71}, 3, L"1E 39 30", FIELDS(p.OperatorNumber, p.DocumentNumber), L"30|12345"},
        {{0x57, 0x76, 0x77, 0x85, 0x8E}, 6, L"1E 39 30 00 00 01", FIELDS(p.Change), L"42949796.41"},
        {{0x89}, 6, L"1E 39 30 00*3", FIELDS(p.Summ1), L"123.45"},
        {{0xCC}, 7, L"1E 64 00*4 '0123456789#12345' 'x'", FIELDS(p.Change, p.KPKStr), L"1.00|0123456789#12345"},
        {{0x1A}, 7, L"1E 05 00*5", FIELDS(p.ContentsOfCashRegister), L"0.05", GIVEN(p.RegisterNumber = 4227)},
        {{0x1A}, 7, L"1E 05 00*5", FIELDS(p.ContentsOfCashRegister), L"5.00", GIVEN(p.RegisterNumber = 4228)},
        {{0x1A}, 7, L"1E FF*6", FIELDS(p.ContentsOfCashRegister), L"0.00"},
        {{0x1B}, 3, L"1E 01 02", FIELDS(p.ContentsOfOperationRegister), L"513"},
        {{0x4B},
         65,
         L"1E 39 30 00*3 07 01 02 03 04 'Хлеб' 00*50",
         FIELDS(p.Price, p.Department, p.Tax1, p.Tax2, p.Tax3, p.Tax4, p.StringForPrinting),
         L"123.45|7|1|2|3|4|Хлеб"},
        {{0xFF1A},
         49,
         L"1E 01 00*5 02 00*5 03 00*5 04 00*5 05 00*5 06 00*5 07 00*5 08 00*5",
         FIELDS(p.RegSaleRec, p.RegBuyRec, p.RegSaleReturnRec, p.RegBuyReturnRec, p.RegSaleSession, p.RegBuySession,
                p.RegSaleReturnSession, p.RegBuyReturnSession),
         L"0.01|0.02|0.03|0.04|0.05|0.06|0.07|0.08"},
        {{0xE5}, 4, L"1E 01 14 02", FIELDS(p.CashAcceptorPollingMode, p.Poll1, p.Poll2), L"1|20|2"},
        {{0xE6},
         98,
         L"1E 02 05 00*91 01 01 00 00",
         FIELDS(p.RegisterNumber, p.Banknotes[0], p.Banknotes[23]),
         L"2|5|257"},
    });
}

TEST(Decoders, ReadTables)
{
    // In 0x2E the name takes 40 bytes, then come type and size, and then the limits, each as long
    // as the size says. A limit cut short becomes 0 instead of keeping its old value of 9, while a
    // string field has no limits and leaves the old ones. In 0x1F a string ends at a zero byte or
    // at FieldSize, except with CapBrunvel, and a number needs FieldSize bytes but takes its value
    // from the first four.
    Check({
        {{0x2D}, 43, L"'Кассиры  ' 00*31 1E 01 02", FIELDS(p.TableName, p.RowNumber, p.FieldNumber), L"Кассиры|286|2"},
        {{0x2E},
         42,
         L"'Порт' 00*36 00 02 01 00 FF FF",
         FIELDS(p.FieldName, p.FieldType, p.FieldSize, p.MINValueOfField, p.MAXValueOfField),
         L"Порт|False|2|1|65535"},
        {{0x2E},
         42,
         L"00*41 02 01 00 FF",
         FIELDS(p.MINValueOfField, p.MAXValueOfField),
         L"1|0",
         GIVEN(p.MAXValueOfField = 9)},
        {{0x2E},
         42,
         L"00*40 01 15 05",
         FIELDS(p.FieldType, p.FieldSize, p.MINValueOfField),
         L"True|21|9",
         GIVEN(p.MINValueOfField = 9)},
        {{0x1F}, 0, L"'AB' 00 'CD'", FIELDS(p.ValueOfFieldString), L"AB", GIVEN(p.FieldType = true, p.FieldSize = 10)},
        {{0x1F}, 0, L"'ABCD'", FIELDS(p.ValueOfFieldString), L"AB", GIVEN(p.FieldType = true, p.FieldSize = 2)},
        {{0x1F},
         0,
         L"'ABCD'",
         FIELDS(p.ValueOfFieldString),
         L"ABCD",
         GIVEN(p.FieldType = true, p.FieldSize = 2, WITH(CapBrunvel, 1))},
        {{0x1F}, 5, L"FF*4 07", FIELDS(p.ValueOfFieldString), L"4294967295", GIVEN(p.FieldSize = 5)},
    });
}

// Decoding a field structure also stores it under its table and field number. A second answer for
// the same pair must neither replace the stored structure nor be logged, while the same field
// number in another table is a separate entry.
TEST(Decoders, RememberTheFirstStructureOfEachFieldOfEachTable)
{
    TFiscalPrinter printer;
    AssumeKnownDevice(printer);
    // Must exist before the decoding below, because it is what receives the lines checked at the
    // end.
    const CapturedLog log;
    // The first element is a full std::pair so that the element type can be deduced; the two
    // braced ones are then converted to it.
    for (const auto& [table, answer] :
         {std::pair{1, L"'Порт' 00*36 00 02 01 00 FF FF"}, {1, L"'Другое' 00*34 01 05"}, {2, L"'Текст' 00*35 01 05"}})
    {
        // The answer carries neither number, so the key of the stored structure comes from these
        // two fields and they must be set before decoding.
        printer.TableNumber = table;
        printer.FieldNumber = 3;
        ASSERT_EQ(DecodeResult(printer, 0x2E, Data(answer)), 0);
    }

    const TFieldStruct* first = printer.CachedFields.Find(1, 3);
    // Find returns null for an unknown pair, so the test has to stop here before the pointer is
    // used.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ShowAll(first->FieldName, first->FieldSize, first->MinValue, first->MaxValue, first->FieldType),
              L"Порт|2|1|65535|False");
    const TFieldStruct* other = printer.CachedFields.Find(2, 3);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ShowAll(other->FieldName, other->FieldType), L"Текст|True");
    EXPECT_EQ(printer.CachedFields.Find(1, 4), nullptr);

    const std::wstring text = log.Text();
    EXPECT_THAT(text, testing::HasSubstr(L"Struct Cached: 1, 3 Порт, min= 1, max=65535, size=2, type=False"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(L"Struct Cached: 1, 3 Другое")));
    EXPECT_THAT(text, testing::HasSubstr(L"Struct Cached: 2, 3 Текст"));
}

TEST(Decoders, ReadRawDataAndBufferedLines)
{
    // For 0x02 the device code limits the block: of the same 297 data bytes, code 06 keeps 32 and
    // code 86 keeps 248. PrintBufferFormat chooses how control bytes of a line appear: 1 puts
    // words or signs in their place, 2 writes "#0D", and 5 keeps them along with the trailing
    // space. For 0xDB, format 1 gives hexadecimal text, while format 2 leaves out the six bytes 41
    // and reads 84 A0 in code page 866 as "Да".
    Check({
        {{0x01}, 2, L"01 02", FIELDS(p.DataBlockNumber), L"513"},
        {{0x02},
         4,
         L"06 01 02 AB CD",
         FIELDS(p.DeviceCode, p.DataBlockNumber, p.DataBlock, p.BlockDataHex),
         L"6|513|AB CD|AB CD"},
        {{0x02}, 4, L"06 00*299", FIELDS(p.DataBlock.size()), L"32"},
        {{0x02}, 4, L"86 00*299", FIELDS(p.DataBlock.size()), L"248"},
        {{0x04}, 1, L"1E 'apn'", FIELDS(p.OperatorNumber, p.ParameterValue), L"30|apn"},
        {{0xFD}, 1, L"2A", FIELDS(p.ReadByte), L"42"},
        {{0xC8}, 4, L"01 02 03 00", FIELDS(p.PrintBufferLineNumber, p.LineNumber), L"513|3"},
        {{0xC9}, 0, L"'AB' 0D 01 02 'CD '", FIELDS(p.StringForPrinting), L"ABФПCD", GIVEN(p.PrintBufferFormat = 1)},
        {{0xC9},
         0,
         L"09 '12' 0C 10 07 08",
         FIELDS(p.StringForPrinting),
         L"Штрихкод: 12-=Графика:",
         GIVEN(p.PrintBufferFormat = 1)},
        {{0xC9}, 0, L"'A' 0D 'B' 01", FIELDS(p.StringForPrinting), L"A#0D B#01", GIVEN(p.PrintBufferFormat = 2)},
        {{0xC9}, 0, L"'A' 01 ' '", FIELDS(p.StringForPrinting), L"A\x01 ", GIVEN(p.PrintBufferFormat = 5)},
        {{0xDB},
         0,
         L"1E 01 A2",
         FIELDS(p.OperatorNumber, p.StringForPrinting),
         L"30|01 A2",
         GIVEN(p.PrintBufferFormat = 1)},
        {{0xDB}, 0, L"1E 41*6 84 A0 FD FE 20 00", FIELDS(p.StringForPrinting), L"Да==", GIVEN(p.PrintBufferFormat = 2)},
        {{0xD6}, 1, L"1E 01 02", FIELDS(p.LineData), L"01 02"},
        {{0xD7, 0xDA}, 5, L"1E 01 00 00 01", FIELDS(p.KPKNumber), L"16777217"},
        {{0xFF30}, 3, L"01 02 C8", FIELDS(p.DataLength, p.DataBlockSize), L"513|200"},
        {{0xFF31}, 0, L"01 02", FIELDS(p.DataBlock), L"01 02"},
        {{0xFF32}, 1, L"C8", FIELDS(p.DataBlockSize), L"200"},
    });
}

TEST(Decoders, ReadTheFiscalMemory)
{
    // The first total takes eight bytes and the other three take six each, 26 in all. Each has its
    // own value, so a wrong width or order would show.
    const std::wstring totals = L"01 00*7 02 00*5 03 00*5 04 00*5";
    // The fields are a password of four bytes, a number of five, an INN of six, a session of two
    // and a date of three. The INN of FF bytes must read as empty text.
    const std::wstring record = L"07 00*3 39 30 00*3 FF*6 0A 00 0F 03 18";
    // Date ranges and session numbers come in opposite orders in 0x64 and 0xD2, so their rows use
    // distinct values. The date 1F 02 18 is 31 February and becomes a zero date instead of an
    // error. In 0x69 the password 7 comes back through Get_Password, but with CapSKNO it goes to
    // NewPasswordTI. A registration number of FF bytes must clear the old text.
    Check({
        {{0x0D, 0x65},
         7,
         L"01 0F 0A 00 0F 03 18",
         FIELDS(p.RegistrationNumber, p.FreeRegistration, p.SessionNumber, p.Date),
         L"1|15|10|15.03.2024"},
        {{0x0F}, 0, L"' 123' 00", FIELDS(p.RNM), L"123"},
        {{0x62}, 27, L"1E " + totals, FIELDS(p.Summ1, p.Summ2, p.Summ3, p.Summ4), L"0.01|0.02|0.03|0.04"},
        {{0x63},
         5,
         L"1E 02 1F 02 18",
         FIELDS(p.TypeOfLastEntryFM, p.TypeOfLastEntryFMEx, p.Date.IsZero()),
         L"True|2|True"},
        {{0x64, 0x66, 0x67},
         10,
         L"01 02 03 04 05 06 07 00 08 01",
         FIELDS(p.FirstSession, p.LastSession, p.FirstSessionNumber, p.LastSessionNumber),
         L"1.2.3|4.5.6|7|264"},
        {{0xD2, 0xD3},
         36,
         L"07 00 08 01 01 02 03 00 00 00 " + totals,
         FIELDS(p.FirstSessionNumber, p.LastSessionNumber, p.FirstSession, p.LastSession, p.Summ1, p.Summ4),
         L"7|264|1.2.3|0.0.0|0.01|0.04"},
        {{0x69},
         20,
         record,
         FIELDS(Get_Password(p), p.Password, p.RNM, p.INN, p.SessionNumber, p.Date),
         L"7|30|0000012345||10|15.03.2024"},
        {{0x69},
         20,
         record + L" ' K1 '",
         FIELDS(Get_Password(p), p.NewPasswordTI, p.RNM, p.KSAInfo),
         L"30|7|12345|4B 31",
         GIVEN(WITH(CapSKNO, 1), WITH(CapRnmLeadingZeros, 0))},
        {{0x69}, 20, L"00*4 FF*5 00*11", FIELDS(p.RNM), L"", GIVEN(p.RNM = L"1")},
        {{0x6A}, 3, L"1E 01 02", FIELDS(p.RecordCount), L"513"},
    });
}

TEST(Decoders, ReadTheControlJournalOrTheUnitInItsPlace)
{
    // An amount of five bytes is followed by the date with the year first, hour and minute, a
    // number of four bytes, a journal number of five and a flag byte. The journal number 00 00 00
    // 00 01 is 4294967296, which does not fit 32 bits.
    const std::wstring lastKPK = L"39 30 00*3 18 03 0F 0A 1E 07 00*3 00*4 01 21";
    // Kept as a variable because the rows use it as their preparation and the end of the test
    // calls it directly.
    const auto skno = GIVEN(WITH(CapSKNO, 1));
    // With CapSKNO the codes 0xAD, 0xAE and 0xBD keep their numbers but have different layouts and
    // lengths: 0xAD shrinks from 20 bytes to 3, and 0xBD grows from 11 to 14. With
    // CheckEJConnStatus set, the twenty bytes of 0xAD are accepted but LastKPKNumber stays 0.
    Check({
        {{0xAB}, 5, L"00*4 01", FIELDS(p.EKLZNumber), L"4294967296"},
        {{0xAD},
         20,
         lastKPK,
         FIELDS(p.LastKPKDocumentResult, p.LastKPK, p.LastKPKNumber, p.EKLZNumber, p.EKLZFlags),
         L"123.45|15.03.2024 10:30:00|7|4294967296|33"},
        {{0xAD}, 20, lastKPK, FIELDS(p.LastKPKNumber), L"0", GIVEN(p.CheckEJConnStatus = true)},
        {{0xAD}, 3, L"01 02 03", FIELDS(p.SKNOStatus, p.SKNOError), L"513|3", skno},
        {{0xAE},
         26,
         L"0A 00 01 00*5 02 00*5 03 00*5 04 00*5",
         FIELDS(p.SessionNumber, p.Summ1, p.Summ2, p.Summ3, p.Summ4),
         L"10|0.01|0.02|0.03|0.04"},
        {{0xAE}, 8, L"01 02 18 03 0F 0A 1E 05", FIELDS(p.SKNOStatus, p.Date, p.Time), L"513|15.03.2024|10:30:05", skno},
        {{0xBD},
         11,
         L"01 FF*4 03 00 04 00*3",
         FIELDS(p.TransmitStatus, p.TransmitQueueSize, p.TransmitSessionNumber, p.TransmitDocumentNumber),
         L"1|4294967295|3|4"},
        {{0xBD}, 14, L"01 02 'UNIT-0000001'", FIELDS(p.SKNOStatus, p.SKNOIdentifier), L"513|UNIT-0000001", skno},
        {{0xB1}, 18, L"'EJ 1.0' 00*12", FIELDS(p.EKLZVersion), L"EJ 1.0"},
        {{0xB3}, 1, L"'AB'", FIELDS(p.EKLZData), L"41 42"},
        {{0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB}, 16, L"'KKM' 00*13", FIELDS(p.UDescription), L"KKM"},
        {{0xCD}, 10, L"0F 03 18 05 00*4 0A 00", FIELDS(p.Date, p.EKLZNumber, p.SessionNumber), L"15.03.2024|5|10"},
    });

    // Check expects each whole answer to decode, so an answer of the right length with a bad value
    // is tried separately.
    TFiscalPrinter printer;
    AssumeKnownDevice(printer);
    skno(printer);
    // The month byte 0D is 13. Here an impossible date is an error, unlike the dates of the fiscal
    // storage, which are replaced.
    EXPECT_EQ(DecodeResult(printer, 0xAE, Data(L"01 02 18 0D 0F 0A 1E 05")), DriverCode::Unknown);
}

TEST(Decoders, ReadTheStatusOfAnIBMPrinter)
{
    // Both answers end with eight status bytes and a flag byte. In the long one they follow two
    // dates with times, the document numbers and an amount of six bytes; the neighbouring values
    // differ so that a shift by one field would be seen.
    Check({
        {{0xD0},
         42,
         L"1E 0F 03 18 0A 1E 05 07 00 08 00*3 01 00 02 00 03 00 04 00 05 03 18 09 08 07 39 30 00*4 81 02*6 08 1F",
         FIELDS(p.Date, p.Time, p.SessionNumber, p.IBMDocumentNumber, p.IBMLastSaleReceiptNumber,
                p.IBMLastBuyReceiptNumber, p.IBMLastReturnSaleReceiptNumber, p.IBMLastReturnBuyReceiptNumber,
                p.IBMSessionDate, p.Summ1, p.IBMStatusByte1, p.IBMStatusByte8, p.IBMFlags),
         L"15.03.2024|10:30:05|7|8|1|2|3|4|05.03.2024 09:08:07|123.45|129|8|31"},
        {{0xD1},
         10,
         L"1E 01 02 03 04 05 06 07 08 09",
         FIELDS(p.OperatorNumber, p.IBMStatusByte1, p.IBMStatusByte2, p.IBMStatusByte3, p.IBMStatusByte4,
                p.IBMStatusByte5, p.IBMStatusByte6, p.IBMStatusByte7, p.IBMStatusByte8, p.IBMFlags),
         L"30|1|2|3|4|5|6|7|8|9"},
    });
}

TEST(Decoders, LogEachNamedBitOfAnIBMStatus)
{
    using testing::EndsWith;
    TFiscalPrinter printer;
    AssumeKnownDevice(printer);
    const CapturedLog log;
    // Called directly, so an exception ends the test instead of turning into a code. Only two bits
    // of the first status byte and one bit of the flags are set.
    DecodeAnswer(printer, Cmd::GetShortIBMStatus, Data(L"1E 81 00*7 01"));

    const std::vector<std::wstring> lines = log.Lines();
    // Eight lines name the status bytes, six of those bytes add eight lines each for their bits,
    // and the last two lines belong to the flags, 58 in all.
    ASSERT_EQ(lines.size(), 8U + 6 * 8 + 2); // the fourth and the sixth byte have no named bits
    EXPECT_THAT(lines[0], EndsWith(L"IBM Status byte 1 = 81"));
    EXPECT_THAT(lines[7], EndsWith(L" [ ] Cash receipt print error"));
    EXPECT_THAT(lines[8], EndsWith(L" [+] Command reject"));
    EXPECT_THAT(lines.back(), EndsWith(L" [+] Print buffer empty"));

    // The session date stands at offset 21 and the amount at offset 27, so the leading run of 21
    // zeros puts both in place.
    DecodeAnswer(printer, Cmd::GetIBMStatus, Data(L"00*21 05 03 18 00*3 39 30 00*13"));
    EXPECT_TRUE(Contains(log.Text(), L"IBM Open session Date: 05.03.24"));
    EXPECT_TRUE(Contains(log.Text(), L"IBM cash total123.45"));
}

// 15 March 2024, 10:30; and document 263 with a sign that does not fit a signed number.
const std::wstring Moment = L" 18 03 0F 0A 1E ";
// The bytes FE FF FF FF read as -2, so a sign taken as unsigned would show as 4294967294. The
// spaces at both ends of these two constants keep their bytes apart from whatever is joined to
// them, as Data needs.
const std::wstring Signed = L" 07 01 00 00 FE FF FF FF ";

TEST(Decoders, ReadTheFiscalStorage)
{
    // Dates here have the year first, and impossible ones are replaced instead of refused: 30
    // February with hour 25 gives 01.01.1970 and 03:00:00, while a good date with hour 25 keeps
    // the date and gives 00:00:00. The ninth byte of 0xFF63 is optional, and -1 means that it was
    // absent. Bytes after a field of fixed length are ignored, so 0xFF65 ends with BB, or 187, and
    // not with CC.
    Check({
        {{0xFF01},
         30,
         L"03 04 01 02 08" + Moment + L"'9999078900001234' 07 01 00 00",
         FIELDS(p.FNLifeState, p.FNCurrentDocument, p.FNDocumentData, p.FNSessionState, p.FNWarningFlags, p.Date,
                p.Time, p.SerialNumber, p.DocumentNumber),
         L"3|4|1|2|8|15.03.2024|10:30:00|9999078900001234|263"},
        {{0xFF01}, 30, L"00*5 19 02 1E 19 00 00*20", FIELDS(p.Date, p.Time), L"01.01.1970|03:00:00"},
        {{0xFF02}, 16, L"'9999078900001234x'", FIELDS(p.SerialNumber), L"9999078900001234"},
        {{0xFF03}, 5, L"18 03 0F 1D 01", FIELDS(p.Date, p.FreeRegistration, p.RegistrationNumber), L"15.03.2024|29|1"},
        {{0xFF04}, 17, L"'fn 1.2  ' 00*8 01", FIELDS(p.FNSoftVersion, p.FNSoftType), L"fn 1.2|1"},
        {{0xFF74}, 48, L"20 94 8D 00*45", FIELDS(p.FNImplementation), L"ФН"},
        {{0xFF75}, 8, L"01 00*3 02 00*3", FIELDS(p.DocumentSize, p.NotificationSize), L"1|2"},
        {{0xFF63},
         8,
         L"01 00*3 02 00*3",
         FIELDS(p.FN5YearResource, p.FN30DayResource, p.FNMarkingFillPercentage),
         L"1|2|-1"},
        {{0xFF63}, 8, L"00*8 32", FIELDS(p.FNMarkingFillPercentage), L"50"},
        {{0xFF40}, 5, L"01 0A 00 01 02", FIELDS(p.FNSessionState, p.SessionNumber, p.ReceiptNumber), L"1|10|513"},
        {{0xFF39},
         13,
         L"03 01 02 01 07 01 00 00 18 03 0F 19 00",
         FIELDS(p.InfoExchangeStatus, p.MessageState, p.MessageCount, p.DocumentNumber, p.Date, p.Time),
         L"3|1|258|263|15.03.2024|00:00:00"},
        {{0xFF3F}, 2, L"01 02", FIELDS(p.DocumentCount), L"513"},
        {{0xFF06, 0xFF34, 0xFF3E}, 8, Signed, FIELDS(p.DocumentNumber, p.FiscalSign), L"263|-2"},
        {{0xFF0B, 0xFF43},
         10,
         L"0A 00" + Signed,
         FIELDS(p.SessionNumber, p.DocumentNumber, p.FiscalSign),
         L"10|263|-2"},
        {{0xFF36, 0xFF4A},
         10,
         L"0A 00" + Signed,
         FIELDS(p.ReceiptNumber, p.DocumentNumber, p.FiscalSign),
         L"10|263|-2"},
        {{0xFF45}, 13, L"39 30 00*3" + Signed, FIELDS(p.Change, p.DocumentNumber, p.FiscalSign), L"123.45|263|-2"},
        {{0xFF38},
         15,
         Signed + L"05 00*3 18 03 0F",
         FIELDS(p.DocumentNumber, p.DocumentCount, p.Date),
         L"263|5|15.03.2024"},
        {{0xFF65}, 16, L"AA*15 BB CC", FIELDS(p.RandomSequence.size(), p.RandomSequence.back()), L"16|187"},
    });
}

TEST(Decoders, ReadRegistrationsAndDocumentsOfTheArchive)
{
    // Twelve characters of INN, twenty of registration number, then the tax type and the work
    // mode, 34 bytes in all. The padding lets the rows show which forms trim the INN and which
    // keep its spaces.
    const std::wstring owner = L"'7700000000  ' '0000000001012345    ' 01 02 ";
    // One mode byte, twelve characters of INN and a reason code of four bytes, where 05 01 00 00
    // is 261. These 17 bytes take the place of the single reason byte of the shorter form.
    const std::wstring extension = L"08 '7711111111  ' 05 01 00 00 ";
    // Old values that tell a field that was reset from one left alone: after decoding, a 9 means
    // that this form does not touch the field.
    const auto stale = GIVEN(p.RegistrationReasonCode = p.RegistrationReasonCodeEx = p.WorkModeEx = 9, p.INNOFD = L"9");
    const auto registration = FIELDS(p.INN, p.TaxType, p.WorkMode, p.RegistrationReasonCode, p.WorkModeEx, p.INNOFD,
                                     p.RegistrationReasonCodeEx, p.DocumentNumber, p.FiscalSign);
    // The total length decides between the short and the extended form. For 0xFF09 these are 5 +
    // 34 + 1 + 8 = 48 bytes and 5 + 34 + 17 + 8 = 64. For 0xFF0A the first byte is the document
    // type and selects what follows the 15 common bytes; type 07 is kept as raw data and its
    // number stays 0. The month 13 in a second date gives 01.01.1970.
    Check({
        {{0xFF09}, 48, Moment + owner + L"03" + Signed, registration, L"7700000000|1|2|3|0||0|263|-2", stale},
        {{0xFF4C}, 47, Moment + owner + L"03" + Signed, registration, L"7700000000  |1|2|3|0||0|263|-2", stale},
        {{0xFF4C}, 47, Moment + owner + Signed, registration, L"7700000000  |1|2|9|0||0|263|-2", stale},
        {{0xFF09},
         48,
         Moment + owner + extension + Signed,
         registration,
         L"7700000000|1|2|0|8|7711111111|261|263|-2",
         stale},
        {{0xFF4C},
         47,
         Moment + owner + extension + Signed,
         registration,
         L"7700000000|1|2|0|8|7711111111|261|263|-2",
         stale},
        {{0xFF0A}, 49, L"01 00" + Moment + Signed + owner, registration, L"7700000000  |1|2|9|0||9|263|-2", stale},
        {{0xFF0A},
         49,
         L"01 00" + Moment + Signed + owner + L"08 '7711111111  '",
         registration,
         L"7700000000  |1|2|9|8|7711111111  |9|263|-2",
         stale},
        {{0xFF0A},
         50,
         L"0B 00" + Moment + Signed + owner + L"03",
         registration,
         L"7700000000  |1|2|3|0||0|263|-2",
         stale},
        {{0xFF0A},
         50,
         L"0B 00" + Moment + Signed + owner + extension,
         registration,
         L"7700000000  |1|2|0|8|7711111111|261|263|-2",
         stale},
        {{0xFF0A},
         47,
         L"06 00" + Moment + Signed + owner,
         FIELDS(p.KKTRegistrationNumber, p.TaxType),
         L"0000000001012345    |0"},
        {{0xFF0A},
         17,
         L"05 01" + Moment + Signed + L"0A 00",
         FIELDS(p.DocumentType, p.OFDTicketReceived, p.Date, p.Time, p.SessionNumber),
         L"5|True|15.03.2024|10:30:00|10"},
        {{0xFF0A},
         21,
         L"1F 00" + Moment + Signed + L"02 39 30 00*3",
         FIELDS(p.DocumentNumber, p.OperationType, p.Summ1),
         L"263|2|123.45"},
        {{0xFF0A},
         22,
         L"15 00" + Moment + Signed + L"05 00*3 18 0D 01",
         FIELDS(p.Date, p.DocumentCount, p.Date2),
         L"15.03.2024|5|01.01.1970"},
        {{0xFF0A}, 2, L"07 00 AB CD", FIELDS(p.DocumentType, p.DocumentData, p.DocumentNumber), L"7|AB CD|0"},
        {{0xFF3C},
         27,
         Moment + L"AA*18 07 01 00 00",
         FIELDS(p.DocumentData.size(), p.Time, p.FiscalSignOFD.size(), p.DocumentNumber),
         L"27|10:30:00|18|263"},
        {{0xFF3A}, 4, L"03 00 01 02", FIELDS(p.DocumentType, p.DataLength), L"3|513"},
        {{0xFF3B, 0xFF0E}, 0, L"00 98", FIELDS(p.TLVData), L"00 98"},
        {{0xFF0E}, 0, L"00 98", FIELDS(p.TLVData), L"", GIVEN(p.TagNumber = 65535, p.TLVData = {1})},
    });
}

TEST(Decoders, RefuseAnAnswerThatEndsInsideItsLongerForm)
{
    TFiscalPrinter printer;
    AssumeKnownDevice(printer);
    // The first four answers have more bytes than a shorter form but fewer than the extended one:
    // 63 of 64 for 0xFF4C, 61 of 62 and 65 of 66 for 0xFF0A. The first answer to 0xFF67 stops
    // before its length byte, and the second announces two bytes but brings one.
    const std::pair<int, const wchar_t*> answers[] = {
        {0xFF09, L"00*49"},    {0xFF4C, L"00*63"}, {0xFF0A, L"01 00*60"},
        {0xFF0A, L"0B 00*64"}, {0xFF67, L"00*6"},  {0xFF67, L"00*6 02 00"},
    };
    for (const auto& [code, answer] : answers)
        EXPECT_EQ(DecodeResult(printer, code, Data(answer)), DriverCode::InvalidAnswerLength) << ToUtf8(answer);
}

TEST(Decoders, ReadMarkingChecksNotificationsAndEvents)
{
    // Shared by 0xFF61 and 0xFF67, whose check results have the same layout, although in 0xFF67
    // they come after three bytes of marking type.
    const auto check = FIELDS(p.CheckItemLocalResult, p.CheckItemLocalError, p.MarkingType2, p.KMServerErrorCode,
                              p.KMServerCheckingStatus, p.TLVData);
    // The fourth byte of a check is the length of the server's part: 04 covers 00 0F AB CD, so EF
    // is left out. The data is kept when the error is 0; error 20 drops it and error FF drops the
    // status as well. Four bytes alone decode even if they announce more. The marking type 44 4D
    // is read high byte first, as 0x444D, or 17485. With BytesToRead set, 0xFF81 appends that many
    // bytes to DataBlock and reads no event.
    Check({
        {{0xFF61}, 4, L"03 01 02 00", check, L"3|1|2|-1|-1|", GIVEN(p.TLVData = {1})},
        {{0xFF61}, 4, L"03 01 02 04 00 0F AB CD EF", check, L"3|1|2|0|15|AB CD"},
        {{0xFF61}, 4, L"03 01 02 03 20 0F AB", check, L"3|1|2|32|15|"},
        {{0xFF61}, 4, L"03 01 02 03 FF 0F AB", check, L"3|1|2|255|-1|"},
        {{0xFF67},
         3,
         L"44 4D 05",
         FIELDS(p.MarkingType, p.MarkingTypeEx, p.IsCheckMadeOut, p.CheckItemLocalResult, p.KMServerErrorCode),
         L"17485|5|False|-1|0"},
        {{0xFF67}, 3, L"44 4D 05 03 01 02 03 00 0F AB", check, L"3|1|2|0|15|AB"},
        {{0xFF69}, 0, L"0F", FIELDS(p.KMServerCheckingStatus), L"15"},
        {{0xFF69}, 0, L"", FIELDS(p.KMServerCheckingStatus), L"5", GIVEN(p.KMServerCheckingStatus = 5)},
        {{0xFF70},
         8,
         L"01 02 03 04 05 06 07 01",
         FIELDS(p.MCCheckStatus, p.MCNotificationStatus, p.MCCommandFlags, p.MCCheckResultSavedCount,
                p.MCRealizationCount, p.MCStorageSize, p.MessageCount),
         L"1|2|3|4|5|6|263"},
        {{0xFF68},
         13,
         L"01 02 00 03 00*3" + Moment + L"32",
         FIELDS(p.MessageState, p.MessageCount, p.MessageNumber, p.Date, p.Time, p.FreeMemorySize),
         L"1|2|3|15.03.2024|10:30:00|50"},
        {{0xFF71},
         8,
         L"01 00 02 00*3 03 01",
         FIELDS(p.NotificationCount, p.NotificationNumber, p.NotificationSize),
         L"1|2|259"},
        {{0xFF72},
         10,
         L"02 00*3 03 01 04 00 02 00 AB CD EF",
         FIELDS(p.NotificationNumber, p.NotificationSize, p.DataOffset, p.DataBlockSize, p.DataBlock),
         L"2|259|4|2|AB CD"},
        {{0xFF80}, 0, L"01 02", FIELDS(p.EncryptionDataArraySize), L"513"},
        {{0xFF80}, 0, L"01", FIELDS(p.EncryptionDataArraySize), L"0"},
        {{0xFF81},
         0,
         L"01 02 03",
         FIELDS(p.DataBlock, p.EventType),
         L"AB 01 02|0",
         GIVEN(p.BytesToRead = 2, p.DataBlock = {0xAB})},
        {{0xFF81},
         0,
         L"01 00*4 01 00*3 02 00*7 03 00*7 04 05 06 07 'AB ' 00",
         FIELDS(p.LocalCheckDateTime, p.OnlineCheckRequestDateTime, p.OnlineCheckResponseDateTime, p.LocalCheckStatus,
                p.OnlineRequestStatus, p.OnlineResponseStatus, p.Tag2106, p.Code),
         L"4294967296|2|3|4|5|6|7|41 42"},
        {{0xFF81},
         0,
         L"02 01 00*7 02 00*3 03 00*3 04 05",
         FIELDS(p.FormingDateTime, p.FDNumber, p.NotificationNumber, p.FDStatus, p.ViolationFlag),
         L"1|2|3|4|True"},
        {{0xFF81}, 0, L"03 01 00*7 02 'A'", FIELDS(p.AddingDateTime, p.MarkingCodeType, p.Code), L"1|2|41"},
        {{0xFF81}, 0, L"04 01 00*7 02", FIELDS(p.EventType, p.AddingDateTime, p.MarkingCodeType), L"4|1|0"},
    });
}

TEST(Decoders, ReadServiceAndOnlinePaymentAnswers)
{
    // Sixteen sums of eight bytes, 128 bytes in all: the fifth starts at offset 32 and the last,
    // 10, or 0.16, at offset 120. The ones between are zero.
    const std::wstring totals = L"01 00*7 02 00*7 03 00*7 04 00*7 05 00*87 10 00*7";
    const auto sums = FIELDS(p.Summ1, p.Summ2, p.Summ3, p.Summ4, p.Summ5, p.Summ16);
    // FECode tells which request the answer belongs to, so the same totals read differently: 0xF4
    // takes four sums from 32 bytes, 0xF4FF takes four or sixteen depending on CheckType, and 0xF3
    // takes none. The lengths 95 and 146 come from hexadecimal text with spaces: 32 * 3 - 1 and 49
    // * 3 - 1.
    Check({
        {{0xFE},
         32,
         L"AB*32",
         FIELDS(p.FontHashHex.size(), p.FontHashHex.substr(0, 5)),
         L"95|AB AB",
         GIVEN(p.FECode = 0x09)},
        {{0xFE}, 49, L"AB*49", FIELDS(p.MCScannerStatusHex.size()), L"146", GIVEN(p.FECode = 0x0B)},
        {{0xFE},
         1,
         L"20",
         FIELDS(p.BarcodeStartBlockNumber, p.BarcodeDataLength),
         L"0|32",
         GIVEN(p.FECode = 0x0C, p.BarcodeStartBlockNumber = 3)},
        {{0xFE}, 1, L"02", FIELDS(p.FNOSUSupportStatus), L"2", GIVEN(p.FECode = 0x0F)},
        {{0xFE}, 4, L"9B 00*3", FIELDS(p.LoaderVersion), L"155", GIVEN(p.FECode = 0xEC)},
        {{0xFE}, 5, L"01 2C 01 00 00", FIELDS(p.PingResult, p.PingTime), L"1|300", GIVEN(p.FECode = 0xF2)},
        {{0xFE}, 32, totals, sums, L"0.01|0.02|0.03|0.04|0.00|0.00", GIVEN(p.FECode = 0xF4)},
        {{0xFE}, 32, totals, sums, L"0.01|0.02|0.03|0.04|0.00|0.00", GIVEN(p.FECode = 0xF4FF, p.CheckType = 5)},
        {{0xFE}, 128, totals, sums, L"0.01|0.02|0.03|0.04|0.05|0.16", GIVEN(p.FECode = 0xF4FF, p.CheckType = 1)},
        {{0xFE}, 0, totals, sums, L"0.00|0.00|0.00|0.00|0.00|0.00", GIVEN(p.FECode = 0xF3)},
        {{0xFF51},
         8,
         L"01 02 39 30 00*3 03 'id-1 ' 00",
         FIELDS(p.OPSystem, p.OPTransactionType, p.Summ1, p.OPTransactionStatus, p.OPIdPayment),
         L"1|2|123.45|3|id-1"},
        {{0xFF52}, 0, L"' x ' 00", FIELDS(p.OPRequisiteValue), L" x"},
        {{0xFF53}, 10, L"'0123456789x'", FIELDS(p.Token), L"0123456789"},
    });
}

using FirstAmount = EngineTest;

// Here the printer is not prepared by AssumeKnownDevice, so reading an amount makes the driver ask
// the device for its status in the middle of decoding. That status fills Date, Time and
// DocumentNumber too, and must not replace the values of the document.
TEST_F(FirstAmount, AsksForTheStatusWithoutSpoilingTheAnswerThatCarriesIt)
{
    Device.Script(0xFF0A, Data(L"03 00" + Moment + Signed + L"01 39 30 00*3"));
    ASSERT_EQ(Printer.Send(Printer.Command(Cmd::FNFindDocument).DWord(263)), 0);

    // The model is identified by FC and F7 before the command, and the status request 11 comes
    // after FF0A, while its answer is being decoded.
    EXPECT_EQ(Device.Trace(), "FC F7 FF0A 11");
    // All four values come from the scripted document, and the amount also shows that the factor
    // was known by the time it was read.
    EXPECT_EQ(ShowAll(Printer.Date, Printer.Time, Printer.DocumentNumber, Printer.Summ1),
              L"15.03.2024|10:30:00|263|123.45");
}

} // namespace
} // namespace tovex::test
