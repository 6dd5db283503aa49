#include "plugins/pinpad/pinpad_plugin.h"

#include "engine/arguments.h"
#include "engine/fiscal_printer.h"
#include "engine/operations/documents.h"
#include "engine/operations/printing.h"
#include "engine/operations/receipts.h"
#include "engine/operations/status.h"
#include "engine/operations/waiting.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "plugins/host/hook_log.h"
#include "plugins/host/settings_key.h"
#include "plugins/pinpad/pinpad_client.h"

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TPinpadPevraPlugin");

constexpr std::wstring_view KeyName = L"PinpadPevraPlugin";

constexpr int ReceiptOpen = 8; // ECRMode
constexpr int SaleReceipt = 0; // ECRMode8Status
constexpr int BuyReceipt = 1;

// The device is still printing, or its buffer is full: the line is offered again after a pause.
constexpr int PrintingPrevious = 0x50;
constexpr int ReceiptBufferFull = 0x4B;
constexpr int RetryPause = 50;         // ms
constexpr int LineRetryLimit = 30'000; // ms for one line

// What the host has set to be paid other than in cash.
Currency CardAmount(TFiscalPrinter& printer, Cmd code)
{
    const int last = code == Cmd::CloseCheck ? 4 : 13;
    Currency amount;
    for (int number = 2; number <= last; ++number)
        amount += SummField(printer, number);
    return amount;
}

} // namespace

void TPinpadPevraParams::SetDefaults()
{
    Enabled = false;
    Host.clear();
    TransactionTimeout = 300'000;
    PrintSlip = true;
}

void TPinpadPevraParams::Load()
{
    LoadSettings(KeyName, *this);
}

void TPinpadPevraParams::Save() const
{
    SaveSettings(KeyName, *this);
}

TPinpadPevraPlugin::TPinpadPevraPlugin(TFiscalPrinter& driver, int port) : FDriver(driver), FPort(port)
{
    FParams.Load();
}

bool TPinpadPevraPlugin::Watches(Cmd code)
{
    return FParams.Enabled && (IsReceiptClosing(code) || code == Cmd::CancelCheck);
}

void TPinpadPevraPlugin::BeforeCommand(Cmd code)
{
    if (!IsReceiptClosing(code))
        return;
    Logger.Debug(L"BeforeCommand.begin %s", HookCodeText(code));
    FDriver.Check(GetECRStatus(FDriver));
    if (FDriver.ECRMode != ReceiptOpen)
    {
        FApproved.reset();
        return;
    }
    const Currency kept = FDriver.Summ1;
    FDriver.Check(CheckSubTotal(FDriver));
    const Currency subtotal = FDriver.Summ1;
    FDriver.Summ1 = kept;

    int operationType = 0;
    if (FDriver.ECRMode8Status == SaleReceipt)
        operationType = PinpadOperations::Payment;
    else if (FDriver.ECRMode8Status == BuyReceipt)
        operationType = PinpadOperations::Refund;
    else
        return;
    const Currency amount = CardAmount(FDriver, code);
    if (amount > subtotal || amount <= Currency())
        return;
    Charge charge{FDriver.SerialNumber, FDriver.SessionNumber, FDriver.DocumentNumber, operationType, amount};
    if (FApproved && FApproved->For == charge)
    {
        Logger.Debug(L"Card operation already approved for this receipt");
        return;
    }
    std::wstring rrn = operationType == PinpadOperations::Refund ? L"0" : L"";
    std::wstring slip;
    Transaction(operationType, amount, rrn, slip);
    FApproved = Approved{std::move(charge), std::move(slip)};
    Logger.Debug(L"BeforeCommand.end %s", HookCodeText(code));
}

void TPinpadPevraPlugin::AfterCommand(Cmd code)
{
    if (FDriver.ResultCode != DriverCode::Success)
        return;
    Logger.Debug(L"AfterCommand.begin %s", HookCodeText(code));
    // The receipt is closed or cancelled: its card operation is done with.
    const std::optional<Approved> approved = std::exchange(FApproved, std::nullopt);
    if (IsReceiptClosing(code) && approved && FParams.PrintSlip && !approved->Slip.empty())
    {
        WaitForPrinting(FDriver);
        for (const std::wstring& line : SplitLines(approved->Slip))
        {
            FDriver.StringForPrinting = line;
            const std::int64_t start = TickCount();
            while ((PrintStringWithWrap(FDriver) == PrintingPrevious || FDriver.ResultCode == ReceiptBufferFull) &&
                   TickCount() - start < LineRetryLimit)
                SleepFor(RetryPause);
            FDriver.Check(FDriver.ResultCode);
        }
        FDriver.Check(FinishDocument(FDriver));
    }
    Logger.Debug(L"AfterCommand.end %s", HookCodeText(code));
}

void TPinpadPevraPlugin::Transaction(int operationType, Currency amount, std::wstring& rrn, std::wstring& slip)
{
    TPinpadPevra pinpad;
    if (operationType != PinpadOperations::Payment)
        rrn = L"0";
    pinpad.Host = FParams.Host;
    pinpad.Port = FPort;
    pinpad.AnswerTimeout = FParams.TransactionTimeout;
    pinpad.Transaction(operationType, amount, rrn, slip);
}

} // namespace tovex
