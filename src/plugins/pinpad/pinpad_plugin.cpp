/*
 * Ties a card operation to the receipt being closed. BeforeCommand compares the register's status
 * with the approval it holds, then reuses that approval, runs a new operation or records why none
 * is used; AfterCommand acts on that record once the register has taken the command. FApproved
 * outlives a refused close, so a retry need not charge twice, while FSlip and FUnusedBecause
 * describe just the command on its way. Both hooks therefore have to run in turn for the same
 * command.
 */
#include "plugins/pinpad/pinpad_plugin.h"

#include "engine/arguments.h"
#include "engine/fiscal_printer.h"
#include "engine/operations/documents.h"
#include "engine/operations/printing.h"
#include "engine/operations/receipts.h"
#include "engine/operations/status.h"
#include "engine/operations/waiting.h"
#include "platform/clock.h"
#include "platform/numbers.h"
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
// With the limit below, this allows about 600 attempts at one line.
constexpr int RetryPause = 50;         // ms
constexpr int LineRetryLimit = 30'000; // ms for one line

constexpr std::wstring_view ReceiptGone = L"its receipt is no longer open on the register and may have closed on it";

// What the host has set to be paid other than in cash.
Currency CardAmount(TFiscalPrinter& printer, Cmd code)
{
    // CloseCheck carries sums 2 to 4, the other closing commands 2 to 13. Sum 1 is cash and is
    // left out.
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
    // AfterCommand clears the approval whatever the code is, so only commands that end a receipt
    // may be named here.
    return FParams.Enabled && (IsReceiptClosing(code) || code == Cmd::CancelCheck);
}

TPinpadPevraPlugin::~TPinpadPevraPlugin()
{
    Drop(L"the driver is released while it is held, and its receipt may have closed on it");
}

void TPinpadPevraPlugin::BeforeCommand(Cmd code)
{
    if (code == Cmd::CancelCheck)
    {
        // A cancel goes to whatever receipt is open, which need not be the one of the approval; a status that cannot
        // be read leaves the cancel to go on, and the approval's receipt unknown.
        FUnusedBecause = ReceiptGone;
        // With no approval held, a cancel has nothing to settle, and the status request is spared.
        if (!FApproved)
            return;
        Logger.Debug(L"BeforeCommand.begin %s", HookCodeText(code));
        if (GetECRStatus(FDriver) == DriverCode::Success)
        {
            // For the approved receipt itself only the reason is noted: the register may still
            // refuse the cancel, and then the approval must survive. AfterCommand drops it on
            // success.
            if (ApprovedReceiptIsOpen())
                FUnusedBecause = L"the receipt is cancelled";
            else
                Drop(ReceiptGone);
        }
        Logger.Debug(L"BeforeCommand.end %s", HookCodeText(code));
        return;
    }
    if (!IsReceiptClosing(code))
        return;
    Logger.Debug(L"BeforeCommand.begin %s", HookCodeText(code));
    // Cleared before anything can return or raise, so that the slip of an earlier close is not
    // printed after this one.
    FSlip.clear();
    FUnusedBecause = L"the receipt takes no card operation";
    // The mode, the receipt's identity and its type are all judged below from the status read
    // here.
    FDriver.Check(GetECRStatus(FDriver));
    if (FApproved && !ApprovedReceiptIsOpen())
        Drop(ReceiptGone);
    if (FDriver.ECRMode != ReceiptOpen)
        return;
    // CheckSubTotal puts its result into Summ1, where the host has already set a sum for the
    // close, so the host's value is saved and put back.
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
    // Until the register takes the close, the receipt stays open and a retried close may still pay with the approval.
    const Currency amount = CardAmount(FDriver, code);
    if (amount <= Currency())
    {
        FUnusedBecause = L"the receipt is closed without a card amount";
        return;
    }
    // With a subtotal of 500 and 600 set to be paid by card, the terminal is not asked and the
    // close goes on to the register.
    if (amount > subtotal)
    {
        FUnusedBecause = L"the receipt is closed with a card amount over its subtotal";
        return;
    }
    // If 300 was approved and the register refused the close, a retry with 300 takes this branch;
    // a retry with 250 runs a new operation.
    if (FApproved && FApproved->OperationType == operationType && FApproved->Amount == amount)
    {
        Logger.Debug(L"Card operation already approved for this receipt");
        FSlip = FApproved->Slip;
        FUnusedBecause = {};
        return;
    }
    std::wstring rrn = operationType == PinpadOperations::Refund ? L"0" : L"";
    std::wstring slip;
    Transaction(operationType, amount, rrn, slip);
    // The earlier approval goes only after the new operation has succeeded. If the terminal
    // refuses, the exception leaves it in place, and a close with its amount can still use it.
    Drop(L"another card amount is approved for its receipt");
    // The slip is copied here and moved only on the next line, because a repeated close takes it
    // from the approval again.
    FApproved = Approved{ReceiptInStatus(), operationType, amount, std::move(rrn), slip};
    FSlip = std::move(slip);
    FUnusedBecause = {};
    Logger.Debug(L"BeforeCommand.end %s", HookCodeText(code));
}

