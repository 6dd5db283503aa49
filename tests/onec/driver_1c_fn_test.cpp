/*
 * Drives TDriver1Cst17 and TDriver1Cst22 against a simulated register and checks what a caller
 * gets back: results, identifiers, error texts and the bytes sent. A test stores settings with
 * SetParameter, Open makes a device from them and hands out an identifier, and later calls name
 * the device by it. Settings and the last error belong to the object rather than to a device, so
 * the order of calls matters: a successful call may leave an earlier error readable. Where the two
 * objects differ, a table of cases runs on both.
 */
#include "onec/objects/driver_1c17.h"
#include "onec/objects/driver_1c22.h"

#include "device_fixture.h"
#include "foundation/xml.h"
#include "platform/text.h"
#include "support/fake_clock.h"
#include "support/fake_cloud.h"

#include <functional>
#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// What 1C's settings form sends for a register on the simulator.
void SetUpConnection(TDriver1CstFN& object, int tcpPort, int password = Administrator)
{
    // The speed goes as text and the ports and time-out as numbers, so the object has to convert
    // what it gets. A failed ASSERT_TRUE leaves this function but not the test that called it,
    // which goes on with the settings stored so far.
    for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
             {L"ConnectionType", TcpSocketConnection},
             {L"IPAddress", L"127.0.0.1"},
             {L"TCPPort", tcpPort},
             {L"Baudrate", L"115200"},
             {L"Timeout", 30'000},
             {L"AdminPassword", password},
         })
        ASSERT_TRUE(object.SetParameter(name, value)) << ToUtf8(name);
}

// GetLastError gives the text through its parameter and the code as its result. The text starts
// with the code in hexadecimal, so -9 reads as "FFFFFFF7h, " followed by the description.
std::wstring LastError(const TDriver1CFrame& object)
{
    std::wstring text;
    object.GetLastError(text);
    return text;
}

int LastCode(const TDriver1CFrame& object)
{
    std::wstring text;
    return object.GetLastError(text);
}

// Both objects are new for each test, because the framework builds the fixture again every time.
// Settings, open devices and the last error therefore do not pass from one test to the next.
class Drivers1C : public Device1C
{
public:
    // The identifier starts as "5", so a test that expects "1" also shows that Open overwrites
    // what it was given. A failed opening is reported here, and the test still goes on with
    // whatever the string holds.
    std::wstring Opened(TDriver1CstFN& object)
    {
        std::wstring id = L"5";
        EXPECT_TRUE(object.Open(id)) << ToUtf8(LastError(object));
        return id;
    }

    TDriver1Cst17 Object17;
    TDriver1Cst22 Object22;
};

// Identifiers are reused: with 1 and 2 open, closing 1 makes the next opening return 1 and not 3.
TEST_F(Drivers1C, HandOutTheSmallestFreeIdentifierAndRefuseOnesThatNameNoDevice)
{
    // Nothing has cleared the last error yet, so it has no text.
    EXPECT_EQ(LastError(Object17), L"00h, ");
    SetUpConnection(Object17, Server.Port());
    EXPECT_EQ(Opened(Object17), L"1");
    EXPECT_EQ(Opened(Object17), L"2");
    EXPECT_TRUE(Object17.Close(L"1"));
    EXPECT_EQ(Opened(Object17), L"1");

    // Text that is no number and a number without a device both give -9. The description alone
    // tells them apart, so both texts are checked.
    EXPECT_FALSE(Object17.Close(L"abc"));
    EXPECT_EQ(LastError(Object17), L"FFFFFFF7h, Некорректное значение параметра \"DeviceID\"");
    int length = 0;
    EXPECT_FALSE(Object17.GetLineLength(L"7", length));
    EXPECT_EQ(LastCode(Object17), -9);
    EXPECT_EQ(LastError(Object17), L"FFFFFFF7h, Устройство с таким ИДУстройства не подключено");

    // The line length and the drawer leave an earlier error in place; other operations clear it.
    EXPECT_TRUE(Object17.GetLineLength(L"2", length));
    EXPECT_GT(length, 0);
    // Clearing the record first means that Last can find a drawer command from the call below and
    // from nowhere earlier.
    Device.ClearRecord();
    EXPECT_TRUE(Object17.OpenCashDrawer(L"2", 0));
    // The four bytes after the code are the administrator's password, low byte first: 1E 00 00 00
    // is 30.
    EXPECT_EQ(Device.Last(0x28), "28 | 1E 00 00 00 00"_hex);
    // The call succeeded, yet the -9 of GetLineLength is still there. The result of a call, not
    // the last code, tells whether it worked.
    EXPECT_EQ(LastCode(Object17), -9);
    EXPECT_TRUE(Object17.PrintXReport(L"2"));
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);
    EXPECT_EQ(LastError(Object17), L"00h, Ошибок нет");
}

