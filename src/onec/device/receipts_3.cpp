// The receipt of interface 3.x on the device: the settings it switches, its opening, data, lines and closing, the
// cancel after a failure, and the repeat after the device lost its storage.
#include "onec/device/device3.h"

#include "foundation/device_family.h"
#include "foundation/driver_error.h"
#include "onec/device/shared_receipt.h"
#include "onec/packages/marking_documents.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <limits>

namespace tovex
{
namespace
{

struct FieldAddress
{
    int Table;
    int Row;
    int Field;
};

// Whether the device works out the taxes itself (0) or takes those of the receipt (1).
constexpr FieldAddress TaxModeField{1, 1, 14};
// Models for which IsModelType2 holds keep the same setting in field 6 instead of 14, so the
// family must be known before the setting is read or written.
constexpr FieldAddress TaxModeFieldOfSecondFamily{1, 1, 6};

constexpr int OperationOnlineTag = 1125;
constexpr int SaleLocationTag = 1187;

// Asks OpenCheckFN to cancel a receipt left open first.
constexpr bool CancelLeftOpen = true;

constexpr int NoDocument = 0;
constexpr int ReceiptDocument = 4;

constexpr int LastNonFiscalNumber = 9999;

} // namespace

TDevice1C3::TDevice1C3(TDevices1C& owner) : TDevice1C(owner, L"TDevice1C3") {}

// Cancels what is left open, runs the receipt once and, after a storage loss, hands the same run
// to RecoverFromStorageLoss. The output is read from the device at the end, so it is filled here
// only when nothing was thrown; the KgKKT branch returns with it untouched.
void TDevice1C3::ProcessCheck32(bool electronically, std::wstring_view checkPackage, std::wstring& output,
                                bool isCorrection)
{
    if (Params().KgKKTEnabled)
    {
        Log().Debug(L"KgKKT ProcessCheck32");
        return;
    }
    if (Params().ODEnabled)
    {
        Log().Debug(L"OD ProcessCheck32");
        ProcessCheckOD(checkPackage, output, isCorrection);
        return;
    }
    CancelCheckIfOpened();
    FPrintedOK = false;
    FClosingUnanswered = false;
    // A correction of FFD 1.05 is built in one command; a repeat after a storage loss takes the same path.
    const bool totalsOnly = isCorrection && GetFFDVersion() == L"1.0.5";
    const auto run = [&] {
        if (totalsOnly)
            doProcessCheckCorrectionOld(checkPackage);
        else
            doProcessCheck32(electronically, checkPackage, isCorrection);
    };
    try
    {
        run();
    }
    catch (const EDriverError& error)
    {
        // Only a storage that does not answer leads to a restart; any other error goes on to the
        // caller unchanged.
        if (error.ErrorCode() != DeviceCode::EklzNotAnswering)
            throw;
        // Returns after a successful repeat, or without one when the unanswered closing may have
        // made the receipt; in both cases the reading below asks the device for the result.
        // Otherwise it throws.
        RecoverFromStorageLoss(*this, error, FClosingUnanswered, run);
    }
    output = DocumentOutputParametersToXML(ReadDocumentOutputParameters());
    Log().Debug(L"DocumentOutputParameters: %s", output);
}

// Works in nested layers: the port lock outermost, then the tax and printing settings, then the
// open receipt. They are undone in reverse, so the settings go back while the port is still
// locked.
void TDevice1C3::doProcessCheck32(bool electronically, std::wstring_view checkPackage, bool isCorrection)
{
    Log().Debug(L"ProcessCheck32 Electronically = %s; IsCorrection = %s", To1Cbool(electronically),
                To1Cbool(isCorrection));
    Log().Debug(L"CheckPackage: %s", checkPackage);
    // The package is read before the port is locked and anything is sent, so that a bad one opens nothing.
    const TPositions1C3 package = ParsePositions1C3(checkPackage, PackageKind::Receipt, Params().ItemNameLength);
    // Called only for its check: an operation type outside 1 to 4 throws here, before the port is
    // locked.
    CheckTypeOf(package.OperationType);

    LockPort();
    // Unlocks on every way out after LockPort. An exception leaving a destructor would end the
    // program, so a failed unlock is only logged.
    struct Unlock
    {
        TDevice1C3& Device;
        ~Unlock()
        {
            Device.FSessionRegOpened = false;
            try
            {
                Device.UnlockPort();
            }
            catch (const std::exception& error)
            {
                Device.Log().Error(L"UnlockPort", error);
            }
        }
    } unlock{*this};

    SetAdminPassword();
    GetFFDVersion();

    // The package's total decides for the whole receipt: 20.00 gives mode 1 and sends the
    // receipt's own tax sums at the closing, 0.00 gives mode 0 and leaves them zero.
    const Currency totalTaxSum = TotalTaxSum(package);
    const bool useTaxSum = totalTaxSum > Currency();
    const int taxMode = useTaxSum ? 1 : 0;
    Log().Debug(L"Positions.TotalTaxSum = %s", CurrencyToStr(totalTaxSum));
    Log().Debug(L"set Check Taxation type %d", taxMode);

    const bool secondFamily = IsModelType2(GetModelID());
    const FieldAddress taxModeField = secondFamily ? TaxModeFieldOfSecondFamily : TaxModeField;
    // The sums are a member and outlive a receipt; without this reset, figures of an earlier
    // receipt or of a failed first run could reach the closing.
    TaxValues.fill(Currency());
    // Both settings go back however the receipt ended, each remembered before it is changed; their failures never
    // replace the receipt's own outcome.
    TSettingsToRestore restore;
    try
    {
        FSaveTaxMode = ReadTableInt(taxModeField.Table, taxModeField.Row, taxModeField.Field);
        if (!secondFamily)
            Log().Debug(L"Current Taxmode = %d", FSaveTaxMode);
        // Nothing is written when the mode already fits. With 0 read and 1 wanted, 1 is written
        // and 0 is queued for the way back, unless documents are repeated.
        if (FSaveTaxMode != taxMode)
        {
            if (!secondFamily)
                Log().Debug(L"Set Taxmode to %d", taxMode);
            // With repeated documents on, the device keeps the receipt's setting for the copy.
            if (!Params().UseRepeatDocument)
                restore.push_back(
                    {taxModeField.Table, taxModeField.Row, taxModeField.Field, FSaveTaxMode, L"taxation mode"});
            WriteTableInt(taxModeField.Table, taxModeField.Row, taxModeField.Field, taxMode);
        }
        if (electronically && !secondFamily)
            SwitchPrintingOff(restore);
        OpenCheckFN(*this, package.CashierName, package.OperationType, CancelLeftOpen, package.VATRate20, isCorrection);
        double linesTotal = 0;
        // Covers only what lies between opening and closing. CloseCheckFN32 stays outside, since
        // it cancels by itself and must note whether that worked.
        try
        {
            SendReceiptData(package, isCorrection);
            for (const TPosition1C3& position : package.Positions)
            {
                if (const auto* line = std::get_if<TFiscalString32>(&position))
                {
                    linesTotal += line->SumWithDiscount;
                    PrintFiscalString32(*line, useTaxSum);
                }
                else if (const auto* text = std::get_if<TNonFiscalString>(&position))
                    PrintNonFiscalString(text->Text);
                else if (const auto* barcode = std::get_if<TBarcode32>(&position))
                    PrintBarCode(barcode->BarcodeType, FromAnsi(barcode->Barcode));
            }
        }
        catch (...)
        {
            CancelFailedCheck(*this);
            throw;
        }
        CloseCheckFN32(package.Payments, TaxToBin(package.TaxationSystem), CheckedCurrency(linesTotal), useTaxSum);
    }
    catch (...)
    {
        RestoreSettings(restore);
        throw;
    }
    RestoreSettings(restore);
}

// Phone and e-mail share one driver property and one command, so the first is sent before the
// second is set; with both present the phone goes first.
void TDevice1C3::SendReceiptData(const TPositions1C3& package, bool isCorrection)
{
    const DriverClient& driver = GetDriver();
    if (!package.CustomerPhone.empty())
    {
        driver.Set_CustomerEmail(package.CustomerPhone);
        Check(driver.FNSendCustomerEmail(), L"Ошибка передачи CustomerPhone");
    }
    if (!package.CustomerEmail.empty())
    {
        driver.Set_CustomerEmail(package.CustomerEmail);
        Check(driver.FNSendCustomerEmail(), L"Ошибка передачи CustomerEmail");
    }
    // The package's sender wins; the device's stored one steps in only when a customer contact was
    // sent. With neither a sender nor a contact in the package, no sender is set.
    if (!package.SenderEmail.empty())
        SetSenderEmail(package.SenderEmail);
    else if (!package.CustomerPhone.empty() || !package.CustomerEmail.empty())
        SetSenderEmail(FSenderEmail);
    if (package.OperationOnline)
    {
        driver.Set_TagNumber(OperationOnlineTag);
        driver.Set_TagType(TagTypeOf(TTagType::ttByte));
        driver.Set_TagValueInt(1);
        Check(driver.FNSendTag(), Format(L"Ошибка передачи тега %d", OperationOnlineTag));
        driver.Set_TagNumber(SaleLocationTag);
        driver.Set_TagType(TagTypeOf(TTagType::ttString));
        driver.Set_TagValueStr(package.SaleLocation);
        Check(driver.FNSendTag(), Format(L"Ошибка передачи тега %d", SaleLocationTag));
    }
    SendTags32(package, isCorrection);
    SetCashierVATIN(package.CashierINN);
}

void TDevice1C3::CloseCheckFN32(const TPayments& payments, int taxType, Currency total, bool useTaxSum)
{
    Log().Debug(L"CloseCheckFN32: Cash=%.2f, ElectronicPayment=%.2f, AdvancePayment=%.2f, Credit=%.2f, "
                L"CashProvision=%.2f, ATaxType=%d, TotalSumm=%.2f, TaxValues[1]=%.2f, TaxValues[2]=%.2f, "
                L"TaxValues[3]=%.2f, TaxValues[4]=%.2f, TaxValues[5]=%.2f, TaxValues[6]=%.2f, TaxValues[7]=%.2f, "
                L"TaxValues[8]=%.2f, TaxValues[9]=%.2f, TaxValues[10]=%.2f, UseTaxSum = %s",
                payments.Cash.ToDouble(), payments.ElectronicPayment.ToDouble(), payments.PrePayment.ToDouble(),
                payments.PostPayment.ToDouble(), payments.Barter.ToDouble(), taxType, total.ToDouble(),
                TaxValues[1].ToDouble(), TaxValues[2].ToDouble(), TaxValues[3].ToDouble(), TaxValues[4].ToDouble(),
                TaxValues[5].ToDouble(), TaxValues[6].ToDouble(), TaxValues[7].ToDouble(), TaxValues[8].ToDouble(),
                TaxValues[9].ToDouble(), TaxValues[10].ToDouble(), useTaxSum ? L"True" : L"False");
    SetAdminPassword();
    CheckReceiptOpened();
    const DriverClient& driver = GetDriver();
    // Lowers the flag on every exit from here, thrown errors included, and so before
    // doProcessCheck32 unlocks the port.
    struct Closed
    {
        TDevice1C3& Device;
        ~Closed() { Device.FIsOpenedCheck = false; }
    } closed{*this};
    if (!FIsFiscalCheck)
    {
        FeedAndCut(*this);
        // Non-fiscal receipts are counted from 1 to 9999 and then start over: 41 is followed by
        // 42, 9999 by 1.
        FNonFiscalCheckNumber = FNonFiscalCheckNumber == LastNonFiscalNumber ? 1 : FNonFiscalCheckNumber + 1;
        SaveToReg();
        return;
    }
    // Element i becomes sum i + 1 in SetClosingSums, so prepayment, postpayment and barter go as
    // sums 14, 15 and 16; the elements not named stay zero.
    ClosingSums sums{};
    sums[0] = payments.Cash;
    sums[1] = payments.ElectronicPayment;
    sums[13] = payments.PrePayment;
    sums[14] = payments.PostPayment;
    sums[15] = payments.Barter;
    // TaxValues is used from index 1, this array from 0: TaxValues[1] lands in taxes[0] and
    // TaxValues[10] in taxes[9]. Without the receipt's own taxes, zeros go.
    ClosingTaxes taxes{};
    if (useTaxSum)
        std::copy(TaxValues.begin() + 1, TaxValues.begin() + 11, taxes.begin());
    SetClosingSums(*this, sums, taxes, useTaxSum, taxType);
    const int code = driver.FNCloseCheckEx();
    NoteClosing(code);
    // Read before CancelCheck, whose own result would replace the text of the closing's error.
    const std::wstring description = driver.Get_ResultCodeDescription();
    if (code != 0)
    {
        const bool cancelled = driver.CancelCheck() == 0;
        // A device that lost its storage may have closed the receipt without saying so; one that cancelled it has not.
        FClosingUnanswered = code == DeviceCode::EklzNotAnswering && !cancelled;
        CheckCustom(code, description, L"Ошибка закрытия чека");
    }
    WaitForPrinting();
}

// Must follow the closing command directly. On failure only FPrintedOK changes: the number and
// sign are then left from before and say nothing about this receipt.
void TDevice1C3::NoteClosing(int code)
{
    FPrintedOK = code == 0;
    if (!FPrintedOK)
        return;
    // Kept from the closing's own answer: whatever the device is asked after it overwrites them.
    FClosedDocumentNumber = GetDriver().Get_DocumentNumber();
    FClosedFiscalSign = GetDriver().Get_FiscalSignAsString();
}

// Clears two levels: first the receipt open on the device, then a document left open in the
// storage. A refused command throws, so ProcessCheck32 does not go on to the new receipt.
void TDevice1C3::CancelCheckIfOpened()
{
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    Check(driver.GetECRStatus());
    if (driver.Get_ECRMode() == Mode1C::DocumentOpen)
    {
        SetAdminPassword();
        Check(driver.SysAdminCancelCheck());
    }
    // Asked after the receipt's cancel, so the document type shows what that left. Type 4, a
    // receipt, is left to the cancel above; another open document is cancelled here.
    Check(driver.FNGetStatus());
    const int document = driver.Get_FNCurrentDocument();
    if (document != NoDocument && document != ReceiptDocument)
        Check(driver.FNCancelDocument());
}

void TDevice1C3::PrintCheckCopy(std::wstring_view checkNumber)
{
    Log().Debug(L"PrintCheckCopy (%s)", checkNumber);
    // Text that is no number is refused with the same message as a number out of range. Cut to 32
    // bits, 4294967301 would ask for document 5.
    const std::optional<std::int64_t> number = TryStrToInt64(checkNumber);
    // The register numbers its documents in 32 bits; a longer number would wrap to another document's.
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
        throw Exception(L"Некорректный формат номера документа");
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    if (Params().UseRepeatDocument)
    {
        Log().Debug(L"Use repeat document");
        Check(driver.FNGetStatus());
        // The device repeats only its last document; any other would print nothing and be taken for a copy.
        if (driver.Get_DocumentNumber() != *number)
            RaiseError(DriverCode::DocumentNotFound, ResultText(DriverCode::DocumentNotFound));
        Check(driver.RepeatDocument());
        driver.WaitForPrinting();
        return;
    }
    driver.Set_DocumentNumber(static_cast<int>(*number));
    driver.Set_SerialNumber(L"");
    driver.Set_DBFilePath(L"");
    Check(driver.DBPrintDocument());
}

} // namespace tovex
