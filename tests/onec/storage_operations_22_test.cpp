/*
 * Runs the registration, re-registration and closing operations of the fiscal storage through
 * OperationFN22 and its 1.7 counterpart OperationFN, and compares the simulator's tables, stored
 * documents and recorded commands with the attributes passed in. The first argument selects the
 * operation, the second is an XML document built from one common set of attributes. Registration
 * starts from an unregistered profile, while changing and closing need a registered one, hence the
 * two fixtures. Failure tests cover a report cancelled halfway and documents refused before any
 * command is sent.
 */
#include "device_fixture.h"

#include "platform/format.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/simulator/tlv.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

constexpr int StorageTable = 18;
constexpr int AutomatTable = 24;

// ReasonCode is left out so that each test can give it, omit it or spoil it. The extra text joins
// the same element, so it must not repeat an attribute already present: XML forbids duplicates and
// the document would not parse.
std::wstring Parameters(std::wstring_view more = L"")
{
    return Format(L"<Parameters CashierName='Петров' CashierVATIN='500100732259' KKTNumber='0000000001012345' "
                  L"VATIN='7701234567' OrganizationName='ООО Ромашка' AddressSettle='Москва' PlaceSettle='Магазин' "
                  L"TaxVariant='0,2' OFDOrganizationName='ОФД' OFDVATIN='7704211201' SignOfAgent='1,6' "
                  L"SenderEmail='shop@x.ru' FNSWebSite='www.nalog.gov.ru' %s/>",
                  more);
}

class StorageOperations22 : public Device1C
{
public:
    // The default profile is unregistered because a first registration needs it; the derived
    // fixture passes a registered one instead.
    explicit StorageOperations22(const sim::Profile& profile = sim::Profile::Ffd12().Unregistered()) : Device1C(profile)
    {
    }

    // Reads row 1 and converts to text. Cells holding bits are read directly from the state
    // instead, as field 16 is below.
    std::string Cell(int table, int field) const { return ToText(Device.State().Tables.Cell(table, 1, field)); }
    // Returns a copy, which later operations do not change. The storage must already hold a
    // document, since back() on an empty container is undefined.
    sim::FiscalDocument LastDocument() const { return Device.State().Storage.Documents.back(); }
};

TEST_F(StorageOperations22, RegistersTheRegisterWithTheDocumentsData)
{
    TDevice1C& device = Opened();
    device.OperationFN22(1, Parameters(L"AutomaticMode='true' AutomaticNumber='AUTO-7' SaleExcisableGoods='1' "
                                       L"BSOSign='true' ReasonCode='3'"));

    EXPECT_EQ(Cell(StorageTable, 7), "ООО Ромашка");
    EXPECT_EQ(Cell(StorageTable, 9), "Москва");
    EXPECT_EQ(Cell(StorageTable, 14), "Магазин");
    EXPECT_EQ(Cell(StorageTable, 15), "shop@x.ru");
    // SignOfAgent='1,6' becomes one bit for each listed number: 1<<1 | 1<<6 = 0x02 + 0x40 = 0x42.
    EXPECT_EQ(Device.State().Tables.Cell(StorageTable, 1, 16)[0], 0x42);
    EXPECT_EQ(Cell(AutomatTable, 1), "AUTO-7");

    const sim::FiscalDocument report = LastDocument();
    EXPECT_EQ(report.Type, sim::DocumentType::Registration);
    // The ten digits are padded with spaces to twelve characters.
    EXPECT_EQ(sim::FindText(report.Tags, sim::Tag::Inn), "7701234567  ");
    EXPECT_EQ(sim::FindNumber(report.Tags, 1207), 1u);
    EXPECT_EQ(sim::FindText(report.Tags, 1203), "500100732259");
    EXPECT_EQ(sim::FindText(report.Tags, sim::Tag::SenderEmail), "shop@x.ru");
    // Taxation systems 0 and 2; automatic mode only, the misspelt sign of strict forms being the one read.
    EXPECT_EQ(Device.State().StorageCell(5)[0], 0x05);
    EXPECT_EQ(Device.State().StorageCell(6)[0], 0x04);
}

