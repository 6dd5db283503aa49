// The answers about marking codes: checks, notifications of sales and the log of events.
#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"

namespace tovex
{
namespace
{

// Lies outside the range of a byte, so a check that did not take place cannot be confused with a
// code from the device.
constexpr int NotChecked = -1;

// The marking server's codes after which it gives a status.
constexpr int ServerAccepted = 0;
constexpr int ServerAnsweredWithStatusOnly = 32;

enum EventKind
{
    CodeChecked = 1,
    DocumentFormed = 2,
    CodeAdded = 3,
    MomentOnly = 4,
};

// Returns the size of the server's part, which follows.
std::size_t DecodeLocalCheck(TFiscalPrinter& printer, Answer& answer)
{
    printer.CheckItemLocalResult = answer.ReadByte();
    printer.CheckItemLocalError = answer.ReadByte();
    printer.MarkingType2 = answer.ReadByte();
    // The server's fields are reset before its part is read. If that part is absent or short, they
    // show "not checked" and no data, and not the results of an earlier code.
    printer.KMServerErrorCode = NotChecked;
    printer.KMServerCheckingStatus = NotChecked;
    printer.TLVData.clear();
    return answer.ReadByte();
}

// The size covers the whole server part, its code and status included. With size 10 and code 0,
// one byte is the code, one the status and the other 8 go to TLVData. With code 32 only the code
// and the status are read, and with other codes only the code.
void DecodeServerCheck(TFiscalPrinter& printer, Answer& answer, std::size_t size)
{
    if (size == 0)
        return;
    const int code = answer.ReadByte();
    printer.KMServerErrorCode = code;
    if (size > 1 && (code == ServerAccepted || code == ServerAnsweredWithStatusOnly))
        printer.KMServerCheckingStatus = answer.ReadByte();
    // The size is unsigned, so this test also keeps size - 2 from wrapping round.
    if (size > 2 && code == ServerAccepted)
        printer.TLVData = ToBytes(answer.ReadBytes(size - 2));
}

void DecodeCheck(TFiscalPrinter& printer, Answer& answer)
{
    // The last byte of the local part is the length of the server's part, so the local part has to
    // be decoded first.
    const std::size_t serverSize = DecodeLocalCheck(printer, answer);
    DecodeServerCheck(printer, answer, serverSize);
}

void DecodeBinding(TFiscalPrinter& printer, Answer& answer)
{
    printer.MarkingType = static_cast<int>(answer.ReadIntRev(2)); // the one big-endian number of the protocol
    printer.Logger().Debug(L"MarkingType = %d", printer.MarkingType);
    printer.MarkingTypeEx = answer.ReadByte();
    // Set before the early return, so that an answer without a check does not show the local
    // result of an earlier one.
    printer.CheckItemLocalResult = NotChecked;
    // The check is optional: bytes left after the three of the marking type mean that it was made.
    printer.IsCheckMadeOut = !answer.AtEnd();
    if (!printer.IsCheckMadeOut)
        return;

    // The row in Decoders asks for 3 bytes only, enough for an answer without a check. Require
    // counts from the start of the answer, so 7 is those 3 plus the 4 of the local part.
    answer.Require(7);
    const std::size_t serverSize = DecodeLocalCheck(printer, answer);
    // The length is known only now. From position 7, a server part of 10 bytes needs an answer of
    // 17.
    answer.Require(answer.Position() + serverSize);
    DecodeServerCheck(printer, answer, serverSize);
}

// An answer without data is accepted and leaves the status as it was.
void DecodeDecision(TFiscalPrinter& printer, Answer& answer)
{
    if (!answer.AtEnd())
        printer.KMServerCheckingStatus = answer.ReadByte();
}

void DecodeWorkStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.MCCheckStatus = answer.ReadByte();
    printer.MCNotificationStatus = answer.ReadByte();
    printer.MCCommandFlags = answer.ReadByte();
    printer.MCCheckResultSavedCount = answer.ReadByte();
    printer.MCRealizationCount = answer.ReadByte();
    printer.MCStorageSize = answer.ReadByte();
    printer.MessageCount = answer.ReadWord();
}

void DecodeExchangeStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.MessageState = answer.ReadByte();
    printer.MessageCount = answer.ReadWord();
    printer.MessageNumber = answer.ReadLong();
    DecodeDataTime(printer, answer);
    printer.FreeMemorySize = answer.ReadByte();
}

