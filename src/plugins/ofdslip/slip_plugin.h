// Slips for the OFD operator: the lines printed after a fiscal document (a bank's card slip, as a rule) are collected
// and, when the next document begins, queued with that document's identity for the operator's slip service.
#pragma once

#include "engine/hooks.h"
#include "plugins/ofdslip/slip_sender.h"

namespace tovex
{

class TOFDVeskoSlipPluginParams
{
public:
    bool Enabled = false;
    std::wstring Host;
    int Port = 7779;
    int Timeout = 20'000; // ms

    TOFDVeskoSlipPluginParams() { SetDefaults(); }

    template <class Self, class Visit>
    static void Values(Self& self, Visit visit)
    {
        visit(L"Enabled", self.Enabled);
        visit(L"Host", self.Host);
        visit(L"Port", self.Port);
        visit(L"Timeout", self.Timeout);
    }

    void SetDefaults();
    // Neither raises: a failure is logged, and the fields keep what was read or set until then.
    void Load();
    void Save() const;
};

class TOFDVeskoSlipPlugin final : public IDriverPlugin
{
public:
    explicit TOFDVeskoSlipPlugin(TFiscalPrinter& driver);

    bool Watches(Cmd code) override;
    void AfterCommand(Cmd code) override;
    // The settings page has written the settings; asked to, the plug-in reads them again.
    void SaveParams() override { FParams.Load(); }
    void LoadParams() override { FParams.Load(); }
    void Connect() override;
    void Disconnect() override;

    const TOFDVeskoSlipSender& Sender() const { return FSlipSender; }

private:
    void PrintString();
    void OpenDoc();
    void SendDoc();
    void CaptureIdentity();

    TFiscalPrinter& FDriver;
    TOFDVeskoSlipPluginParams FParams;
    int FSessionNumber = 0;
    std::wstring FFNSerialNumber;
    std::wstring FRNM;
    std::wstring FINN;
    std::wstring FRecText;
    std::uint32_t FFDNumber = 0;
    DateTime FDateTime;
    bool FCheckOpened = false;
    int FFFDVersion = 0;
    TOFDVeskoSlipSender FSlipSender; // last, so that its worker ends before the rest goes
};

} // namespace tovex