// For each method the test plants an error, makes a call that succeeds and looks whether the error
// survived. The calls must succeed, since a failure would put its own error in place of the
// planted one.
TEST_F(Drivers1C, KeepAnEarlierErrorThroughTheMethodsThatDoNotClearIt)
{
    SetUpConnection(Object22, Server.Port());
    const std::wstring id = Opened(Object22);
    // Closing "abc" fails without touching an open device, so the error can be planted before each
    // row and the identifiers stay valid. The assertions leave the lambda only, not the test.
    const auto failed = [&] {
        ASSERT_FALSE(Object22.Close(L"abc"));
        ASSERT_EQ(LastCode(Object22), -9);
    };
    // The rows share these as places for output, and the lambdas hold them by reference. No row
    // depends on what an earlier one left in them.
    int length = 0;
    std::wstring text, demo;
    // The order of the rows matters. The fixture's device is 1, the Open row adds device 2, and
    // the last row closes that 2. GetVersion returns text and no flag, so a text that is not empty
    // counts as its success.
    const struct
    {
        const char* Method;
        std::function<bool()> Call;
        // True if a successful call resets the code to 0, false if the planted -9 stays.
        bool Clears;
    } cases[] = {
        {"SetParameter", [&] { return Object22.SetParameter(L"Timeout", 30'000); }, false},
        {"GetParameters", [&] { return Object22.GetParameters(text); }, false},
        {"Open", [&] { return Object22.Open(text); }, false},
        {"DeviceTest", [&] { return Object22.DeviceTest(text, demo); }, false},
        {"GetAdditionalActions", [&] { return Object22.GetAdditionalActions(text); }, false},
        {"DoAdditionalAction", [&] { return Object22.DoAdditionalAction(L"none"); }, false},
        {"GetLineLength", [&] { return Object22.GetLineLength(id, length); }, false},
        {"OpenCashDrawer", [&] { return Object22.OpenCashDrawer(id, 0); }, false},
        {"GetVersion", [&] { return !Object22.GetVersion().empty(); }, true},
        {"PrintXReport", [&] { return Object22.PrintXReport(id); }, true},
        {"GetCurrentStatus",
         [&] {
             int check = 0, session = 0, state = 0;
             return Object22.GetCurrentStatus(id, check, session, state, text);
         },
         true},
        {"Close", [&] { return Object22.Close(L"2"); }, true},
    };
    for (const auto& [method, call, clears] : cases)
    {
        // The error is planted again for each row, because a row that clears it would leave
        // nothing for the next one to keep.
        failed();
        EXPECT_TRUE(call()) << method << ": " << ToUtf8(LastError(Object22));
        EXPECT_EQ(LastCode(Object22), clears ? 0 : -9) << method;
    }
}

// Calls for the device already selected must not break its connection; a call for another device
// must.
TEST_F(Drivers1C, DisconnectTheSharedObjectOnlyWhenTheDeviceChanges)
{
    SetUpConnection(Object22, Server.Port());
    const std::wstring first = Opened(Object22);
    const std::wstring second = Opened(Object22);
    int length = 0;
    // The log starts after both openings, so what they do to the connection is not counted.
    StartLog();
    // The device opened last is the selected one.
    for (const std::wstring& id : {second, second, first, first, second})
        ASSERT_TRUE(Object22.GetLineLength(id, length)) << ToUtf8(LastError(Object22));
    // With the second device selected, the order second, second, first, first, second changes the
    // device twice: to the first at the third call and back at the fifth.
    EXPECT_EQ(Calls(TakeLog(), L"Disconnect"), 2);
}

// A device keeps the settings that the object had when it was opened. A later SetParameter affects
// the devices opened after it and not those already open.
TEST_F(Drivers1C, GiveEachOpenedDeviceTheSettingsOfItsOwnTime)
{
    SetUpConnection(Object17, Server.Port());
    const std::wstring id = Opened(Object17);
    ASSERT_TRUE(Object17.SetParameter(L"AdminPassword", 77));

    Device.ClearRecord();
    EXPECT_TRUE(Object17.PrintXReport(id)) << ToUtf8(LastError(Object17));
    // The object now holds 77, but this device still sends 30 (1E), the password it was opened
    // with.
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);

    // The device opened now asks with 77, which the register refuses; it leaves nothing behind.
    std::wstring refused;
    EXPECT_FALSE(Object17.Open(refused));
    // A refusal by the register comes through as the register's own positive code, unlike the
    // driver's negative ones such as -9.
    EXPECT_EQ(LastCode(Object17), 0x4F);
    ASSERT_TRUE(Object17.SetParameter(L"AdminPassword", Administrator));
    // Device 1 is still open, so 2 shows that the refused device did not keep its number. Had it
    // stayed in the list, this would be 3.
    EXPECT_EQ(Opened(Object17), L"2");
}

// The frame's own steps, as a driver object takes them.
class Frame : public TDriver1CFrame
{
public:
    Frame() : TDriver1CFrame(L"Frame") {}

    using TDriver1CFrame::Devices;
    using TDriver1CFrame::Free;
    using TDriver1CFrame::GetDevice;
    using TDriver1CFrame::SelectDevice;
};

// Freeing the selected device must drop the selection too. Otherwise GetDevice would go on using
// an object that no longer exists.
TEST_F(Drivers1C, ForgetTheSelectionOfAFreedDevice)
{
    Frame frame;
    TDevice1C& device = frame.Devices().Add();
    // Selecting a device checks its speed, so the speed must be set before SelectDevice.
    device.Params().Baudrate = 115200;
    // The first device added to an empty list has the identifier 1.
    frame.SelectDevice(L"1");
    frame.Free(device);
    // With nothing selected a new device is made in place of the freed one.
    frame.GetDevice();
    // The freed device is gone, so the one counted here was made by GetDevice.
    EXPECT_EQ(frame.Devices().GetCount(), 1u);
}

// An opening can fail at its last step, when the device is already in the list. Such a failure
// must not leave a device behind or spoil the selection for later calls.
TEST_F(Drivers1C, RecoverFromADeviceThatFailedToBeSelectedAfterItOpened)
{
    // In cloud mode the device opens without a register, and only its selection finds the speed missing.
    ASSERT_TRUE(Object22.SetParameter(L"ODEnabled", true));
    std::wstring id;
    EXPECT_FALSE(Object22.Open(id));
    EXPECT_EQ(LastError(Object22), L"FFFFFFF7h, Некорректное значение параметра \"Speed\"");

    // Cloud mode stays stored in the object after the failure, so it has to be switched off before
    // a register can be opened.
    ASSERT_TRUE(Object22.SetParameter(L"ODEnabled", false));
    SetUpConnection(Object22, Server.Port());
    // Getting 1 shows that the failed device was taken out of the list.
    EXPECT_EQ(Opened(Object22), L"1");
    // An identifier without a device is refused, and that refusal must not stop the next call from
    // reaching device 1.
    EXPECT_FALSE(Object22.PrintXReport(L"2"));
    EXPECT_TRUE(Object22.PrintXReport(L"1")) << ToUtf8(LastError(Object22));
}

// On failure the text outputs come back empty, so a caller cannot take an old table or sign for a
// new one. The number outputs keep what the caller passed.
TEST_F(Drivers1C, EmptyTheTextsOfAFailedOperation)
{
    SetUpConnection(Object22, Server.Port());
    const std::wstring id = Opened(Object22);
    // A text that is not empty beforehand is needed to see the failed call empty it.
    std::wstring table = L"stale";
    EXPECT_FALSE(Object22.GetDataKKT(L"9", table));
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(Object22.GetDataKKT(id, table)) << ToUtf8(LastError(Object22));
    EXPECT_NO_THROW(XmlDocument::Parse(table).Root(L"Parameters"));

    std::wstring sign = L"stale", address = L"stale", status = L"stale";
    int check = 5, session = 6, state = 7;
    // The device is valid here and the package is broken XML, which gives -8, the code of a bad
    // value, and not the -9 of an unknown device.
    EXPECT_FALSE(Object22.ProcessCorrectionCheck(id, L"<no package", check, session, sign, address));
    EXPECT_EQ(LastCode(Object22), -8);
    EXPECT_EQ(sign, L"");
    EXPECT_EQ(address, L"");
    EXPECT_FALSE(Object22.GetCurrentStatus(L"x", check, session, state, status));
    EXPECT_EQ(status, L"");
    // Both failed calls were given these variables, and neither wrote to them.
    EXPECT_EQ(std::tuple(check, session, state), std::tuple(5, 6, 7));
}

// An empty number in a sale line must be an error, not a zero. It must also be found before
// anything is sent, or the register would be left with a receipt half done.
TEST_F(Drivers1C, RefuseASaleLineWithAnEmptyNumberBeforeTheReceiptReachesTheRegister)
{
    // The shift is opened directly in the simulator's state, so no driver call is needed for it
    // and a closed shift cannot be the reason for a refusal.
    Device.Change([](sim::Device& device) {
        device.Shift.IsOpen = true;
        device.Shift.OpenedAt = device.Clock.Now();
    });
    // Puts one sale line into a whole package. The cash of 90 matches the line's sum, so the
    // payment gives no reason to refuse it.
    const auto package = [](std::wstring_view line, std::wstring_view payments) {
        return L"<CheckPackage><Parameters PaymentType='1' TaxVariant='0' CashierName='Иванова'/><Positions>" +
               std::wstring(line) + L"</Positions><Payments Cash='90' " + std::wstring(payments) + L"/></CheckPackage>";
    };
    // The two interfaces name the amounts differently: Price and Amount here, PriceWithDiscount
    // and SumWithDiscount in the line for 22. Each row of the table empties one of the numbers by
    // replacing its attribute.
    const std::wstring line17 = L"<FiscalString Name='Шуба' Quantity='1' Price='90' Amount='90' Tax='none'/>";
    const std::wstring line22 = L"<FiscalString Name='Шуба' Quantity='1' PriceWithDiscount='90' SumWithDiscount='90' "
                                L"DiscountSum='' Tax='none' Department='1'/>";
    const std::wstring payments22 = L"ElectronicPayment='0' AdvancePayment='0' Credit='0' CashProvision='0'";
    const struct
    {
        // A reference, so the rows work on the fixture's two objects and not on copies.
        TDriver1CstFN& Object;
        std::wstring Package;
    } cases[] = {
        {Object17, package(ReplaceAll(line17, L"Quantity='1'", L"Quantity=''"), L"")},
        {Object17, package(ReplaceAll(line17, L"Price='90'", L"Price=''"), L"")},
        {Object17, package(ReplaceAll(line17, L"Amount='90'", L"Amount=''"), L"")},
        {Object22, package(ReplaceAll(line22, L"Quantity='1'", L"Quantity=''"), payments22)},
        {Object22, package(ReplaceAll(line22, L"PriceWithDiscount='90'", L"PriceWithDiscount=''"), payments22)},
        {Object22, package(ReplaceAll(line22, L"SumWithDiscount='90'", L"SumWithDiscount=''"), payments22)},
    };
    // Taken once before the loop and compared after it, so a document stored by any of the rows
    // would show.
    const std::size_t documents = Device.State().Storage.Documents.size();
    for (const auto& [object, text] : cases)
    {
        SetUpConnection(object, Server.Port());
        // Devices are not closed between rows, so each object's identifiers run 1, 2, 3.
        const std::wstring id = Opened(object);
        // Opening exchanges commands with the register as well, so the record is cleared after it.
        Device.ClearRecord();
        int check = 0, session = 0;
        std::wstring sign, address;
        EXPECT_FALSE(object.ProcessCheck(id, L"", false, text, check, session, sign, address)) << ToUtf8(text);
        // The text comes from converting the empty string to a number, which shows that the
        // package was refused for that value and not for another reason.
        EXPECT_THAT(LastError(object), HasSubstr(L"'' is not a valid floating point value")) << ToUtf8(text);
        EXPECT_EQ(Device.Count(0x8D), 0u) << ToUtf8(text);
        EXPECT_EQ(Device.Count(0xFF46), 0u) << ToUtf8(text);
        EXPECT_FALSE(Device.State().OpenReceipt) << ToUtf8(text);
    }
    EXPECT_EQ(Device.State().Storage.Documents.size(), documents);
}

// With ODEnabled on, ProcessCheck sends the receipt to the service and takes the results from its
// answer. The register gets no command at all.
TEST_F(Drivers1C, SendTheReceiptsOf22ToTheCloudServiceThatItsSettingsName)
{
    const FakeClock time{EncodeDateTime({2024, 3, 5, 10, 0, 0})};
    const FakeCloud cloud;
    // 1C sends every setting of its form, the connection's among them.
    for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
             {L"Baudrate", 115200},
             {L"ODEnabled", L"True"},
             {L"ODServerURL", cloud.Url()},
             {L"ODCertFileName", cloud.CertificateFile()},
             {L"ODKeyFileName", cloud.KeyFile()},
             {L"ODSignKeyFileName", cloud.SignKeyFile()},
             {L"ODKeyName", L"k"},
             {L"ODINN", FakeCloud::Inn},
             {L"ODGroup", L"Main"},
             {L"ODRetryCount", 3},
             {L"ODRetryTimeout", 2},
         })
        ASSERT_TRUE(Object22.SetParameter(name, value)) << ToUtf8(name);
    // No address of a register is set, and none is needed in cloud mode. The speed is: without
    // Baudrate the opening would fail when the device is selected.
    const std::wstring id = Opened(Object22);

    int check = 0, session = 0;
    std::wstring sign, address;
    const std::wstring package =
        L"<CheckPackage><Parameters PaymentType='1' TaxVariant='0' CashierName='Иванова'/><Positions>"
        L"<FiscalString Name='Шуба' Quantity='1' PriceWithDiscount='90' SumWithDiscount='90' DiscountSum='0' "
        L"Tax='none' Department='1' SignMethodCalculation='4' SignCalculationObject='1'/></Positions>"
        L"<Payments Cash='90' ElectronicPayment='0' AdvancePayment='0' Credit='0' CashProvision='0'/></CheckPackage>";
    ASSERT_TRUE(Object22.ProcessCheck(id, L"", false, package, check, session, sign, address))
        << ToUtf8(LastError(Object22));
    ASSERT_EQ(cloud.Documents().size(), 1u);
    // The values of ODGroup and ODKeyName must arrive in the body of the request.
    EXPECT_THAT(cloud.Documents()[0].Body, HasSubstr(R"("group": "Main","key": "k")"));
    // Nothing in this test sets these numbers on the register, and the next check shows that it
    // was never asked for them.
    EXPECT_EQ(std::tuple(check, session, sign), std::tuple(345, 12, std::wstring(L"3826242536")));
    EXPECT_TRUE(Device.Executed().empty());
}

