/*
 * Rebuilds the text of printed documents from the driver's commands and stores it in a text file,
 * a database or both. BeforeCommand collects the sums that must be known before a command runs;
 * AfterCommand, on success, hands the command to its handler. The handlers gather lines in
 * FRecText and the record's other values in members, and WriteDB takes both when a document ends.
 * FReceiptOpened ties the items of one receipt together, and FNonFiscalRec marks free text that
 * waits for the next document. The journal's own requests go through the same driver object as the
 * command, so the order of reads matters.
 */
#include "plugins/journal/journal_plugin.h"

#include "engine/arguments.h"
#include "engine/models/printer_model.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/fonts.h"
#include "engine/operations/receipts.h"
#include "engine/operations/status.h"
#include "engine/operations/waiting.h"
#include "foundation/device_family.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/scope.h"
#include "plugins/host/hook_log.h"
#include "plugins/journal/journal_device.h"

namespace tovex
{
namespace
{

using namespace journal;

constexpr TLogger Logger(L"TDBReceiptFilePlugin");

constexpr int TextField = 1;         // of the texts' and the payment names' tables
constexpr int OperatorNameField = 2; // of the operators' table
// ReadDeviceData walks these rows by the size of FHeaderLines, and the trailer's by that of
// FTrailerLines, so each list must be as long as its array.
constexpr int HeaderRows[] = {12, 13, 14};
constexpr int TrailerRows[] = {1, 2, 3};
constexpr int MaxOperatorNumber = 30;
constexpr int RunningDocumentRegister = 152;
constexpr int FFD12 = 4; // the FFD version code of 1.2
// Three attempts have two pauses between them, so a busy database delays the command by about 600
// ms of sleep at most.
constexpr int BusyAttempts = 3;
constexpr int BusyPause = 300; // ms
// SQLite's own result codes: busy means that another connection holds the lock, done that the
// statement ran to its end.
constexpr int SQLiteBusy = 5;
constexpr int SQLiteDone = 101;

// The fields of the storage table that the header shows.
namespace StorageFields
{
enum : int
{
    UserName = 7,
    Address = 9,
    TaxSystem = 5,
    TaxSite = 13,
    Place = 14,
};
} // namespace StorageFields

// Models whose FFD version is not where their family keeps it.
constexpr int ModelWithCommonFFDField = 152;
constexpr int ModelWithOwnFFDField = 19;

// Indexed by TDocType, so the order must follow that enumeration. There is no title for dtOther,
// and OpenReceipt does not look one up for it.
constexpr std::wstring_view DocTypeNames[] = {
    L"КАССОВЫЙ ЧЕК/ПРИХОД",           L"КАССОВЫЙ ЧЕК/РАСХОД",           L"КАССОВЫЙ ЧЕК/ВОЗВРАТ ПРИХОДА",
    L"КАССОВЫЙ ЧЕК/ВОЗВРАТ РАСХОДА",  L"ЧЕК КОРРЕКЦИИ/ПРИХОД",          L"ЧЕК КОРРЕКЦИИ/РАСХОД",
    L"ЧЕК КОРРЕКЦИИ/ВОЗВРАТ ПРИХОДА", L"ЧЕК КОРРЕКЦИИ/ВОЗВРАТ РАСХОДА",
};
// The same index as the titles, with one entry more for dtOther.
constexpr int DocTypeKinds[] = {
    ReceiptKinds::Sale,
    ReceiptKinds::Purchase,
    ReceiptKinds::SaleReturn,
    ReceiptKinds::PurchaseReturn,
    ReceiptKinds::CorrectionSale,
    ReceiptKinds::CorrectionPurchase,
    ReceiptKinds::CorrectionSaleReturn,
    ReceiptKinds::CorrectionPurchaseReturn,
    ReceiptKinds::Other,
};

bool IsDailyReport(Cmd code)
{
    return code == Cmd::PrintReportWithoutCleaning || code == Cmd::PrintReportWithCleaning;
}

// Keep this list in step with the switch in AfterCommand: a command added here alone falls into
// its default branch and leaves nothing in the journal.
bool IsJournalled(Cmd code)
{
    switch (code)
    {
    case Cmd::PrintWideString:
    case Cmd::PrintString:
    case Cmd::PrintStringWithFont:
    case Cmd::PrintReportWithoutCleaning:
    case Cmd::PrintReportWithCleaning:
    case Cmd::CashIncome:
    case Cmd::CashOutcome:
    case Cmd::Sale:
    case Cmd::Buy:
    case Cmd::ReturnSale:
    case Cmd::ReturnBuy:
    case Cmd::Storno:
    case Cmd::CloseCheck:
    case Cmd::CloseCheckEx:
    case Cmd::Discount:
    case Cmd::Charge:
    case Cmd::CancelCheck:
    case Cmd::OpenCheck:
    case Cmd::OpenSession:
    case Cmd::FNDiscountOperation:
    case Cmd::FNDiscountTaxOperation:
    case Cmd::FNCloseCheckEx:
    case Cmd::FNOperation:
        return true;
    default:
        return false;
    }
}

DateTime ClockOf(const TFiscalPrinter& printer)
{
    // Date gives the day alone and Time the time of day, so a time carried in Date is dropped.
    return printer.Date.DateOnly().At(printer.Time);
}

std::wstring DateTimeText(DateTime value)
{
    return FormatDateTime(L"dd.mm.yy hh:nn", value);
}

} // namespace

TDBReceiptFilePlugin::TDBReceiptFilePlugin(TFiscalPrinter& driver) : FDriver(driver)
{
    FParams.Load();
}

bool TDBReceiptFilePlugin::Watches(Cmd code)
{
    // The settings are consulted at each call: with both outputs off, the answer is false for
    // every command.
    return FParams.Enabled() && IsJournalled(code);
}

void TDBReceiptFilePlugin::SaveParams()
{
    // Writes nothing: the object holds a copy of the stored settings and takes them anew here,
    // just as LoadParams does.
    FParams.Load();
}

void TDBReceiptFilePlugin::LoadParams()
{
    FParams.Load();
}

void TDBReceiptFilePlugin::Connect()
{
    // With both outputs off the device is not asked at all. Otherwise a failed request raises out
    // of this method.
    if (FParams.Enabled())
        ReadDeviceData();
}

void TDBReceiptFilePlugin::Disconnect()
{
    // Makes the next ReadDeviceData read the header, trailer and payment names again; its other
    // values are read at each call anyway.
    FConnected = false;
}

void TDBReceiptFilePlugin::BeforeCommand(Cmd code)
{
    Logger.Debug(L"BeforeCommand.begin %s", HookCodeText(code));
    if (IsReceiptClosing(code))
    {
        // The subtotal is asked for before the closing command runs, and the handlers print it
        // afterwards. Zero goes in first, so that a failed request does not leave the previous
        // receipt's sum.
        FRecSumm = {};
        if (CheckSubTotal(FDriver) == DriverCode::Success)
            FRecSumm = FDriver.Summ1;
    }
    else if (IsDailyReport(code))
    {
        // PrintZReport stores this zero as its amount, for it does not set the field itself.
        FRecSumm = {};
        // The report with clearing empties the registers, so they are read while they still hold the session.
        ReadDeviceData();
        // Needs the payment names and the session number that ReadDeviceData has just filled in.
        // The result waits in FReport until AfterCommand prints it.
        FReport = ReadXReport(FDriver, FPaymentNames, FSessionNumber);
    }
    Logger.Debug(L"BeforeCommand.end %s", HookCodeText(code));
}

void TDBReceiptFilePlugin::AfterCommand(Cmd code)
{
    // A failed command adds no text and leaves the receipt open or closed as it was.
    if (FDriver.ResultCode != DriverCode::Success)
        return;
    Logger.Debug(L"AfterCommand.begin %s", HookCodeText(code));
    // The command's own answer names its cashier; the journal's requests, made as the administrator, would not.
    FOperatorNumber = FDriver.OperatorNumber;
    // Comes after the operator's number is saved, since PrintWidth may send a request of its own.
    // The width is set again for each command because the settings can change between them; lines
    // already laid out keep theirs.
    FRecText.SetWidth(PrintWidth());
    switch (code)
    {
    case Cmd::PrintWideString:
    case Cmd::PrintString:
    case Cmd::PrintStringWithFont:
        PrintString();
        break;
    case Cmd::PrintReportWithoutCleaning:
        PrintXReport();
        break;
    case Cmd::PrintReportWithCleaning:
        PrintZReport();
        break;
    case Cmd::CashIncome:
        CashDocument(L"ВНЕСЕНИЕ", ReceiptKinds::CashIn);
        break;
    case Cmd::CashOutcome:
        CashDocument(L"ВЫПЛАТА", ReceiptKinds::CashOut);
        break;
    case Cmd::Sale:
        SellItem(dtSale);
        break;
    case Cmd::Buy:
        SellItem(dtBuy);
        break;
    case Cmd::ReturnSale:
        SellItem(dtRetSale);
        break;
    case Cmd::ReturnBuy:
        SellItem(dtRetBuy);
        break;
    case Cmd::Storno:
        DelWare();
        break;
    case Cmd::CloseCheck:
    case Cmd::CloseCheckEx:
        CloseCheck();
        break;
    case Cmd::Discount:
        DiscountLine(L"СКИДКА");
        break;
    case Cmd::Charge:
        DiscountLine(L"НАДБАВКА");
        break;
    case Cmd::CancelCheck:
        CancelReceipt();
        break;
    case Cmd::OpenCheck:
        NewDocument();
        break;
    case Cmd::OpenSession:
        OpenSession();
        break;
    case Cmd::FNDiscountOperation:
    case Cmd::FNDiscountTaxOperation:
        FNDiscountOperation();
        break;
    case Cmd::FNCloseCheckEx:
        FNCloseCheckEx();
        break;
    case Cmd::FNOperation:
        FNOperation();
        break;
    default:
        break;
    }
    Logger.Debug(L"AfterCommand.end %s", HookCodeText(code));
}

void TDBReceiptFilePlugin::ReadDeviceData()
{
    Set_Password(FDriver, FDriver.SysAdminPassword);
    // The texts and payment names are read once a connection. The flag is raised after the last of
    // them, so a read that raises midway is repeated in full the next time.
    if (!FConnected)
    {
        for (std::size_t i = 0; i < FHeaderLines.size(); ++i)
            FHeaderLines[i] = ReadTableString(FDriver, Tables::Texts, HeaderRows[i], TextField);
        for (std::size_t i = 0; i < FTrailerLines.size(); ++i)
            FTrailerLines[i] = ReadTableString(FDriver, Tables::Texts, TrailerRows[i], TextField);
        // Types count from 0 here and rows from 1 in the table: type 0 is read from row 1.
        for (int type = 0; type < PaymentTypeCount; ++type)
            FPaymentNames[type] = ReadTableString(FDriver, Tables::PaymentNames, type + 1, TextField);
        FConnected = true;
    }
    FDriver.Check(GetECRStatus(FDriver));
    // One past the number in the status: 41 there gives session 42. PrintHeader later replaces it
    // with the number from FNGetCurrentSessionParams.
    FSessionNumber = FDriver.SessionNumber + 1;
    // This request and ReadSerialNumber both answer in SerialNumber, so the first answer must be
    // copied out before the second request overwrites it.
    FDriver.Check(FNGetSerial(FDriver));
    FFNSerialNumber = Serial16(FDriver.SerialNumber);
    FDriver.Check(ReadSerialNumber(FDriver));
    FSerialNumber = Serial16(FDriver.SerialNumber);
    FDriver.Check(FNGetFiscalizationResult(FDriver));
    FRNM = FDriver.KKTRegistrationNumber;
    FINN = FDriver.INN;
    FSiteFNS = ReadTableString(FDriver, Tables::FiscalStorage, 1, StorageFields::TaxSite);
    // The item handlers compare this with FFD12 to choose the quantity and the name they show.
    FFFD = ReadFFDVersion();
    FKKTUserName = ReadTableString(FDriver, Tables::FiscalStorage, 1, StorageFields::UserName);
    FKKTAddress = ReadTableString(FDriver, Tables::FiscalStorage, 1, StorageFields::Address);
    FKKTPlace = ReadTableString(FDriver, Tables::FiscalStorage, 1, StorageFields::Place);
}

int TDBReceiptFilePlugin::ReadFFDVersion()
{
    const int model = FDriver.GetPrinterModel().ModelID;
    // The two single models are tested before the family, so each keeps its own field even if
    // IsModelType2 holds for it too.
    if (model == ModelWithCommonFFDField)
        return ReadTableInt(FDriver, FFDVersionField);
    if (model == ModelWithOwnFFDField)
        return ReadTableInt(FDriver, FFDVersionFieldInTable10);
    if (IsModelType2(model))
        return ReadTableInt(FDriver, FFDVersionFieldOfType2);
    return ReadTableInt(FDriver, FFDVersionField);
}

std::wstring TDBReceiptFilePlugin::ReadOperatorName()
{
    Set_Password(FDriver, FDriver.SysAdminPassword);
    // A number outside 1 to 30 gives an empty name without a request, and a failed read gives the
    // same, so that PrintHeader can go on without a name.
    if (FOperatorNumber < 1 || FOperatorNumber > MaxOperatorNumber)
        return {};
    try
    {
        return ReadTableString(FDriver, Tables::Operators, FOperatorNumber, OperatorNameField);
    }
    catch (const std::exception&)
    {
        return {};
    }
}

int TDBReceiptFilePlugin::PrintWidth()
{
    const int defaultWidth = DefaultPrintWidth(FDriver.UModel);
    // A custom width is used as it stands, but one below 1 gives way to the model's default. The
    // device is asked in the automatic mode alone.
    if (!FParams.AutoPrintWidth)
        return FParams.CustomPrintWidth < 1 ? defaultWidth : FParams.CustomPrintWidth;
    if (FPrintWidth > 0)
        return FPrintWidth;
    FDriver.FontType = 1;
    int width = defaultWidth;
    // The zero test guards the division, which drops the remainder: a PrintWidth of 576 and a
    // CharWidth of 12 give 48 characters.
    if (GetFontMetrics(FDriver) == DriverCode::Success && FDriver.CharWidth != 0)
        width = FDriver.PrintWidth / FDriver.CharWidth;
    if (width < 1)
        return defaultWidth;
    // Kept for later calls, the model's default included, so that the font metrics are not
    // requested again for each command.
    return FPrintWidth = width;
}

void TDBReceiptFilePlugin::BeginDocument()
{
    // Must come before pending text is written, for the storage's serial number and the session
    // number go into the file names.
    ReadDeviceData();
    // Free text printed outside a receipt becomes a document of its own, ahead of the one that is
    // starting. Its number, sign and amount are zero, and its date is still the one from
    // PrintString, since PrintHeader has not run yet.
    if (FNonFiscalRec && !FRecText.Text().empty())
    {
        FRecSumm = {};
        FFiscalSign = 0;
        FFDNumber = 0;
        FDocType = ReceiptKinds::FreeText;
        FRecInSessionNumber = 0;
        FRecNumber = 0;
        FTaxType = 0;
        WriteDB();
    }
    FNonFiscalRec = false;
    // Whatever a failed document left behind belongs to no other.
    FRecText.Clear();
}

void TDBReceiptFilePlugin::OpenReceipt(TDocType type)
{
    // The item handlers call this for each item, and only the first call of a receipt gets past
    // here. After an explicit OpenCheck none of them does.
    if (FReceiptOpened)
        return;
    BeginDocument();
    PrintHeader(true);
    if (type != dtOther)
        FRecText.AddLine(DocTypeNames[type]);
    FDocType = DocTypeKinds[type];
    // Set last: if a request for the header raises, the receipt does not count as opened, and the
    // next item begins again with the text cleared.
    FReceiptOpened = true;
}

void TDBReceiptFilePlugin::PrintHeader(bool receipt)
{
    for (const std::wstring& line : FHeaderLines)
        FRecText.AddLine(line);
    Logger.Debug(L"PrintReceiptHeader %s", receipt);
    WaitForPrinting(FDriver);
    FDriver.Check(GetECRStatus(FDriver));
    // Documents without an end of their own are dated by this clock.
    FDateTime = ClockOf(FDriver);
    FRecText.AddLines(L"РН ККТ:" + FRNM, DateTimeText(FDateTime));
    FDriver.Check(FNGetCurrentSessionParams(FDriver));
    FSessionNumber = FDriver.SessionNumber;
    // One past the number the device reports, for reports and cash documents too: 17 gives 18, and
    // 9999 gives 1.
    FRecInSessionNumber = GetNextNumber(FDriver.ReceiptNumber);
    FRecText.AddLines(L"ЗН ККТ:" + FSerialNumber, Format(L"СМЕНА:%d ЧЕК %d", FSessionNumber, FRecInSessionNumber));
    FRecText.AddLines(L"ИНН:" + FINN, L"ФН:" + FFNSerialNumber);
    FOperatorName = ReadOperatorName();
    // A register that cannot be read gives 0, which a receipt shows as #0001 and a document
    // without the receipt flag as #0000.
    FRecNumber = OperationRegister(FDriver, RunningDocumentRegister);
    if (receipt)
        FRecNumber = GetNextNumber(FRecNumber);
    FRecText.AddLines(FOperatorName, Format(L"#%.4d", FRecNumber));
    FRecText.AddLines(L"Сайт ФНС:", FSiteFNS);
    FRecText.AddLine(FKKTUserName);
    FRecText.AddLine(FKKTAddress);
    FRecText.AddLines(L"МЕСТО РАСЧЕТОВ", FKKTPlace);
}

void TDBReceiptFilePlugin::PrintEndDocument(bool taxSystemLine, bool taxSystemFromTable)
{
    Set_Password(FDriver, FDriver.SysAdminPassword);
    // What cannot be read stays unknown rather than another document's.
    FFDNumber = 0;
    FFiscalSign = 0;
    std::wstring left;
    try
    {
        // CloseCheck asks for the table's setting, FNCloseCheckEx for the system in the driver's
        // TaxType. A failure here is caught on its own, so the document's number and sign are
        // still requested.
        FTaxType = taxSystemFromTable ? ReadTableInt(FDriver, Tables::FiscalStorage, 1, StorageFields::TaxSystem)
                                      : FDriver.TaxType;
        if (taxSystemLine)
            left = Format(L"СНО:%s", TaxSystemToStr(FTaxType));
    }
    catch (const std::exception& error)
    {
        // The storage still knows the document's number and sign.
        FTaxType = 0;
        Logger.Error(L"PrintEndDocument", error);
    }
    try
    {
        // Unanswered, either would leave the number of some other document in the state.
        FDriver.Check(FNGetStatus(FDriver));
        FDriver.Check(FNFindDocument(FDriver));
        // Copied once both requests have succeeded. After a failure the number and the sign stay
        // zero and the date stays the one from the header.
        FFDNumber = static_cast<std::uint32_t>(FDriver.DocumentNumber);
        FFiscalSign = static_cast<std::uint32_t>(FDriver.FiscalSign);
        FDateTime = ClockOf(FDriver);
    }
    catch (const std::exception& error)
    {
        // The document was printed all the same: it is kept with what is known of it.
        Logger.Error(L"PrintEndDocument", error);
    }
    // Also reached after a failure, and then prints zeros. Without the taxation system the left
    // part is empty and the pair stands flush right.
    FRecText.AddLines(left, Format(L"ФД:%s ФП:%s", FFDNumber, FFiscalSign));
}

void TDBReceiptFilePlugin::PrintTrailer()
{
    for (const std::wstring& line : FTrailerLines)
        FRecText.AddLine(line);
}

void TDBReceiptFilePlugin::WriteDB()
{
    // Taking the text empties the buffer before anything is written, so a failed write cannot
    // carry this document into the next one.
    const std::wstring text = FRecText.Take();
    Logger.Debug(L"WriteDB");
    Logger.Debug(text);
    if (FParams.EnabledTxt)
        WriteText(text);
    if (FParams.EnabledDB)
        WriteDatabase(text);
}

void TDBReceiptFilePlugin::WriteText(const std::wstring& text)
{
    // Worked out anew for each document, as the day, the session or the storage may have changed
    // since the last one.
    const std::wstring fileName = FParams.TextFileName(FFNSerialNumber, FSessionNumber);
    FTextFile.SetFileName(fileName);
    // The writer ends each write with a line break of its own, so that three empty lines follow a document.
    if (FTextFile.Write(text) && FTextFile.Write(L"\r\n"))
        Logger.Debug(L"Write TextFile. OK %s", fileName);
    else
        Logger.Error(L"Error Write Text file %s: %s", fileName, SysErrorMessage(GetLastError()));
}

void TDBReceiptFilePlugin::WriteDatabase(const std::wstring& text)
{
    const std::wstring fileName = FParams.DatabaseFileName(FFNSerialNumber);
    try
    {
        FDB.SetFileName(fileName);
        try
        {
            // Creating replaces the file: under the writers' lock, another till cannot have made it meanwhile.
            FDB.Lock();
            // Made after Lock has succeeded, so a failed Lock is not followed by UnLock. The lock
            // is given up at the end of this inner block, before the record is posted.
            const ScopeExit unlock([&] { FDB.UnLock(); });
            if (!FileExists(fileName))
            {
                if (FDB.CreateDB())
                    Logger.Debug(L"Create DB. OK %s", fileName);
                else
                    Logger.Error(L"Error Create DB %s", fileName);
            }
        }
        catch (const std::exception& error)
        {
            // A failure to lock or create is logged and no more: the record is still posted below,
            // and that attempt reports its own result.
            Logger.Error(L"Error Create DB %s: %s", fileName, MessageOf(error));
        }
        // All but the text comes from members, so a handler must set the type, amount, number,
        // sign and taxation system before it calls WriteDB.
        TReceiptDBRec rec;
        rec.RecText = text;
        rec.FDNumber = FFDNumber;
        rec.FiscalSign = FFiscalSign;
        rec.RecDateTime = FDateTime;
        rec.SessionNumber = FSessionNumber;
        rec.RecType = FDocType;
        rec.Summ = FRecSumm;
        rec.Operator = FOperatorName;
        rec.RecNumber = FRecNumber;
        rec.RecInSession = FRecInSessionNumber;
        rec.TaxType = FTaxType;
        // Done ends the loop, busy leads to another attempt, and another code is logged and not
        // retried. After the third busy answer the document is left out of the database.
        for (int attempt = 1; attempt <= BusyAttempts; ++attempt)
        {
            int result = 0;
            FDB.PostReceipt(rec, result);
            if (result == SQLiteDone)
            {
                Logger.Debug(L"Write DB. OK %s", fileName);
                return;
            }
            if (result != SQLiteBusy)
            {
                Logger.Error(L"Error Write to DB %s: %d", fileName, result);
                return;
            }
            // Tested before the pause, so that the last failure returns without a useless wait.
            if (attempt == BusyAttempts)
            {
                Logger.Error(L"ERROR SQLITE BUSY. can't write");
                return;
            }
            Logger.Debug(L"SQLITE BUSY. REPEAT ");
            SleepFor(BusyPause);
        }
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Error Write to DB %s: %s", fileName, MessageOf(error));
    }
}

void TDBReceiptFilePlugin::PrintString()
{
    // The first free line outside a receipt takes the clock and the session and drops leftover
    // text; the following ones are just appended, so the block carries the time of its first line.
    // The requests are compared rather than checked: a failure keeps the earlier value and does
    // not raise.
    if (!FReceiptOpened && !FNonFiscalRec)
    {
        if (GetECRStatus(FDriver) == DriverCode::Success)
            FDateTime = ClockOf(FDriver);
        if (FNGetCurrentSessionParams(FDriver) == DriverCode::Success)
            FSessionNumber = FDriver.SessionNumber;
        FRecText.Clear();
    }
    FRecText.AddLine(FDriver.StringForPrinting);
    // Text inside a receipt belongs to it; text outside waits for the next document.
    FNonFiscalRec = !FReceiptOpened;
}

std::wstring TDBReceiptFilePlugin::TaxLetters() const
{
    // Unqualified, the name would find this member, which takes no arguments, and hide the free
    // function.
    return tovex::TaxLetters(FDriver.Tax1, FDriver.Tax2, FDriver.Tax3, FDriver.Tax4);
}

void TDBReceiptFilePlugin::SellItem(TDocType type)
{
    OpenReceipt(type);
    // Must follow OpenReceipt, which reads FFFD for the first item. Under FFD 1.2 a divisional
    // quantity counts as one unit: 0.5 at 100.00 gives 100.00 with the flag and 50.00 without it.
    const double quantity = FFFD == FFD12 && FDriver.DivisionalQuantity ? 1 : FDriver.Quantity;
    ItemLines(ExRound(quantity * FDriver.Price.ToDouble(), 0.01));
}

bool TDBReceiptFilePlugin::OpenByCheckType()
{
    // The operation's CheckType: 1 sale, 2 sale return, 3 purchase, 4 purchase return.
    static constexpr TDocType Types[] = {dtSale, dtRetSale, dtBuy, dtRetBuy};
    const int checkType = FDriver.CheckType;
    // Another type opens nothing. The callers do not look at the result and add their lines to the
    // text there is.
    if (checkType < 1 || checkType > 4)
        return false;
    OpenReceipt(Types[checkType - 1]);
    return true;
}

void TDBReceiptFilePlugin::FNOperation()
{
    OpenByCheckType();
    const double quantity = FFFD == FFD12 && FDriver.DivisionalQuantity ? 1 : FDriver.Quantity;
    // A sum given with the operation is taken as it is. Otherwise it is worked out to the kopeck:
    // 0.333 at 10.00 gives 3.33.
    const double sum =
        FDriver.Summ1Enabled ? FDriver.Summ1.ToDouble() : ExRound(quantity * FDriver.Price.ToDouble(), 0.01);
    ItemLines(sum);
}

void TDBReceiptFilePlugin::ItemLines(double sum)
{
    const std::wstring& text = FDriver.StringForPrinting;
    // An item whose text begins with "//" leaves no lines, although its receipt has been opened by
    // then.
    if (text.starts_with(L"//"))
        return;
    std::wstring name = text;
    double quantity = FDriver.Quantity;
    if (FFFD == FFD12)
    {
        // FFD 1.2 names carry their measure: "Молоко" with code 41 becomes "Молоко, л".
        name += L", " + MeasureUnitToStr(FDriver.MeasureUnit);
        if (FDriver.DivisionalQuantity)
        {
            quantity = 1;
            // The fraction is shown for code 0, pieces: 1 and 3 add " (ДРОБЬ 1/3)". A part that is
            // not a number is shown as 0.
            if (FDriver.MeasureUnit == 0)
                name += Format(L" (ДРОБЬ %d/%d)", TryStrToInt(FDriver.Numerator).value_or(0),
                               TryStrToInt(FDriver.Denominator).value_or(0));
        }
    }
    FRecText.AddLine(name);
    FRecText.AddLine(FRecText.FormatStr({}, QuantityText(quantity) + L" X " + AmountText(FDriver.Price)));
    // Department 1 and a sum of 100.00 with Tax1 equal to 1 give "01" on the left and "=100.00_А"
    // on the right.
    FRecText.AddLine(FRecText.FormatStr(Format(L"%.2d", FDriver.Department), Summ2Str(sum) + TaxLetters()));
}

void TDBReceiptFilePlugin::FNDiscountOperation()
{
    OpenByCheckType();
    const std::wstring& text = FDriver.StringForPrinting;
    if (text.starts_with(L"//"))
        return;
    FRecText.AddLine(text);
    FRecText.AddLine(FRecText.FormatStr({}, QuantityText(FDriver.Quantity) + L" X " + AmountText(FDriver.Price)));
    // Amounts that are not positive leave no line, so an item may show a surcharge, a discount,
    // both or neither.
    if (FDriver.ChargeValue > Currency())
        FRecText.AddLine(FRecText.FormatStr(L"НАДБАВКА", AmountText(FDriver.ChargeValue)));
    if (FDriver.DiscountValue > Currency())
        FRecText.AddLine(FRecText.FormatStr(L"СКИДКА", AmountText(FDriver.DiscountValue)));
    // The discount and the surcharge leave the item's sum as it is.
    const double sum = ExRound(FDriver.Quantity * FDriver.Price.ToDouble(), 0.01);
    FRecText.AddLine(FRecText.FormatStr(Format(L"%.2d", FDriver.Department), Summ2Str(sum) + TaxLetters()));
}

void TDBReceiptFilePlugin::DelWare()
{
    // Opens no receipt: the cancelled item is appended to the text already gathered.
    FRecText.AddLine(FDriver.StringForPrinting);
    FRecText.AddLine(
        FRecText.FormatStr(L"СТОРНО", QuantityText(FDriver.Quantity) + L" X " + AmountText(FDriver.Price)));
    // The product is not rounded beforehand, so the two decimals of the text do that, and no tax
    // letters follow.
    FRecText.AddLine(
        FRecText.FormatStr(Format(L"%.2d", FDriver.Department), Summ2Str(FDriver.Quantity * FDriver.Price.ToDouble())));
}

void TDBReceiptFilePlugin::DiscountLine(std::wstring_view label)
{
    // The label alone tells a discount from a surcharge, for the amount is printed from Summ1 in
    // the same way for both.
    FRecText.AddLine(FRecText.FormatStr(label, Summ2Str(FDriver.Summ1)));
}

void TDBReceiptFilePlugin::PaymentLines()
{
    // SummField counts the payment types from 1 and FPaymentNames from 0, so type 1 takes name 0.
    // Types with nothing paid are left out.
    for (int type = 1; type <= PaymentTypeCount; ++type)
        if (const Currency paid = SummField(FDriver, type); paid > Currency())
            FRecText.AddLine(FRecText.FormatStr(FPaymentNames[type - 1], Summ2Str(paid)));
    if (FDriver.Change > Currency())
        FRecText.AddLine(FRecText.FormatStr(L"СДАЧА", Summ2Str(FDriver.Change)));
}

void TDBReceiptFilePlugin::CloseCheck()
{
    // Cleared before anything below can raise, so that the next item starts a new document even if
    // this one fails.
    FReceiptOpened = false;
    FRecText.AddLine(FDriver.StringForPrinting);
    // The stored amount stays the subtotal before the receipt's discount.
    double total = FRecSumm.ToDouble();
    // DiscountOnCheck is a percentage; one below 0.005 would be printed as 0.00 and is passed
    // over.
    if (FDriver.DiscountOnCheck >= 0.005)
    {
        FRecText.AddLine(FRecText.FormatStr(L"ВСЕГО", Summ2Str(total)));
        // Rubles times per cent are already kopecks: 200.00 at 5 % gives 1000, and the division by
        // 100 makes it 10.00.
        const double discount = static_cast<double>(Round2(total * FDriver.DiscountOnCheck)) / 100;
        FRecText.AddLine(FRecText.FormatStr(Format(L"%s %s %%", L"СКИДКА", AmountText(FDriver.DiscountOnCheck)),
                                            Summ2Str(discount) + TaxLetters()));
        total -= discount;
    }
    FRecText.AddLine(FRecText.FormatStr(L"ИТОГ", Summ2Str(total)));
    // The payments and the change are read from the driver's properties before PrintEndDocument
    // sends further requests through the same object.
    PaymentLines();
    // Must come before WriteDB, for it fills in the number, sign, date and taxation system of the
    // record.
    PrintEndDocument(true, true);
    PrintTrailer();
    WriteDB();
}

void TDBReceiptFilePlugin::FNCloseCheckEx()
{
    FReceiptOpened = false;
    FRecText.AddLine(FDriver.StringForPrinting);
    if (FDriver.RoundingSumm > 0)
    {
        FRecText.AddLine(FRecText.FormatStr(L"ВСЕГО", Summ2Str(FRecSumm)));
        // RoundingSumm is in kopecks. Unlike the discount in CloseCheck, it lowers the stored
        // amount too: 100.57 with 57 is printed and stored as 100.00.
        FRecSumm = FRecSumm - Currency::FromKopecks(FDriver.RoundingSumm);
        FRecText.AddLine(FRecText.FormatStr(L"ОКРУГЛЕНИЕ", Summ2Str(Currency::FromKopecks(FDriver.RoundingSumm))));
    }
    FRecText.AddLine(FRecText.FormatStr(L"ИТОГ", Summ2Str(FRecSumm)));
    PaymentLines();
    PrintEndDocument(true, false);
    PrintTrailer();
    WriteDB();
}

void TDBReceiptFilePlugin::CancelReceipt()
{
    FReceiptOpened = false;
    // The text goes without a WriteDB, so a cancelled receipt leaves no record.
    FRecText.Clear();
}

void TDBReceiptFilePlugin::NewDocument()
{
    FDriver.Check(GetECRStatus(FDriver));
    const int status = FDriver.ECRMode8Status;
    Logger.Debug(L"Doctype: %d", status);
    TDocType type = dtOther;
    // States 0 to 3 are indexes of the titles as they stand, and 8 to 11 become 4 to 7: state 9
    // gives 5, a purchase correction. The rest stay dtOther, a receipt without a title.
    if (status <= 3)
        type = static_cast<TDocType>(status);
    else if (status >= 8 && status <= 11)
        type = static_cast<TDocType>(status - 4);
    OpenReceipt(type);
}

void TDBReceiptFilePlugin::CashDocument(std::wstring_view title, int kind)
{
    BeginDocument();
    PrintHeader(false);
    FRecText.AddLine(title);
    FRecText.AddLine(FRecText.FormatStr({}, Summ2Str(FDriver.Summ1)));
    PrintTrailer();
    FRecSumm = FDriver.Summ1;
    // PrintEndDocument is not called for cash documents, so the number and the sign are zeroed
    // here and the date stays the one from the header.
    FFDNumber = 0;
    FFiscalSign = 0;
    FDocType = kind;
    FTaxType = 0;
    WriteDB();
}

void TDBReceiptFilePlugin::OpenSession()
{
    BeginDocument();
    PrintHeader(true);
    FRecText.AddLine(L"ОТКРЫТИЕ СМЕНЫ");
    PrintEndDocument(false, false);
    FRecText.AddLine(L"СМЕНА ОТКРЫТА");
    // The record's fields are set this late because BeginDocument may have used them for pending
    // free text, and PrintEndDocument has just filled FTaxType.
    FDocType = ReceiptKinds::SessionOpening;
    FRecSumm = {};
    FTaxType = 0;
    WriteDB();
}

void TDBReceiptFilePlugin::PrintXReport()
{
    Logger.Debug(L"PrintXReport");
    BeginDocument();
    PrintHeader(false);
    FRecText.AddLine(L"СУТОЧНЫЙ ОТЧЕТ БЕЗ ГАШЕНИЯ");
    // Prints the figures that BeforeCommand gathered; the registers are not read again after the
    // command.
    PrintXZReport(FRecText, FReport);
    PrintTrailer();
    FRecSumm = {};
    FFiscalSign = 0;
    FFDNumber = 0;
    FDocType = ReceiptKinds::XReport;
    FTaxType = 0;
    WriteDB();
}

void TDBReceiptFilePlugin::PrintZReport()
{
    Logger.Debug(L"PrintZReport");
    // Free text still pending stays at the start of this report; what a failed document left behind does not.
    if (!FNonFiscalRec)
        FRecText.Clear();
    ReadDeviceData();
    WaitForPrinting(FDriver);
    PrintHeader(false);
    FRecText.AddLine(L"ЗАКРЫТИЕ СМЕНЫ");
    PrintXZReport(FRecText, FReport);
    // Brings in the closing document's number, sign and clock, where the report without clearing
    // is stored with zeros for the first two.
    PrintEndDocument(false, false);
    FRecText.AddLine(L"СМЕНА ЗАКРЫТА");
    PrintTrailer();
    // Pending free text has become part of this document, and BeginDocument, which clears the flag
    // elsewhere, is not called here. Left set, the flag would make the next free line join
    // leftover text.
    FNonFiscalRec = false;
    FDocType = ReceiptKinds::SessionClosing;
    FTaxType = 0;
    WriteDB();
}

} // namespace tovex
