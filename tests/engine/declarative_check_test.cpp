#include "engine/declarative/declarative_check.h"
#include "engine/operations/receipts.h"
#include "engine/operations/session_opening.h"
#include "platform/text.h"

#include "support/engine/engine_test.h"
#include "support/simulator/tlv.h"

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::StartsWith;

// The bytes of a command from an offset on.
sim::Octets Part(const sim::Octets& command, std::size_t offset, std::size_t count = std::dynamic_extent)
{
    return sim::Octets(sim::OctetView(command).subspan(offset, count));
}

constexpr std::string_view Sale = R"({
    "operation_type": "in", "tax_system_type": 1, "cashier": "Петрова", "total_cash": 110, "total_cashless": 81.7,
    "customer": {"name": "ООО Ромашка", "inn": "7701234567"},
    "items": [{"name": "Хлеб", "price": 45.9, "quantity": 2, "vat_type": 1},
              {"name": "Молоко", "price": 89.9, "quantity": 1, "vat_type": 2, "payment_method_type": 1}]
})";

class DeclarativeReceipt : public EngineTest
{
protected:
    explicit DeclarativeReceipt(const sim::Profile& profile = sim::Profile::Ffd12()) : EngineTest(profile)
    {
        Printer.Password = 1;
        Printer.SysAdminPassword = 30;
    }

    int Render(std::string_view document)
    {
        Printer.DeclarativeInput = FromUtf8(document);
        return Printer.Run(RenderDeclarativeDocument);
    }

    Json Answer() const { return TryParseJson(Printer.DeclarativeOutput).value_or(Json()); }

    sim::FiscalDocument LastDocument() const { return Device.State().Storage.Documents.back(); }
};

TEST_F(DeclarativeReceipt, MakesTheReceiptAndAnswersWithItsParticulars)
{
    ASSERT_EQ(Render(Sale), 0) << Printer.DeclarativeOutput;
    EXPECT_EQ(Printer.Password, 1) << "put back";

    const sim::Device device = Device.State();
    ASSERT_TRUE(device.Shift.IsOpen) << "the closed session was opened first";
    const sim::Receipt& receipt = device.Shift.Receipts.back();
    ASSERT_EQ(receipt.Items.size(), 2u);
    EXPECT_EQ(receipt.Items[0].Name, "Хлеб");
    EXPECT_EQ(receipt.Items[0].Quantity, 2 * sim::WholeUnit);
    EXPECT_EQ(receipt.Items[0].Tax, 1);
    EXPECT_EQ(receipt.Items[1].Tax, 2);
    EXPECT_EQ(receipt.Items[1].PaymentMethod, 1);
    EXPECT_EQ(receipt.Total(), 18170);
    EXPECT_EQ(receipt.Paid[1], 8170);
    EXPECT_EQ(receipt.Change, 1000);
    EXPECT_EQ(receipt.TaxSystem, 1);
    EXPECT_EQ(device.Storage.Documents.back().Type, sim::DocumentType::Receipt);

    // What the host said of the receipt, in the document that the fiscal storage keeps.
    const sim::Octets tags = LastDocument().Tags;
    EXPECT_EQ(sim::FindText(tags, 1021), "Петрова");
    const auto customer = sim::FindTag(tags, 1256);
    ASSERT_TRUE(customer);
    EXPECT_EQ(sim::FindText(*customer, 1227), "ООО Ромашка");

    // Every command ran under the administrator's password.
    for (const sim::Octets& command : Device.Executed(0xFF46))
        EXPECT_EQ(Part(command, 2, 4), "1E 00 00 00"_hex);

    const Json answer = Answer();
    EXPECT_EQ(answer["status"], "done");
    const Json& result = answer["result"];
    EXPECT_EQ(result["number"], LastDocument().Number);
    EXPECT_EQ(result["fp"], std::to_string(LastDocument().Sign));
    EXPECT_EQ(result["change"], 10.0);
    EXPECT_EQ(result["session_number"], device.Shift.Number);
    EXPECT_EQ(result["check_number_in_session"], device.Shift.Receipts.size());
    EXPECT_EQ(result["fs_serial_number"], Trim(FromUtf8(device.StorageText(4))));
    EXPECT_EQ(result["inn"], Trim(FromUtf8(device.StorageText(2))));
    // The device's own time, written unshifted.
    ASSERT_EQ(LastDocument().Time, sim::MakeMoment(2025, 3, 14, 10, 30));
    EXPECT_EQ(result["datetime"], "2025-03-14T10:30:00.000Z");
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.items())
        keys.push_back(key);
    EXPECT_THAT(keys,
                testing::ElementsAre("number", "fp", "datetime", "change", "session_number", "check_number_in_session",
                                     "serial_number", "inn", "rnm", "fs_serial_number", "ofd_inn", "tax_office_url"));
}

