/*
 * Drives a TDriver1Cst30 object the way 1C calls it, against a simulated cash register that
 * listens on a local TCP port. The fixture's Object is the driver under test, Server gives the
 * port and Device is the register, whose state, tape and received commands the tests read back. A
 * typical test sets up the connection, opens a device for its number, opens a shift where a
 * receipt needs one, then checks the return value, the last error, the log and the bytes that
 * reached the register. The last result outlives a call, so several tests make it fail on purpose
 * first, or reset it between steps. Device.ClearRecord() comes just before the step under test, so
 * that earlier traffic is not counted.
 */
#include "onec/objects/driver_1c30.h"

#include "driver_object_fixture.h"
#include "foundation/xml.h"
#include "onec/objects/settings_3.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/foundation/captured_log.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;
using testing::StartsWith;

std::wstring Input()
{
    // The Parameters element matters: CloseShift refuses a bare InputParameters, as
    // TakesAShiftThroughItsDeviceMethods shows.
    return L"<InputParameters><Parameters CashierName='Петров'/></InputParameters>";
}

// The object with its selection in view.
class Observed30 : public TDriver1Cst30
{
public:
    using TDriver1Cst30::SelectedDevice;
};

// Runs the common driver fixture on Observed30, so that a test can compare the selected device
// with nullptr.
class Driver1C30 : public DriverObjectTest<Observed30>
{
public:
    // The connection parameters of interface 4.x, one item a setting.
    std::wstring Connection(std::wstring_view more = L"") const
    {
        // The extra items go last, after the fixed ones, and inside the same root element.
        // Password 30 is 1E in hexadecimal, which is how an operator password of 30 appears in the
        // command bytes that other tests compare.
        return Format(L"<Parameters><Parameter Name='ConnectionType' Value='6'/>"
                      L"<Parameter Name='IPAddress' Value='127.0.0.1'/><Parameter Name='TCPPort' Value='%d'/>"
                      L"<Parameter Name='Baudrate' Value='115200'/><Parameter Name='Timeout' Value='30000'/>"
                      L"<Parameter Name='Password' Value='30'/>%s</Parameters>",
                      static_cast<int>(Server.Port()), more);
    }
};

// Covers the life of a device number: given by Open, freed by Close, given again, and refused when
// it is malformed or unknown.
TEST_F(Driver1C30, NumbersItsDevicesFromOneAndGivesAFreedNumberAgain)
{
    // Before the first call the code is zero and its text is empty. After a method that succeeds
    // the text is filled in, as the last line of this test shows.
    EXPECT_EQ(LastError(), L"00h, ");
    SetUpConnection(Server.Port());
    EXPECT_EQ(Opened(), L"1");
    EXPECT_EQ(Opened(), L"2");

    // Closing 1 while 2 is selected: 2 lets the main object go, 1 is selected, closed and removed.
    const CapturedLog log;
    EXPECT_TRUE(Object.Close(L"1")) << ToUtf8(LastError());
    EXPECT_EQ(Object.SelectedDevice(), nullptr);
    // IsSupersetOf ignores order and other lines. The count in the message is taken after the
    // removal: two devices were open, one went, so it says 1.
    EXPECT_THAT(log.Lines(), testing::IsSupersetOf({L"[DEBUG] TDriver1Cst30 Device 1 Deleted. Devices list: 1 Items",
                                                    L"[DEBUG] TDriver1Cst30 ID 2"}));
    // Number 2 is still in use, so the next device takes the freed 1 and not 3.
    EXPECT_EQ(Opened(), L"1");
    int lineLength = 0;
    // Device 2 was only let go while 1 was being closed, not removed, so it can be selected again
    // by its number.
    EXPECT_TRUE(Object.GetLineLength(L"2", lineLength)) << ToUtf8(LastError());

    EXPECT_FALSE(Object.Close(L"abc"));
    EXPECT_EQ(LastCode(), -9);
    // The text starts with the code as 32-bit two's complement in hexadecimal: -9 is 100000000h -
    // 9 = FFFFFFF7h.
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Некорректное значение параметра \"DeviceID\"");
    // This interface records a caught failure as an error, not as a trace line.
    EXPECT_THAT(log.Lines(), testing::IsSupersetOf(
                                 {L"[ERROR] TDriver1Cst30 Close Error Некорректное значение параметра \"DeviceID\"",
                                  L"[ERROR] TDriver1Cst30 HandleException: -9, Некорректное значение параметра "
                                  L"\"DeviceID\""}));

    // The receipt never starts for a device that is not there.
    std::wstring output = L"untouched";
    // Counted before the call, so that the check below proves that no document was added, whatever
    // the storage held already.
    const std::size_t documents = Device.State().Storage.Documents.size();
    EXPECT_FALSE(Object.ProcessCheck(L"7", false, L"<CheckPackage/>", output));
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Устройство с таким ИДУстройства не подключено");
    EXPECT_EQ(Device.State().Storage.Documents.size(), documents);

    // A successful Open leaves the failure in place; any other method clears it.
    EXPECT_EQ(Opened(), L"3");
    // The -9 comes from ProcessCheck on device 7, two calls earlier, and GetLineLength below is
    // what resets it.
    EXPECT_EQ(LastCode(), -9);
    EXPECT_TRUE(Object.GetLineLength(L"3", lineLength));
    EXPECT_GT(lineLength, 0);
    EXPECT_EQ(LastError(), L"00h, Ошибок нет");
}

