/*
 * Builds settings lists and action lists in memory, serialises them with ToString, and parses the
 * text back with XmlDocument, so the checks concern elements and attributes rather than raw text.
 * Look-ups by name are checked on the same objects that were serialised. The last test goes
 * further: it takes actions out of their list by name, runs them on a device connected over TCP,
 * and counts the commands that arrived at the other end.
 */
#include "foundation/xml.h"
#include "onec/device/device.h"
#include "onec/objects/additional_actions.h"
#include "onec/objects/param_list.h"
#include "platform/code_page.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

#include <array>
#include <span>

namespace tovex::test
{
namespace
{

// The result follows the order of the candidates, not that of the attributes in the XML, so a
// comparison with ElementsAre does not depend on how the writer orders them. An attribute missing
// from the candidates goes unnoticed.
std::vector<std::wstring> AttributeNames(const XmlElement& element, std::span<const std::wstring_view> candidates)
{
    std::vector<std::wstring> present;
    for (std::wstring_view name : candidates)
        if (element.Attribute(name))
            present.emplace_back(name);
    return present;
}

// An attribute newly written for a parameter has to be added here as well, or the check for
// exactly five attributes cannot see it.
constexpr std::array<std::wstring_view, 10> ParameterAttributes = {L"Name",
                                                                   L"Caption",
                                                                   L"Description",
                                                                   L"TypeValue",
                                                                   L"ReadOnly",
                                                                   L"FieldFormat",
                                                                   L"MasterParameterName",
                                                                   L"MasterParameterOperation",
                                                                   L"MasterparameterValue",
                                                                   L"DefaultValue"};

TEST(SettingsDescription, WritesPagesGroupsParametersAndChoicesInTheirOrder)
{
    TParamList1C list;
    // This reference is used again after the second AddPage, so a page's group must keep its
    // address while the list grows.
    TParamList1CGroup& connection = list.AddPage(L"Связь");
    connection.Add(L"Name", L"Имя", L"String");
    TParamList1CItem& port = connection.Add(L"Port", L"Порт", L"Number", L"1");
    // The text comes first and the value second: this call becomes an Item with Value='1' and the
    // text COM1. Both choices are added before the group gets its next parameter, so the reference
    // to the item is not used after FItems has grown.
    port.AddChoiceListItem(L"COM1", L"1");
    // The ampersand and angle brackets have to be escaped by the writer; otherwise the parse below
    // would fail or return other text.
    port.AddChoiceListItem(L"A & <B>", L"2");
    connection.Add(L"Port", L"Второй", L"Number");
    // A page whose group holds no items must still be written, with one Group element that has no
    // children.
    list.AddPage(L"Пусто").FItems.clear();

    const XmlDocument document = XmlDocument::Parse(list.ToString());
    const std::vector<XmlElement> pages = document.Root(L"Settings").Children(L"Page");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].Attribute(L"Caption"), L"Пусто");
    EXPECT_EQ(pages[1].Children(L"Group").size(), 1u);
    EXPECT_TRUE(pages[1].Child(L"Group").Children().empty());

    const std::vector<XmlElement> parameters = pages[0].Child(L"Group").Children(L"Parameter");
    ASSERT_EQ(parameters.size(), 3u);
    // Without a default, a format or a master, exactly the five that are always written.
    EXPECT_THAT(AttributeNames(parameters[0], ParameterAttributes),
                testing::ElementsAre(L"Name", L"Caption", L"Description", L"TypeValue", L"ReadOnly"));
    EXPECT_EQ(parameters[0].Attribute(L"ReadOnly"), L"False");
    // No description was passed to Add, so the caption stands in for it.
    EXPECT_EQ(parameters[0].Attribute(L"Description"), L"Имя");
    // An absent child comes back as an element that tests false, which lets the check run without
    // a failure.
    EXPECT_FALSE(parameters[0].Child(L"ChoiceList"));