void TPinpadPevraPlugin::AfterCommand(Cmd code)
{
    // A refused command changes nothing, which keeps the approval for the next attempt.
    if (FDriver.ResultCode != DriverCode::Success)
        return;
    Logger.Debug(L"AfterCommand.begin %s", HookCodeText(code));
    // Drop has to come before the reset below, which discards the approval without a log entry.
    if (!FUnusedBecause.empty())
        Drop(FUnusedBecause);
    // Closed or cancelled, the receipt is done with its approval: this close used it, or it was dropped above.
    FApproved.reset();
    if (IsReceiptClosing(code) && FParams.PrintSlip && !FSlip.empty())
    {
        WaitForPrinting(FDriver);
        for (const std::wstring& line : SplitLines(FSlip))
        {
            FDriver.StringForPrinting = line;
            const std::int64_t start = TickCount();
            // Both conditions look at the result of the same attempt. Any other result, or the
            // time limit, ends the loop, and the last result goes to Check.
            while ((PrintStringWithWrap(FDriver) == PrintingPrevious || FDriver.ResultCode == ReceiptBufferFull) &&
                   TickCount() - start < LineRetryLimit)
                SleepFor(RetryPause);
            FDriver.Check(FDriver.ResultCode);
        }
        FDriver.Check(FinishDocument(FDriver));
    }
    Logger.Debug(L"AfterCommand.end %s", HookCodeText(code));
}

TPinpadPevraPlugin::Receipt TPinpadPevraPlugin::ReceiptInStatus() const
{
    return {FDriver.SerialNumber, FDriver.SessionNumber, FDriver.DocumentNumber};
}

// Needs an approval in FApproved and a status just read; both callers see to that first.
bool TPinpadPevraPlugin::ApprovedReceiptIsOpen() const
{
    return FDriver.ECRMode == ReceiptOpen && FApproved->For == ReceiptInStatus();
}

// Does nothing without an approval, so callers need not test for one. The log entry is all that
// remains of it; the terminal is not contacted.
void TPinpadPevraPlugin::Drop(std::wstring_view reason)
{
    if (!FApproved)
        return;
    Logger.Error(L"Card approval of %s, RRN %s, for document %d dropped: %s", CurrencyToStr(FApproved->Amount),
                 FApproved->RRN, FApproved->For.Document, reason);
    FApproved.reset();
}

void TPinpadPevraPlugin::Transaction(int operationType, Currency amount, std::wstring& rrn, std::wstring& slip)
{
    // The client lives for this one operation, and its connection ends with it.
    TPinpadPevra pinpad;
    if (operationType != PinpadOperations::Payment)
        rrn = L"0";
    pinpad.Host = FParams.Host;
    pinpad.Port = FPort;
    // The limit holds for each of the two waits, so the default of 300,000 ms can hold up a close
    // for about ten minutes.
    pinpad.AnswerTimeout = FParams.TransactionTimeout;
    pinpad.Transaction(operationType, amount, rrn, slip);
}

} // namespace tovex
