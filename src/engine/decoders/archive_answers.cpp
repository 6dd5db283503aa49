// What the fiscal storage tells of past documents: registrations, documents found by number, TLV data and tickets.
#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

constexpr std::size_t INNSize = 12;
constexpr std::size_t RegistrationNumberSize = 20;

// Registration data that are longer than this are in the form of storage version 1.1, with the extended fields.
constexpr std::size_t ShortRegistrationSize = 48;
constexpr std::size_t ExtendedRegistrationSize = 64;

void DecodeOwner(TFiscalPrinter& printer, Answer& answer)
{
    printer.INN = answer.ReadPlainText(INNSize);
    printer.KKTRegistrationNumber = answer.ReadPlainText(RegistrationNumberSize);
}

void DecodeOwnerAndModes(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOwner(printer, answer);
    printer.TaxType = answer.ReadByte();
    printer.WorkMode = answer.ReadByte();
}

void DecodeExtendedReason(TFiscalPrinter& printer, Answer& answer)
{
    printer.WorkModeEx = answer.ReadByte();
    printer.INNOFD = Trim(answer.ReadPlainText(INNSize));
    printer.RegistrationReasonCodeEx = answer.ReadLong();
    printer.RegistrationReasonCode = 0;
}

void ClearExtendedReason(TFiscalPrinter& printer)
{
    printer.WorkModeEx = 0;
    printer.INNOFD.clear();
    printer.RegistrationReasonCodeEx = 0;
}

// Whether the registration data are in the extended form, which must then be whole.
bool RequireWholeForm(const Answer& answer)
{
    const bool extended = answer.Size() > ShortRegistrationSize;
    if (extended)
        answer.Require(ExtendedRegistrationSize);
    return extended;
}

void DecodeRegistration(TFiscalPrinter& printer, Answer& answer)
{
    const bool extended = RequireWholeForm(answer);
    DecodeDataTime(printer, answer);
    DecodeOwnerAndModes(printer, answer);
    if (extended)
    {
        printer.INN = Trim(printer.INN);
        DecodeExtendedReason(printer, answer);
    }
    else
    {
        // A first registration has no reason, and its answer no byte for one.
        if (answer.Size() == ShortRegistrationSize)
            printer.RegistrationReasonCode = answer.ReadByte();
        ClearExtendedReason(printer);
    }
    DecodeNumberAndSign(printer, answer);
}

void DecodeLastRegistration(TFiscalPrinter& printer, Answer& answer)
{
    DecodeRegistration(printer, answer);
    printer.INN = Trim(printer.INN);
}

void DecodeDocumentHead(TFiscalPrinter& printer, Answer& answer)
{
    DecodeDataTime(printer, answer);
    DecodeNumberAndSign(printer, answer);
}

void DecodeRegistrationReport(TFiscalPrinter& printer, Answer& answer)
{
    DecodeDocumentHead(printer, answer);
    DecodeOwnerAndModes(printer, answer);
    if (!answer.AtEnd())
        answer.Require(60);
    printer.WorkModeEx = answer.ReadByte();
    printer.INNOFD = answer.ReadPlainText(INNSize);
}

void DecodeReregistrationReport(TFiscalPrinter& printer, Answer& answer)
{
    const bool extended = RequireWholeForm(answer);
    DecodeDocumentHead(printer, answer);
    DecodeOwnerAndModes(printer, answer);
    if (extended)
    {
        DecodeExtendedReason(printer, answer);
    }
    else
    {
        printer.RegistrationReasonCode = answer.ReadByte();
        ClearExtendedReason(printer);
    }
}

void DecodeSessionReport(TFiscalPrinter& printer, Answer& answer)
{
    DecodeDocumentHead(printer, answer);
    printer.SessionNumber = answer.ReadWord();
}

void DecodeReceipt(TFiscalPrinter& printer, Answer& answer)
{
    DecodeDocumentHead(printer, answer);
    printer.OperationType = answer.ReadByte();
    printer.Summ1 = answer.ReadAmount(AmountSize);
}

void DecodeClosingReport(TFiscalPrinter& printer, Answer& answer)
{
    DecodeDocumentHead(printer, answer);
    DecodeOwner(printer, answer);
}

void DecodeCalculationReport(TFiscalPrinter& printer, Answer& answer)
{
    DecodeDocumentHead(printer, answer);
    printer.DocumentCount = answer.ReadLong();
    printer.Date2 = answer.ReadStorageDate();
    printer.Time2 = {};
}

struct DocumentLayout
{
    int Type;
    AnswerLayout Layout;
};

constexpr DocumentLayout DocumentLayouts[] = {
    {1, {47, DecodeRegistrationReport}},
    {2, {15, DecodeSessionReport}}, // opening
    {3, {19, DecodeReceipt}},
    {4, {19, DecodeReceipt}},       // strict reporting form
    {5, {15, DecodeSessionReport}}, // closing
    {6, {45, DecodeClosingReport}},
    {11, {48, DecodeReregistrationReport}},
    {21, {20, DecodeCalculationReport}},
    {31, {19, DecodeReceipt}}, // correction
};

void DecodeFoundDocument(TFiscalPrinter& printer, Answer& answer)
{
    printer.DocumentType = answer.ReadByte();
    printer.OFDTicketReceived = answer.ReadFlag();
    const ByteView document = answer.ReadRest();
    printer.DocumentData = ToBytes(document);
    for (const DocumentLayout& row : DocumentLayouts)
        if (row.Type == printer.DocumentType)
            row.Layout.Read(printer, document);
}

void DecodeTicket(TFiscalPrinter& printer, Answer& answer)
{
    printer.DocumentData = ToBytes(answer.ReadRest());
    answer.Require(27);
    answer.Seek(0);
    DecodeDataTime(printer, answer);
    printer.FiscalSignOFD = ToBytes(answer.ReadBytes(18));
    printer.DocumentNumber = answer.ReadLong();
}

void DecodeDocumentLength(TFiscalPrinter& printer, Answer& answer)
{
    printer.DocumentType = answer.ReadWord();
    printer.DataLength = answer.ReadWord();
}

void DecodeTLV(TFiscalPrinter& printer, Answer& answer)
{
    printer.TLVData = ToBytes(answer.ReadRest());
}

void DecodeRegistrationTLV(TFiscalPrinter& printer, Answer& answer)
{
    // Asking for all tags only starts a reading that goes on block by block.
    constexpr int AllTags = 0xFFFF;
    if (printer.TagNumber == AllTags)
        printer.TLVData.clear();
    else
        DecodeTLV(printer, answer);
}

constexpr Decoder Decoders[] = {
    {Cmd::FNGetFiscalizationResult, {48, DecodeLastRegistration}},
    {Cmd::FNGetFiscalizationResultByNumber, {47, DecodeRegistration}},
    {Cmd::FNFindDocument, {2, DecodeFoundDocument}},
    {Cmd::FNGetOFDTicketByDocNumber, {0, DecodeTicket}},
    {Cmd::FNRequestFiscalDocumentTLV, {4, DecodeDocumentLength}},
    {Cmd::FNReadFiscalDocumentTLV, {0, DecodeTLV}},
    {Cmd::FNRequestRegistrationTLV, {0, DecodeRegistrationTLV}},
};

} // namespace

std::span<const Decoder> ArchiveDecoders()
{
    return Decoders;
}

} // namespace tovex