// The rows run in order on one object, so a row may rely on the value that an earlier one stored.
// Moving or removing a row can change what a later one expects.
TEST_F(Driver1C30, ConvertsEachKindOfSettingAsItsTableSays)
{
    struct Case
    {
        std::wstring_view Name;
        // Holds text, an integer, a double or a boolean, since the conversion depends on the kind
        // of value as well as on the setting.
        Variant Value;
        // The expected return value. False goes with the last code -8, true with 0.
        bool Done;
        // Looks at the settings after the call, whether it succeeded or not, so that it also shows
        // what a refused value leaves behind.
        std::function<bool(const TDeviceParams17&)> Stored;
    };
    // Names are case-sensitive: "port" is accepted but changes nothing, so Port stays 5. The two
    // flags differ: ODEnabled takes "yes" as false, while ODTaxOSN refuses it. "1.2" is refused
    // for ODFFDVersion, which keeps the 4 of the row before. The double 7700000000.0 does not fit
    // 32 bits and must become plain digits, with no fraction or exponent.
    const std::vector<Case> cases = {
        {L"Port", L"5", true, [](const auto& p) { return p.Port == 5; }},
        {L"port", L"7", true, [](const auto& p) { return p.Port == 5; }},
        {L"Timeout", L"abc", false, [](const auto& p) { return p.Timeout == 0; }},
        {L"ODEnabled", L"yes", true, [](const auto& p) { return !p.ODEnabled; }},
        {L"ODEnabled", L"TRUE", true, [](const auto& p) { return p.ODEnabled; }},
        {L"ODEnabled", L"0", true, [](const auto& p) { return !p.ODEnabled; }},
        {L"ODEnabled", L"1", true, [](const auto& p) { return p.ODEnabled; }},
        {L"ODTaxOSN", L"yes", false, [](const auto& p) { return !p.ODTaxOSN; }},
        {L"ODTaxOSN", L"true", true, [](const auto& p) { return p.ODTaxOSN; }},
        {L"ODFFDVersion", L"4", true, [](const auto& p) { return p.ODFFDVersion == 4; }},
        {L"ODFFDVersion", L"1.2", false, [](const auto& p) { return p.ODFFDVersion == 4; }},
        {L"ODFFDVersion", 2, true, [](const auto& p) { return p.ODFFDVersion == 2; }},
        {L"ODINN", 7700000000.0, true, [](const auto& p) { return p.ODINN == L"7700000000"; }},
        {L"KgKKTUrl", L"http://127.0.0.1:80", true, [](const auto& p) { return p.KgKKTUrl == L"http://127.0.0.1:80"; }},
        {L"IncludeUncheckedMarkingCode", true, true, [](const auto& p) { return p.IncludeUncheckedMarkingCode; }},
        {L"Baudrate", 1200, true, [](const auto& p) { return p.Baudrate == 1200; }},
    };
    for (const Case& c : cases)
    {
        // The value as text serves only the failure messages, to tell apart rows that share a
        // name.
        const std::wstring text = c.Value.AsText();
        EXPECT_EQ(Object.SetParameter(c.Name, c.Value), c.Done) << ToUtf8(c.Name) << " " << ToUtf8(text);
        EXPECT_TRUE(c.Stored(Object.FParams)) << ToUtf8(c.Name) << " " << ToUtf8(text);
        EXPECT_EQ(LastCode(), c.Done ? 0 : -8) << ToUtf8(c.Name) << " " << ToUtf8(text);
        // SetParameter does not clear the last result itself.
        std::wstring actions;
        // Called for its side effect of resetting the last result. Without it the -8 of the
        // refused Timeout would still be read in the ODEnabled row after it, which expects 0.
        Object.GetAdditionalActions(actions);
    }

    // The register accepts only the speeds of its list.
    SetUpConnection(Server.Port());
    // SetParameter only converts and stores, so 1200 passes here. The speed is refused later, when
    // Open applies it to the register.
    ASSERT_TRUE(Object.SetParameter(L"Baudrate", 1200));
    std::wstring id;
    EXPECT_FALSE(Object.Open(id));
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Некорректное значение параметра \"Speed\"");
}

