#include "device_fixture.h"

#include "platform/format.h"
#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

constexpr std::wstring_view Cashier = LR"(<InputParameters><Parameters CashierName="Петрова" CashierVATIN="%s"/>
</InputParameters>)";

std::wstring InputOf(std::wstring_view vatin)
{
    return Format(Cashier, vatin);
}

class Shifts1C : public Device1C
{
public:
    // The storage's tag commands that carried the cashier's taxpayer number.
    std::size_t CashierVatinTags() const
    {
        return static_cast<std::size_t>(std::ranges::count_if(Device.Executed(), [](const sim::Octets& command) {
            return command.size() > 7 && command[0] == 0xFF && command[1] == 0x0C && command[6] == 0xB3 &&
                   command[7] == 0x04;
        }));
    }
};

TEST_F(Shifts1C, OpensAndClosesTheShiftOfInterface17)
{
    TDevice1C& device = Opened();
    int session = 0;
    int document = 0;
    device.OpenShiftFN(L"Иванов", session, document);
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    // The shift just opened, and the storage's last document: its opening report.
    EXPECT_EQ(session, 1);
    EXPECT_EQ(document, static_cast<int>(Device.State().Storage.Documents.back().Number));
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Иванов");

    session = document = 0;
    device.CloseShiftFN(session, document);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    EXPECT_EQ(session, 1);
    EXPECT_EQ(document, static_cast<int>(Device.State().Storage.Documents.back().Number));
}

TEST_F(Shifts1C, OpensAndClosesTheShiftOfInterface22WithItsCashier)
{
    TDevice1C& device = Opened();
    int session = 0;
    int document = 0;
    const std::wstring opened = device.OpenShiftFN22(InputOf(L"500100732259"), session, document);
    EXPECT_THAT(opened, HasSubstr(L"<OutputParameters>"));
    EXPECT_THAT(opened, HasSubstr(L"<Parameters OFDtimeout=\"false\" />"));
    EXPECT_EQ(session, 1);
    EXPECT_EQ(document, static_cast<int>(Device.State().Storage.Documents.back().Number));
    EXPECT_EQ(CashierVatinTags(), 1u);

    // A second opening fails before it asks the storage for anything.
    Device.ClearRecord();
    EXPECT_EQ(FailureOf([&] { device.OpenShiftFN22(InputOf(L""), session, document); }), L"Смена уже открыта");
    EXPECT_EQ(Device.Trace(), "10");

    Driver.Set_Password(Administrator);
    Driver.Set_Quantity(1);
    Driver.Set_Price(10_rub);
    ASSERT_EQ(Driver.Sale(), 0);
    Driver.Set_Summ1(10_rub);
    ASSERT_EQ(Driver.CloseCheck(), 0);

    Device.ClearRecord();
    session = document = 0;
    const std::wstring closed = device.CloseShiftFN22(InputOf(L""), session, document);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    EXPECT_EQ(session, 1);
    EXPECT_EQ(document, static_cast<int>(Device.State().Storage.Documents.back().Number));
    EXPECT_THAT(closed, HasSubstr(L"NumberOfChecks=\"1\" NumberOfDocuments=\"2\""));
    EXPECT_EQ(CashierVatinTags(), 0u);
}

TEST_F(Shifts1C, ReportsTheStateOfSettlementsWithTheBacklog)
{
    TDevice1C& device = Opened();
    int session = 0;
    int document = 0;
    device.OpenShiftFN(L"", session, document);
    device.CloseShiftFN(session, document);
    Device.ClearRecord();

    device.ReportCurrentStatusOfSettelements();
    EXPECT_EQ(Device.Count(0xFF38), 1u);
    // The shift's reports and the one just printed have not reached the OFD.
    const auto& documents = Device.State().Storage.Documents;
    const auto unsent = std::ranges::count_if(documents, [](const auto& d) { return !d.ConfirmedAt; });
    ASSERT_GT(unsent, 2);

    const std::wstring report = device.ReportCurrentStatusOfSettelements22(InputOf(L""));
    EXPECT_EQ(Device.Count(0xFF38), 2u);
    EXPECT_THAT(report, HasSubstr(L"NumberOfChecks=\"0\" NumberOfDocuments=\"1\""));
    EXPECT_THAT(report, HasSubstr(Format(L"BacklogDocumentsCounter=\"%d\"", unsent)));
}