    EXPECT_EQ(parameters[1].Attribute(L"DefaultValue"), L"1");
    const std::vector<XmlElement> items = parameters[1].Child(L"ChoiceList").Children(L"Item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Attribute(L"Value"), L"1");
    EXPECT_EQ(items[1].Text(), L"A & <B>");
    EXPECT_EQ(parameters[1].Children(L"ChoiceList").size(), 1u);

    // Names are not checked for uniqueness; the look-up finds the first.
    EXPECT_EQ(connection.ItemByName(L"Port"), &connection.FItems[1]);
    // The look-up is case-sensitive and answers a name it does not know with null.
    EXPECT_EQ(connection.ItemByName(L"port"), nullptr);
    // Writing must leave the list unchanged, so a second call gives the same text.
    EXPECT_EQ(list.ToString(), list.ToString());
}

TEST(SettingsDescription, WithoutPagesIsAnEmptySettingsElement)
{
    const XmlDocument document = XmlDocument::Parse(TParamList1C().ToString());
    EXPECT_TRUE(document.Root(L"Settings"));
    EXPECT_TRUE(document.Root().Children().empty());
}

// Gives the list a name and a caption to write. Execute does nothing, so the list can be tested
// without a device.
class NamedAction final : public TAdditionalAction
{
public:
    NamedAction(std::wstring name, std::wstring caption) : FName(std::move(name)), FCaption(std::move(caption)) {}
    void Execute(TDevice1C&) override {}
    std::wstring GetName() const override { return FName; }
    std::wstring GetCaption() const override { return FCaption; }

private:
    std::wstring FName, FCaption;
};

TEST(AdditionalActions, ListsEachActionAndFindsItByItsExactName)
{
    TAdditionalActions actions;
    EXPECT_TRUE(XmlDocument::Parse(actions.ToString()).Root(L"Actions").Children().empty());

    actions.Add(std::make_unique<NamedAction>(L"TaxReport", L"Отчет по налогам"));
    actions.Add(std::make_unique<NamedAction>(L"DepartmentReport", L"Отчет по отделам"));
    const std::vector<XmlElement> listed = XmlDocument::Parse(actions.ToString()).Root(L"Actions").Children();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Attribute(L"Name"), L"TaxReport");
    EXPECT_EQ(listed[1].Attribute(L"Caption"), L"Отчет по отделам");
    EXPECT_TRUE(listed[0].Children().empty());

    EXPECT_EQ(actions.ItemByName(L"DepartmentReport")->GetName(), L"DepartmentReport");
    EXPECT_EQ(actions.ItemByName(L"taxreport"), nullptr);
    EXPECT_EQ(actions.ItemByName(L""), nullptr);
}

class ReportActions : public testing::Test, public DriverRig
{
public:
    // Base classes are constructed before members, so the rig's Driver already exists when this is
    // initialised from it.
    TDevices1C Devices{Driver};
};

TEST_F(ReportActions, PrintTheirReportsOnTheDeviceThatTheyAreGiven)
{
    TAdditionalActions actions;
    actions.Add(std::make_unique<TPrintTaxReportAdditionalAction>());
    actions.Add(std::make_unique<TPrintDepartmentReportAdditionalAction>());
    const std::vector<XmlElement> listed = XmlDocument::Parse(actions.ToString()).Root(L"Actions").Children();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Attribute(L"Caption"), L"Отчет по налогам");

    TDevice1C& device = Devices.Add();
    TDeviceParams17& p = device.Params();
    p.ConnectionType = 6;
    p.IPAddress = L"127.0.0.1";
    // The port is asked of the running server rather than fixed, so it has to be read before the
    // device first connects.
    p.TCPPort = Server.Port();
    p.Baudrate = 115200;
    p.Timeout = 30'000;
    p.AdminPassword = 30;
    // Pairs the name under which an action is found with the command code its report has to send,
    // for example TaxReport with 0x43.
    for (const auto& [name, code] : {std::pair{L"TaxReport", 0x43}, std::pair{L"DepartmentReport", 0x42}})
    {
        // Limits the record to what the next Execute sends, so the count of one belongs to this
        // action alone.
        Device.ClearRecord();
        actions.ItemByName(name)->Execute(device);
        EXPECT_EQ(Device.Executed(static_cast<sim::Code>(code)).size(), 1u) << ToUtf8(name);
    }
}

} // namespace
} // namespace tovex::test