// Checks that a failure at the very end of Open leaves neither a selected device nor a used-up
// number, and that the devices opened before it still work.
TEST_F(Driver1C30, ADeviceThatFailsToBeSelectedWhenOpeningLeavesNothingSelected)
{
    SetUpConnection(Server.Port());
    EXPECT_EQ(Opened(), L"1");

    // In the Kg mode the opening itself touches nothing, so only the selection at its end meets the bad speed.
    ASSERT_TRUE(Object.SetParameter(L"KgKKTEnabled", true));
    ASSERT_TRUE(Object.SetParameter(L"Baudrate", 1200));
    std::wstring id;
    EXPECT_FALSE(Object.Open(id));
    // The number is written to the output before the selection fails, so a caller must go by the
    // return value and not by a filled id.
    EXPECT_EQ(id, L"2");
    EXPECT_EQ(LastCode(), -9);
    EXPECT_EQ(Object.SelectedDevice(), nullptr);

    // The freed device is not disconnected again on the way to the next one.
    Device.ClearRecord();
    int lineLength = 0;
    // Device 1 still answers although the object's Baudrate is now 1200, so a setting changed
    // after opening does not disturb a device that is already open. The recorded commands prove
    // that the register itself was asked.
    EXPECT_TRUE(Object.GetLineLength(L"1", lineLength)) << ToUtf8(LastError());
    EXPECT_FALSE(Device.Executed().empty());
    ASSERT_TRUE(Object.SetParameter(L"Baudrate", 115200));
    const std::wstring kg = Opened();
    // The failed Open did not keep its number, so 2 is given again.
    EXPECT_EQ(kg, L"2");

    // A device in the Kg mode answers its fixed width without asking the register.
    Device.ClearRecord();
    EXPECT_TRUE(Object.GetLineLength(kg, lineLength)) << ToUtf8(LastError());
    EXPECT_EQ(lineLength, 40);
    EXPECT_TRUE(Device.Executed().empty());
}

// Walks the description as pages, groups and parameters, and pins its counts, its order and some
// defaults, because 1C builds its settings form from this text.
TEST_F(Driver1C30, DescribesItsSettingsOnFivePagesForInterface3)
{
    std::wstring text;
    ASSERT_TRUE(Object.GetParameters(text));
    const XmlDocument document = XmlDocument::Parse(text);
    const std::vector<XmlElement> pages = document.Root(L"Settings").Children(L"Page");
    std::vector<std::wstring> captions;
    std::vector<std::wstring> names;
    std::size_t groups = 0;
    for (const XmlElement& page : pages)
    {
        // Attribute gives an optional. It is dereferenced unchecked, so each page must have a
        // Caption and, below, each parameter a Name.
        captions.push_back(*page.Attribute(L"Caption"));
        for (const XmlElement& group : page.Children(L"Group"))
        {
            ++groups;
            for (const XmlElement& parameter : group.Children(L"Parameter"))
            {
                names.push_back(*parameter.Attribute(L"Name"));
                // Every name that the description offers is one that SetParameter takes.
                EXPECT_NE(FindSetting3(names.back()), nullptr) << ToUtf8(names.back());
            }
        }
    }
    EXPECT_THAT(captions, testing::ElementsAre(L"Параметры связи", L"Параметры устройства", L"Формат чека",
                                               L"Orange Data", L"Kg ККТ"));
    EXPECT_EQ(groups, 8u);
    ASSERT_EQ(names.size(), 58u);
    // The 58 entries are not 58 different names, as this one is offered twice.
    EXPECT_EQ(std::ranges::count(names, L"ODFFDVersion"), 2);

    const std::vector<XmlElement> cloud = pages[3].Children(L"Group");
    ASSERT_EQ(cloud.size(), 4u);
    EXPECT_EQ(cloud[1].Attribute(L"Caption"), L"Параметры ККТ");
    const XmlElement url = cloud[0].Children(L"Parameter")[1];
    // The pattern must match the whole value. The host ends in .invalid, a reserved domain that
    // never resolves, so the default cannot reach a real service.
    EXPECT_THAT(ToUtf8(*url.Attribute(L"DefaultValue")), testing::MatchesRegex("https://.*\\.invalid:2443/api/v2/"));
    const std::vector<XmlElement> ffd = cloud[1].Children(L"Parameter")[0].Child(L"ChoiceList").Children(L"Item");
    ASSERT_EQ(ffd.size(), 2u);
    // The value is a code and not the version itself: "4" stands for ФФД 1.2. This agrees with the
    // conversion test, where ODFFDVersion takes "4" and refuses "1.2".
    EXPECT_EQ(ffd[1].Attribute(L"Value"), L"4");
    EXPECT_EQ(ffd[1].Text(), L"ФФД 1.2");

    const std::vector<XmlElement> connection = pages[0].Child(L"Group").Children(L"Parameter");
    // Parameters are found by position here, so inserting one into the page's first group shifts
    // these indexes.
    EXPECT_EQ(connection[3].Child(L"ChoiceList").Children().size(), 10u);
    EXPECT_EQ(connection[6].Attribute(L"DefaultValue"), L"192.168.137.111");
    EXPECT_EQ(pages[1].Child(L"Group").Children(L"Parameter")[0].Attribute(L"DefaultValue"), L"30");

    // Asked for the description, the object changes neither it nor the last result.
    ASSERT_TRUE(Object.SetParameter(L"Port", 9));
    // No device is open, so this fails and leaves -9 as the last result. The calls below must keep
    // that code, and the Port of 9 set above must not show up as a default in the text.
    EXPECT_FALSE(Object.Close(L"1"));
    std::wstring again;
    EXPECT_TRUE(Object.GetParameters(again));
    EXPECT_EQ(again, text);
    EXPECT_TRUE(Object.EquipmentParameters(L"", again));
    EXPECT_EQ(LastCode(), -9);
}

