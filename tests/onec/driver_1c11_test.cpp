#include "onec/objects/driver_1c11.h"

#include "driver_object_fixture.h"
#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "platform/text.h"

#include <gmock/gmock.h>

#include <functional>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

using Driver1C11 = DriverObjectTest<TDriver1Cst11>;

TEST_F(Driver1C11, OpensDevicesWithTheSettingsThat1CSetAndReportsOnThem)
{
    EXPECT_EQ(LastError(), L"00h, ");
    SetUpConnection(Server.Port());
    EXPECT_EQ(Opened(), L"2");

    // A later setting changes the opened device, and the next one opens with a copy of it.
    ASSERT_TRUE(Object.SetParameter(L"AdminPassword", 77));
    ASSERT_TRUE(Object.SetParameter(L"NoSuchSetting", 1));
    EXPECT_FALSE(Object.PrintXReport(L"2"));
    EXPECT_THAT(LastError(), testing::StartsWith(L"4Fh, "));
    std::wstring refused = L"unchanged";
    EXPECT_FALSE(Object.Open(refused));
    EXPECT_THAT(LastError(), testing::StartsWith(L"4Fh, "));
    ASSERT_TRUE(Object.SetParameter(L"AdminPassword", 30));
    // The refused device gave its identifier back.
    EXPECT_EQ(Opened(), L"3");
    Device.ClearRecord();

    int lineLength = 0;
    EXPECT_TRUE(Object.GetLineLength(L"3", lineLength)) << ToUtf8(LastError());
    EXPECT_GT(lineLength, 0);
    EXPECT_TRUE(Object.PrintXReport(L"3")) << ToUtf8(LastError());
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);
    EXPECT_EQ(LastError(), L"00h, Ошибок нет");

    EXPECT_TRUE(Object.Close(L"3"));
    EXPECT_FALSE(Object.PrintXReport(L"3"));
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Устройство с таким ИДУстройства не подключено");
    std::wstring text;
    EXPECT_EQ(Object.GetLastError(text), -9);

    EXPECT_FALSE(Object.Close(L"два"));
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Некорректное значение параметра \"DeviceID\"");

    // Nothing is selected after a Close, so new settings start from empty ones and lead nowhere.
    ASSERT_TRUE(Object.SetParameter(L"AdminPassword", 30));
    std::wstring id;
    EXPECT_FALSE(Object.Open(id));
    EXPECT_TRUE(Object.PrintXReport(L"2")) << ToUtf8(LastError());
}

TEST_F(Driver1C11, NumbersTheDeviceToOpenBeforeTheOneWhoseSettingsItCopies)
{
    SetUpConnection(Server.Port());
    EXPECT_TRUE(Object.Close(Opened()));

    // Nothing is selected, so each makes a device with empty settings to copy, after its own device took "2".
    std::wstring id, description, demo;
    EXPECT_FALSE(Object.Open(id));
    EXPECT_EQ(LastError(), L"FFFFFFF7h, Некорректное значение параметра \"Speed\"");
    SetUpConnection(Server.Port());
    EXPECT_EQ(Opened(), L"2");

    EXPECT_TRUE(Object.Close(L"2"));
    EXPECT_FALSE(Object.DeviceTest(description, demo));
    SetUpConnection(Server.Port());
    EXPECT_EQ(Opened(), L"2");
}

