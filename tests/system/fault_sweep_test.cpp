// A whole receipt with the link broken at each of its exchanges in turn, before the device acts and after, under both
// protocols: success only for a receipt that the device closed, nothing run twice, and a working till once the host
// has reconnected and cancelled.

#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

#include <functional>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

// One way of making the receipt of 2 x 10.00 paid with 20.00 in cash; it answers whether the host was told it was made.
struct ReceiptPath
{
    std::string_view Name;
    std::function<bool(const DriverClient&)> Sell;
};

bool SellByMembers(const DriverClient& driver)
{
    driver.Set_CheckType(1);
    driver.Set_Quantity(2);
    driver.Set_Price(10_rub);
    driver.Set_Tax1(1);
    driver.Set_StringForPrinting(L"Хлеб");
    if (driver.FNOperation() != 0)
        return false;
    driver.Set_Summ1(20_rub);
    driver.Set_StringForPrinting(L"");
    return driver.FNCloseCheckEx() == 0;
}

bool SellByJson(const DriverClient& driver)
{
    driver.Set_DeclarativeInput(LR"({"operation_type": "in", "tax_system_type": 1, "total_cash": 20,
        "items": [{"name": "Хлеб", "price": 10, "quantity": 2, "vat_type": 1}]})");
    const bool made = driver.RenderDeclarativeDocument() == 0;
    EXPECT_EQ(made, driver.Get_DeclarativeOutput().starts_with(L"{\"status\":\"done\""))
        << ToUtf8(driver.Get_DeclarativeOutput());
    return made;
}

const ReceiptPath Paths[] = {{"members", SellByMembers}, {"JSON", SellByJson}};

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
    FaultSweep()
    {
        Device.SetRecording(false);
        Driver.Set_ProtocolType(GetParam());
        Driver.Set_AutoOpenSession(true);
        EXPECT_EQ(Driver.Connect(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    }

    std::size_t Closed() const { return Device.State().Shift.Receipts.size(); }

    // What a cashier does after a failure: reconnect, and cancel whatever the device still has open.
    void Recover()
    {
        Driver.Disconnect();
        ASSERT_EQ(Driver.Connect(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
        if (Device.State().OpenReceipt)
        {
            ASSERT_EQ(Driver.CancelCheck(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
        }
        ASSERT_FALSE(Device.State().OpenReceipt);
    }

    void ExpectOneWholeReceipt(const std::string& where)
    {
        const sim::Receipt& receipt = Device.State().Shift.Receipts.back();
        ASSERT_EQ(receipt.Items.size(), 1u) << where;
        EXPECT_EQ(receipt.Items.front().Sum, 20'00) << where;
        EXPECT_EQ(receipt.Paid[0], 20'00) << where;
    }
};

TEST_P(FaultSweep, AReceiptBrokenAtAnyExchangeIsReportedTrulyAndTheNextOneWorks)
{
    for (const ReceiptPath& path : Paths)
        for (const Break& cut : Breaks)
        {
            bool struck = true;
            for (int exchange = 1; struck; ++exchange)
            {
                const std::string where = std::string(path.Name) + ", link broken " + std::string(cut.Name) +
                                          " at exchange " + std::to_string(exchange);
                const std::size_t closedBefore = Closed();
                Device.Inject(cut.Make(), {.Nth = exchange});
                const bool reported = path.Sell(Driver);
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

                Recover();
                const std::size_t closedAfterRecovery = Closed();
                ASSERT_TRUE(path.Sell(Driver)) << where << ": " << ToUtf8(Driver.Get_ResultCodeDescription());
                ASSERT_EQ(Closed(), closedAfterRecovery + 1) << where;
                ExpectOneWholeReceipt(where + ", the next receipt");
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Protocols, FaultSweep, testing::Values(0, 1),
                         [](const auto& protocol) { return protocol.param == 0 ? "Standard" : "Numbered"; });

} // namespace
} // namespace tovex::test