// Checks the form first and then sends its settings back through ConnectEquipment, so that what is
// offered and what is taken stay in step.
TEST_F(Driver1C30, OffersItsEquipmentFormForInterface4AndTakesEverySettingOfIt)
{
    std::wstring form = L"unchanged";
    ASSERT_TRUE(Object.EquipmentParameters(L"ККТ", form));
    const XmlDocument document = XmlDocument::Parse(form);
    const std::vector<XmlElement> pages = document.Root(L"Settings").Children(L"Page");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].Attribute(L"Caption"), L"OrangeData");
    std::size_t groups = 0;
    std::vector<XmlElement> parameters;
    for (const XmlElement& page : pages)
        for (const XmlElement& group : page.Children(L"Group"))
        {
            ++groups;
            for (const XmlElement& parameter : group.Children(L"Parameter"))
                parameters.push_back(parameter);
        }
    EXPECT_EQ(groups, 3u);
    ASSERT_EQ(parameters.size(), 46u);
    for (const XmlElement& parameter : parameters)
    {
        // The form's names are looked up with FindFormSetting and not with FindSetting3, because
        // the form calls the password Password while the settings call it AdminPassword.
        EXPECT_NE(FindFormSetting(*parameter.Attribute(L"Name")), nullptr) << ToUtf8(*parameter.Attribute(L"Name"));
        EXPECT_TRUE(parameter.Attribute(L"DefaultValue"));
        EXPECT_FALSE(parameter.Attribute(L"Description"));
    }
    EXPECT_EQ(parameters[0].Attribute(L"Name"), L"Password");
    EXPECT_EQ(parameters[2].Attribute(L"DefaultValue"), L"0");
    const std::vector<XmlElement> types = parameters[1].Child(L"ChoiceList").Children(L"Item");
    ASSERT_EQ(types.size(), 6u);
    EXPECT_EQ(types[1].Text(), L"TCP(Харвел)");
    const std::vector<XmlElement> speeds = parameters[3].Child(L"ChoiceList").Children(L"Item");
    ASSERT_EQ(speeds.size(), 8u);
    EXPECT_EQ(speeds[0].Attribute(L"Value"), L"1200");
    EXPECT_EQ(speeds[7].Text(), L"115200");

    // Every setting that the form offers reaches the settings, the password under its own name.
    std::wstring id;
    // The extra items are named X on purpose: an item is recognised by its Name attribute,
    // whatever its element is called.
    ASSERT_TRUE(Object.ConnectEquipment(
        id, L"ККТ",
        Connection(L"<X Name='ODKKTSerialNumber' Value='0001'/><X Name='ODIsMarking' Value='true'/>"
                   L"<X Name='ODAutomaticNumber' Value='A7'/><X Name='ODEnabled' Value='false'/>"
                   L"<X Name='AdminPassword' Value='99'/><X Name='ProtocolType' Value='1'/>")))
        << ToUtf8(LastError());
    EXPECT_EQ(id, L"1");
    // The value comes from the item Password. The item AdminPassword with 99 is not a name of the
    // form and is passed over.
    EXPECT_EQ(Object.FParams.AdminPassword, 30);
    // Kept as text, so the leading zeros survive.
    EXPECT_EQ(Object.FParams.ODKKTSerialNumber, L"0001");
    EXPECT_TRUE(Object.FParams.ODIsMarking);
    EXPECT_EQ(Object.FParams.ODAutomaticNumber, L"A7");
    // The document asked for 1, but a connection through this method uses protocol 0.
    EXPECT_EQ(Object.FParams.ProtocolType, 0);
}

