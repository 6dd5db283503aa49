// The examples of examples/, run as a shop would run them, against the simulated register.

#include "platform/format.h"
#include "support/sandbox.h"
#include "support/script_host.h"
#include "support/simulator/tlv.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

// Runs a script against the rig's register and judges it from both sides: by the text it printed
// and by the receipt and document that the register then holds.
class Examples : public testing::Test, public DriverRig
{
protected:
    // The examples take the register's port as their argument.
    std::wstring Run(std::wstring_view example)
    {
        return RunScriptFile(SourcePath(L"examples/" + std::wstring(example)), Format(L"%d", Server.Port()));
    }
};

TEST_F(Examples, ReceiptsInJScriptAndVBScriptSellTwoItemsForCashAndCard)
{
    // Both scripts sell on the same register, so the newest receipt is the one to look at. Had the
    // second script sold nothing, the first one's would still be there.
    for (const auto* script : {L"receipt.js", L"receipt.vbs"})
    {
        const std::wstring printed = Run(script);
        const sim::Device device = Device.State();
        // Stops here on an empty list, where back() would be undefined, and shows what the script
        // printed instead.
        ASSERT_FALSE(device.Shift.Receipts.empty()) << script << ": " << printed;
        const sim::Receipt& receipt = device.Shift.Receipts.back();
        ASSERT_EQ(receipt.Items.size(), 2u);
        EXPECT_EQ(receipt.Items[0].Name, "Хлеб ржаной") << "in the ANSI code page that the script host reads";
        // Sums are in kopecks: of 181.70 the card pays 81.70, which leaves 100.00; with 10.00 in
        // change, the cash handed over was 110.00. The script prints that change in roubles, as
        // 10.
        EXPECT_EQ(receipt.Total(), 18170);
        EXPECT_EQ(receipt.Paid[1], 8170) << "by card";
        EXPECT_EQ(receipt.Change, 1000);
        const sim::FiscalDocument& document = device.Storage.Documents.back();
        EXPECT_EQ(printed, Format(L"Fiscal document %d, fiscal sign %u, change 10\n", document.Number, document.Sign))
            << script;
    }
}

TEST_F(Examples, AJsonReceiptAnswersWithItsParticulars)
{
    const std::wstring printed = Run(L"declarative.js");
    const sim::Device device = Device.State();
    ASSERT_FALSE(device.Shift.Receipts.empty()) << printed;
    EXPECT_EQ(device.Shift.Receipts.back().Total(), 18170);
    EXPECT_EQ(sim::FindText(device.Storage.Documents.back().Tags, 1021), "Петрова А. В.");
    // The comma closes the number: without it, document 12 would also match an answer that says
    // 123.
    EXPECT_THAT(printed, HasSubstr(Format(L"{\"status\":\"done\",\"result\":{\"number\":%d,",
                                          device.Storage.Documents.back().Number)));
}

} // namespace
} // namespace tovex::test
