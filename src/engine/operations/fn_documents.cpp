#include "engine/operations/fn_documents.h"

#include "engine/models/printer_model.h"
#include "engine/operations/barcode_blocks.h"
#include "engine/operations/documents.h"
#include "engine/operations/fn_reports.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/printing.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "fiscaldata/tag_text.h"
#include "fiscaldata/tlv_parser.h"
#include "foundation/byte_text.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/scope.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr int AllRegistrationTags = 0xFFFF;
constexpr std::size_t FNNumberSize = 16;

// The engine's reading of a session's documents, which lasts from one query to the next.
struct SessionReading
{
    std::unique_ptr<IReceiptDatabase> Database;
};

// A receipt's QR code, centred, with the symbol's parameters as receipts print it.
constexpr int QRCode = 3;
constexpr int QRParameters[] = {0, 0, 5, 0, 2};
constexpr int Centred = 0;

// The receipts whose QR code is printed again, with the calculation sign that the code carries.
struct QRSign
{
    int Kind;
    int Sign;
};
constexpr QRSign ReceiptSigns[] = {
    {ReceiptKinds::Sale, 1},
    {ReceiptKinds::Purchase, 3},
    {ReceiptKinds::SaleReturn, 2},
    {ReceiptKinds::PurchaseReturn, 4},
    {ReceiptKinds::CorrectionSale, 1},
    {ReceiptKinds::CorrectionPurchase, 3},
    {ReceiptKinds::CorrectionSaleReturn, 2},
    {ReceiptKinds::CorrectionPurchaseReturn, 4},
};

// Until 2019 the main VAT rate was 18 per cent.
std::wstring_view TaxValueAt(DateTime date)
{
    return date >= EncodeDate(2019, 1, 1) ? L"20" : L"18";
}

// Each line with word wrap, up to the first that fails.
int PrintLines(TFiscalPrinter& printer, std::span<const std::wstring> lines)
{
    const ScopedValue keep(printer.StringForPrinting);
    for (const std::wstring& line : lines)
    {
        printer.StringForPrinting = line;
        if (const int result = PrintStringWithWrap(printer))
            return result;
    }
    return 0;
}

int PrintLines(TFiscalPrinter& printer, std::wstring_view text)
{
    return PrintLines(printer, SplitLines(text));
}

int EndDocument(TFiscalPrinter& printer)
{
    printer.FinishDocumentMode = 0;
    return FinishDocument(printer);
}

std::unique_ptr<IReceiptDatabase> OpenDatabase(TFiscalPrinter& printer, const std::wstring& fileName)
{
    std::unique_ptr<IReceiptDatabase> database = printer.GetJournal().OpenDatabase();
    database->SetFileName(fileName);
    return database;
}

// The file of the journal, which must exist: opening a missing one would create it.
int FindDBFile(TFiscalPrinter& printer, std::wstring& fileName)
{
    if (!printer.GetJournal().OpenDatabase)
        return printer.NotSupported();
    if (const int result = GetDBFileName(printer, fileName))
        return result;
    if (!FileExists(fileName))
        return printer.SetResult(DriverCode::FileNotFound, ResultText(DriverCode::FileNotFound) + L" " + fileName);
    return 0;
}

int DBRecToDriver(TFiscalPrinter& printer, const TReceiptDBRec& rec)
{
    if (!rec.IsFound)
        return printer.SetResult(DriverCode::DocumentNotFound);
    printer.StringForPrinting = rec.RecText;
    printer.FiscalSign = static_cast<int>(rec.FiscalSign);
    printer.Date = rec.RecDateTime.DateOnly();
    printer.Time = rec.RecDateTime.TimeOnly();
    printer.SessionNumber = static_cast<std::uint16_t>(rec.SessionNumber);
    printer.DBDocType = rec.RecType;
    printer.DocumentNumber = static_cast<int>(rec.FDNumber);
    printer.Summ1 = rec.Summ;
    return printer.ClearResult();
}

// The receipt's QR code as the device drew it when the receipt was new.
int PrintReceiptQR(TFiscalPrinter& printer, int sign)
{
    if (const int result = FNGetSerial(printer))
        return result;
    printer.BarcodeType = QRCode;
    printer.BarCode = MakeFiscalQR(printer.Date.At(printer.Time), printer.Summ1, printer.SerialNumber,
                                   IntToStr(printer.DocumentNumber), Get_FiscalSignAsString(printer), sign);
    int* const parameters[] = {&printer.BarcodeParameter1, &printer.BarcodeParameter2, &printer.BarcodeParameter3,
                               &printer.BarcodeParameter4, &printer.BarcodeParameter5};
    for (std::size_t i = 0; i < std::size(parameters); ++i)
        *parameters[i] = QRParameters[i];
    printer.BarcodeAlignment = Centred;
    return LoadAndPrint2DBarcode(printer);
}

} // namespace

int FNRequestFiscalDocumentTLV(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNRequestFiscalDocumentTLV).DWord(printer.DocumentNumber));
}

int FNReadFiscalDocumentTLV(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNReadFiscalDocumentTLV);
}

int ReadFiscalDocumentBlock(TFiscalPrinter& printer)
{
    constexpr int Attempts = 3;
    int result = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        result = FNReadFiscalDocumentTLV(printer);
        if (result != DriverCode::NoConnection)
            break;
    }
    return result;
}

int FNInterruptFiscalDocumentReading(TFiscalPrinter& printer)
{
    for (;;)
    {
        const int result = ReadFiscalDocumentBlock(printer);
        if (result != 0 || printer.TLVData.empty())
            return result;
    }
}

