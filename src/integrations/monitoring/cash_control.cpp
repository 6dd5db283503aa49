/*
 * Passes the fiscal printer's commands on to a monitoring server. BeforeCommand and AfterCommand
 * share one path: UpdateParams takes the settings for the current port and changes the protocol if
 * they name another, the protocol turns the command into packets in its own queue, and SendPackets
 * writes that queue to a stream made on first need. The queue belongs to the protocol, so it lives
 * no longer than the protocol does.
 */
#include "integrations/monitoring/cash_control.h"

#include "engine/fiscal_printer.h"
#include "foundation/log_file.h"
#include "integrations/monitoring/cash_control_131.h"
#include "integrations/monitoring/cash_control_211.h"
#include "integrations/monitoring/pos_control.h"
#include "platform/code_page.h"

namespace tovex
{
namespace
{

std::unique_ptr<TCashProtocol> CreateProtocol(std::uint32_t number, TFiscalPrinter& driver)
{
    switch (number)
    {
    case cpCashControl:
        return std::make_unique<TCashControlProtocol_1_31>(driver);
    case cpCashControl_2_11:
        return std::make_unique<TCashControlProtocol211>(driver);
    default:
        return std::make_unique<TPosControlProtocol>(driver);
    }
}

const Bytes LineEnd = {'\r', '\n'};

} // namespace

// Made on first use, which is after the engine has loaded its own settings.
TCashControl::TCashControl(TFiscalPrinter& driver) : FDriver(driver), FProtocol(CreateProtocol(cpCashControl, driver))
{
    // The 1.31 protocol built above matches FCashProtocol's initial value; the loaded choice takes
    // effect at the next command, in UpdateParams.
    LoadParams();
}

TCashControl::~TCashControl() = default;

ICashControl& MonitoringFeed(TFiscalPrinter& printer)
{
    return printer.Owned<TCashControl>();
}

void TCashControl::SetUseTCP(bool value)
{
    if (value != GetUseTCP())
        Common().NetProtocol = value ? TNetProtocol::npTCP : TNetProtocol::npUDP;
}

void TCashControl::SetCashProtocol(std::uint32_t number)
{
    // UpdateParams comes here at every command, and a new protocol object would drop the receipt
    // so far and the lines still waiting.
    if (number == FCashProtocol)
        return;
    FProtocol = CreateProtocol(number, FDriver);
    FCashProtocol = number;
}

std::wstring TCashControl::GetProtocolNames()
{
    return std::wstring(TCashControlProtocol_1_31::GetName()) + L"\r\n" + std::wstring(TPosControlProtocol::GetName()) +
           L"\r\n" + std::wstring(TCashControlProtocol211::GetName());
}

void TCashControl::Open()
{
    GetStream().Open();
}

void TCashControl::Close()
{
    GetStream().Close();
    FStream.reset();
}

IOutputStream& TCashControl::GetStream()
{
    if (!FStream)
    {
        // The address comes from the common settings even when the protocol works with those of a
        // port.
        const TCashParamRec& common = Common();
        if (common.NetProtocol == TNetProtocol::npTCP)
            FStream = std::make_unique<TTCPOutputStream>(common.Host, common.Port);
        else
            FStream = std::make_unique<TUDPOutputStream>(common.Host, common.Port);
    }
    return *FStream;
}

bool TCashControl::Watches(Cmd)
{
    return FParams.Enabled && FDriver.ResultCode >= 0;
}

void TCashControl::UpdateParams()
{
    const TCashParamRec& current = FParams.GetCurrentParam(FDriver.ConnectionParams.ComNumber);
    SetCashProtocol(current.CashProtocol);
    FProtocol->Params = current;
}

void TCashControl::BeforeCommand(Cmd code)
{
    UpdateParams();
    FProtocol->BeforeCommand(code);
    SendPackets();
}

void TCashControl::AfterCommand(Cmd code)
{
    UpdateParams();
    FProtocol->AfterCommand(code);
    SendPackets();
}

// A line that cannot go stays, and goes again, with those after it, after the next command.
void TCashControl::SendPackets()
{
    try
    {
        std::vector<Bytes>& packets = FProtocol->Packets();
        for (const Bytes& packet : packets)
        {
            GlobalLogger().Debug(L"CashControl -> %s", Decode(packet, Encoding::Windows1251));
            // The line end goes on a copy: a packet that stays queued must not gain a second one
            // at the next try.
            Bytes line = packet;
            Append(line, LineEnd);
            GetStream().Write(std::move(line));
        }
        packets.clear();
    }
    catch (const std::exception& error)
    {
        // Logged and not raised, so that a monitoring server out of reach does not fail the
        // printer's command.
        GlobalLogger().Error(L"SendPackets: %s", MessageOf(error));
    }
}

} // namespace tovex