// DeviceTest and DoAdditionalAction take no identifier. They work on a device made from the
// current settings and dropped afterwards.
TEST_F(Drivers1C, TestTheSettingsAndRunActionsOnATemporaryDevice)
{
    SetUpConnection(Object17, Server.Port());
    // The demo text gets a value of its own so that the test can see DeviceTest leave it alone.
    std::wstring description, demo = L"as passed";
    EXPECT_TRUE(Object17.DeviceTest(description, demo)) << ToUtf8(LastError(Object17));
    EXPECT_THAT(description, HasSubstr(L"№"));
    EXPECT_EQ(demo, L"as passed");

    std::wstring actions;
    EXPECT_TRUE(Object17.GetAdditionalActions(actions));
    const std::vector<XmlElement> listed = XmlDocument::Parse(actions).Root(L"Actions").Children(L"Action");
    // An assertion and not an expectation, because the lines below index both elements.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Attribute(L"Name"), L"TaxReport");
    EXPECT_EQ(listed[1].Attribute(L"Name"), L"DepartmentReport");

    Device.ClearRecord();
    // Action names are compared with their case. An unknown name is no failure: the call returns
    // true and sends nothing, so the trace has to be checked too.
    EXPECT_TRUE(Object17.DoAdditionalAction(L"taxreport"));
    EXPECT_EQ(Device.Trace(), "");
    EXPECT_TRUE(Object17.DoAdditionalAction(L"TaxReport")) << ToUtf8(LastError(Object17));
    EXPECT_NE(Device.Trace(), "");
    // The temporary devices gave their identifiers back.
    EXPECT_EQ(Opened(Object17), L"1");

    std::uint16_t nowhere = 0;
    {
        // The server is gone when the block ends, which leaves a port number where nothing
        // listens. The port must be read while the server still exists.
        const sim::TcpServer gone(Device);
        nowhere = gone.Port();
    }
    SetUpConnection(Object17, nowhere);
    EXPECT_FALSE(Object17.DeviceTest(description, demo));
    // When the test of the settings fails, its description is the same text that GetLastError
    // gives.
    EXPECT_EQ(description, LastError(Object17));
}

