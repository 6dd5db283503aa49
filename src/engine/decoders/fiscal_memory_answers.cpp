// The answers of the fiscal memory, which older devices have in place of a fiscal storage.
#include "engine/amounts.h"
#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "foundation/device_time.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Decodes the answers about fiscalization, records and session ranges of the fiscal memory. Small
// functions for totals, session dates and session numbers are shared by the larger ones, which
// call them in the order in which their own answer carries the parts. Each function continues from
// where the previous one stopped reading, so the order of the calls is part of the format.
void DecodeFiscalization(TFiscalPrinter& printer, Answer& answer)
{
    printer.RegistrationNumber = answer.ReadByte();
    printer.FreeRegistration = answer.ReadByte();
    printer.SessionNumber = answer.ReadWord();
    printer.Date = answer.ReadDate();
}

void DecodeLongRNM(TFiscalPrinter& printer, Answer& answer)
{
    printer.RNM = Trim(answer.ReadPlainText());
}

std::wstring ReadRNM(Answer& answer, const TPrinterModel& model)
{
    constexpr int Size = 5;
    const std::int64_t number = answer.ReadInt(Size);
    // A value that fails this check gives an empty string, so that it is not shown as a number.
    if (!IsValidValue(number, Size))
        return {};
    // The precision is the least number of digits, filled with zeros on the left, and a longer
    // number is not cut. With leading zeros and a digit count of 8, 1234 becomes 00001234; without
    // them it stays 1234.
    return Format(L"%.*d", model.GetCapRnmLeadingZeros() ? model.GetRnmDigitCount() : 1, number);
}

void DecodeFiscalizationRecord(TFiscalPrinter& printer, Answer& answer)
{
    const TPrinterModel& model = printer.CurrentModel();
    const bool hasSKNO = model.GetCapSKNO();
    // Both branches take 4 bytes, so the fields below start at the same place for both kinds of
    // device. Only the property that receives the value differs.
    if (hasSKNO)
        printer.NewPasswordTI = answer.ReadDWord();
    else
        printer.ReportedPassword = answer.ReadLong();
    printer.RNM = ReadRNM(answer, model);
    printer.INN = IntToINN(printer, answer.ReadInt(6));
    printer.SessionNumber = answer.ReadWord();
    printer.Date = answer.ReadDate();
    // This text lies behind the 20 bytes that the table requires, so it is read only for devices
    // with SKNO.
    if (hasSKNO)
        printer.KSAInfo = ToAnsi(Trim(answer.ReadPlainText(20)));
}

void DecodeTotals(TFiscalPrinter& printer, Answer& answer)
{
    // The first total is wider than the others: 8 bytes against 6, which with the operator byte
    // gives the 27 of GetFMRecordsSum.
    printer.Summ1 = answer.ReadAmount(GrandTotalSize);
    for (Currency* total : {&printer.Summ2, &printer.Summ3, &printer.Summ4})
        *total = answer.ReadAmount(RegisterSize);
}

void DecodeRecordsSum(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    DecodeTotals(printer, answer);
}

void DecodeLastRecord(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.TypeOfLastEntryFMEx = answer.ReadByte();
    // The flag is derived from the byte just read: 0 gives false, and 1 or 2 gives true.
    printer.TypeOfLastEntryFM = printer.TypeOfLastEntryFMEx != 0;
    printer.Date = answer.ReadDate();
}

void DecodeRecordCount(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.RecordCount = answer.ReadWord();
}

void DecodeSessionDates(TFiscalPrinter& printer, Answer& answer)
{
    printer.FirstSession = Str2EcrDate(answer.ReadBytes(3));
    printer.LastSession = Str2EcrDate(answer.ReadBytes(3));
}

void DecodeSessionNumbers(TFiscalPrinter& printer, Answer& answer)
{
    printer.FirstSessionNumber = answer.ReadWord();
    printer.LastSessionNumber = answer.ReadWord();
}

void DecodeSessionRange(TFiscalPrinter& printer, Answer& answer)
{
    DecodeSessionDates(printer, answer);
    DecodeSessionNumbers(printer, answer);
}

// The session numbers come before the dates here, the reverse of DecodeSessionRange. Both use the
// same two functions, so only the order of the calls keeps the formats apart.
void DecodeShortReport(TFiscalPrinter& printer, Answer& answer)
{
    DecodeSessionNumbers(printer, answer);
    DecodeSessionDates(printer, answer);
    DecodeTotals(printer, answer);
}

constexpr Decoder Decoders[] = {
    {Cmd::FiscalizationWithLongRNM, {7, DecodeFiscalization}},
    {Cmd::Fiscalization, {7, DecodeFiscalization}},
    {Cmd::GetLongSerialNumberAndLongRNM, {0, DecodeLongRNM}},
    {Cmd::GetFiscalizationParameters, {20, DecodeFiscalizationRecord}},
    {Cmd::GetFMRecordsSum, {27, DecodeRecordsSum}},
    {Cmd::GetLastFMRecordDate, {5, DecodeLastRecord}},
    {Cmd::CheckFM, {3, DecodeRecordCount}},
    {Cmd::GetRangeDatesAndSessions, {10, DecodeSessionRange}},
    {Cmd::FiscalReportForDatesRange, {10, DecodeSessionRange}},
    {Cmd::FiscalReportForSessionRange, {10, DecodeSessionRange}},
    {Cmd::GetShortReportInSessionRange, {36, DecodeShortReport}},
    {Cmd::GetShortReportInDatesRange, {36, DecodeShortReport}},
};

} // namespace

std::span<const Decoder> FiscalMemoryDecoders()
{
    return Decoders;
}

} // namespace tovex
