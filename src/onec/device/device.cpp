/*
 * Holds what the 1C devices have in common, and the list that owns them. A device reaches the
 * driver through its owner, sets properties, runs a command and reads properties back, so a value
 * has to be read before another command replaces it. Check turns a nonzero code into an exception
 * with an explained text. TPortLock keeps the port for the length of an operation, and an open
 * receipt keeps it beyond that.
 */
#include "onec/device/device.h"

#include "foundation/driver_error.h"
#include "onec/packages/document_counter.h"
#include "onec/packages/error_texts.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

// Model parameters read as capabilities.
constexpr int CapBrunvelParameter = 28;
constexpr int CapCutterParameter = 35;

constexpr int LowestTaxSystemBits = 6;

// Answers that the layer explains further, beside those that the foundation names.
constexpr int PrintBufferFull = 0x4B;
constexpr int FieldNotInMode = 0xC7;

} // namespace

TDevice1C::TDevice1C(TDevices1C& owner) : TDevice1C(owner, L"TDevice1C") {}

// GetFreeID only looks for a number and reserves nothing, so a device has to be in the list before
// the next one is built.
TDevice1C::TDevice1C(TDevices1C& owner, std::wstring_view logName)
    : FOwner(owner), FID(owner.GetFreeID()), FLogName(logName)
{
}

TDevice1C::~TDevice1C()
{
    // An exception leaving a destructor would end the program, so a failed disconnection is just
    // logged.
    try
    {
        GetDriver().Disconnect();
    }
    catch (const std::exception& error)
    {
        Log().Error(L"Disconnect", error);
    }
}

std::wstring TDevice1C::GetName() const
{
    return IntToStr(FID);
}

const DriverClient& TDevice1C::GetDriver() const
{
    return FOwner.Driver();
}

// True means that another service is switched on in place of the register, and the matching line
// has been logged. When both are on, KgKKTEnabled wins.
bool TDevice1C::Bypassed(std::wstring_view kgLine, std::wstring_view cloudLine) const
{
    if (FParams.KgKKTEnabled)
        Log().Debug(kgLine);
    else if (FParams.ODEnabled)
        Log().Debug(cloudLine);
    else
        return false;
    return true;
}

void TDevice1C::LockPort() const
{
    Log().Debug(L"LockPort");
    Log().Debug(L"LockTimeout=%d", GetDriver().Get_LockTimeout());
    Check(GetDriver().LockPortTimeout());
}

void TDevice1C::UnlockPort() const
{
    // While a receipt is open the port stays locked between calls. It is released by the first
    // unlock after the flag has been cleared.
    if (!FIsOpenedCheck)
        GetDriver().UnlockPort();
}

void TDevice1C::SetAdminPassword()
{
    GetDriver().Set_Password(FParams.AdminPassword);
    FUseAdminPassword = true;
}

void TDevice1C::SetUserPassword() const
{
    GetDriver().Set_Password(FParams.AdminPassword);
}

std::wstring TDevice1C::GetResultCodeDescription(int code) const
{
    const DriverClient& driver = GetDriver();
    // Taken before GetStatus, which is a driver command itself and would replace the result being
    // described. The status query then refreshes the mode that is added in brackets; if it fails,
    // the plain text stands.
    std::wstring text = driver.Get_ResultCodeDescription();
    switch (code)
    {
    case DeviceCode::WrongMode:
    case FieldNotInMode:
        if (GetStatus() == 0)
            text = Format(L"%s (%s)", text, driver.Get_ECRModeDescription());
        break;
    case DeviceCode::WrongSubmode:
        if (GetStatus() == 0)
            text = Format(L"%s (%s)", text, driver.Get_ECRAdvancedModeDescription());
        break;
    case DriverCode::NoPaper:
        text = Text1C::NoPaper;
        break;
    case DeviceCode::WrongPassword:
        text = FUseAdminPassword ? Text1C::WrongAdminPassword : Text1C::WrongUserPassword;
        break;
    default:
        break;
    }
    return text;
}