TEST_F(Shifts1C, AnswersFixedValuesInCloudMode)
{
    TDevice1C& device = Opened();
    device.Params().ODEnabled = true;
    int session = 0;
    int document = 0;
    EXPECT_THAT(device.CloseShiftFN22(L"", session, document),
                HasSubstr(L"BacklogDocumentsCounter=\"0\" BacklogDocumentFirstDateTime=\"1899-12-30T00:00:00\" "
                          L"OFDtimeout=\"false\""));
    EXPECT_EQ(session, 1);
    EXPECT_EQ(document, 1);
    EXPECT_THAT(device.OpenShiftFN22(L"", session, document), HasSubstr(L"OFDtimeout=\"false\""));
    device.PrintTextDocument(L"<");
    EXPECT_EQ(Device.Executed().size(), 0u);
}

TEST_F(Shifts1C, RefusesInputParametersBeforeAnyShiftRequest)
{
    TDevice1C& device = Opened();
    int session = 0;
    int document = 0;
    const std::wstring_view inputs[] = {
        L"<InputParameters><Parameters CashierName=\"Петрова\"/></InputParameters>",
        L"<Parameters CashierName=\"\" CashierVATIN=\"\"/>",
        L"<InputParameters>",
    };
    for (const std::wstring_view input : inputs)
    {
        EXPECT_ANY_THROW(device.CloseShiftFN22(input, session, document)) << ToUtf8(input);
        EXPECT_ANY_THROW(device.ReportCurrentStatusOfSettelements22(input));
    }
    EXPECT_EQ(Device.Executed().size(), 0u);
    EXPECT_EQ(FailureOf([&] { device.CloseShiftFN22(inputs[1], session, document); }),
              L"Wrong XML input parameters Table");
}

TEST_F(Shifts1C, PrintsATextDocumentOfLinesAndBarcodes)
{
    TDevice1C& device = Opened();
    device.PrintTextDocument(LR"(<Document><Positions>
        <TextString Text="Талон №5"/><Barcode BarcodeType="EAN13" Barcode="4601234567893"/>
        <FiscalString Name="Хлеб" Quantity="1" Price="1" Amount="1" Tax="none"/>
    </Positions></Document>)");
    const std::string tape = Device.TearOffTape();
    EXPECT_THAT(tape, HasSubstr("Нефискальный документ"));
    EXPECT_THAT(tape, HasSubstr("Талон №5"));
    EXPECT_THAT(tape, Not(HasSubstr("Хлеб")));
    EXPECT_EQ(Device.Count(0xC2), 1u);
    EXPECT_EQ(Device.Count(0x53), 1u);
    EXPECT_EQ(device.FNonFiscalCheckNumber, 2);

    // A malformed package opens nothing and leaves the port free for the next document.
    Device.ClearRecord();
    StartLog();
    EXPECT_ANY_THROW(device.PrintTextDocument(L"<Document><Positions><TextString/></Positions></Document>"));
    EXPECT_ANY_THROW(device.PrintTextDocument(L"<Document>"));
    EXPECT_EQ(Calls(TakeLog(), L"LockPortTimeout"), 0);
    EXPECT_EQ(Device.Executed().size(), 0u);
    EXPECT_FALSE(device.FIsOpenedCheck);
    device.PrintTextDocument(L"<Document><Positions><TextString Text=\"Ещё\"/></Positions></Document>");
    EXPECT_THAT(Device.Tape(), HasSubstr("Ещё"));
}

TEST_F(Shifts1C, PrintsTheRegisterReportsOnAFreshConnectionAndLeavesItClosed)
{
    TDevice1C& device = Opened();
    StartLog();
    device.PrintDepartmentReport();
    device.PrintTaxReport();
    EXPECT_EQ(Device.Executed(0x42), std::vector<sim::Octets>{"42 | 1E 00 00 00"_hex});
    EXPECT_EQ(Device.Executed(0x43), std::vector<sim::Octets>{"43 | 1E 00 00 00"_hex});

    // A refused report still releases the port and the connection.
    Device.Inject(sim::Fault::Error(0x45), {.On = 0x43});
    EXPECT_EQ(CodeOf([&] { device.PrintTaxReport(); }), 0x45);
    const std::vector<std::wstring> log = TakeLog();
    EXPECT_EQ(Calls(log, L"Disconnect"), 6);
    EXPECT_EQ(Calls(log, L"UnlockPort"), 3);
}

} // namespace
} // namespace tovex::test
