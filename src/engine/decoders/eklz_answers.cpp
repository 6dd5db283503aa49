// The answers of the electronic control journal, and of the SKNO unit that some devices have in its place.
#include "engine/decoders/answer.h"
#include "engine/device_text.h"
#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "platform/code_page.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Decodes the answers of the control journal and of the SKNO unit into the driver state. Three
// commands serve both units, and for them DecodeByUnit asks the current model which unit is
// present and calls the matching function. The table cannot give one length for such a command, so
// these functions check the length themselves with Require before they store anything. The other
// entries have a single function and state their length in the table.
void DecodeNumber(TFiscalPrinter& printer, Answer& answer)
{
    printer.EKLZNumber = IntToStr(answer.ReadInt(5));
}

void DecodeLastKPK(TFiscalPrinter& printer, Answer& answer)
{
    answer.Require(20);
    // With CheckEJConnStatus set, only the length of the answer matters. A short answer still
    // fails in Require above, while a long enough one leaves the last KPK values as they were.
    if (printer.CheckEJConnStatus)
        return;
    printer.LastKPKDocumentResult = answer.ReadAmount(AmountSize);
    TECRDateTime& moment = printer.LastKPK;
    // The year comes first and there is no byte for seconds, so the Sec field of LastKPK is not
    // touched.
    for (Byte* part : {&moment.Year, &moment.Month, &moment.Day, &moment.Hour, &moment.Min})
        *part = answer.ReadByte();
    printer.LastKPKNumber = answer.ReadDWord();
    DecodeNumber(printer, answer);
    printer.EKLZFlags = answer.ReadByte();
}

void DecodeSessionTotals(TFiscalPrinter& printer, Answer& answer)
{
    // Two bytes for the session and four totals of 6 bytes each make 26.
    answer.Require(26);
    printer.SessionNumber = answer.ReadWord();
    for (Currency* total : {&printer.Summ1, &printer.Summ2, &printer.Summ3, &printer.Summ4})
        *total = answer.ReadAmount(RegisterSize);
}

void DecodeTransmission(TFiscalPrinter& printer, Answer& answer)
{
    answer.Require(11);
    printer.TransmitStatus = answer.ReadByte();
    printer.TransmitQueueSize = answer.ReadDWord();
    printer.TransmitSessionNumber = answer.ReadWord();
    printer.TransmitDocumentNumber = answer.ReadDWord();
}

void DecodeSKNOError(TFiscalPrinter& printer, Answer& answer)
{
    answer.Require(3);
    printer.SKNOStatus = answer.ReadWord();
    printer.SKNOError = answer.ReadByte();
}

// Unlike any other answer, this one fails on an impossible date or time.
void DecodeSKNOClock(TFiscalPrinter& printer, Answer& answer)
{
    // The status word is followed by year, month, day and then hour, minute, second. The bytes 24,
    // 5, 17 give 17 May 2024. Values are stored as they are read, so when the time is impossible,
    // the status and the date have already been replaced.
    answer.Require(8);
    printer.SKNOStatus = answer.ReadWord();
    const ByteView date = answer.ReadBytes(3);
    printer.Date = EncodeDate(2000 + date[0], date[1], date[2]);
    const ByteView time = answer.ReadBytes(3);
    printer.Time = EncodeTime(time[0], time[1], time[2]);
}

void DecodeSKNOIdentifier(TFiscalPrinter& printer, Answer& answer)
{
    answer.Require(14);
    printer.SKNOStatus = answer.ReadWord();
    printer.SKNOIdentifier = answer.ReadPlainText();
}

// The functions are template arguments, so each pair becomes a plain function that fits into the
// table. The model must be known before such an answer is decoded, or the bytes are read in the
// layout of the other unit.
template <auto DecodeEKLZ, auto DecodeSKNO>
void DecodeByUnit(TFiscalPrinter& printer, Answer& answer)
{
    if (printer.CurrentModel().GetCapSKNO())
        DecodeSKNO(printer, answer);
    else
        DecodeEKLZ(printer, answer);
}

void DecodeVersion(TFiscalPrinter& printer, Answer& answer)
{
    printer.EKLZVersion = UpToZero(answer.ReadPlainText());
}

void DecodeReportLine(TFiscalPrinter& printer, Answer& answer)
{
    printer.EKLZData = ToAnsi(DeviceToStr(printer, answer.ReadRest()));
}

// A report opens with the name of the device type.
void DecodeReportHead(TFiscalPrinter& printer, Answer& answer)
{
    printer.UDescription = UpToZero(answer.ReadPlainText());
}

void DecodeActivation(TFiscalPrinter& printer, Answer& answer)
{
    printer.Date = answer.ReadDate();
    DecodeNumber(printer, answer);
    printer.SessionNumber = answer.ReadWord();
}

// The three DecodeByUnit entries have length 0 because the two units answer with different
// lengths, for example 20 bytes against 3 for the first one.
constexpr Decoder Decoders[] = {
    {Cmd::GetEKLZSerialNumber, {5, DecodeNumber}},
    {Cmd::GetEKLZCode1Report, {0, DecodeByUnit<DecodeLastKPK, DecodeSKNOError>}},
    {Cmd::GetEKLZCode2Report, {0, DecodeByUnit<DecodeSessionTotals, DecodeSKNOClock>}},
    {Cmd::GetEKLZCode3Report, {0, DecodeByUnit<DecodeTransmission, DecodeSKNOIdentifier>}},
    {Cmd::GetEKLZVersion, {18, DecodeVersion}},
    {Cmd::GetEKLZData, {1, DecodeReportLine}},
    {Cmd::GetEKLZJournal, {16, DecodeReportHead}},
    {Cmd::GetEKLZDocument, {16, DecodeReportHead}},
    {Cmd::GetEKLZDepartmentReportInDatesRange, {16, DecodeReportHead}},
    {Cmd::GetEKLZDepartmentReportInSessionsRange, {16, DecodeReportHead}},
    {Cmd::GetEKLZSessionReportInDatesRange, {16, DecodeReportHead}},
    {Cmd::GetEKLZSessionReportInSessionsRange, {16, DecodeReportHead}},
    {Cmd::GetEKLZSessionTotal, {16, DecodeReportHead}},
    {Cmd::GetEKLZActivizationResult, {16, DecodeReportHead}},
    {Cmd::ReadEKLZActivizationParams, {10, DecodeActivation}},
};

} // namespace

std::span<const Decoder> EKLZDecoders()
{
    return Decoders;
}

} // namespace tovex