// Tries a text that is not XML, a wrong root element and a value that does not convert. Each must
// throw before a setting changes or a device opens.
TEST_F(Driver1C30, RefusesConnectionParametersThatAreNotItsDocumentWithoutOpening)
{
    SetUpConnection(Server.Port());
    // Leaves -9 as the last result on purpose. The loop finds the same code after each throw, so
    // an exception that leaves ConnectEquipment does not replace the last result.
    EXPECT_FALSE(Object.Close(L"5"));
    const CapturedLog captured;
    for (const std::wstring_view text :
         {L"not <Password>77</Password>", L"<Settings><Parameter Name='Password' Value='77'/></Settings>",
          L"<Parameters><Parameter Name='Timeout' Value='long'/></Parameters>"})
    {
        std::wstring id = L"before";
        // The error reaches the caller as an exception here, and not as a false return with a last
        // error as in most other calls.
        EXPECT_THROW(Object.ConnectEquipment(id, L"", text), std::exception) << ToUtf8(text);
        EXPECT_EQ(LastCode(), -9) << ToUtf8(text);
        // Neither the 'long' of the third text nor the 77 of the first two may get into the
        // settings.
        EXPECT_EQ(Object.FParams.Timeout, 30'000);
        EXPECT_EQ(Object.FParams.AdminPassword, 30);
    }
    // What is logged of a document that is not the equipment's still leaves its password out.
    const std::vector<std::wstring> log = captured.Lines();
    EXPECT_THAT(log, testing::Contains(HasSubstr(L"<Settings>")));
    EXPECT_THAT(log, testing::Contains(HasSubstr(L"<Parameter Name=\"Password\" Value=\"********\" />")));
    // This covers each captured line, so the text that is not XML must not be logged with its
    // password either.
    EXPECT_THAT(log, testing::Each(testing::Not(HasSubstr(L"77"))));
    // A document with no items opens with what the settings hold, over the standard protocol.
    ASSERT_TRUE(Object.SetParameter(L"ProtocolType", 1));
    std::wstring id;
    EXPECT_TRUE(Object.ConnectEquipment(id, L"", L"<Parameters/>")) << ToUtf8(LastError());
    // Number 1 proves that none of the refused documents left a device behind.
    EXPECT_EQ(id, L"1");
    EXPECT_EQ(Object.FParams.ProtocolType, 0);

    EXPECT_TRUE(Object.DisconnectEquipment(L"1"));
    EXPECT_EQ(LastCode(), 0);
    // Disconnecting a device that is already gone still returns true. The failure shows only in
    // the last code.
    EXPECT_TRUE(Object.DisconnectEquipment(L"1"));
    EXPECT_EQ(LastCode(), -9);
}

// The secrets are 4711 to 4715, so one search for 471 finds a leak of any of them.
TEST_F(Driver1C30, LogsEveryPasswordKeyAndTokenItIsGivenMasked)
{
    SetUpConnection(Server.Port());
    const CapturedLog captured;
    ASSERT_TRUE(Object.SetParameter(L"AdminPassword", 4711));
    // One password is given as a number and one as text, because both forms must be masked.
    ASSERT_TRUE(Object.SetParameter(L"UserPassword", L"4712"));
    ASSERT_TRUE(Object.SetParameter(L"IPAddress", L"127.0.0.1"));
    std::wstring id;
    // UserPassword comes twice, once filled and once empty, to show both ways in which it is
    // logged.
    ASSERT_TRUE(Object.ConnectEquipment(id, L"ККТ",
                                        Connection(L"<Parameter Name='AdminPassword' Value='4713'/>"
                                                   L"<Parameter Name='UserPassword' Value='4714'/>"
                                                   L"<Parameter Name='AuthToken' Value='4715'/>"
                                                   L"<Parameter Name='UserPassword' Value=''/>")))
        << ToUtf8(LastError());
    EXPECT_EQ(Object.FParams.AdminPassword, 30) << "the form's own password is still taken";

    const std::vector<std::wstring> log = captured.Lines();
    EXPECT_THAT(log, testing::Each(testing::Not(HasSubstr(L"471"))));
    EXPECT_THAT(log, testing::IsSupersetOf({L"[DEBUG] TDriver1Cst30 SetParameter  AdminPassword ********",
                                            L"[DEBUG] TDriver1Cst30 SetParameter  UserPassword ********",
                                            L"[DEBUG] TDriver1Cst30 SetParameter  IPAddress 127.0.0.1"}));
    // The document as it came, with the values of the secret items masked, an empty one left empty.
    const std::wstring text = captured.Text();
    // The log has double quotes and a space before the slash although Connection writes single
    // quotes, so the expected text follows the form in which the document is logged.
    EXPECT_THAT(text, HasSubstr(L"<Parameter Name=\"Password\" Value=\"********\" />"));
    EXPECT_THAT(text, HasSubstr(L"<Parameter Name=\"AdminPassword\" Value=\"********\" />"));
    EXPECT_THAT(text, HasSubstr(L"<Parameter Name=\"AuthToken\" Value=\"********\" />"));
    EXPECT_THAT(text, HasSubstr(L"<Parameter Name=\"UserPassword\" Value=\"\" />"));
    EXPECT_THAT(text, HasSubstr(L"<Parameter Name=\"IPAddress\" Value=\"127.0.0.1\" />"));
}

// A test of the equipment opens a device for itself. It must give the number back, which shows in
// the next Open getting 1.
TEST_F(Driver1C30, TestsTheEquipmentOnADeviceOfItsOwnAndLeavesNoneBehind)
{
    std::wstring description, demo = L"stale";
    // The address and port come from the Connection() document, with no SetUpConnection before it.
    EXPECT_TRUE(Object.EquipmentTest(L"", Connection(), description, demo)) << ToUtf8(LastError());
    EXPECT_THAT(description, HasSubstr(L"№"));
    // The old value must be overwritten with an empty text, not left in place.
    EXPECT_EQ(demo, L"");
    EXPECT_EQ(Opened(), L"1");

    std::uint16_t nowhere = 0;
    {
        // A server that lives only in this block gets a port and then closes it, so the port is a
        // valid number with nobody listening on it.
        const sim::TcpServer gone(Device);
        nowhere = gone.Port();
    }
    ASSERT_TRUE(Object.SetParameter(L"TCPPort", nowhere));
    description.clear();
    EXPECT_FALSE(Object.DeviceTest(description, demo));
    // On failure the description carries the text of the last error, so the user sees the reason.
    // The code FFFFFFFFh is -1.
    EXPECT_EQ(description, LastError());
    EXPECT_THAT(description, StartsWith(L"FFFFFFFFh, "));
}

TEST_F(Driver1C30, RunsItsReportActionsOnATemporaryDevice)
{
    SetUpConnection(Server.Port());
    std::wstring actions;
    ASSERT_TRUE(Object.GetAdditionalActions(actions));
    const XmlDocument document = XmlDocument::Parse(actions);
    const std::vector<XmlElement> list = document.Root(L"Actions").Children(L"Action");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Attribute(L"Name"), L"TaxReport");
    EXPECT_EQ(list[1].Attribute(L"Name"), L"DepartmentReport");

    Device.ClearRecord();
    // An unknown action is not an error: the call returns true and sends nothing to the register.
    EXPECT_TRUE(Object.DoAdditionalAction(L"NoSuchAction"));
    EXPECT_TRUE(Device.Executed().empty());
    EXPECT_TRUE(Object.DoAdditionalAction(L"TaxReport")) << ToUtf8(LastError());
    // The command is its code followed by the password in four bytes, low byte first: 30 becomes
    // 1E 00 00 00.
    EXPECT_EQ(Device.Last(0x43), "43 | 1E 00 00 00"_hex);
    // The temporary device gave its number back.
    EXPECT_EQ(Opened(), L"1");
}

