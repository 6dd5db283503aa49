/*
 * Drives a TDevice1C3 through its XML input and output strings against a simulated device, then
 * checks three things: the returned attributes, the simulator's state and the bytes of the
 * commands it received. Much of the attention goes to the setting that controls printing, which an
 * operation may change before its document and has to put back afterwards. Faults injected into
 * the link show that this restoring cannot fail a document already made. Other tests establish
 * that bad input is refused before a command is sent.
 */
#include "device_fixture.h"

#include "onec/device/device3.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

// Table 17 row 1 field 7 switches the printing of documents off.
constexpr int PrintingTable = 17;
constexpr int PrintingField = 7;

// The extra text lands inside the Parameters element after CashierName, so it must be complete
// attributes with their own quotes.
std::wstring Input(std::wstring_view attributes = L"")
{
    return Format(L"<InputParameters><Parameters CashierName='Петров' %s/></InputParameters>", attributes);
}

// An absent attribute yields a marker text, so a comparison fails with a readable message instead
// of reading an empty optional.
std::wstring Output(const std::wstring& xml, std::wstring_view name)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    return document.Root(L"OutputParameters").Child(L"Parameters").Attribute(name).value_or(L"<missing>");
}

class Shifts3 : public Device1C
{
public:
    // Picks the writes of the printing setting out of all 0x1E commands, in the order they were
    // sent. The first five bytes, the code and the four after it, are dropped. In what remains, 11
    // 01 00 07 01, byte 0 is table 17, bytes 1 and 2 are row 1 with the low byte first, byte 3 is
    // field 7 and byte 4 is the new value.
    std::vector<sim::Octets> PrintingWrites() const
    {
        std::vector<sim::Octets> writes;
        for (const auto& command : Device.Executed(0x1E))
        {
            const sim::Octets write(command.begin() + 5, command.end());
            // A length of five means a one-byte value. The write of the cashier's name goes to
            // table 2 and is left out by the table check.
            if (write.size() == 5 && write[0] == PrintingTable && write[3] == PrintingField)
                writes.push_back(write);
        }
        return writes;
    }

    // The lower-case device is the driver object under test; the inherited Device is the simulator
    // that it talks to.
    TDevice1C3& device = Opened<TDevice1C3>();
};

TEST_F(Shifts3, OpensAndClosesTheShiftAndTellsItsState)
{
    std::wstring output;
    device.OpenShift32(Input(), output);
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_EQ(Output(output, L"ShiftState"), L"2");
    EXPECT_EQ(Output(output, L"ShiftNumber"), L"1");
    // The number returned is that of the document just stored, here the one made by opening the
    // shift.
    EXPECT_EQ(Output(output, L"CheckNumber"), IntToStr(Device.State().Storage.Documents.back().Number));
    EXPECT_EQ(Output(output, L"FNValidityDate"), L"2036-06-30T00:00:00");
    EXPECT_EQ(Output(output, L"FNError"), L"false");
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Петров");

    // The sign selects the command and the amount goes out in hundredths, low byte first: 150.5 is
    // 15050 or 0x3ACA, sent by 0x50 as CA 3A, and -50 is 5000 or 0x1388, sent without its sign by
    // 0x51 as 88 13. The balance is then 150.5 - 50 = 100.5.
    device.CashInOutcome32(150.5, Input());
    device.CashInOutcome32(-50, Input());
    EXPECT_EQ(Device.Last(0x50), "50 | 1E 00 00 00 | CA 3A 00 00 00"_hex);
    EXPECT_EQ(Device.Last(0x51), "51 | 1E 00 00 00 | 88 13 00 00 00"_hex);
    device.GetCurrentStatus32(Input(), output);
    EXPECT_EQ(Output(output, L"CashBalance"), L"100.5");

    device.CloseShiftFN32(Input(), output);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    EXPECT_EQ(Output(output, L"ShiftState"), L"1");
    EXPECT_EQ(Device.State().Storage.Documents.back().Type, sim::DocumentType::ShiftClosing);
}

TEST_F(Shifts3, SwitchesPrintingOffForTheDocumentOnlyWhen1CAsks)
{
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(PrintingTable, 1, PrintingField, 0); });
    std::wstring output;
    device.OpenShift32(Input(L"PrintRequired='false'"), output);
    // The device skips the one document and switches printing back on by itself.
    EXPECT_THAT(PrintingWrites(), testing::ElementsAre("11 01 00 07 01"_hex));
    // The one recorded write set 1, so the 0 found here was put back by the simulated device, not
    // by the driver.
    EXPECT_EQ(Device.State().Tables.Number(PrintingTable, 1, PrintingField), 0u);

    // Printing that was off is switched on for a document that 1C wants on paper, and off again afterwards.
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(PrintingTable, 1, PrintingField, 1); });
    // Without this the write made while opening the shift would be counted with the two expected
    // below.
    Device.ClearRecord();
    device.CloseShiftFN32(Input(), output);
    EXPECT_THAT(PrintingWrites(), testing::ElementsAre("11 01 00 07 00"_hex, "11 01 00 07 01"_hex));

    // The device's own mode 2 is left alone.
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(PrintingTable, 1, PrintingField, 2); });
    Device.ClearRecord();
    device.ReportCurrentStatusOfSettlements32(Input(L"PrintRequired='0'"), output);
    EXPECT_TRUE(PrintingWrites().empty());
    EXPECT_EQ(Device.State().Storage.Documents.back().Type, sim::DocumentType::SettlementsReport);
}

