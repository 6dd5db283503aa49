// What the decoders share: a cursor that knows the fields of an answer, and the rows that tie them to commands.
#pragma once

#include "engine/command_builder.h"

#include <span>
#include <string>

namespace tovex
{

class TFiscalPrinter;

inline constexpr std::size_t AmountSize = CommandBuilder::AmountSize;
inline constexpr std::size_t RegisterSize = 6;
inline constexpr std::size_t GrandTotalSize = 8;

// Past the end of the data a number reads as zero and a text comes back short.
class Answer : public ByteReader
{
public:
    Answer(TFiscalPrinter& printer, ByteView data) : ByteReader(data, PastEnd::Zeros), FPrinter(printer), FData(data) {}

    // Raises result -7 unless the data, counted from their start, are at least so long.
    void Require(std::size_t length) const;

    bool ReadFlag() { return ReadByte() != 0; }
    // Four bytes for a property, which is signed.
    int ReadLong() { return static_cast<int>(ReadDWord()); }
    // A field that an answer may lack: zero unless all of it is there.
    std::int64_t ReadOptionalInt(std::size_t size);

    Currency ReadAmount(std::size_t size);

    // Day, month, year; and hour, minute, second. An impossible one is the zero date-time.
    DateTime ReadDate();
    DateTime ReadTime();
    // Year, month, day; an impossible one is 1 January 1970. Hour and minute; an impossible time is the given hour.
    DateTime ReadStorageDate();
    DateTime ReadStorageTime(int fallbackHour = 0);

    // In the system's code page.
    std::wstring ReadPlainText(std::size_t size = std::dynamic_extent);
    // In the device's code page, up to the first zero byte of the field.
    std::wstring ReadDeviceText(std::size_t size = std::dynamic_extent);

private:
    TFiscalPrinter& FPrinter;
    ByteView FData;
};

// Without the blanks and control characters at the end.
ByteView TrimRightBytes(ByteView data);

// Empty for a number that is not set; with leading zeros where the model has them.
std::wstring IntToINN(TFiscalPrinter& printer, std::int64_t value);

// A storage date and time, into Date and Time.
void DecodeDataTime(TFiscalPrinter& printer, Answer& answer);
// DocumentNumber and FiscalSign.
void DecodeNumberAndSign(TFiscalPrinter& printer, Answer& answer);

struct AnswerLayout
{
    std::size_t MinLength;
    void (*Decode)(TFiscalPrinter& printer, Answer& answer);

    // Checks the length before anything is written.
    void Read(TFiscalPrinter& printer, ByteView data) const;
};

struct Decoder
{
    Cmd Code;
    AnswerLayout Layout;
};

std::span<const Decoder> IdentityDecoders();
std::span<const Decoder> StatusDecoders();
std::span<const Decoder> IBMStatusDecoders();
std::span<const Decoder> DocumentDecoders();
std::span<const Decoder> TableDecoders();
std::span<const Decoder> BufferDecoders();
std::span<const Decoder> FiscalMemoryDecoders();
std::span<const Decoder> EKLZDecoders();
std::span<const Decoder> StorageDecoders();
std::span<const Decoder> ArchiveDecoders();
std::span<const Decoder> MarkingDecoders();
std::span<const Decoder> ServiceDecoders();

} // namespace tovex