TEST_F(Driver1C30, AnswersItsRevisionByFormatVersionAndOffersNoLocalisation)
{
    // The versions 33 and 34 stand on either side of the change: up to 33 the revision is 3002,
    // from 34 it is 4007.
    for (const auto& [version, revision] : {std::pair{30, 3002}, {33, 3002}, {34, 4007}, {40, 4007}})
    {
        Object.FFormatVersion = version;
        EXPECT_EQ(Object.GetInterfaceRevision(), revision) << version;
    }
    std::wstring pattern;
    EXPECT_FALSE(Object.GetLocalizationPattern(pattern));
    EXPECT_EQ(pattern, L"");
    // The code is -12, that is 100000000h - 0Ch = FFFFFFF4h.
    EXPECT_EQ(LastError(), L"FFFFFFF4h, Не поддерживается в данной версии драйвера");
    // Resets the last result, so that the -12 below can only come from SetLocalization.
    ASSERT_TRUE(Object.GetAdditionalActions(pattern));
    EXPECT_FALSE(Object.SetLocalization(L"en", L""));
    EXPECT_EQ(LastCode(), -12);

    std::wstring type = L"x", params2 = L"y";
    EXPECT_TRUE(Object.EquipmentAutoSetup(type, L"anything", params2));
    // Joining the two outputs checks in one step that both were emptied.
    EXPECT_EQ(type + params2, L"");
    EXPECT_TRUE(Object.SetApplicationInformation(L"<Settings/>"));
}

TEST_F(Driver1C30, TakesAShiftThroughItsDeviceMethods)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring output;
    EXPECT_TRUE(Object.OpenShift(id, Input(), output)) << ToUtf8(LastError());
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    // The answer reports the shift's state after the operation, where 2 means open.
    EXPECT_EQ(XmlDocument::Parse(output).Root(L"OutputParameters").Child(L"Parameters").Attribute(L"ShiftState"), L"2");

    Device.ClearRecord();
    EXPECT_TRUE(Object.CashInOutcome(id, Input(), 150.0)) << ToUtf8(LastError());
    // The sum goes out in hundredths, in five bytes with the low byte first: 150.00 is 15000, or
    // 3A98h, so 98 3A 00 00 00.
    EXPECT_EQ(Device.Last(0x50), "50 | 1E 00 00 00 | 98 3A 00 00 00"_hex);
    EXPECT_TRUE(Object.PrintXReport(id, Input())) << ToUtf8(LastError());
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);

    // A document without its Parameters element is refused before the shift is touched, so the
    // next call can still close it.
    EXPECT_FALSE(Object.CloseShift(id, L"<InputParameters/>", output));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_TRUE(Object.CloseShift(id, Input(), output)) << ToUtf8(LastError());
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

// Sends one package through ProcessCheck and ProcessCorrectionCheck, both with the electronic flag
// set. Only the first may switch printing off.
TEST_F(Driver1C30, MakesACorrectionOnPaperWhatever1CAsks)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring output;
    ASSERT_TRUE(Object.OpenShift(id, Input(), output)) << ToUtf8(LastError());
    const std::wstring package =
        L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0'>"
        L"<CorrectionData Type='1' Date='2026-12-01T10:00:00' Number='17'/></Parameters><Positions>"
        L"<FiscalString Name='Чай' Quantity='1' PriceWithDiscount='300' AmountWithDiscount='300' DiscountAmount='' "
        L"Department='1' PaymentMethod='4' CalculationSubject='1' VATRate='none'/></Positions>"
        L"<Payments Cash='300' ElectronicPayment='0' PrePayment='0' PostPayment='0' Barter='0'/></CheckPackage>";
    // Table 17 row 1 field 7 switches the printing of the next document off.
    const auto printingSwitchedOff = [&] {
        // The first five bytes are the command code and the password. The rest is table 17 (11),
        // row 1 in two bytes (01 00), field 7 (07) and the value 1 (01).
        for (const sim::Octets& command : Device.Executed(0x1E))
            if (sim::Octets(command.begin() + 5, command.end()) == "11 01 00 07 01"_hex)
                return true;
        return false;
    };

    Device.ClearRecord();
    ASSERT_TRUE(Object.ProcessCheck(id, true, package, output)) << ToUtf8(LastError());
    EXPECT_TRUE(printingSwitchedOff());
    // The CorrectionData in the package does not make it a correction. The method that was called
    // decides the document's type.
    EXPECT_EQ(Device.State().Storage.Documents.back().Type, sim::DocumentType::Receipt);

    Device.ClearRecord();
    ASSERT_TRUE(Object.ProcessCorrectionCheck(id, true, package, output)) << ToUtf8(LastError());
    EXPECT_FALSE(printingSwitchedOff());
    EXPECT_EQ(Device.State().Storage.Documents.back().Type, sim::DocumentType::Correction);
    EXPECT_EQ(
        XmlDocument::Parse(output).Root(L"DocumentOutputParameters").Child(L"Parameters").Attribute(L"CheckNumber"),
        std::to_wstring(Device.State().Storage.Documents.back().Number));
}

