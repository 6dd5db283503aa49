/*
 * Checks how TDevice1C3 turns 1C's registration parameters into device bits, table cells and
 * storage commands, and how it reports them back. The first two tests call the conversion
 * functions alone, without a device. FnOperations3 works on a device of the default profile,
 * FnRegistration3 on an unregistered one, and both hold it open in a member. After OperationFN32
 * the tests look at the simulator's tables, its count of commands and its last document.
 */
#include "device_fixture.h"

#include "onec/device/device3.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/simulator/tlv.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

TEST(KktParameters3, CodesTheReasonsOfARegistrationAsBits)
{
    // Each number n in the text sets bit n: "0,2" gives 1 + 4 = 5. The number wraps at 32, so "33"
    // sets bit 1 and gives 2. Text that is no number counts as 0 and sets bit 0, while an empty
    // text sets nothing. Spaces separate and quotes are dropped, so 1 "3" gives 2 + 8 = 10.
    const std::pair<std::wstring_view, std::uint32_t> parsed[] = {
        {L"0,2", 5}, {L"33", 2}, {L"x", 1}, {L"", 0}, {L"1 \"3\"", 10}};
    for (const auto& [text, bits] : parsed)
        EXPECT_EQ(ParseReasonCodes(text), bits) << ToUtf8(text);
    EXPECT_EQ(EncodeReasonCodes(0), L"");
    EXPECT_EQ(EncodeReasonCodes(5), L"0,2");
    // The highest bit has to come out as 31, which a signed shift or comparison could spoil.
    EXPECT_EQ(EncodeReasonCodes(0x80000000u), L"31");
}

TEST(KktParameters3, DerivesTheDeviceBitsFrom1CsDocument)
{
    // The flags are spelled 'true', '1' and 'TRUE' on purpose, as all three have to count as set.
    const TTableParametersRec r =
        XMLToTableParameters(L"<ParametersFiscal IsOnlineOnly='true' IsEncrypted='1' IsMarking='true' IsLottery='TRUE' "
                             L"IsGambling='false' TaxationSystems='0,2' AgentTypes='1,6' RegistrationLabelCodes='3' "
                             L"RegistrationReasonCode='4'/>");
    // 0x01 is encryption and 0x20 the online flag.
    EXPECT_EQ(r.WorkMode, 0x21);
    // The marking flag is not read from the document.
    EXPECT_EQ(r.WorkModeEx, 0x04);
    EXPECT_EQ(r.Tax, 5);
    EXPECT_EQ(r.Agent, 0x42);
    // The label codes are a list of bit numbers, so '3' becomes 8, while the reason code beside it
    // is a plain number and stays 4.
    EXPECT_EQ(r.RegistrationReasonCodeEx, 8);
    EXPECT_EQ(r.RegistrationReasonCode, 4);
    EXPECT_EQ(FailureOf([] { XMLToTableParameters(L"<Parameters/>"); }), L"Wrong XML parameters Table");
    // A reason code that is no number is refused here, whereas ParseReasonCodes reads such text as
    // 0.
    EXPECT_FALSE(FailureOf([] { XMLToTableParameters(L"<ParametersFiscal RegistrationReasonCode='x'/>"); }).empty());
}

class FnOperations3 : public Device1C
{
public:
    std::wstring Attribute(const std::wstring& xml, std::wstring_view name) const
    {
        return XmlDocument::Parse(xml).Root(L"Parameters").Attribute(name).value_or(L"<missing>");
    }

    // Initialised after the Device1C base, which has to exist before Opened can use it. The tests
    // share this one object and its parameters within a test.
    TDevice1C3& device = Opened<TDevice1C3>();
};

TEST_F(FnOperations3, TellsTheRegistrationDataOfTheDevice)
{
    const sim::Device state = Device.State();
    std::wstring parameters;
    device.GetDataKKT32(parameters);

    EXPECT_EQ(ToUtf8(Attribute(parameters, L"KKTNumber")), state.StorageText(3));
    EXPECT_EQ(ToUtf8(Attribute(parameters, L"INN")), state.StorageText(2));
    EXPECT_EQ(Attribute(parameters, L"Fiscal"), L"true");
    EXPECT_EQ(Attribute(parameters, L"FFDVersionKKT"), L"1.2");
    EXPECT_EQ(Attribute(parameters, L"IsMarking"), L"<missing>");

    // The format version decides which attributes are written: IsMarking is missing before the
    // change and present at 34. The second call overwrites the text of the first.
    device.Params().FormatVersion = 34;
    device.GetDataKKT32(parameters);
    EXPECT_NE(Attribute(parameters, L"IsMarking"), L"<missing>");
    EXPECT_EQ(XmlDocument::Parse(parameters).Root().Attribute(L"IsWholesaleTrade"), L"false");
}

