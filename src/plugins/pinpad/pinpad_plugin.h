// Card payment at the close of a receipt: before the close goes to the device, the non-cash amounts are charged on
// the network pin-pad, and a refusal stops the close; after it, the terminal's slip is printed.
#pragma once

#include "engine/hooks.h"
#include "platform/currency.h"

#include <optional>
#include <string>

namespace tovex
{

class TPinpadPevraParams
{
public:
    bool Enabled = false;
    std::wstring Host;
    int TransactionTimeout = 300'000; // ms, for each phase of waiting for the terminal
    bool PrintSlip = true;

    TPinpadPevraParams() { SetDefaults(); }

    template <class Self, class Visit>
    static void Values(Self& self, Visit visit)
    {
        visit(L"Enabled", self.Enabled);
        visit(L"Host", self.Host);
        visit(L"TransactionTimeout", self.TransactionTimeout);
        visit(L"PrintSlip", self.PrintSlip);
    }

    void SetDefaults();
    // Neither raises: a failure is logged, and the fields keep what was read or set until then.
    void Load();
    void Save() const;
};

class TPinpadPevraPlugin final : public IDriverPlugin
{
public:
    // The terminal listens on a port of its own; a test's stands elsewhere.
    explicit TPinpadPevraPlugin(TFiscalPrinter& driver, int port = 10100);
    ~TPinpadPevraPlugin() override;

    bool Watches(Cmd code) override;
    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;
    // The settings page has written the settings; asked to, the plug-in reads them again.
    void SaveParams() override { FParams.Load(); }
    void LoadParams() override { FParams.Load(); }

    const TPinpadPevraParams& Params() const { return FParams; }

private:
    // One receipt. The register numbers a document as it begins it, so the number that its status gives while the
    // receipt is open stays with that receipt, through a refused close or a restart, and the next receipt has another,
    // whether this one was closed or cancelled here, by another program or by the register.
    struct Receipt
    {
        std::wstring Register; // serial number
        int Session = 0;       // the last one closed
        int Document = 0;

        bool operator==(const Receipt&) const = default;
    };

    // Approved by the terminal for a receipt that is not closed yet: a repeated close of it that pays as much by card
    // must not charge the card again.
    struct Approved
    {
        Receipt For;
        int OperationType = 0;
        Currency Amount;
        std::wstring RRN;
        std::wstring Slip;
    };

    // The receipt that the register's status, just read, names.
    Receipt ReceiptInStatus() const;
    bool ApprovedReceiptIsOpen() const;
    // An approval that its receipt will not close on is let go, and logged, so that the shop can check it against the
    // register's documents and refund it on the terminal.
    void Drop(std::wstring_view reason);
    void Transaction(int operationType, Currency amount, std::wstring& rrn, std::wstring& slip);

    TFiscalPrinter& FDriver;
    TPinpadPevraParams FParams;
    int FPort;
    std::optional<Approved> FApproved;
    // The slip of the card operation of the close on its way, approved for it or reused by it; printed once the
    // register has closed the receipt.
    std::wstring FSlip;
    // Why the close or cancel on its way leaves the approval unused, and empty when the close uses it; once the
    // register has taken the command, an unused approval is dropped for that.
    std::wstring_view FUnusedBecause;
};

} // namespace tovex
