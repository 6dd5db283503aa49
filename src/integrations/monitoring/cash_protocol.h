// What the three monitoring protocols share: the packets of one call, the operators' names, the settings in force,
// and the small model of a receipt that the Cash Control protocols keep.
#pragma once

#include "foundation/commands.h"
#include "integrations/monitoring/feed_params.h"
#include "platform/bytes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovex
{

class TFiscalPrinter;

// The protocol numbers that hosts see as TCashControlProtocol.
enum CashProtocolNumber : std::uint32_t
{
    cpCashControl = 0,
    cpPOSControl = 1,
    cpCashControl_2_11 = 2,
};

// Reads the engine's state around each command and queues what the server is to hear of it. The host sends the
// queue after each call; device requests that a protocol makes come back through the host as commands of their own.
class TCashProtocol
{
public:
    explicit TCashProtocol(TFiscalPrinter& driver) : FDriver(driver) {}
    TCashProtocol(const TCashProtocol&) = delete;
    TCashProtocol& operator=(const TCashProtocol&) = delete;
    virtual ~TCashProtocol() = default;

    virtual void BeforeCommand(Cmd) {}
    // Follows the names that the host writes into the device's operator table.
    virtual void AfterCommand(Cmd code);

    // The name of the engine's current operator, read from the device once.
    std::wstring GetOperatorName();
    void SetOperatorName(int number, std::wstring name);
    // The device's table read with the monitoring settings' administrator password; nothing when it fails.
    std::optional<std::wstring> ReadOperatorName(int number);

    // Each a line without its end: a Cash Control frame in code page 866, a Pos Control line in Windows-1251.
    std::vector<Bytes>& Packets() { return FPackets; }

    TCashParamRec Params; // copied in by the host before each call

protected:
    TFiscalPrinter& FDriver;
    std::vector<Bytes> FPackets;

private:
    std::vector<std::pair<int, std::wstring>> FOperatorNames;
};

// Amounts in currency units.
struct TCashReceipt
{
    void Open() { *this = {.Opened = true}; }
    void Close() { *this = {}; }
    // A surcharge is a negative discount.
    void Discount(double amount) { DiscountAmount += amount; }
    void PercentDiscount(double percent) { DiscountAmount += Total * percent / 100; }

    double Total = 0;
    bool Opened = false;
    double DiscountAmount = 0;
};

} // namespace tovex
