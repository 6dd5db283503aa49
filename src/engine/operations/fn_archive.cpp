#include "engine/operations/fn_archive.h"

#include "engine/arguments.h"
#include "engine/operations/fn_documents.h"
#include "engine/operations/fn_reports.h"
#include "engine/operations/fn_status.h"
#include "engine/property_views.h"
#include "fiscaldata/fn_report_writer.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// The parameter of FEh 0Fh.
constexpr int VolumeAccountingRequest = 2;

constexpr int AllRegistrationTags = 0xFFFF;
constexpr int ReceiptDocument = 3;
constexpr int RegistrationReport = 1;

namespace ArchiveTypes
{
enum : int
{
    Binary = 0,
    Text = 1,
};
} // namespace ArchiveTypes

// What an archive holds between the host's calls.
struct FNArchiveReading
{
    TFNReport Report;
    // Off for good, until the next archive, from the first document without a ticket.
    bool ReadTicket = true;
};

// A lost link, or any other failure of the driver, is no answer of the storage's: what was read counts for nothing.
void RaiseLostLink(TFiscalPrinter& printer, int result)
{
    if (result < 0)
        printer.Check(result);
}

} // namespace

int FNBeginReadNotifications(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBeginReadNotifications);
}

int FNReadNotificationBlock(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNReadNotificationBlock);
}

int FNConfirmNotificationRead(TFiscalPrinter& printer)
{
    // The storage takes a 16-bit check sum; of a wider value it gets the low two bytes.
    return printer.Send(
        printer.Command(Cmd::FNConfirmNotificationRead).DWord(printer.NotificationNumber).Word(printer.CheckSum));
}

int FNGetImplementation(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetImplementation);
}

int FNGetDocumentSize(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetDocumentSize);
}

int FNGetOSUSupportStatus(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::FNGetOSUSupportStatus).DWord(VolumeAccountingRequest));
}

Bytes ReadFiscalDocumentTLV(TFiscalPrinter& printer)
{
    Bytes data;
    for (;;)
    {
        const int result = ReadFiscalDocumentBlock(printer);
        RaiseLostLink(printer, result);
        if (result == DeviceCode::FnNoRequestedData)
            printer.ClearResult();
        if (result != 0 || printer.TLVData.empty())
            return data;
        Append(data, printer.TLVData);
    }
}

TFNTicketRec ReadFNTicket(TFiscalPrinter& printer, int number)
{
    TFNTicketRec ticket;
    printer.DocumentNumber = number;
    const int result = FNGetOFDTicketByDocNumber(printer);
    RaiseLostLink(printer, result);
    if (result == 0)
    {
        ticket.Data = printer.DocumentData;
        ticket.Date = printer.Date.At(printer.Time);
        ticket.DocumentMac = printer.FiscalSignOFD;
        ticket.DocumentNum = static_cast<std::uint32_t>(number);
    }
    return ticket;
}

TFNDocumentRec ReadFNDocument(TFiscalPrinter& printer, int number, bool readTicket)
{
    TFNDocumentRec document{.DocumentNumber = number};
    printer.DocumentNumber = number;
    const int result = FNRequestFiscalDocumentTLV(printer);
    RaiseLostLink(printer, result);
    if (result != 0)
        return document;
    document.DocumentType = printer.DocumentType;
    document.DataLength = printer.DataLength;
    document.Data = ReadFiscalDocumentTLV(printer);
    if (readTicket)
        document.Ticket = ReadFNTicket(printer, number);
    return document;
}

Bytes ReadFiscalizationParams(TFiscalPrinter& printer)
{
    printer.Check(FNGetExpirationTime(printer));
    printer.TagNumber = AllRegistrationTags;
    printer.Check(FNRequestRegistrationTLV(printer));
    return ReadFiscalDocumentTLV(printer);
}

int FNBeginReadArchive(TFiscalPrinter& printer)
{
    printer.ClearResult();
    FNArchiveReading& archive = printer.Owned<FNArchiveReading>();
    archive.Report.Clear();
    archive.Report.Header = {.Signature = FNReportSignature};
    archive.ReadTicket = true;
    archive.Report.Add(
        {.DocumentNumber = 0, .DocumentType = RegistrationReport, .Data = ReadFiscalizationParams(printer)});
    return 0;
}

int FNReadArchiveItem(TFiscalPrinter& printer)
{
    printer.ClearResult();
    FNArchiveReading& archive = printer.Owned<FNArchiveReading>();
    TFNDocumentRec document = ReadFNDocument(printer, printer.DocumentNumber, archive.ReadTicket);
    if (document.DataLength == 0)
        return 0;
    if (document.Ticket.Data.empty())
        archive.ReadTicket = false;
    std::vector<TFNDocument>& documents = archive.Report.Documents;
    archive.Report.Add(std::move(document));
    // The first document of the archive is the registration that begins it.
    if (documents.size() == 2 && documents[1].Data.Data == documents[0].Data.Data)
        documents.pop_back();
    return printer.ClearResult();
}

int FNSaveArchive(TFiscalPrinter& printer)
{
    printer.ClearResult();
    TFNReport& report = printer.Owned<FNArchiveReading>().Report;
    report.ParseDocuments();
    const TFNReportBinWriter binary;
    const TFNReportTextWriter text;
    const TFNReportWriter* writer = nullptr;
    switch (printer.FNArchiveType)
    {
    case ArchiveTypes::Binary:
        writer = &binary;
        break;
    case ArchiveTypes::Text:
        writer = &text;
        break;
    default:
        InvalidProp(L"FNArchiveType");
    }
    writer->SaveToFile(report, {.FileName = printer.FileName, .Only1162 = printer.MarkingOnly, .IncludeCRC = true});
    return 0;
}

int FNReadFiscalBarcode(TFiscalPrinter& printer)
{
    {
        const ScopedValue document(printer.DocumentNumber);
        if (const int result = FNGetStatus(printer))
            return result;
    }
    // Finding the document may ask the device for its status, which names the device, not the storage.
    const std::wstring storageNumber = printer.SerialNumber;
    if (const int result = FNFindDocument(printer))
        return result;
    if (printer.DocumentType != ReceiptDocument)
        InvalidProp(Format(L"DocumentType (%d)", printer.DocumentType));
    printer.BarCode =
        MakeFiscalQR(printer.Date.At(printer.Time), printer.Summ1, storageNumber, IntToStr(printer.DocumentNumber),
                     Get_FiscalSignAsString(printer), printer.OperationType);
    return 0;
}

} // namespace tovex