TEST_F(StorageOperations22, CancelsTheBegunReportWhenTheRegistrationFails)
{
    TDevice1C& device = Opened();
    const std::size_t documents = Device.State().Storage.Documents.size();
    Device.Inject(sim::Fault::Error(0x45), {.On = 0xFF06});
    // The caller must get the code of the command that failed, not the outcome of the cancelling
    // 0xFF08 that follows it.
    EXPECT_EQ(CodeOf([&] { device.OperationFN22(1, Parameters()); }), 0x45);
    EXPECT_EQ(Device.Count(0xFF08), 1u);
    EXPECT_EQ(Device.State().Storage.Documents.size(), documents);

    // Without the automatic mode the automat's table is left alone; the 1.7 operation cancels its report as well.
    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x45), {.On = 0xFF06});
    EXPECT_EQ(CodeOf([&] { device.OperationFN(1, Parameters(L"ReasonCode='0'")); }), 0x45);
    EXPECT_EQ(Device.Count(0xFF08), 1u);
    // The whole command is examined here, so the table number is at index 5, after the code and
    // four more bytes.
    EXPECT_TRUE(
        std::ranges::none_of(Device.Executed(0x1E), [](const sim::Octets& write) { return write[5] == AutomatTable; }));
}

TEST_F(StorageOperations22, ReadsTheDocumentBeforeTouchingTheDevice)
{
    TDevice1C& device = Opened();
    // In turn: a wrong root element, a missing attribute, a reason code that is not a number, and
    // XML that breaks off. The text removed from the second must match Parameters exactly,
    // including its trailing space, or nothing is removed and the document stays valid.
    const std::wstring broken[] = {
        L"<Table/>",
        ReplaceAll(Parameters(), L"SignOfAgent='1,6' ", L""),
        Parameters(L"ReasonCode='три'"),
        L"<Parameters",
    };
    for (const std::wstring& document : broken)
        EXPECT_ANY_THROW(device.OperationFN22(2, document)) << ToUtf8(document);
    // Interface 1.7 requires the reason code even for a registration.
    EXPECT_THAT(FailureOf([&] { device.OperationFN(1, Parameters()); }), testing::HasSubstr(L"ReasonCode"));
    EXPECT_EQ(FailureOf([&] { device.OperationFN(1, L"<Table/>"); }), L"Wrong XML parameters Table");
    // One check covers every refused call above, and relies on Opened leaving the record empty.
    EXPECT_EQ(Device.Executed().size(), 0u);

    // Another operation type only reads the document and sets the cashier.
    device.OperationFN22(0, Parameters());
    EXPECT_EQ(Device.Count(0xFF05), 0u);
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Петров");

    device.Params().ODEnabled = true;
    // Drops the cashier's write made just above, so that the zero below speaks for the ODEnabled
    // call alone.
    Device.ClearRecord();
    device.OperationFN22(1, L"<");
    EXPECT_EQ(Device.Executed().size(), 0u);
}

class RegisteredStorageOperations22 : public StorageOperations22
{
public:
    RegisteredStorageOperations22() : StorageOperations22(sim::Profile::Ffd12()) {}
};

TEST_F(RegisteredStorageOperations22, ChangesTheRegistrationAndClosesTheStorage)
{
    TDevice1C& device = Opened();
    device.OperationFN22(2, Parameters(L"ReasonCode='4'"));
    EXPECT_EQ(LastDocument().Type, sim::DocumentType::Reregistration);
    EXPECT_EQ(Device.Count(0xFF34), 1u);

    device.OperationFN(2, Parameters(L"ReasonCode='4'"));
    // The record was not cleared, so the total of two means one 0xFF34 from each interface.
    EXPECT_EQ(Device.Count(0xFF34), 2u);

    // No ReasonCode is given: closing through this interface does without it.
    device.OperationFN22(3, Parameters());
    EXPECT_EQ(Device.Count(0xFF3D), 1u);
    EXPECT_EQ(LastDocument().Type, sim::DocumentType::StorageClosing);
}

// The storage forms its closing report only after it was told to begin one, as for interface 2.2 above.
TEST_F(RegisteredStorageOperations22, ClosesTheStorageOfInterface17AfterBeginningItsClosing)
{
    TDevice1C& device = Opened();
    device.OperationFN(3, Parameters(L"ReasonCode='0'"));

    constexpr int BeginClosing = 0x3D;
    constexpr int Closing = 0x3E;
    // Collects the second byte of the matching 0xFF commands in sending order, so ElementsAre
    // checks both that each was sent once and that 0x3D came before 0x3E. The size test keeps
    // one-byte commands from being read past their end.
    std::vector<int> closingCommands;
    for (const sim::Octets& command : Device.Executed())
        if (command.size() > 1 && command[0] == 0xFF && (command[1] == BeginClosing || command[1] == Closing))
            closingCommands.push_back(command[1]);
    EXPECT_THAT(closingCommands, testing::ElementsAre(BeginClosing, Closing));
    EXPECT_EQ(LastDocument().Type, sim::DocumentType::StorageClosing);
}

} // namespace
} // namespace tovex::test