int FNGetDocumentAsString(TFiscalPrinter& printer)
{
    if (const int result = FNFindDocument(printer))
        return result;
    TTLVParser parser;
    parser.TaxValue = TaxValueAt(printer.Date);
    printer.Logger().Debug(L"TAX value = %s", parser.TaxValue);
    parser.ShowTagNumbers = printer.ShowTagNumber;

    const bool isDocument = printer.RequestDocumentType == 0;
    if (!isDocument)
        printer.TagNumber = AllRegistrationTags;
    if (const int result = isDocument ? FNRequestFiscalDocumentTLV(printer) : FNRequestRegistrationTLV(printer))
        return result;
    if (isDocument)
        printer.StringForPrinting = TLVDocTypeToStr(printer.DocumentType) + L"\r\n";

    Bytes data;
    for (;;)
    {
        const int result = FNReadFiscalDocumentTLV(printer);
        if (result == DeviceCode::FnNoRequestedData)
        {
            printer.ClearResult();
            break;
        }
        if (result != 0)
            return result;
        if (printer.TLVData.empty())
            break;
        Append(data, printer.TLVData);
    }
    printer.StringForPrinting += parser.ParseTLV(data);
    return 0;
}

int FNPrintDocument(TFiscalPrinter& printer)
{
    if (const int result = FNGetDocumentAsString(printer))
        return result;
    const ScopedValue immediately(printer.DelayedPrint, false);
    if (const int result = PrintLines(printer, printer.StringForPrinting))
        return result;
    printer.DelayedPrint = true;
    return EndDocument(printer);
}

int FNPrintOperatorConfirm(TFiscalPrinter& printer)
{
    constexpr int OperatorInnField = 12, StorageField = 4;
    printer.TableNumber = printer.GetPrinterModel().GetFSTableNumber();
    printer.RowNumber = 1;
    printer.FieldNumber = OperatorInnField;
    printer.Check(ReadTable(printer));
    const std::wstring operatorInn = printer.ValueOfFieldString;
    printer.FieldNumber = StorageField;
    printer.Check(ReadTable(printer));
    const std::wstring storage = printer.ValueOfFieldString;
    printer.Check(FNGetOFDTicketByDocNumber(printer));

    const std::wstring lines[] = {
        L"ПОДТВЕРЖДЕНИЕ",
        L"ИНН ОФД: " + operatorInn,
        L"ФПО: " + StrToHex(printer.FiscalSignOFD),
        L"ФН: " + storage,
        L"ФД: " + IntToStr(printer.DocumentNumber),
        L"ДАТА: " + FormatDateTime(L"dd.mm.yyyy hh:nn:ss", printer.Date.At(printer.Time)),
    };
    if (const int result = PrintLines(printer, lines))
        return result;
    return EndDocument(printer);
}

int GetDBFileName(TFiscalPrinter& printer, std::wstring& fileName)
{
    std::wstring folder = printer.DBFilePath;
    if (folder.empty() && printer.GetJournal().DatabaseFolder)
        folder = printer.GetJournal().DatabaseFolder();
    if (printer.SerialNumber.empty())
        if (const int result = FNGetSerial(printer))
            return result;
    const std::wstring number = PadLeft(printer.SerialNumber, FNNumberSize, L'0').substr(0, FNNumberSize);
    fileName = JoinPath(folder, L"FS" + number + L".db");
    return 0;
}

int DBFindDocument(TFiscalPrinter& printer)
{
    std::wstring fileName;
    if (const int result = FindDBFile(printer, fileName))
        return result;
    return DBRecToDriver(
        printer, OpenDatabase(printer, fileName)->FindReceipt(static_cast<std::uint32_t>(printer.DocumentNumber)));
}

int DBPrintDocument(TFiscalPrinter& printer)
{
    if (const int result = DBFindDocument(printer))
        return result;
    if (const int result = PrintLines(printer, printer.StringForPrinting))
        return result;
    const auto sign = std::ranges::find(ReceiptSigns, printer.DBDocType, &QRSign::Kind);
    if (sign != std::end(ReceiptSigns))
        if (const int result = PrintReceiptQR(printer, sign->Sign))
            return result;
    return FinishDocument(printer);
}

int DBQueryDocumentsInSession(TFiscalPrinter& printer)
{
    std::wstring fileName;
    if (const int result = FindDBFile(printer, fileName))
        return result;
    std::unique_ptr<IReceiptDatabase>& session = printer.Owned<SessionReading>().Database;
    session = OpenDatabase(printer, fileName);
    session->StartSessionRequest(printer.SessionNumber);
    return printer.ClearResult();
}

int DBGetNextDocument(TFiscalPrinter& printer)
{
    printer.ClearResult();
    const std::unique_ptr<IReceiptDatabase>& session = printer.Owned<SessionReading>().Database;
    return DBRecToDriver(printer, session ? session->GetNextDocument() : TReceiptDBRec());
}

int DBPrintNextDocument(TFiscalPrinter& printer)
{
    if (const int result = DBGetNextDocument(printer))
        return result;
    return PrintLines(printer, printer.StringForPrinting);
}

std::wstring MakeFiscalQR(DateTime moment, Currency amount, std::wstring_view fnNumber, std::wstring_view document,
                          std::wstring_view fiscalSign, int operationType)
{
    return Format(L"t=%sT%s&s=%.2f&fn=%s&i=%s&fp=%s&n=%d", FormatDateTime(L"yyyymmdd", moment),
                  FormatDateTime(L"hhnn", moment), amount, fnNumber, document, fiscalSign, operationType);
}

} // namespace tovex
