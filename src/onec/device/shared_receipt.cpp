/*
 * Opens, fills and cancels receipts on the device for the code of the separate interfaces, and
 * restarts the device when its storage stops answering. OpenCheckFN comes first and leaves the
 * receipt type and the open flags on the TDevice1C object; tags, text lines and closing sums then
 * go out through its driver client. That client holds properties that the next command sends, so
 * each group of setters belongs directly before its command. CancelFailedCheck clears up after an
 * error in the middle of a receipt, while RecoverFromStorageLoss runs the caller's whole receipt
 * again if the restarted device still has one open.
 */
#include "onec/device/shared_receipt.h"

#include "foundation/binary.h"
#include "onec/packages/error_texts.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

constexpr int AdditionalAttributeTag = 1192;
constexpr int ReceiptAgentSignTag = 1057;
constexpr int UserAttributeTag = 1084;
constexpr int UserAttributeNameTag = 1085;
constexpr int UserAttributeValueTag = 1086;
constexpr std::size_t UserAttributeNameLength = 64;
constexpr std::size_t UserAttributeValueLength = 255;
constexpr int AgentSignTag = 1222;
constexpr int AgentDataTag = 1223;
constexpr int VendorDataTag = 1224;
constexpr int VendorPhoneTag = 1171;
constexpr int VendorNameTag = 1225;
constexpr int VendorInnTag = 1226;
constexpr int ExciseTag = 1229;

// The agent's texts and their tags, in the order in which they go to the storage.
constexpr std::pair<int, std::wstring TAgentData::*> AgentTags[] = {
    {1044, &TAgentData::AgentOperation},        {1073, &TAgentData::AgentPhone},
    {1074, &TAgentData::PaymentProcessorPhone}, {1075, &TAgentData::AcquirerOperatorPhone},
    {1026, &TAgentData::AcquirerOperatorName},  {1005, &TAgentData::AcquirerOperatorAddress},
    {1016, &TAgentData::AcquirerOperatorINN},
};

// The receipt types of 1C's operations map to CheckType as sale 0, sale return 2, purchase 1, purchase return 3.
constexpr int CheckTypes[] = {0, 2, 1, 3};

// A device that has been waiting for the cashier since a paper-out.
constexpr int AwaitingContinue = 3;
// A receipt dated this year or later may carry the 20 % rate.
constexpr int FirstVat20Year = 2006;

// Paper fed before a cut, in lines.
constexpr int FeedLines = 8;

} // namespace

// Turns 1C's operation number into the device's code: 1, 2, 3, 4 become 0, 2, 1, 3. The range
// check has to come first, as 0 would read before the start of the table.
int CheckTypeOf(int receiptType)
{
    if (receiptType < 1 || receiptType > 4)
        RaiseInvalidParameter(L"OperationType");
    return CheckTypes[receiptType - 1];
}

// Makes sure that no earlier receipt is open, by cancelling it or by insisting that there is none,
// then opens the new one and raises the flags that the later steps check.
TOpenedCheck OpenCheckFN(TDevice1C& device, std::wstring_view cashierName, int receiptType, bool cancelFirst,
                         bool vat20, bool correction)
{
    // Checked before anything is sent, so that a receipt of an unknown type never opens as the type left from before.
    const int checkType = CheckTypeOf(receiptType);
    const DriverClient& driver = device.GetDriver();
    TOpenedCheck opened;
    device.Log().Debug(L"OpenCheckFN");
    // Released however the opening ends; an open receipt keeps it.
    const TPortLock lock(device);
    // With the session registration open nothing is sent, and the caller gets a fresh TOpenedCheck
    // without numbers from the device.
    if (device.FSessionRegOpened)
        return opened;
    device.FStringForPrinting.clear();
    device.SetAdminPassword();
    device.Check(device.GetStatus());
    if (cancelFirst)
    {
        if (driver.Get_ECRAdvancedMode() == AwaitingContinue)
            device.CheckStatus();
        if (driver.Get_ECRMode() == Mode1C::DocumentOpen)
        {
            device.Check(device.DrvSysAdminCancelCheck());
            device.WaitForPrinting();
        }
        device.FIsOpenedCheck = false;
    }
    else
        device.CheckReceiptClosed();
    device.SetCashierPassword(cashierName);
    driver.Set_CheckType(checkType);
    // Keeps 1C's number, not the device's code, because DoOperation passes it to FNOperation as
    // the check type. Type 3 therefore opens with code 1 and registers its lines with 3.
    device.fRecType = receiptType;
    bool withVat20 = false;
    // The year is the device's own, taken from a fresh status; an earlier date opens the receipt
    // without the 20 % rate even though the caller asked for it.
    if (vat20)
    {
        device.Check(driver.GetECRStatus());
        withVat20 = driver.Get_Date().Fields().Year >= FirstVat20Year;
    }
    if (correction)
        device.Check(withVat20 ? driver.FNOpenCheckCorrectionNDS20() : driver.FNOpenCheckCorrection());
    else
        SafeOpenCheck(device, withVat20);
    device.FIsFiscalCheck = true;
    device.FIsOpenedCheck = true;
    device.Check(driver.GetECRStatus());
    // The receipt takes the number after the one in the status: 41 reported makes 42. The session
    // is counted the same way.
    opened.ReceiptNumber = driver.Get_OpenDocumentNumber() + 1;
    opened.SessionNumber = driver.Get_SessionNumber() + 1;
    return opened;
}