// Breaks the connection after a receipt is closed but before printing is restored, then checks
// that the old value is put back ahead of the next operation, and only once.
TEST_F(Driver1C30, PutsBackWhatAReceiptCouldNotBeforeTheNextOperationOnItsDevice)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring output;
    ASSERT_TRUE(Object.OpenShift(id, Input(), output)) << ToUtf8(LastError());
    // A printing setting that the device does not clear by itself after a document, as it does 1.
    constexpr std::uint32_t printingBefore = 2;
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(17, 1, 7, printingBefore); });
    const std::wstring package =
        L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0'/><Positions>"
        L"<FiscalString Name='Чай' Quantity='1' PriceWithDiscount='300' AmountWithDiscount='300' DiscountAmount='' "
        L"Department='1' PaymentMethod='4' CalculationSubject='1' VATRate='none'/></Positions>"
        L"<Payments Cash='300' ElectronicPayment='0' PrePayment='0' PostPayment='0' Barter='0'/></CheckPackage>";
    Device.ClearRecord();
    ASSERT_TRUE(Object.ProcessCheck(id, true, package, output)) << ToUtf8(LastError());
    // The first receipt is a rehearsal: it shows which exchange follows the closing, and that
    // number places the fault in the second one. Both send the same package after ClearRecord, so
    // their exchanges can be counted alike.
    const std::vector<int> afterClosing = ExchangesAfterClosing();
    ASSERT_FALSE(afterClosing.empty());

    // Down from the closing's answer until the receipt is over: the printing cannot be put back.
    Device.ClearRecord();
    Device.Inject(sim::Fault::DropBefore(), {.Nth = afterClosing.front(), .Times = sim::Forever});
    const CapturedLog log;
    // The receipt is already closed in the register when the line drops, so the call must still
    // succeed. Reporting a failure could make 1C send the sale again.
    EXPECT_TRUE(Object.ProcessCheck(id, true, package, output)) << ToUtf8(LastError());
    Device.ClearFaults();
    EXPECT_NE(Device.State().Tables.Number(17, 1, 7), printingBefore);
    EXPECT_THAT(log.Lines(), testing::Contains(StartsWith(L"[ERROR] TDevice1C3 Error restoring printing option: ")));

    // Back before the report.
    Device.ClearRecord();
    EXPECT_TRUE(Object.PrintXReport(id, Input())) << ToUtf8(LastError());
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 7), printingBefore);
    const std::vector<sim::Octets> executed = Device.Executed();
    const auto putBack = std::ranges::find(executed, "1E 1E 00 00 00 11 01 00 07 02"_hex);
    const auto report = std::ranges::find_if(executed, [](const sim::Octets& command) { return command[0] == 0x40; });
    // A command that was not found gives the end of the list, which is not less than any position,
    // so this also fails when nothing was put back.
    EXPECT_LT(putBack, report);
    // Once only.
    EXPECT_TRUE(Object.PrintXReport(id, Input())) << ToUtf8(LastError());
    // The record was not cleared between the two reports, so a count of 1 means that the second
    // one did not write the setting again.
    EXPECT_EQ(std::ranges::count(Device.Executed(), "1E 1E 00 00 00 11 01 00 07 02"_hex), 1);
}

