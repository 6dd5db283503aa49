// The monitoring feed: mirrors the engine's commands to a cash-control server, in the protocol that its settings
// choose, over TCP or UDP.
#pragma once

#include "engine/hooks.h"
#include "integrations/monitoring/cash_protocol.h"
#include "integrations/monitoring/feed_params.h"
#include "integrations/monitoring/output_streams.h"

#include <memory>

namespace tovex
{

class TCashControl final : public ICashControl
{
public:
    explicit TCashControl(TFiscalPrinter& driver);
    ~TCashControl() override;

    // Only while the feed is on and the command has not failed on the driver's side.
    bool Watches(Cmd code) override;
    // Raises in per-port mode for a port that has no settings.
    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;

    void SetDefParams() override { FParams.SetDefaults(); }
    void LoadParams() override { FParams.Load(); }
    void SaveParams() override { FParams.Save(); }

    void Open();
    // The next line opens a new connection with the settings of that moment. Lines still waiting are lost.
    void Close();

    // These reach the common settings, also in per-port mode, and none touches a stream that exists.
    TCashParamRec& Common() { return FParams.GetItem(0); }
    bool GetUseTCP() { return Common().NetProtocol == TNetProtocol::npTCP; }
    void SetUseTCP(bool value);
    TCashParams& Params() { return FParams; }

    // The kind of the protocol in use; any number that is no protocol's acts as Pos Control.
    std::uint32_t GetCashProtocol() const { return FCashProtocol; }
    void SetCashProtocol(std::uint32_t number);

    // One a line, in the order of their numbers.
    static std::wstring GetProtocolNames();

private:
    IOutputStream& GetStream();
    void UpdateParams();
    void SendPackets();

    TFiscalPrinter& FDriver;
    TCashParams FParams;
    std::unique_ptr<IOutputStream> FStream;
    std::unique_ptr<TCashProtocol> FProtocol;
    std::uint32_t FCashProtocol = cpCashControl;
};

// What the driver object gives an engine as its feed.
ICashControl& MonitoringFeed(TFiscalPrinter& printer);

} // namespace tovex