TEST_F(FnOperations3, CancelsTheStorageDocumentOfAFailedReregistration)
{
    // 0xFF34 comes after the document has been begun with 0xFF05, so its failure leaves a draft
    // open. The operation must then send 0xFF08 and still pass the failure on to the caller.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF34});
    const std::wstring document = L"<ParametersFiscal CashierName='Сидоров' SaleAddress='Москва' "
                                  L"RegistrationReasonCode='4' RegistrationLabelCodes='3' SenderEmail='s@shop.ru'/>";

    EXPECT_EQ(FailureOf([&] { device.OperationFN32(2, document); }).empty(), false);
    EXPECT_EQ(Device.Count(0xFF05), 1u);
    EXPECT_EQ(Device.Count(0xFF08), 1u);
    EXPECT_EQ(Device.State().Storage.Begun, sim::Draft::None);
    // The address went to the storage table all the same.
    EXPECT_EQ(Device.State().StorageText(9), "Москва");
}

TEST_F(FnOperations3, OnlySetsTheCashierForAnUnknownOperation)
{
    // Operation 4 is neither the registration (1) nor the re-registration (2) used in the other
    // tests. The cashier goes to table 2, row 30, field 2, and no storage document is begun, so
    // there is none to cancel.
    device.OperationFN32(4, L"<ParametersFiscal CashierName='Сидоров'/>");
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Сидоров");
    EXPECT_EQ(Device.Count(0xFF05), 0u);
    EXPECT_EQ(Device.Count(0xFF08), 0u);
}

class FnRegistration3 : public Device1C
{
public:
    FnRegistration3() : Device1C(sim::Profile::Ffd12().Unregistered()) {}

    // Reads row 1 of the given table as text. It is not the simulator's own StorageCell, which
    // takes just a field and is used at the end of the test below.
    std::string StorageCell(int table, int field) const { return ToText(Device.State().Tables.Cell(table, 1, field)); }

    TDevice1C3& device = Opened<TDevice1C3>();
};

TEST_F(FnRegistration3, WritesTheRegistrationIntoTheStorageTableAndBuildsTheReport)
{
    constexpr int StorageTable = 18;
    constexpr int AutomatTable = 24;
    device.OperationFN32(1, L"<ParametersFiscal CashierName='Сидоров' CashierINN='500100732259' "
                            L"KKTNumber='0000000001012345' INN='7701234567' CompanyName='ООО Ромашка' "
                            L"SaleAddress='Москва' SaleLocation='Магазин' OFDCompany='ОФД' OFDCompanyINN='7704211201' "
                            L"FNSURL='www.nalog.gov.ru' SenderEmail='shop@x.ru' TaxationSystems='0,2' AgentTypes='1,6' "
                            L"IsAutomatic='true' AutomaticNumber='AUTO-3'/>");

    const std::pair<int, std::string> texts[] = {
        {7, "ООО Ромашка"},       {9, "Москва"},   {10, "ОФД"},      {12, "7704211201"},
        {13, "www.nalog.gov.ru"}, {14, "Магазин"}, {15, "shop@x.ru"}};
    for (const auto& [field, text] : texts)
        EXPECT_EQ(StorageCell(StorageTable, field), text) << field;
    // AgentTypes '1,6' sets bits 1 and 6, 2 + 64 = 0x42.
    EXPECT_EQ(Device.State().Tables.Cell(StorageTable, 1, 16)[0], 0x42);
    EXPECT_EQ(StorageCell(AutomatTable, 1), "AUTO-3");

    const sim::FiscalDocument report = Device.State().Storage.Documents.back();
    EXPECT_EQ(report.Type, sim::DocumentType::Registration);
    // The report holds this number in twelve characters, so a ten-digit one is followed by two
    // spaces. The cashier's number has twelve digits and needs no filling.
    EXPECT_EQ(sim::FindText(report.Tags, sim::Tag::Inn), "7701234567  ");
    EXPECT_EQ(sim::FindText(report.Tags, 1203), "500100732259");
    EXPECT_EQ(sim::FindText(report.Tags, sim::Tag::SenderEmail), "shop@x.ru");
    // IsAutomatic is the one mode flag in the document, so the mode byte is just 0x04.
    EXPECT_EQ(Device.State().StorageCell(6)[0], 0x04);
}

} // namespace
} // namespace tovex::test