// SetParameter returns true for a name it does not store, so the stored field has to be read as
// well. It returns false when the value cannot be converted.
TEST_F(Drivers1C, StoreSettingsByTheirExactNamesAndTheRulesOfEachInterface)
{
    // Examples of the differences: "1" switches CloseSession on in 22 but not in 17, while "TRUE"
    // does so in both. The OD switches are accepted by 17 and left off.
    const struct
    {
        std::wstring_view Name;
        Variant Value;
        bool Stored17, Stored22; // what the switch holds afterwards
        // Reads the switch that the name leads to. The lambdas capture nothing, so they convert to
        // a plain function pointer.
        bool (*Field)(const TDeviceParams17&);
    } cases[] = {
        {L"CloseSession", L"1", false, true, [](const TDeviceParams17& p) { return p.CloseSession; }},
        {L"CloseSession", L"TRUE", true, true, [](const TDeviceParams17& p) { return p.CloseSession; }},
        {L"EnableLog", true, true, true, [](const TDeviceParams17& p) { return p.LogEnabled; }},
        {L"EnableLog", L"1", true, true, [](const TDeviceParams17& p) { return p.LogEnabled; }},
        {L"ODEnabled", L"True", false, true, [](const TDeviceParams17& p) { return p.ODEnabled; }},
        {L"ODTaxUSND", L"true", false, true, [](const TDeviceParams17& p) { return p.ODTaxUSND; }},
        {L"ODTaxPSN", 2, false, true, [](const TDeviceParams17& p) { return p.ODTaxPSN; }},
        {L"EnablePaymentSignPrint", L"1", false, true,
         [](const TDeviceParams17& p) { return p.EnablePaymentSignPrint; }},
    };
    for (const auto& [name, value, stored17, stored22, field] : cases)
    {
        // New objects for each row, since a switch left on by an earlier row would hide one that
        // was not stored.
        TDriver1Cst17 v17;
        TDriver1Cst22 v22;
        EXPECT_TRUE(v17.SetParameter(name, value));
        EXPECT_TRUE(v22.SetParameter(name, value));
        EXPECT_EQ(field(v17.Params()), stored17) << ToUtf8(name) << " " << ToUtf8(value.AsText());
        EXPECT_EQ(field(v22.Params()), stored22) << ToUtf8(name) << " " << ToUtf8(value.AsText());
    }

    // The name differs from ConnectionType in case alone. It is accepted and ignored, so the field
    // keeps its 0.
    EXPECT_TRUE(Object22.SetParameter(L"connectiontype", 6));
    EXPECT_EQ(Object22.Params().ConnectionType, 0);
    EXPECT_TRUE(Object22.SetParameter(L"Port", L"3"));
    EXPECT_TRUE(Object22.SetParameter(L"PayName2", L"СБП"));
    EXPECT_TRUE(Object22.SetParameter(L"ODRetryTimeout", 7));
    EXPECT_EQ(Object22.Params().Port, 3);
    // The names count from one and the array from zero, so PayName2 is element 1.
    EXPECT_EQ(Object22.Params().Paynames[1], L"СБП");
    EXPECT_EQ(Object22.Params().ODRetryTimeout, 7);

    EXPECT_FALSE(Object22.SetParameter(L"Port", L"COM3"));
    EXPECT_EQ(LastCode(Object22), -8);
    // The refused value leaves the 3 stored before it.
    EXPECT_EQ(Object22.Params().Port, 3);
    EXPECT_FALSE(Object22.SetParameter(L"ODTaxOSN", L"maybe"));
    EXPECT_EQ(LastCode(Object22), -8);
}

