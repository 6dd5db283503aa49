// A whole receipt with the link broken at each of its exchanges in turn, before the device acts and after, under both
// protocols: success only for a receipt that the device closed, nothing run twice, and a working till once the host
// has reconnected and cancelled.

#include "support/addin_host.h"
#include "support/checks.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

constexpr int TcpSocketConnection = 6;

// One way of making the receipt of 2 x 10.00 paid with 20.00 in cash.
class Till
{
public:
    virtual ~Till() = default;
    // Whether the host was told that the receipt was made.
    virtual bool Sell() = 0;
    // What the cashier does after a failure: reconnect, and cancel whatever the register still has open.
    virtual void Recover(const sim::Simulator& device) = 0;
    virtual std::string LastError() const = 0;
};

class MainObjectTill : public Till
{
public:
    MainObjectTill(const DriverClient& driver, int protocol) : FDriver(driver)
    {
        FDriver.Set_ProtocolType(protocol);
        FDriver.Set_AutoOpenSession(true);
        FDriver.Disconnect();
        EXPECT_EQ(FDriver.Connect(), 0) << LastError();
    }

    void Recover(const sim::Simulator& device) override
    {
        FDriver.Disconnect();
        ASSERT_EQ(FDriver.Connect(), 0) << LastError();
        if (device.State().OpenReceipt)
        {
            ASSERT_EQ(FDriver.CancelCheck(), 0) << LastError();
        }
    }

    std::string LastError() const override { return ToUtf8(FDriver.Get_ResultCodeDescription()); }

protected:
    const DriverClient& FDriver;
};

class MembersTill : public MainObjectTill
{
public:
    using MainObjectTill::MainObjectTill;

    bool Sell() override
    {
        FDriver.Set_CheckType(1);
        FDriver.Set_Quantity(2);
        FDriver.Set_Price(10_rub);
        FDriver.Set_Tax1(1);
        FDriver.Set_StringForPrinting(L"Хлеб");
        if (FDriver.FNOperation() != 0)
            return false;
        FDriver.Set_Summ1(20_rub);
        FDriver.Set_StringForPrinting(L"");
        return FDriver.FNCloseCheckEx() == 0;
    }
};

class JsonTill : public MainObjectTill
{
public:
    using MainObjectTill::MainObjectTill;

    bool Sell() override
    {
        FDriver.Set_DeclarativeInput(LR"({"operation_type": "in", "tax_system_type": 1, "total_cash": 20,
            "items": [{"name": "Хлеб", "price": 10, "quantity": 2, "vat_type": 1}]})");
        const bool made = FDriver.RenderDeclarativeDocument() == 0;
        EXPECT_EQ(made, FDriver.Get_DeclarativeOutput().starts_with(L"{\"status\":\"done\""))
            << ToUtf8(FDriver.Get_DeclarativeOutput());
        return made;
    }
};

// 1C's interface 3.x, which has no member to cancel a receipt: its device does that after any failure.
class OneCTill : public Till
{
public:
    OneCTill(std::uint16_t port, int protocol) : FHost(CLSID_Ormeta1C30)
    {
        for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
                 {L"ConnectionType", TcpSocketConnection},
                 {L"IPAddress", L"127.0.0.1"},
                 {L"TCPPort", static_cast<int>(port)},
                 {L"Timeout", 30'000},
                 {L"Baudrate", 115200},
                 {L"ProtocolType", protocol},
                 {L"AdminPassword", L"30"},
             })
            EXPECT_TRUE(FHost.Call(L"УстановитьПараметр", {Variant(name), value}).Result.AsBool());
        Open();
    }

    bool Sell() override
    {
        const std::wstring package =
            L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0'/><Positions>"
            L"<FiscalString Name='Хлеб' Quantity='2' PriceWithDiscount='10' AmountWithDiscount='20' "
            L"DiscountAmount='' Department='1' PaymentMethod='4' CalculationSubject='1' VATRate='none'/></Positions>"
            L"<Payments Cash='20' ElectronicPayment='0' PrePayment='0' PostPayment='0' Barter='0'/></CheckPackage>";
        return FHost.Call(L"СформироватьЧек", {FDeviceId, false, package}).Result.AsBool();
    }

    void Recover(const sim::Simulator&) override
    {
        FHost.Call(L"Отключить", {FDeviceId});
        Open();
    }

    std::string LastError() const override { return ToUtf8(FHost.Call(L"ПолучитьОшибку").Arguments[0].AsText()); }