void SafeOpenCheck(TDevice1C& device, bool vat20)
{
    if (!device.FCapOpenCheck)
        return;
    const DriverClient& driver = device.GetDriver();
    const auto open = [&] { return vat20 ? driver.OpenCheckNDS20() : driver.OpenCheck(); };
    if (device.CapBrunvel())
    {
        // While the device answers that it is still printing the previous command, the opening is
        // sent again; the first other code ends the loop and is judged by Check.
        int code = 0;
        do
            code = open();
        while (code == DeviceCode::PrintingPreviousCommand);
        device.Check(code);
        return;
    }
    const int code = open();
    // A model without the command opens the receipt with its first line; later receipts do not ask again.
    if (code == DeviceCode::CommandNotSupported)
        device.FCapOpenCheck = false;
    else
        device.Check(code);
}

// Maps numbers 1 to 20 to the driver's setters, so 14 calls Set_Summ14 at index 13. Any other
// number, 0 included, makes at() throw std::out_of_range.
void SetSumm(const DriverClient& driver, int number, Currency value)
{
    static constexpr std::array<void (DriverClient::*)(Currency) const, 20> Setters = {
        &DriverClient::Set_Summ1,  &DriverClient::Set_Summ2,  &DriverClient::Set_Summ3,  &DriverClient::Set_Summ4,
        &DriverClient::Set_Summ5,  &DriverClient::Set_Summ6,  &DriverClient::Set_Summ7,  &DriverClient::Set_Summ8,
        &DriverClient::Set_Summ9,  &DriverClient::Set_Summ10, &DriverClient::Set_Summ11, &DriverClient::Set_Summ12,
        &DriverClient::Set_Summ13, &DriverClient::Set_Summ14, &DriverClient::Set_Summ15, &DriverClient::Set_Summ16,
        &DriverClient::Set_Summ17, &DriverClient::Set_Summ18, &DriverClient::Set_Summ19, &DriverClient::Set_Summ20,
    };
    (driver.*Setters.at(static_cast<std::size_t>(number - 1)))(value);
}

// Loads the driver for FNCloseCheckEx but does not close, so the caller must send that command
// right after it. The sums and taxes are written even when zero, because the driver would
// otherwise keep those of the receipt before.
void SetClosingSums(const TDevice1C& device, const ClosingSums& sums, const ClosingTaxes& taxValues, bool addTaxes,
                    int taxType)
{
    const DriverClient& driver = device.GetDriver();
    driver.Set_RoundingSumm(0);
    for (std::size_t i = 0; i < sums.size(); ++i)
        SetSumm(driver, static_cast<int>(i) + 1, sums[i]);
    const std::array<void (DriverClient::*)(Currency) const, 10> taxSetters = {
        &DriverClient::Set_TaxValue1,  &DriverClient::Set_TaxValue2, &DriverClient::Set_TaxValue3,
        &DriverClient::Set_TaxValue4,  &DriverClient::Set_TaxValue5, &DriverClient::Set_TaxValue6,
        &DriverClient::Set_TaxValue7,  &DriverClient::Set_TaxValue8, &DriverClient::Set_TaxValue9,
        &DriverClient::Set_TaxValue10,
    };
    for (std::size_t i = 0; i < taxValues.size(); ++i)
        (driver.*taxSetters[i])(taxValues[i]);
    if (addTaxes)
        driver.Set_AddTaxesEnabled(true);
    driver.Set_TaxType(taxType);
    // DoOperation leaves the last item's name and tax in these properties; cleared here, they do
    // not go along with the closing.
    driver.Set_StringForPrinting(L"");
    driver.Set_DiscountOnCheck(0);
    driver.Set_Tax1(0);
    driver.Set_Tax2(0);
    driver.Set_Tax3(0);
    driver.Set_Tax4(0);
}