TEST_F(Shifts3, ACashDocumentThatWentThroughIsNotFailedByPuttingPrintingBack)
{
    // Printing is off, and 1C wants this document on paper: on for it, and off again afterwards.
    const auto printing = [&] { return Device.State().Tables.Number(PrintingTable, 1, PrintingField); };
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(PrintingTable, 1, PrintingField, 1); });
    // The link breaks at the read of the setting after the document, or at every write of it from then on (the
    // first two writes are the cashier's name and the setting before the document).
    const struct
    {
        sim::Code Code;
        int Nth;
        int Times;
        // The setting's value right after the operation. A failed read does not prevent the write
        // that restores 1, while failing writes from the third on leave the 0 set for the
        // document.
        unsigned Left;
    } cuts[] = {{0x1F, 2, 1, 1}, {0x1F, 2, sim::Forever, 1}, {0x1E, 3, sim::Forever, 0}};
    for (const auto& cut : cuts)
    {
        SCOPED_TRACE(cut.Code);
        // The record is kept from one pass to the next, so the check compares with the count
        // before the call. Exactly one more 0x50 shows that the broken link did not make the
        // driver repeat the document.
        const std::size_t before = Device.Executed(0x50).size();
        Device.Inject(sim::Fault::DropBefore(), {.On = cut.Code, .Nth = cut.Nth, .Times = cut.Times});

        EXPECT_EQ(FailureOf([&] { device.CashInOutcome32(10, Input()); }), NoFailure);
        EXPECT_EQ(Device.Executed(0x50).size(), before + 1);
        EXPECT_EQ(printing(), cut.Left);

        // What could not be put back goes back before the device's next operation.
        Device.ClearFaults();
        device.RestoreSettings();
        // The next pass relies on this too, because the setting is given its starting value of 1
        // only once, before the loop.
        EXPECT_EQ(printing(), 1u);
    }
}

TEST_F(Shifts3, RefusesBadInputBeforeTheDeviceIsTouched)
{
    // An empty expected text is contained in every message, so for malformed XML it is enough that
    // the call fails, whatever the parser says.
    const std::pair<std::wstring_view, std::wstring_view> inputs[] = {
        {L"<InputParameters><Parameters", L""},
        {L"<Other><Parameters CashierName='x'/></Other>", L"Wrong XML input parameters Table"},
        {L"<InputParameters><Parameters CashierINN='1'/></InputParameters>", L"CashierName"},
    };
    for (const auto& [input, text] : inputs)
    {
        // A recognisable value shows that a refused call leaves the caller's output as it was.
        std::wstring output = L"as given";
        const std::wstring failure = FailureOf([&] { device.OpenShift32(input, output); });
        EXPECT_NE(failure, NoFailure);
        EXPECT_THAT(ToUtf8(failure), testing::HasSubstr(ToUtf8(text)));
        EXPECT_EQ(output, L"as given");
        EXPECT_TRUE(Device.Executed().empty());
    }
}

TEST_F(Shifts3, PrintsATextDocumentAndLeavesNothingOpenWhenItsPackageIsBad)
{
    // The XML breaks off inside an element, so the failure has to come from parsing, before a
    // document is opened.
    EXPECT_NE(FailureOf([&] { device.PrintTextDocument32(L"<Document><Positions><TextString"); }), NoFailure);
    EXPECT_TRUE(Device.Executed().empty());
    EXPECT_FALSE(device.FIsOpenedCheck);

    device.PrintTextDocument32(L"<Document><Positions><TextString Text='Добро пожаловать'/>"
                               L"<FiscalString Name='Чай'/></Positions></Document>");
    EXPECT_THAT(Device.Tape(), testing::HasSubstr("Добро пожаловать"));
    EXPECT_FALSE(device.FIsOpenedCheck);
    // The port is free for the next operation.
    std::wstring output;
    device.OpenShift32(Input(), output);
    EXPECT_TRUE(Device.State().Shift.IsOpen);
}

TEST_F(Shifts3, AnswersWithTheFixedValuesOfTheCloudMode)
{
    device.Params().ODEnabled = true;
    std::wstring output;
    // The text would not parse, so success shows that the input is not read when ODEnabled is set.
    device.OpenShift32(L"not even XML", output);
    EXPECT_EQ(Output(output, L"ShiftNumber"), L"1");
    EXPECT_EQ(Output(output, L"ShiftState"), L"2");
    // Only the ending is compared, since the year and month are not fixed here.
    EXPECT_TRUE(Output(output, L"FNValidityDate").ends_with(L"-01T00:00:00"));
    device.CashInOutcome32(10, L"");
    EXPECT_TRUE(Device.Executed().empty());
}

} // namespace
} // namespace tovex::test