// Walks the settings that GetParameters describes and stores each one. A parameter added to the
// description but not to SetParameter fails here.
TEST_F(Drivers1C, StoreEverySettingThatTheirDescriptionsOffer)
{
    for (TDriver1CstFN* object : std::initializer_list<TDriver1CstFN*>{&Object17, &Object22})
    {
        std::wstring text;
        ASSERT_TRUE(object->GetParameters(text));
        for (const XmlElement& page : XmlDocument::Parse(text).Root(L"Settings").Children(L"Page"))
            for (const XmlElement& group : page.Children(L"Group"))
                for (const XmlElement& parameter : group.Children(L"Parameter"))
                {
                    // Name and TypeValue are read without a check, so a described parameter must
                    // have both.
                    const std::wstring name = *parameter.Attribute(L"Name");
                    const std::wstring type = *parameter.Attribute(L"TypeValue");
                    // Every field starts empty, so each of these values changes the one that the name leads to.
                    const Variant value = type == L"Number" ? Variant(7) : Variant(type == L"Boolean" ? L"True" : L"x");
                    // A copy of the settings, taken before the call that should change them.
                    const TDeviceParams17 before = object->Params();
                    EXPECT_TRUE(object->SetParameter(name, value)) << ToUtf8(name);
                    // This comparison is what finds a forgotten name, as SetParameter returns true
                    // for unknown names too.
                    EXPECT_FALSE(object->Params() == before) << ToUtf8(name) << " is described but not stored";
                }
    }
}