TEST_F(Driver1C30, RefusesADocumentThatUsesAnEntityOfItsOwnAndPrintsNothing)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring output;
    ASSERT_TRUE(Object.OpenShift(id, Input(), output)) << ToUtf8(LastError());
    const auto package = [](std::wstring_view declaration, std::wstring_view cashier, std::wstring_view item) {
        return Format(L"%s<CheckPackage><Parameters CashierName='%s' OperationType='1' TaxationSystem='0'/><Positions>"
                      L"<FiscalString Name='%s' Quantity='1' PriceWithDiscount='300' AmountWithDiscount='300' "
                      L"DiscountAmount='' Department='1' PaymentMethod='4' CalculationSubject='1' VATRate='none'/>"
                      L"</Positions><Payments Cash='300' ElectronicPayment='0' PrePayment='0' PostPayment='0' "
                      L"Barter='0'/></CheckPackage>",
                      declaration, cashier, item);
    };
    // The cases are an entity that is not declared, one declared in the document, one that points
    // to a file, and a DOCTYPE with no entity at all. The last shows that the declaration alone is
    // enough for a refusal.
    const std::wstring packages[] = {
        package(L"", L"&nosuch;", L"Чай"),
        package(L"<!DOCTYPE CheckPackage [<!ENTITY lol9 'Иванов'>]>", L"&lol9;", L"Чай"),
        package(L"<!DOCTYPE CheckPackage [<!ENTITY lol9 SYSTEM 'file:///c:/windows/win.ini'>]>", L"Иванов", L"&lol9;"),
        package(L"<!DOCTYPE CheckPackage>", L"Иванов", L"Чай"),
    };
    const std::size_t documents = Device.State().Storage.Documents.size();
    // Empties the tape, so that the comparison with an empty text below covers only what the
    // refused documents could print.
    Device.TearOffTape();
    Device.ClearRecord();
    for (const std::wstring& text : packages)
    {
        // The false asks for a paper receipt, so a document that got through would show on the
        // tape.
        EXPECT_FALSE(Object.ProcessCheck(id, false, text, output)) << ToUtf8(text);
        EXPECT_THAT(LastError(), HasSubstr(L"XML parse error: ")) << ToUtf8(text);
    }
    // The shift's own documents are read the same way.
    EXPECT_FALSE(
        Object.CloseShift(id, L"<InputParameters><Parameters CashierName='&nosuch;'/></InputParameters>", output));
    EXPECT_THAT(LastError(), HasSubstr(L"XML parse error: Undeclared entity &nosuch;"));
    EXPECT_EQ(Device.Count(0xFF46), 0u);
    EXPECT_EQ(Device.Tape(), "");
    EXPECT_EQ(Device.State().Storage.Documents.size(), documents);
    EXPECT_TRUE(Device.State().Shift.IsOpen);

    // The predefined entities and character references stand for their characters.
    ASSERT_TRUE(Object.ProcessCheck(id, false, package(L"", L"&#x418;ванов", L"Чай &amp; кофе"), output))
        << ToUtf8(LastError());
    // The reference &#x418; is the letter И, so the cashier prints as Иванов, and &amp; prints as
    // a plain ampersand.
    EXPECT_THAT(Device.Tape(), testing::AllOf(HasSubstr("Чай & кофе"), HasSubstr("Иванов")));
}

// An empty number must be an error and not a zero, and it must be found before a receipt is
// opened, or the register would be left with an unfinished one.
TEST_F(Driver1C30, RefusesAnEmptyNumberOfALineOrARequestBeforeTheRegisterSeesIt)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring output;
    ASSERT_TRUE(Object.OpenShift(id, Input(), output)) << ToUtf8(LastError());
    const auto package = [](std::wstring_view quantity, std::wstring_view price, std::wstring_view amount,
                            std::wstring_view vat) {
        return Format(L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0'/>"
                      L"<Positions><FiscalString Name='Чай' Quantity='%s' PriceWithDiscount='%s' "
                      L"AmountWithDiscount='%s' DiscountAmount='' Department='1' VATRate='20' VATAmount='%s'/>"
                      L"</Positions><Payments Cash='300' ElectronicPayment='0' PrePayment='0' PostPayment='0' "
                      L"Barter='0'/></CheckPackage>",
                      quantity, price, amount, vat);
    };
    // Each package empties one number and keeps the other three valid, so a refusal can only come
    // from that one. DiscountAmount is empty in all of them, which is allowed: receipts in other
    // tests pass with it.
    const std::wstring packages[] = {package(L"", L"300", L"300", L"50"), package(L"1", L"", L"300", L"50"),
                                     package(L"1", L"300", L"", L"50"), package(L"1", L"300", L"300", L"")};
    const std::size_t documents = Device.State().Storage.Documents.size();
    Device.ClearRecord();
    for (const std::wstring& text : packages)
    {
        EXPECT_FALSE(Object.ProcessCheck(id, false, text, output)) << ToUtf8(text);
        EXPECT_THAT(LastError(), HasSubstr(L"'' is not a valid floating point value")) << ToUtf8(text);
    }
    // A marking code is not checked for an empty quantity either.
    std::wstring result;
    EXPECT_FALSE(
        Object.RequestKM(id, L"<RequestKM GUID='g' MarkingCode='MB0x' PlannedStatus='2' Quantity=''/>", result));
    EXPECT_THAT(LastError(), HasSubstr(L"'' is not a valid floating point value"));

    EXPECT_EQ(Device.Count(0x8D), 0u);
    EXPECT_EQ(Device.Count(0xFF46), 0u);
    EXPECT_EQ(Device.Count(0xFF61), 0u);
    // Checked besides the command counts, because an open receipt would block the next operation
    // even if no document had been stored.
    EXPECT_FALSE(Device.State().OpenReceipt);
    EXPECT_EQ(Device.State().Storage.Documents.size(), documents);
}

} // namespace
} // namespace tovex::test