void DecodeNotificationHead(TFiscalPrinter& printer, Answer& answer)
{
    printer.NotificationNumber = answer.ReadLong();
    printer.NotificationSize = answer.ReadWord();
}

void DecodeNotificationCount(TFiscalPrinter& printer, Answer& answer)
{
    printer.NotificationCount = answer.ReadWord();
    DecodeNotificationHead(printer, answer);
}

void DecodeNotificationBlock(TFiscalPrinter& printer, Answer& answer)
{
    DecodeNotificationHead(printer, answer);
    printer.DataOffset = answer.ReadWord();
    printer.DataBlockSize = answer.ReadWord();
    if (printer.DataBlockSize > 0)
        printer.DataBlock = ToBytes(answer.ReadBytes(printer.DataBlockSize));
}

void DecodeEncryptedSize(TFiscalPrinter& printer, Answer& answer)
{
    printer.EncryptionDataArraySize = static_cast<int>(answer.ReadOptionalInt(2));
}

std::int64_t ReadMoment(Answer& answer)
{
    return answer.ReadOptionalInt(8);
}

// The code fills a field of fixed width, so the padding at its end is cut off.
Bytes ReadCode(Answer& answer)
{
    return ToBytes(TrimRightBytes(answer.ReadBytes(38)));
}

// The first byte chooses the layout of the rest. The kinds of event share some properties, such as
// Code and AddingDateTime, and those that a kind lacks keep their earlier values, so EventType
// must be looked at before the others. An unknown kind changes EventType alone.
void DecodeEvent(TFiscalPrinter& printer, Answer& answer)
{
    printer.EventType = answer.ReadByte();
    switch (printer.EventType)
    {
    case CodeChecked:
        printer.LocalCheckDateTime = ReadMoment(answer);
        printer.OnlineCheckRequestDateTime = ReadMoment(answer);
        printer.OnlineCheckResponseDateTime = ReadMoment(answer);
        printer.LocalCheckStatus = answer.ReadByte();
        printer.OnlineRequestStatus = answer.ReadByte();
        printer.OnlineResponseStatus = answer.ReadByte();
        printer.Tag2106 = answer.ReadByte();
        printer.Code = ReadCode(answer);
        break;
    case DocumentFormed:
        printer.FormingDateTime = ReadMoment(answer);
        printer.FDNumber = static_cast<int>(answer.ReadOptionalInt(4));
        printer.NotificationNumber = static_cast<int>(answer.ReadOptionalInt(4));
        printer.FDStatus = answer.ReadByte();
        printer.ViolationFlag = answer.ReadFlag();
        break;
    case CodeAdded:
        printer.AddingDateTime = ReadMoment(answer);
        printer.MarkingCodeType = answer.ReadByte();
        printer.Code = ReadCode(answer);
        break;
    case MomentOnly:
        printer.AddingDateTime = ReadMoment(answer);
        break;
    }
}

// One command answers in two forms, and the answer itself does not tell which: BytesToRead, set
// beforehand, decides. Pieces of a block are appended, so successive answers build up DataBlock,
// and whatever it held before the first piece stays in front.
void DecodeEventOrBlock(TFiscalPrinter& printer, Answer& answer)
{
    if (printer.BytesToRead > 0)
        Append(printer.DataBlock, answer.ReadBytes(printer.BytesToRead));
    else
        DecodeEvent(printer, answer);
}

// The number in a row is the smallest answer that its decoder accepts. It covers the fixed fields
// only: for a notification block, 4 + 2 + 2 + 2 = 10, with the data after them. A 0 stands where
// the decoder deals with missing or variable data itself.
constexpr Decoder Decoders[] = {
    {Cmd::FNCheckItemBarcode, {4, DecodeCheck}},
    {Cmd::FNSendItemBarcode, {3, DecodeBinding}},
    {Cmd::FNAcceptMarkingCode, {0, DecodeDecision}},
    {Cmd::FNGetMarkingCodeWorkStatus, {8, DecodeWorkStatus}},
    {Cmd::FNGetKMServerExchangeStatus, {13, DecodeExchangeStatus}},
    {Cmd::FNBeginReadNotifications, {8, DecodeNotificationCount}},
    {Cmd::FNReadNotificationBlock, {10, DecodeNotificationBlock}},
    {Cmd::FNEncryptData, {0, DecodeEncryptedSize}},
    {Cmd::FNReadEncryptedData, {0, DecodeEventOrBlock}},
};

} // namespace

std::span<const Decoder> MarkingDecoders()
{
    return Decoders;
}

} // namespace tovex
