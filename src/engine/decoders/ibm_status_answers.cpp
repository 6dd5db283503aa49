// The status of an IBM printer, which also goes to the log bit by bit.
#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"
#include "foundation/binary.h"
#include "foundation/device_time.h"

#include <array>

namespace tovex
{
namespace
{

// From bit 0; a bit without a name is not logged.
using BitNames = std::array<std::wstring_view, 8>;

// One row for each status byte of the answer: where the value is stored and how its bits are
// called in the log.
struct StatusByte
{
    // A pointer to a member lets one loop fill eight separate properties.
    Byte TDriverState::*Property;
    BitNames Bits;
};

// The rows follow the order of the bytes in the answer, and one byte is read for each row, so a
// row added or moved shifts everything after it. Rows with empty names are still read, stored and
// logged as a number, but not bit by bit.
constexpr StatusByte StatusBytes[] = {
    {&TDriverState::IBMStatusByte1,
     {L"Command complete", L"Cash receipt right home position", L"Left home position", L"Document right home position",
      L"Reserved. Always 0", L"Ribbon cover open", L"Cash receipt print error", L"Command reject"}},
    {&TDriverState::IBMStatusByte2,
     {L"Document ready", L"Document present under the front sensor", L"Document present under the top sensor",
      L"Reserved. Always equals 1", L"Print buffer held", L"Open throat position", L"Buffer empty", L"Buffer Full"}},
    {&TDriverState::IBMStatusByte3,
     {L"Memory sector is full", L"Home error", L"Document error", L"Flash EPROM load error or MCT load error",
      L"Reserved. Always equals 0", L"User flash storage sector is full", L"Firmware error", L"Command complete"}},
    {&TDriverState::IBMStatusByte4, {}},
    {&TDriverState::IBMStatusByte5,
     {L"Printer ID Request Address command", L"EC Level", L"MICR Read", L"MCT Read", L"User flash read",
      L"Reserved. Defaults to 1", L"Reserved", L"Reserved"}},
    {&TDriverState::IBMStatusByte6, {}},
    {&TDriverState::IBMStatusByte7,
     {L"Station selection low order bit", L"Reserved", L"Reserved", L"Cash drawer status", L"Print key pressed",
      L"Reserved. Defaults to 1", L"Station Selection high order bit", L"Document feed error"}},
    {&TDriverState::IBMStatusByte8,
     {L"Fiscal offline mode", L"Fiscal offline mode", L"Fiscal offline mode", L"Reserved", L"Reserved", L"Reserved",
      L"Reserved", L"Reserved"}},
};

// The flags byte has different meanings in the two answers, so each has its own names. The entries
// not given here are empty.
constexpr BitNames FullStatusFlags{L"Serialized", L"Fiscalized", L"Activated", L"Session opened", L"24 hours finished"};
constexpr BitNames ShortStatusFlags{L"Print buffer empty"};

void LogBits(const TLogger& log, Byte value, const BitNames& names)
{
    // The loop ends at the first empty name, so names have to follow each other from bit 0; one
    // placed after a gap would not be logged. With the full status flags, 0x0B marks bits 0, 1 and
    // 3 with a plus, and bits 5 to 7 do not appear.
    for (int bit = 0; bit < std::ssize(names) && !names[bit].empty(); ++bit)
        log.Debug(L" [%s] %s", TestBit(value, bit) ? L"+" : L" ", names[bit]);
}

void LogCounters(const TFiscalPrinter& printer)
{
    const TLogger log = printer.Logger();
    // Leaves early so that the dates and times are not turned into text when nobody logs them.
    if (!log.Enabled())
        return;
    // This is the moment when the session was opened, kept apart from the device's current Date
    // and Time. Its parts are logged with two digits, so 5, 3, 24 appears as 05.03.24.
    const TECRDateTime& opened = printer.IBMSessionDate;
    log.Debug(L"IBM Date: %s", DateToStr(printer.Date));
    log.Debug(L"IBM Time: %s", TimeToStr(printer.Time));
    log.Debug(L"IBM Session Number: %d", printer.SessionNumber);
    log.Debug(L"IBM Doc Number: %d", printer.IBMDocumentNumber);
    log.Debug(L"IBM Sale rec number: %d", printer.IBMLastSaleReceiptNumber);
    log.Debug(L"IBM Buy rec number: %d", printer.IBMLastBuyReceiptNumber);
    log.Debug(L"IBM Return sale rec number: %d", printer.IBMLastReturnSaleReceiptNumber);
    log.Debug(L"IBM Return buy rec number: %d", printer.IBMLastReturnBuyReceiptNumber);
    log.Debug(L"IBM Open session Date: %.2d.%.2d.%.2d", opened.Day, opened.Month, opened.Year);
    log.Debug(L"IBM Open session Time: %.2d:%.2d:%.2d", opened.Hour, opened.Min, opened.Sec);
    log.Debug(L"IBM cash total%.2f", printer.Summ1);
}

// Reads the nine bytes that end both answers: eight status bytes and the flags. The caller must
// have read everything before them and passes the flag names that suit its answer.
void DecodeStatusBytes(TFiscalPrinter& printer, Answer& answer, const BitNames& flagNames)
{
    const TLogger log = printer.Logger();
    int number = 1;
    for (const StatusByte& row : StatusBytes)
    {
        const Byte value = answer.ReadByte();
        printer.*row.Property = value;
        // The count starts at 1 and grows with the rows, so the number in the log matches the
        // number in the property's name.
        log.Debug(L"IBM Status byte %d = %.2x", number++, value);
        LogBits(log, value, row.Bits);
    }
    printer.IBMFlags = answer.ReadByte();
    log.Debug(L"IBM Flags = %.2x", printer.IBMFlags);
    LogBits(log, printer.IBMFlags, flagNames);
}

void DecodeFullStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    printer.Date = answer.ReadDate();
    printer.Time = answer.ReadTime();
    printer.SessionNumber = answer.ReadWord();
    printer.IBMDocumentNumber = answer.ReadDWord();
    printer.IBMLastSaleReceiptNumber = answer.ReadWord();
    printer.IBMLastBuyReceiptNumber = answer.ReadWord();
    printer.IBMLastReturnSaleReceiptNumber = answer.ReadWord();
    printer.IBMLastReturnBuyReceiptNumber = answer.ReadWord();
    TECRDateTime& opened = printer.IBMSessionDate;
    // The day comes first here, while the LastKPK moment of the control journal starts with the
    // year.
    for (Byte* part : {&opened.Day, &opened.Month, &opened.Year, &opened.Hour, &opened.Min, &opened.Sec})
        *part = answer.ReadByte();
    printer.Summ1 = answer.ReadAmount(RegisterSize);
    // Called after the last counter has been stored and before the status bytes are read, so the
    // log follows the order of the answer. If reading Summ1 changed SummFactor, DecodeAnswer runs
    // the function again and these lines are logged twice.
    LogCounters(printer);
    DecodeStatusBytes(printer, answer, FullStatusFlags);
}

void DecodeShortStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.OperatorNumber = answer.ReadByte();
    DecodeStatusBytes(printer, answer, ShortStatusFlags);
}

// The full answer takes 42 bytes: 33 up to the cash total and 9 for the status bytes and flags.
// The short one has only the operator before those 9.
constexpr Decoder Decoders[] = {
    {Cmd::GetIBMStatus, {42, DecodeFullStatus}},
    {Cmd::GetShortIBMStatus, {10, DecodeShortStatus}},
};

} // namespace

std::span<const Decoder> IBMStatusDecoders()
{
    return Decoders;
}

} // namespace tovex
