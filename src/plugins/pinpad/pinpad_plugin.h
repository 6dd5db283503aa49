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

    bool Watches(Cmd code) override;
    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;
    // The settings page has written the settings; asked to, the plug-in reads them again.
    void SaveParams() override { FParams.Load(); }
    void LoadParams() override { FParams.Load(); }

    const TPinpadPevraParams& Params() const { return FParams; }

private:
    // A card operation for one receipt. The register numbers a document as it begins it, so the number that its
    // status gives while the receipt is open stays with that receipt, through a refused close or a restart, and the
    // next receipt has another, whether this one was closed or cancelled here, by another program or by the register.
    struct Charge
    {
        std::wstring Register; // serial number
        int Session = 0;       // the last one closed
        int Document = 0;
        int OperationType = 0;
        Currency Amount;

        bool operator==(const Charge&) const = default;
    };

    // Approved by the terminal for a receipt that is not closed yet: a repeated close of it must not charge the card
    // again.
    struct Approved
    {
        Charge For;
        std::wstring Slip;
    };

    void Transaction(int operationType, Currency amount, std::wstring& rrn, std::wstring& slip);

    TFiscalPrinter& FDriver;
    TPinpadPevraParams FParams;
    int FPort;
    std::optional<Approved> FApproved;
};

} // namespace tovex
