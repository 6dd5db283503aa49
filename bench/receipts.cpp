// What an item costs as a receipt grows, through the registered DLL with the log off.

#include "harness.h"
#include "support/checks.h"
#include "support/typelib/driver_rig.h"

namespace tovex::bench
{
namespace
{

using test::DriverRig;

// A register with a receipt of so many items open, to which each call adds one more.
class GrowingReceipt
{
public:
    explicit GrowingReceipt(std::size_t items) : FItems(items)
    {
        FRig.Device.SetRecording(false);
        FRig.Driver.Set_AutoOpenSession(false);
        DrvCheck(FRig.Driver, FRig.Driver.OpenSession());
        FRig.Driver.Set_CheckType(1);
        FRig.Driver.Set_Quantity(1);
        FRig.Driver.Set_Price(Currency::FromWhole(1));
        FRig.Driver.Set_Tax1(1);
        FRig.Driver.Set_StringForPrinting(L"Товар");
        for (std::size_t item = 0; item < items; ++item)
            AddItem();
    }

    // The register forgets the item again, so that the receipt keeps its size however often this runs.
    void AddItem()
    {
        DrvCheck(FRig.Driver, FRig.Driver.FNOperation());
        FRig.Device.Change([&](sim::Device& device) {
            std::vector<sim::Item>& items = device.OpenReceipt->Items;
            if (items.size() > FItems)
                items.pop_back();
            device.CurrentDocument.clear();
        });
    }

private:
    DriverRig FRig;
    std::size_t FItems;
};

void ItemOfALongReceipt()
{
    GrowingReceipt longReceipt(1'000);
    GrowingReceipt shortReceipt(10);
    ReportRatio(
        "an item of a 1,000-item receipt / an item of a 10-item receipt", 1.1, [&] { longReceipt.AddItem(); },
        [&] { shortReceipt.AddItem(); });
}

const Benchmark itemOfALongReceipt("receipts/item", ItemOfALongReceipt);

} // namespace
} // namespace tovex::bench