private:
    void Open()
    {
        const AddinHost::Outcome opened = FHost.Call(L"Подключить");
        ASSERT_TRUE(opened.Result.AsBool()) << LastError();
        FDeviceId = opened.Arguments[0];
    }

    AddinHost FHost;
    Variant FDeviceId;
};

struct Path
{
    std::string_view Name;
    std::function<std::unique_ptr<Till>(DriverRig&, int protocol)> Make;
};

const Path Paths[] = {
    {"members", [](DriverRig& rig, int protocol) { return std::make_unique<MembersTill>(rig.Driver, protocol); }},
    {"JSON", [](DriverRig& rig, int protocol) { return std::make_unique<JsonTill>(rig.Driver, protocol); }},
    {"1C 3.x", [](DriverRig& rig, int protocol) { return std::make_unique<OneCTill>(rig.Server.Port(), protocol); }},
};

struct Break
{
    std::string_view Name;
    sim::Fault (*Make)();
};

const Break Breaks[] = {{"before the device acts", sim::Fault::DropBefore},
                        {"after the device acts", sim::Fault::DropAfter}};

class FaultSweep : public testing::TestWithParam<int>, public DriverRig
{
public:
    FaultSweep() { Device.SetRecording(false); }

    std::size_t Closed() const { return Device.State().Shift.Receipts.size(); }

    void ExpectOneWholeReceipt(const std::string& where)
    {
        const sim::Device state = Device.State();
        const sim::Receipt& receipt = state.Shift.Receipts.back();
        ASSERT_EQ(receipt.Items.size(), 1u) << where;
        EXPECT_EQ(receipt.Items.front().Sum, 20'00) << where;
        EXPECT_EQ(receipt.Paid[0], 20'00) << where;
    }
};

TEST_P(FaultSweep, AReceiptBrokenAtAnyExchangeIsReportedTrulyAndTheNextOneWorks)
{
    for (const Path& path : Paths)
    {
        const std::unique_ptr<Till> till = path.Make(*this, GetParam());
        for (const Break& cut : Breaks)
        {
            bool struck = true;
            for (int exchange = 1; struck; ++exchange)
            {
                const std::string where = std::string(path.Name) + ", link broken " + std::string(cut.Name) +
                                          " at exchange " + std::to_string(exchange);
                const std::size_t closedBefore = Closed();
                Device.Inject(cut.Make(), {.Nth = exchange});
                const bool reported = till->Sell();
                struck = Device.FaultsSpent();
                Device.ClearFaults();

                const std::size_t closed = Closed() - closedBefore;
                ASSERT_LE(closed, 1u) << where;
                if (reported)
                {
                    ASSERT_EQ(closed, 1u) << where << ": success reported for a receipt the device did not close";
                }
                if (closed == 1)
                    ExpectOneWholeReceipt(where);
                if (const auto open = Device.State().OpenReceipt)
                {
                    EXPECT_LE(open->Items.size(), 1u) << where << ": an item ran twice";
                }

                till->Recover(Device);
                const std::size_t closedAfterRecovery = Closed();
                ASSERT_TRUE(till->Sell()) << where << ": " << till->LastError();
                ASSERT_EQ(Closed(), closedAfterRecovery + 1) << where;
                ExpectOneWholeReceipt(where + ", the next receipt");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, FaultSweep, testing::Values(0, 1),
                         [](const auto& protocol) { return protocol.param == 0 ? "Standard" : "Numbered"; });

} // namespace
} // namespace tovex::test
