/*
 * Checks the registration XML that TDevice1C builds in GetDataKKT22 and GetDataKKT. Connected()
 * writes known values into the tables of the simulated device and then opens it. A test asks for
 * the document and takes it apart, with AttributeNames for the order of the attributes and
 * Attribute for single values. The cloud test leaves Connected() out and sets parameters of the
 * object instead, because its answers do not come from the tables.
 */
#include "device_fixture.h"

#include "foundation/xml.h"
#include "platform/code_page.h"
#include "support/checks.h"

#include <gmock/gmock.h>

#include <regex>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

constexpr int StorageTable = 18;
constexpr int AutomatTable = 24;
// Encryption, automatic mode and strict forms.
constexpr int WorkMode = 0x01 | 0x04 | 0x10;

// The attributes of the root in their order.
std::vector<std::string> AttributeNames(const std::wstring& xml)
{
    // The search starts at the root because the pattern would also match version and encoding in
    // an XML declaration. If there is no root of this name, find gives npos and substr throws
    // std::out_of_range, which fails the test.
    const std::string whole = ToUtf8(xml);
    const std::string text = whole.substr(whole.find("<Parameters"));
    const std::regex attribute(R"( (\w+)=")");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The default keeps an absent attribute apart from an empty one. The tests need both:
// SupportFNPiot is absent from the shorter document, while an unreadable automat number is present
// and empty.
std::wstring Attribute(const std::wstring& xml, std::wstring_view name)
{
    return XmlDocument::Parse(xml).Root(L"Parameters").Attribute(name).value_or(L"<missing>");
}

class KktParameters22 : public Device1C
{
public:
    explicit KktParameters22(const sim::Profile& profile = sim::Profile::Ffd12()) : Device1C(profile) {}

    // The tables are filled before the device is opened, so the values are there for whatever
    // reads them from then on. Fields 5 and 16 are bit masks that the document lists by bit
    // number: 0x05 has bits 0 and 2 and reads "0,2", 0x42 has bits 1 and 6 and reads "1,6".
    TDevice1C& Connected()
    {
        Device.Change([](sim::Device& d) {
            d.Tables.SetNumber(StorageTable, 1, 5, 0x05);
            d.Tables.SetNumber(StorageTable, 1, 6, WorkMode);
            d.Tables.SetNumber(StorageTable, 1, 16, 0x42);
            d.Tables.SetText(StorageTable, 1, 7, "ООО Ромашка");
            d.Tables.SetText(StorageTable, 1, 15, "shop@x.ru");
            d.Tables.SetText(StorageTable, 1, 12, "7704211201");
            d.Tables.SetText(AutomatTable, 1, 1, "AUTO-7");
        });
        return Opened();
    }
};

TEST_F(KktParameters22, WritesTheRegistrationOfInterface22)
{
    TDevice1C& device = Connected();
    const std::wstring xml = device.GetDataKKT22();
    // ElementsAre fixes the order as well as the set, so an attribute that is added, dropped or
    // moved fails here.
    EXPECT_THAT(AttributeNames(xml),
                ElementsAre("KKTNumber", "KKTSerialNumber", "Fiscal", "SupportFNPiot", "DocumentNumber", "DateTime",
                            "FNSerialNumber", "OrganizationName", "VATIN", "AddressSettle", "TaxVariant",
                            "FFDVersionFN", "FFDVersionKKT", "AutomaticNumber", "OfflineMode", "AutomaticMode",
                            "ServiceSign", "BSOSign", "DataEncryption", "CalcOnlineSign", "OFDOrganizationName",
                            "OFDVATIN", "FNSWebSite", "SenderEmail", "PlaceSettle", "SignOfAgent"));
    EXPECT_EQ(Attribute(xml, L"Fiscal"), L"true");
    EXPECT_EQ(Attribute(xml, L"SupportFNPiot"), L"88");
    EXPECT_EQ(Attribute(xml, L"TaxVariant"), L"0,2");
    EXPECT_EQ(Attribute(xml, L"SignOfAgent"), L"1,6");
    EXPECT_EQ(Attribute(xml, L"AutomaticNumber"), L"AUTO-7");
    EXPECT_EQ(Attribute(xml, L"DataEncryption"), L"true");
    EXPECT_EQ(Attribute(xml, L"OfflineMode"), L"false");
    EXPECT_EQ(Attribute(xml, L"BSOSign"), L"true");
    EXPECT_EQ(Attribute(xml, L"OrganizationName"), L"ООО Ромашка");
    EXPECT_EQ(Attribute(xml, L"SenderEmail"), L"shop@x.ru");
    EXPECT_EQ(Attribute(xml, L"FFDVersionFN"), L"1.2");
    // Taken from the simulator's state, not from a literal, so the check holds for whatever serial
    // number the profile carries.
    EXPECT_EQ(Attribute(xml, L"KKTSerialNumber"), FromUtf8(Device.State().StorageText(1)));
    EXPECT_EQ(Attribute(xml, L"DocumentNumber"), L"1");
    EXPECT_EQ(Attribute(xml, L"OFDVATIN"), L"7704211201");
}

TEST_F(KktParameters22, WritesTheShorterTableOfInterface17)
{
    TDevice1C& device = Connected();
    const std::wstring xml = device.GetDataKKT();
    const std::vector<std::string> names = AttributeNames(xml);
    EXPECT_EQ(names.size(), 19u);
    EXPECT_EQ(names.back(), "OFDVATIN");
    EXPECT_EQ(Attribute(xml, L"AutomaticNumber"), L"AUTO-7");
    EXPECT_EQ(Attribute(xml, L"SupportFNPiot"), L"<missing>");
}

TEST_F(KktParameters22, LeavesTheAutomatNumberEmptyWhenItCannotBeRead)
{
    TDevice1C& device = Connected();
    // The reads of the automat's table come after the fourteen of the storage table, and the main object tries each
    // of the two three times. The field read before them, the OFD's taxpayer number, is no automat's number.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1F, .Nth = 15, .Times = 6});
    // Two reads with three tries each make the six failures, the 15th to the 20th read. The call
    // must still return a document, with the attribute there but empty.
    EXPECT_EQ(Attribute(device.GetDataKKT22(), L"AutomaticNumber"), L"");

    Device.Change([](sim::Device& d) { d.Tables.SetNumber(StorageTable, 1, 6, 0); });
    // The first call did read the automat's table, so its commands have to leave the record before
    // the check below looks for such reads.
    Device.ClearRecord();
    EXPECT_EQ(Attribute(device.GetDataKKT(), L"AutomaticNumber"), L"");
    // Without the automatic mode its table is not read at all.
    EXPECT_TRUE(
        std::ranges::none_of(Device.Executed(0x1F), [](const sim::Octets& read) { return read[5] == AutomatTable; }));
}

TEST_F(KktParameters22, AnswersFixedValuesInCloudMode)
{
    // Two tax flags are set and two numbers, 1 and 5, are expected. The document has 25 attributes
    // here, one fewer than the one read from the device.
    TDevice1C& device = Opened();
    device.Params().ODEnabled = true;
    device.Params().ODTaxUSND = true;
    device.Params().ODTaxPSN = true;
    const std::wstring xml = device.GetDataKKT22();
    EXPECT_EQ(AttributeNames(xml).size(), 25u);
    EXPECT_EQ(Attribute(xml, L"TaxVariant"), L"1,5");
    EXPECT_EQ(Attribute(xml, L"SignOfAgent"), L"0");
    EXPECT_EQ(Attribute(xml, L"Fiscal"), L"true");
    EXPECT_EQ(Attribute(xml, L"FFDVersionKKT"), L"1.0.5");
    // The record is not cleared after Opened(), so this holds only while opening leaves no command
    // in it either.
    EXPECT_EQ(Device.Executed().size(), 0u);
}

} // namespace
} // namespace tovex::test