TEST_F(Driver1C11, LeavesAnEarlierFailureInPlaceThroughItsOwnMethods)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring text, other;
    int length = 0;
    const std::initializer_list<std::pair<const char*, std::function<bool()>>> methods = {
        {"SetParameter", [&] { return Object.SetParameter(L"Timeout", 30'000); }},
        {"GetParameters", [&] { return Object.GetParameters(text); }},
        {"GetAdditionalActions", [&] { return Object.GetAdditionalActions(text); }},
        {"DoAdditionalAction", [&] { return Object.DoAdditionalAction(L"TaxReport"); }},
        {"GetLineLength", [&] { return Object.GetLineLength(id, length); }},
        {"PrintBarCode", [&] { return Object.PrintBarCode(id, L"Text", L"4600000000000"); }},
        {"OpenCashDrawer", [&] { return Object.OpenCashDrawer(id, 0); }},
        {"DeviceTest", [&] { return Object.DeviceTest(text, other); }},
        {"Open", [&] { return Object.Open(other); }},
    };
    for (const auto& [name, method] : methods)
    {
        EXPECT_FALSE(Object.Close(L"9"));
        EXPECT_TRUE(method()) << name << ": " << ToUtf8(LastError());
        EXPECT_EQ(LastCode(), -9) << name;
    }
    EXPECT_TRUE(Object.PrintXReport(id));
    EXPECT_EQ(LastCode(), 0);
}

TEST_F(Driver1C11, DeviceTestNamesTheRegisterOrSaysWhyItCannot)
{
    std::wstring description, demo;
    SetUpConnection(Server.Port());
    EXPECT_TRUE(Object.DeviceTest(description, demo)) << ToUtf8(LastError());
    EXPECT_THAT(description, testing::HasSubstr(L"№"));

    std::uint16_t nowhere = 0;
    {
        const sim::TcpServer gone(Device);
        nowhere = gone.Port();
    }
    SetUpConnection(nowhere);
    EXPECT_FALSE(Object.Open(description));
    description.clear();
    EXPECT_FALSE(Object.DeviceTest(description, demo));
    EXPECT_EQ(description, LastError());
}

TEST_F(Driver1C11, ExchangesRawCommandsInHex)
{
    SetUpConnection(Server.Port());
    const std::wstring id = Opened();
    std::wstring answer;
    Device.ClearRecord();
    EXPECT_TRUE(Object.DeviceControlHex(id, L"FC", answer)) << ToUtf8(LastError());
    EXPECT_EQ(Device.Executed().back(), "FC"_hex);
    EXPECT_THAT(answer, testing::StartsWith(L"FC 00 "));
}

TEST_F(Driver1C11, DescribesItsSettingsOnFourPages)
{
    std::wstring text;
    ASSERT_TRUE(Object.GetParameters(text));
    const std::vector<XmlElement> pages = XmlDocument::Parse(text).Root(L"Settings").Children(L"Page");
    ASSERT_EQ(pages.size(), 4u);
    for (const XmlElement& page : pages)
        EXPECT_EQ(page.Children(L"Group").size(), 1u);

    const std::vector<XmlElement> connection = pages[0].Child(L"Group").Children(L"Parameter");
    ASSERT_EQ(connection.size(), 8u);
    const std::vector<XmlElement> types = connection[0].Child(L"ChoiceList").Children(L"Item");
    std::vector<std::wstring> typeValues;
    for (const XmlElement& item : types)
        typeValues.push_back(*item.Attribute(L"Value"));
    EXPECT_THAT(typeValues, testing::ElementsAre(L"0", L"1", L"2", L"3", L"5", L"6"));
    EXPECT_EQ(types[5].Text(), L"TCP socket");

    const std::vector<XmlElement> ports = connection[2].Child(L"ChoiceList").Children(L"Item");
    ASSERT_EQ(ports.size(), 256u);
    EXPECT_EQ(ports.front().Text(), L"COM1");
    EXPECT_EQ(ports.back().Attribute(L"Value"), L"256");
    EXPECT_EQ(connection[3].Attribute(L"DefaultValue"), L"115200");
    EXPECT_EQ(connection[3].Child(L"ChoiceList").Children().back().Text(), L"921600");
    EXPECT_FALSE(connection[5].Attribute(L"DefaultValue"));

    const std::vector<XmlElement> payments = pages[2].Child(L"Group").Children(L"Parameter");
    ASSERT_EQ(payments.size(), 7u);
    EXPECT_EQ(payments[3].Attribute(L"Caption"), L"Ставка 4");
    EXPECT_EQ(payments[6].Attribute(L"DefaultValue"), L"СЕРТИФИКАТОМ");

    std::wstring actions;
    EXPECT_TRUE(Object.GetAdditionalActions(actions));
    EXPECT_TRUE(XmlDocument::Parse(actions).Root(L"Actions").Children().empty());
    EXPECT_TRUE(Object.DoAdditionalAction(L"TaxReport"));
}

TEST(Driver1C11Texts, NameOnlyTheCodesThatTheyKnow)
{
    EXPECT_EQ(BaudRateToStr1C(0), L"2400");
    EXPECT_EQ(BaudRateToStr1C(9), L"921600");
    EXPECT_EQ(ConnectionTypeToStr(5), L"Эмулятор");
    for (const auto& [convert, code, text] :
         std::initializer_list<std::tuple<std::wstring (*)(int), int, std::wstring_view>>{
             {BaudRateToStr1C, 10, L"Некорректное значение параметра  \"Baudrate\""},
             {BaudRateToStr1C, -1, L"Некорректное значение параметра  \"Baudrate\""},
             {ConnectionTypeToStr, 4, L"Некорректное значение параметра \"ConnectionType\""},
         })
    {
        try
        {
            convert(code);
            ADD_FAILURE() << code;
        }
        catch (const EDriverError& error)
        {
            EXPECT_EQ(error.ErrorCode(), -9);
            EXPECT_EQ(error.Message(), text);
        }
    }
}

} // namespace
} // namespace tovex::test