// Called from a catch block that then rethrows, so an error of the cancel is only logged and does
// not take the place of the one that broke the receipt. The open flag stays up if the cancel
// failed.
void CancelFailedCheck(TDevice1C& device)
{
    const TLogger log = device.Log();
    log.Debug(L"Cancelling check");
    try
    {
        if (device.IsPrinterRecOpened() && device.GetDriver().Get_ECRMode() == Mode1C::DocumentOpen)
        {
            device.Check(device.GetDriver().CancelCheck());
            device.WaitForPrinting();
        }
        // Nothing is open any more, so the port lock may go with the operation.
        device.FIsOpenedCheck = false;
    }
    catch (const std::exception& error)
    {
        log.Debug(L"Error cancelling check: %s", MessageOf(error));
    }
}

// A model without a cutter stops after the feed, and one that does not know the cut command is let
// pass; other refusals are handed to Check.
void FeedAndCut(const TDevice1C& device)
{
    const DriverClient& driver = device.GetDriver();
    driver.Set_Password(device.Params().AdminPassword);
    driver.Set_StringQuantity(FeedLines);
    driver.Set_UseSlipDocument(false);
    driver.Set_UseJournalRibbon(true);
    driver.Set_UseReceiptRibbon(true);
    driver.Set_CarryStrings(true);
    driver.Set_DelayedPrint(false);
    device.Check(driver.FeedDocument());
    if (!device.CapCut())
        return;
    driver.Set_CutType(true);
    const int code = driver.CutCheck();
    if (code != DeviceCode::CommandNotSupported)
        device.Check(code);
}

// Prints the text line by line, with carrying over by the device switched off. Without wrap a line
// is cut to the printed width: at a width of 32, a line of 40 characters loses its last 8. An
// empty text still takes one blank line.
void PrintText2(TDevice1C& device, std::wstring_view text, bool wrap)
{
    const DriverClient& driver = device.GetDriver();
    const std::wstring plain = ReplaceAll(text, L"\u00A0", L" ");
    driver.Set_CarryStrings(false);
    driver.Set_DelayedPrint(false);
    driver.Set_UseReceiptRibbon(true);
    driver.Set_UseJournalRibbon(true);
    std::vector<std::wstring> lines = SplitLines(plain);
    if (lines.empty())
        lines.emplace_back(L" ");
    for (const std::wstring& line : lines)
        device.PrintStringWithWrap(wrap ? line : SubText(line, 0, device.PrintedLineLength()));
}

// The type is a bit number, not the byte itself: 0 gives 1, 5 gives 32, and a number outside 0 to
// 7 gives 0. Callers test for an empty text first, since it is no number.
std::uint8_t AgentSignByte(std::wstring_view agentType)
{
    const int bit = StrToInt(Trim(agentType));
    std::uint8_t value = 0;
    if (bit >= 0 && bit < 8)
        SetBit(value, bit);
    return value;
}

// Sends what belongs to the receipt as a whole. Here the agent's texts go as separate tags and
// only the supplier's phone is sent; for an item, SendAgentDataOperation packs the agent's texts
// into tag 1223 and adds the supplier's name and taxpayer number.
void SendReceiptAgentTags(TDevice1C& device, const ReceiptPackage& package, bool nameRefusedTags)
{
    const DriverClient& driver = device.GetDriver();
    const auto refused = [&](int tag) {
        return nameRefusedTags ? Format(L"Ошибка передачи тега %d", tag) : std::wstring();
    };
    device.SendStrTag(AdditionalAttributeTag, package.AdditionalAttribute);
    if (!package.AdditionalAttribute.empty())
        device.PrintPair(L"ДОП.РЕКВ.", package.AdditionalAttribute);
    if (const auto& agent = package.AgentData)
        for (const auto& [tag, text] : AgentTags)
            device.SendStrTag(tag, (*agent).*text);
    if (const auto& vendor = package.VendorData)
        device.SendStrTag(VendorPhoneTag, vendor->VendorPhone);
    if (!package.AgentType.empty())
    {
        driver.Set_TagNumber(ReceiptAgentSignTag);
        driver.Set_TagType(TagTypeOf(TTagType::ttByte));
        driver.Set_TagValueInt(AgentSignByte(package.AgentType));
        device.Check(driver.FNSendTag(), refused(ReceiptAgentSignTag));
    }
    if (const auto& attribute = package.UserAttribute)
    {
        driver.Set_TagNumber(UserAttributeTag);
        device.Check(driver.FNBeginSTLVTag());
        device.AddStrTag(UserAttributeNameTag, SubText(attribute->Name, 0, UserAttributeNameLength));
        device.AddStrTag(UserAttributeValueTag, SubText(attribute->Value, 0, UserAttributeValueLength));
        device.Check(driver.FNSendSTLVTag(), refused(UserAttributeTag));
    }
}