TEST_F(DeclarativeReceipt, EveryFailureCancelsTheReceiptAndAnswersWithIt)
{
    // The cancel carries the password in force when the document failed: the host's until the document is read,
    // the administrator's from the status request on.
    const struct
    {
        std::string_view Document;
        std::wstring_view Description;
        sim::Octets CancelPassword;
    } cases[] = {
        {"{\"operation_type\": ", L"Json parse error", "01 00 00 00"_hex},
        {R"({"operation_type": "sale", "tax_system_type": 0, "items": []})", L"unknown operation_type value",
         "1E 00 00 00"_hex},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [{"name": "a", "price": 1, "vat_type": 1}]})",
         L"\"quantity\" tag missed", "01 00 00 00"_hex},
    };
    for (const auto& [document, description, cancelPassword] : cases)
    {
        Device.ClearRecord();
        EXPECT_EQ(Render(document), -100) << document;
        EXPECT_EQ(Printer.ResultCode, -100);
        EXPECT_EQ(Printer.ResultCodeDescription, description);
        const Json expected = {{"status", "error"}, {"error", {{"code", -100}, {"description", ToUtf8(description)}}}};
        EXPECT_EQ(Answer(), expected);
        const std::vector<sim::Octets> cancels = Device.Executed(0x88);
        ASSERT_GE(cancels.size(), 1u) << "cancelled, whatever the failure";
        EXPECT_EQ(Part(cancels.back(), 1, 4), cancelPassword) << document;
        EXPECT_EQ(Printer.Password, 1);
    }
}

TEST_F(DeclarativeReceipt, ADeviceErrorEndsTheReceiptAndTheNextOneWorks)
{
    Device.Inject(sim::Fault::Error(0x4E), {.On = 0xFF46, .Nth = 2});
    EXPECT_EQ(Render(Sale), 0x4E);
    EXPECT_EQ(Answer()["error"]["code"], 0x4E);
    EXPECT_FALSE(Device.State().OpenReceipt) << "cancelled";
    EXPECT_EQ(Device.Count(0xFF45), 0u);

    ASSERT_EQ(Render(Sale), 0) << Printer.DeclarativeOutput;
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 1u);
}

// The number of the tag that a tag command carries after its code and password.
std::uint16_t TagOf(const sim::Octets& command)
{
    return static_cast<std::uint16_t>(command[6] | command[7] << 8);
}

std::vector<std::uint16_t> TagsOf(const std::vector<sim::Octets>& commands)
{
    std::vector<std::uint16_t> tags;
    for (const sim::Octets& command : commands)
        tags.push_back(TagOf(command));
    return tags;
}

TEST_F(DeclarativeReceipt, SendsEachParticularThatTheDocumentGivesUnderItsTag)
{
    ASSERT_EQ(Render(R"({"operation_type": "in", "tax_system_type": 1, "total_cash": 10,
        "cashier_inn": "123456789012", "calculation_address": "Ленина, 1", "calculation_place": "Магазин",
        "contact": "+79990000000", "sender_email": "shop@example.ru", "agent_type": 2,
        "payment_transfer_operator_phones": ["+71", "+72"], "payment_agent_operation": "Оплата",
        "payment_agent_phones": ["+73"], "payment_receiving_operator_phones": ["+74"],
        "payment_operator_name": "Оператор", "payment_operator_address": "Адрес",
        "payment_operator_inn": "7701234567", "supplier_phones": ["+75"], "additional_property": "доп",
        "automate_number": "A-1",
        "operation_property": {"id": 5, "value": "x"},
        "additional_user_property": {"name": "n", "value": "v"},
        "industry_property": {"id": "030", "value": "iv"},
        "items": [{"name": "Хлеб", "price": 10, "quantity": 1, "vat_type": 1, "agent_attribute_types": 4,
                   "supplier_inn": "500100732259", "manufacturer_country_code": "643",
                   "customs_declaration_number": "10702070", "additional_attribute": "attr",
                   "agent_info": {"payment_agent_phones": ["+76", "+77"], "payment_operator_name": "Агент"},
                   "supplier_info": {"phones": ["+78"], "name": "Поставщик"},
                   "industry_property": {"id": "031", "based_doc_number": "12"}}]})"),
              0)
        << Printer.DeclarativeOutput;

    // The receipt's own, in the document's order, a list a tag for each of its texts, and what is absent not at all.
    const std::vector<sim::Octets> receiptTags = Device.Executed(0xFF0C);
    EXPECT_THAT(TagsOf(receiptTags), testing::ElementsAre(1203, 1009, 1187, 1008, 1117, 1057, 1075, 1075, 1044, 1073,
                                                          1074, 1026, 1005, 1016, 1171, 1192, 1036, 1270, 1084, 1261));
    const auto valueOf = [&](std::size_t index) { return sim::OctetView(receiptTags[index]).subspan(6); };
    EXPECT_EQ(sim::FindNumber(valueOf(5), 1057), 2u);
    EXPECT_EQ(sim::FindText(valueOf(6), 1075), "+71");
    EXPECT_EQ(sim::FindText(valueOf(7), 1075), "+72");
    const auto operationProperty = sim::FindTag(valueOf(17), 1270);
    ASSERT_TRUE(operationProperty);
    EXPECT_EQ(sim::FindNumber(*operationProperty, 1271), 5u);
    EXPECT_EQ(sim::FindText(*operationProperty, 1272), "x");
    EXPECT_FALSE(sim::FindTag(*operationProperty, 1273)) << "no date was given";
    const auto industry = sim::FindTag(valueOf(19), 1261);
    ASSERT_TRUE(industry);
    EXPECT_EQ(sim::FindText(*industry, 1262), "030");
    EXPECT_FALSE(sim::FindTag(*industry, 1263));

    // The item's own follow the item, its industry attributes each by itself.
    const std::string trace = Device.Trace();
    EXPECT_LT(trace.find("FF46"), trace.find("FF4D")) << trace;
    const std::vector<sim::Octets> itemTags = Device.Executed(0xFF4D);
    EXPECT_THAT(TagsOf(itemTags), testing::ElementsAre(1222, 1226, 1230, 1231, 1191, 1223, 1224, 1262, 1264));
    const auto agent = sim::FindTag(sim::OctetView(itemTags[5]).subspan(6), 1223);
    ASSERT_TRUE(agent);
    EXPECT_THAT(sim::FindTags(*agent, 1073), testing::ElementsAre("2B 37 36"_hex, "2B 37 37"_hex)) << "+76, +77";
    EXPECT_EQ(sim::FindText(*agent, 1026), "Агент");
    const auto supplier = sim::FindTag(sim::OctetView(itemTags[6]).subspan(6), 1224);
    ASSERT_TRUE(supplier);
    EXPECT_EQ(sim::FindText(*supplier, 1171), "+78");
    EXPECT_EQ(sim::FindText(*supplier, 1225), "Поставщик");
}