TEST_F(Drivers1C, DescribeFourPagesIn17AndTheReceiptAndCloudPagesIn22)
{
    // Flattens the description into page captions, a count of groups and entries of the form
    // "Name=DefaultValue", in document order. A parameter without a default gets "-".
    const auto parameters = [](const TDriver1CstFN& object) {
        std::wstring text;
        EXPECT_TRUE(object.GetParameters(text));
        std::vector<std::wstring> pages, names;
        std::size_t groups = 0;
        for (const XmlElement& page : XmlDocument::Parse(text).Root(L"Settings").Children(L"Page"))
        {
            pages.push_back(*page.Attribute(L"Caption"));
            for (const XmlElement& group : page.Children(L"Group"))
            {
                ++groups;
                for (const XmlElement& parameter : group.Children(L"Parameter"))
                    names.push_back(*parameter.Attribute(L"Name") + L"=" +
                                    parameter.Attribute(L"DefaultValue").value_or(L"-"));
            }
        }
        return std::tuple{pages, groups, names};
    };

    const auto [pages17, groups17, names17] = parameters(Object17);
    EXPECT_THAT(pages17, ElementsAre(L"Параметры связи", L"Параметры устройства", L"Налоговые ставки и типы оплат",
                                     L"Настройка лога"));
    EXPECT_EQ(groups17, 4u);
    EXPECT_EQ(names17.size(), 16u);
    EXPECT_THAT(names17, Contains(L"Timeout=3000"));
    EXPECT_THAT(names17, Contains(L"AdminPassword=30"));
    EXPECT_THAT(names17, Contains(L"CloseSession=True"));
    // The default is the log file that the main driver object holds now, so it is read from there
    // and not written out.
    EXPECT_THAT(names17, Contains(L"LogFileName=" + Driver.Get_ComLogFile()));
    // Offering a cloud setting in 17 would mislead the user, because 17 accepts those names
    // without storing them.
    EXPECT_THAT(names17, Not(Contains(HasSubstr(L"OD"))));

    const auto [pages22, groups22, names22] = parameters(Object22);
    EXPECT_EQ(pages22.size(), 6u);
    EXPECT_EQ(pages22[4], L"Формат чека");
    EXPECT_EQ(pages22[5], L"Orange Data");
    EXPECT_EQ(groups22, 7u);
    EXPECT_EQ(names22.size(), 35u);
    EXPECT_THAT(names22, Contains(L"ODServerURL=https://cloud.tovex.invalid:2443/api/v2/"));
    // The entries keep the order of the document, so this also fixes which parameter comes last.
    EXPECT_EQ(names22.back(), L"ODTaxPSN=False");
}

} // namespace
} // namespace tovex::test
