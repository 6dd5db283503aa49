// The status of the fiscal storage, and the results of the documents that it signs.
#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"
#include "foundation/device_encoding.h"
#include "platform/code_page.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// Serves both as a whole answer and as a step of DecodeStatus, so it reads from the current
// position and must take exactly 16 bytes.
void DecodeSerialNumber(TFiscalPrinter& printer, Answer& answer)
{
    printer.SerialNumber = answer.ReadPlainText(16);
}

// The fields fill the minimum of 30 bytes: five status bytes, five of date and time, 16 of serial
// number and 4 of document number. The order of the reads is the layout, so none can be moved.
void DecodeStatus(TFiscalPrinter& printer, Answer& answer)
{
    // With the fall-back date, this is the start of Unix time in Moscow.
    constexpr int FallbackHour = 3;
    printer.FNLifeState = answer.ReadByte();
    printer.FNCurrentDocument = answer.ReadByte();
    printer.FNDocumentData = answer.ReadByte();
    printer.FNSessionState = answer.ReadByte();
    printer.FNWarningFlags = answer.ReadByte();
    printer.Date = answer.ReadStorageDate();
    printer.Time = answer.ReadStorageTime(FallbackHour);
    DecodeSerialNumber(printer, answer);
    printer.DocumentNumber = answer.ReadLong();
}

// Here the free registrations come before the registration number, the reverse of the full device
// status, which fills the same properties.
void DecodeExpiry(TFiscalPrinter& printer, Answer& answer)
{
    printer.Date = answer.ReadStorageDate();
    printer.FreeRegistration = answer.ReadByte();
    printer.RegistrationNumber = answer.ReadByte();
}

void DecodeVersion(TFiscalPrinter& printer, Answer& answer)
{
    printer.FNSoftVersion = Trim(answer.ReadPlainText(16));
    printer.FNSoftType = answer.ReadByte();
}

// The name has a fixed width of 48 bytes in code page 866. It goes through 1251 because that is
// the encoding Decode is asked for, and the padding is trimmed at the end.
void DecodeImplementation(TFiscalPrinter& printer, Answer& answer)
{
    printer.FNImplementation = Trim(Decode(Str866To1251(answer.ReadBytes(48)), Encoding::Windows1251));
}

void DecodeDocumentSize(TFiscalPrinter& printer, Answer& answer)
{
    printer.DocumentSize = answer.ReadLong();
    printer.NotificationSize = answer.ReadLong();
}

void DecodeFreeMemory(TFiscalPrinter& printer, Answer& answer)
{
    printer.FN5YearResource = answer.ReadLong();
    printer.FN30DayResource = answer.ReadLong();
    // The percentage is optional, as the table asks for the 8 bytes of the two resources only. The
    // -1 keeps "not reported" apart from a true 0.
    printer.FNMarkingFillPercentage = answer.AtEnd() ? -1 : answer.ReadByte();
}

// FNSessionState is also set by DecodeStatus, so it reflects whichever of the two answers came
// last.
void DecodeSession(TFiscalPrinter& printer, Answer& answer)
{
    printer.FNSessionState = answer.ReadByte();
    printer.SessionNumber = answer.ReadWord();
    printer.ReceiptNumber = answer.ReadWord();
}

// The fields before the date and time take 1 + 1 + 2 + 4 = 8 of the 13 bytes, which leaves 5 for
// DecodeDataTime.
void DecodeExchangeStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.InfoExchangeStatus = answer.ReadByte();
    printer.MessageState = answer.ReadByte();
    printer.MessageCount = answer.ReadWord();
    printer.DocumentNumber = answer.ReadLong();
    DecodeDataTime(printer, answer);
}

void DecodeUnconfirmedCount(TFiscalPrinter& printer, Answer& answer)
{
    printer.DocumentCount = answer.ReadWord();
}

// DecodeNumberAndSign reads the 8 bytes that end the answer; the session number in front of them
// makes the 10 of the table.
void DecodeSessionReport(TFiscalPrinter& printer, Answer& answer)
{
    printer.SessionNumber = answer.ReadWord();
    DecodeNumberAndSign(printer, answer);
}

void DecodeCorrection(TFiscalPrinter& printer, Answer& answer)
{
    printer.ReceiptNumber = answer.ReadWord();
    DecodeNumberAndSign(printer, answer);
}

// The change comes first: 5 bytes of amount and 8 of number and sign make 13.
void DecodeReceipt(TFiscalPrinter& printer, Answer& answer)
{
    printer.Change = answer.ReadAmount(AmountSize);
    DecodeNumberAndSign(printer, answer);
}

// Unlike in the other documents, the number and sign come first here and more fields follow them.
// The document count takes four bytes, not the two of DecodeUnconfirmedCount, though both end up
// in the same property.
void DecodeCalculationReport(TFiscalPrinter& printer, Answer& answer)
{
    DecodeNumberAndSign(printer, answer);
    printer.DocumentCount = answer.ReadLong();
    printer.Date = answer.ReadStorageDate();
}

void DecodeRandomSequence(TFiscalPrinter& printer, Answer& answer)
{
    printer.RandomSequence = ToBytes(answer.ReadBytes(16));
}

// Commands whose answers have the same layout share a decoder, so a change to one,
// DecodeNumberAndSign above all, touches several documents. The minimum sizes must be kept in step
// with what the decoders read.
constexpr Decoder Decoders[] = {
    {Cmd::FNGetStatus, {30, DecodeStatus}},
    {Cmd::FNGetSerial, {16, DecodeSerialNumber}},
    {Cmd::FNGetExpirationTime, {5, DecodeExpiry}},
    {Cmd::FNGetVersion, {17, DecodeVersion}},
    {Cmd::FNGetImplementation, {48, DecodeImplementation}},
    {Cmd::FNGetDocumentSize, {8, DecodeDocumentSize}},
    {Cmd::FNGetFreeMemoryResource, {8, DecodeFreeMemory}},
    {Cmd::FNGetCurrentSessionParams, {5, DecodeSession}},
    {Cmd::FNGetInfoExchangeStatus, {13, DecodeExchangeStatus}},
    {Cmd::FNGetUnconfirmedDocCount, {2, DecodeUnconfirmedCount}},
    {Cmd::FNBuildRegistrationReport, {8, DecodeNumberAndSign}},
    {Cmd::FNBuildReregistrationReport, {8, DecodeNumberAndSign}},
    {Cmd::FNCloseFiscalMode, {8, DecodeNumberAndSign}},
    {Cmd::FNOpenSession, {10, DecodeSessionReport}},
    {Cmd::FNCloseSession, {10, DecodeSessionReport}},
    {Cmd::FNBuildCorrectionReceipt, {10, DecodeCorrection}},
    {Cmd::FNBuildCorrectionReceipt2, {10, DecodeCorrection}},
    {Cmd::FNCloseCheckEx, {13, DecodeReceipt}},
    {Cmd::FNBuildCalculationStateReport, {15, DecodeCalculationReport}},
    {Cmd::ReadRandomSequence, {16, DecodeRandomSequence}},
};

} // namespace

// The span points into a constant array of static storage, so it stays valid as long as the
// program runs.
std::span<const Decoder> StorageDecoders()
{
    return Decoders;
}

} // namespace tovex