// Agent and supplier data and the agent sign go independently, so an item may have one without the
// others. The commands ending in Operation tie them to an item, which is why BindTags runs before
// or after FNOperation depending on the device family.
void SendAgentDataOperation(const TDevice1C& device, const std::optional<TAgentData>& agentData,
                            const std::optional<TVendorData>& vendorData, std::wstring_view agentType)
{
    const DriverClient& driver = device.GetDriver();
    const TLogger log = device.Log();
    if (agentData)
    {
        log.Debug(L"SendAgentDataOperation");
        driver.Set_TagNumber(AgentDataTag);
        device.Check(driver.FNBeginSTLVTag());
        for (const auto& [tag, text] : AgentTags)
            device.AddStrTag(tag, (*agentData).*text);
        device.Check(driver.FNSendSTLVTagOperation(), Format(L"Ошибка передачи тега %d в операции", AgentDataTag));
    }
    if (vendorData)
    {
        driver.Set_TagNumber(VendorDataTag);
        device.Check(driver.FNBeginSTLVTag());
        log.Debug(L"PurveyorPhone: %s", vendorData->VendorPhone);
        device.AddStrTag(VendorPhoneTag, vendorData->VendorPhone);
        log.Debug(L"PurveyorName: %s", vendorData->VendorName);
        device.AddStrTag(VendorNameTag, vendorData->VendorName);
        device.Check(driver.FNSendSTLVTagOperation(), Format(L"Ошибка передачи тега %d в операции", VendorDataTag));
    }
    // The supplier's taxpayer number is a tag of the item itself, whether or not the rest of the supplier came.
    if (vendorData && !vendorData->VendorINN.empty())
    {
        driver.Set_TagNumber(VendorInnTag);
        driver.Set_TagType(TagTypeOf(TTagType::ttString));
        driver.Set_TagValueStr(vendorData->VendorINN);
        device.Check(driver.FNSendTagOperation(), Format(L"Ошибка передачи тега %d в операции", VendorInnTag));
    }
    log.Debug(L"AgentSign: %s", agentType);
    if (agentType.empty())
        return;
    driver.Set_TagNumber(AgentSignTag);
    driver.Set_TagType(TagTypeOf(TTagType::ttByte));
    driver.Set_TagValueInt(AgentSignByte(agentType));
    device.Check(driver.FNSendTagOperation(), Format(L"Ошибка передачи тега %d в операции", AgentSignTag));
}

// An amount of 12.349 goes as 1234, since the integer division drops the rest. An error caught
// here as Exception is only logged, and the receipt goes on without this tag on the item.
void SendExciseTagOperation(const TDevice1C& device, std::wstring_view exciseAmount)
{
    if (exciseAmount.empty())
        return;
    const DriverClient& driver = device.GetDriver();
    try
    {
        // Whole kopecks; a fraction of a kopeck is dropped, and the amount is read exactly, not through a double.
        const Currency amount = StrToCurrency(Trim(exciseAmount));
        const std::int64_t kopecks = amount.Units() / Currency::UnitsPerKopeck;
        driver.Set_TagNumber(ExciseTag);
        driver.Set_TagType(TagTypeOf(TTagType::ttVLN));
        driver.Set_TagValueVLN(IntToStr(kopecks));
        device.Check(driver.FNSendTagOperation(), Format(L"Ошибка передачи тега %d", ExciseTag));
    }
    catch (const Exception& error)
    {
        device.Log().Error(L"%s", error.Message());
    }
}

// Has three ends. A receipt still open after the restart is cancelled and repeated; with none open
// and the closing unanswered, it returns quietly and the caller reads the result from the device;
// with none open and no closing in doubt, the original error is thrown.
void RecoverFromStorageLoss(TDevice1C& device, const EDriverError& error, bool closingUnanswered,
                            const std::function<void()>& repeat)
{
    const TLogger log = device.Log();
    log.Debug(L"2F error handling");
    device.RebootECR();
    log.Debug(L"2F error handling - Waiting for connect");
    device.WaitForConnect();
    log.Debug(L"2F error handling - Checking state");
    device.CheckStatus();
    if (device.IsPrinterRecOpened())
    {
        log.Debug(L"2F error handling - Cancelling receipt");
        device.SetAdminPassword();
        device.Check(device.DrvSysAdminCancelCheck());
        device.FIsOpenedCheck = false;
        log.Debug(L"2F error handling - repeat receipt");
        // Runs the full receipt, opening included. No handler surrounds it here, so a second loss
        // of the storage goes to the caller instead of starting another round.
        repeat();
        return;
    }
    // Nothing is open on the device any more, so the lock kept for the failed receipt goes too.
    if (device.FIsOpenedCheck)
    {
        device.FIsOpenedCheck = false;
        device.UnlockPort();
    }
    // No receipt is open: only a closing command that got no answer may have fiscalised it.
    if (!closingUnanswered)
        throw error;
}

} // namespace tovex