// The excise precedes its item, which only a device that binds requisites to the next item takes as the item's own.
class BrunvelDeclarativeReceipt : public DeclarativeReceipt
{
protected:
    BrunvelDeclarativeReceipt() : DeclarativeReceipt(sim::Profile::Ffd12().With(sim::Capability::Brunvel)) {}
};

TEST_F(BrunvelDeclarativeReceipt, SendsTheItemsParticularsBeforeEachItem)
{
    ASSERT_EQ(Render(R"({"operation_type": "out_return", "tax_system_type": 0, "total_cash": 20.47,
        "__meta__": {"print_document": false},
        "items": [{"name": "Пиво", "price": 10.24, "quantity": 1, "vat_type": 6, "excise": 1.239, "total": 10.24,
                   "measurement_name": "шт", "item_code": {"codes": ["AQIDBAU="]}},
                  {"name": "Сигареты", "price": 10.23, "quantity": 1, "vat_type": 4, "excise": 0.29,
                   "total": 0.004}]})"),
              0)
        << Printer.DeclarativeOutput;

    // The print switch goes into the device's table before the receipt is opened.
    EXPECT_EQ(Part(Device.Last(0x1E), 5), "01 01 00 30 01"_hex);
    EXPECT_EQ(Device.Last(0x8D)[5], 3) << "a return of expense opens as type 3";

    const auto items = Device.Executed(0xFF46);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][6], 4) << "and registers its items as type 4";
    EXPECT_EQ(items[0][28], 0x08) << "VAT type 6 is the device's tax 4";
    EXPECT_EQ(Part(items[0], 18, 5), "00 04 00 00 00"_hex) << "the stated total";
    EXPECT_EQ(Part(items[1], 18, 5), "FF FF FF FF FF"_hex) << "less than a kopeck is no total";

    // The excise goes before each item, in whole kopecks, counted in money rather than in floating point.
    const std::vector<sim::Octets> tags = Device.Executed(0xFF4D);
    std::vector<std::uint64_t> excises;
    std::vector<sim::Octets> shortCodes;
    std::size_t units = 0;
    for (const sim::Octets& command : Device.Executed(0xFF4D))
    {
        const sim::OctetView tags = sim::OctetView(command).subspan(6);
        if (const auto excise = sim::FindNumber(tags, 1229))
            excises.push_back(*excise);
        if (const auto code = sim::FindTag(tags, 1300))
            shortCodes.push_back(*code);
        units += sim::FindTags(tags, 1197).size();
    }
    EXPECT_THAT(excises, testing::ElementsAre(123u, 29u));
    EXPECT_EQ(units, 1u);
    // A code shorter than a marking code goes as its text.
    EXPECT_THAT(shortCodes, testing::ElementsAre("01 02 03 04 05"_hex));
}

TEST_F(DeclarativeReceipt, CancelsADocumentLeftOpen)
{
    ConnectDevice();
    Printer.Password = 30;
    Printer.CheckType = 0;
    ASSERT_TRUE(Succeeds(OpenSession));
    ASSERT_TRUE(Succeeds(OpenCheck));
    Printer.Password = 1;
    Device.ClearRecord();
    ASSERT_EQ(Render(Sale), 0) << Printer.DeclarativeOutput;
    EXPECT_THAT(Device.Trace(), StartsWith("11 88"));
}

} // namespace
} // namespace tovex::test