// Call it directly after the command: the description is read from the driver's current result,
// not looked up by the code. A text "A" and a description "B" give "A: B".
void TDevice1C::Check(int code, std::wstring_view text) const
{
    if (code == 0)
        return;
    const std::wstring description = GetResultCodeDescription(code);
    RaiseError(code, text.empty() ? description : Format(L"%s: %s", text, description));
}

// For a description that was read earlier. It does not ask the driver, so other commands may have
// run in between.
void TDevice1C::CheckCustom(int code, std::wstring_view description, std::wstring_view context)
{
    if (code != 0)
        RaiseError(code, context.empty() ? std::wstring(description) : Format(L"%s: %s", context, description));
}

// Hands back the code instead of raising, because GetResultCodeDescription calls it while an error
// is being explained; a Check here could recurse.
int TDevice1C::GetStatus() const
{
    return GetDriver().GetShortECRStatus();
}

// Asks the device itself, whereas FIsOpenedCheck is this layer's own record of an open receipt.
bool TDevice1C::IsPrinterRecOpened() const
{
    Check(GetStatus());
    return GetDriver().Get_ECRMode() == Mode1C::DocumentOpen;
}

bool TDevice1C::IsSessionOpened() const
{
    Check(GetStatus());
    // Every mode except ShiftClosed counts as an open shift.
    return GetDriver().Get_ECRMode() != Mode1C::ShiftClosed;
}

void TDevice1C::CheckReceiptOpened() const
{
    if (!FIsOpenedCheck)
        RaiseError(Code1C::ReceiptClosed, GetRes(Text1C::ReceiptClosed));
}

void TDevice1C::CheckPrinterRecOpened() const
{
    if (!IsPrinterRecOpened())
        RaiseError(Code1C::ReceiptClosed, GetRes(Text1C::ReceiptClosed));
}

void TDevice1C::CheckReceiptClosed() const
{
    // The flag is tested first, so the device is queried only when the flag says closed.
    if (FIsOpenedCheck || IsPrinterRecOpened())
        RaiseError(Code1C::ReceiptOpened, GetRes(Text1C::ReceiptOpened));
}

bool TDevice1C::CapBrunvel() const
{
    // The parameter number selects what the next read fetches, so it has to be set first.
    GetDriver().Set_ModelParamNumber(CapBrunvelParameter);
    Check(GetDriver().ReadModelParamValue());
    return GetDriver().Get_ModelParamValue().AsBool();
}

bool TDevice1C::CapCut() const
{
    GetDriver().Set_ModelParamNumber(CapCutterParameter);
    Check(GetDriver().ReadModelParamValue());
    return GetDriver().Get_ModelParamValue().AsBool();
}

// Takes a member that returns the driver's code without raising, so that a busy answer can be seen
// here. CapBrunvel stands first and is therefore read from the device even when retry is set. The
// retrying path returns without WaitForPrinting.
void TDevice1C::PrintAndWait(DeviceCommand command, bool retry)
{
    if (CapBrunvel() || retry)
    {
        // The device ends a busy state by itself; the 1C interfaces have always asked again without a pause.
        int code = 0;
        // Only the two busy answers repeat the command. Zero or another code leaves the loop, and
        // Check raises for the latter.
        do
            code = (this->*command)();
        while (code == DeviceCode::PrintingPreviousCommand || code == PrintBufferFull);
        Check(code);
        return;
    }
    Check((this->*command)());
    WaitForPrinting();
}

// This and the following Drv methods share one signature, which lets PrintAndWait take them as its
// command.
int TDevice1C::DrvSale() const
{
    return GetDriver().Sale();
}

int TDevice1C::DrvReturnSale() const
{
    return GetDriver().ReturnSale();
}

int TDevice1C::DrvCharge() const
{
    return GetDriver().Charge();
}

int TDevice1C::DrvDiscount() const
{
    return GetDriver().Discount();
}

int TDevice1C::DrvCloseCheck() const
{
    return GetDriver().CloseCheck();
}

int TDevice1C::DrvCashIncome() const
{
    return GetDriver().CashIncome();
}

int TDevice1C::DrvCashOutcome() const
{
    return GetDriver().CashOutcome();
}

int TDevice1C::DrvSysAdminCancelCheck() const
{
    return GetDriver().SysAdminCancelCheck();
}

int TDevice1C::DrvPrintDocumentTitle() const
{
    return GetDriver().PrintDocumentTitle();
}

int TDevice1C::DrvPrintXReport() const
{
    return GetDriver().PrintReportWithoutCleaning();
}

int TDevice1C::DrvPrintZReport() const
{
    return GetDriver().PrintReportWithCleaning();
}

int TDevice1C::DrvOpenShift() const
{
    return GetDriver().OpenSession();
}

int TDevice1C::DrvPrintString() const
{
    // Font 0 is replaced by 1, and the driver keeps that value afterwards; another font is left
    // alone.
    if (GetDriver().Get_FontType() == 0)
        GetDriver().Set_FontType(1);
    return GetDriver().PrintStringWithFont();
}

int TDevice1C::DrvFinishDocument() const
{
    return GetDriver().FinishDocument();
}

int TDevice1C::DrvFNCloseShift() const
{
    // The same driver command as in DrvPrintZReport.
    return GetDriver().PrintReportWithCleaning();
}

void TDevice1C::LoadFromReg()
{
    // The counter is stored under the serial number, so FSerialNumber has to be known before
    // loading or saving.
    FNonFiscalCheckNumber = ReadCheckNumber(FSerialNumber);
}

void TDevice1C::SaveToReg() const
{
    WriteCheckNumber(FSerialNumber, FNonFiscalCheckNumber);
}

TPortLock::TPortLock(const TDevice1C& device, Release release) : FDevice(device), FRelease(release)
{
    // If locking fails, the constructor raises and the destructor does not run, so a port that was
    // never locked is not unlocked.
    device.LockPort();
}

TPortLock::~TPortLock()
{
    try
    {
        // The port is given up before the connection is. With a receipt open, UnlockPort leaves
        // the lock in place.
        FDevice.UnlockPort();
        if (FRelease == ThenDisconnect)
            FDevice.GetDriver().Disconnect();
    }
    catch (const std::exception& error)
    {
        // The operation's own outcome matters more than a failed release, and a destructor cannot raise.
        FDevice.Log().Error(L"UnlockPort", error);
    }
}

// Destroys the device, so the caller's reference is dead afterwards. A device that is not in the
// list is ignored.
void TDevices1C::Remove(const TDevice1C& device)
{
    const auto found = std::ranges::find_if(FList, [&](const auto& item) { return item.get() == &device; });
    if (found == FList.end())
        return;
    // Out of the list first, so that the device's disconnection meets a list without it.
    const std::unique_ptr<TDevice1C> removed = std::move(*found);
    FList.erase(found);
}

void TDevices1C::Clear()
{
    // Starts again from the front each time, since Remove erases from the list and would
    // invalidate a running iterator.
    while (!FList.empty())
        Remove(*FList.front());
}

// The list keeps ownership of the result, and an unknown id gives null.
TDevice1C* TDevices1C::ItemByID(int id) const
{
    const auto found = std::ranges::find_if(FList, [&](const auto& item) { return item->GetID() == id; });
    return found == FList.end() ? nullptr : found->get();
}

int TDevices1C::GetFreeID() const
{
    // Finds the smallest free number: with 1 and 3 taken it is 2, so the id of a removed device
    // can come back.
    int id = 1;
    while (!IsFreeID(id))
        ++id;
    return id;
}

// Lists the numbers of the set bits: mask 37 (32 + 4 + 1) gives "0,2,5". Masks 0 and 1 both give
// "0". Bits from 6 up are ignored, so 64 alone gives an empty text.
std::wstring GetTaxVariant(int mask)
{
    if (mask == 0)
        return L"0";
    std::vector<std::wstring> numbers;
    for (int bit = 0; bit < LowestTaxSystemBits; ++bit)
        if (mask & (1 << bit))
            numbers.push_back(IntToStr(bit));
    return Join(numbers, L",");
}

} // namespace tovex
