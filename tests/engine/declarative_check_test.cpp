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
    const struct
    {
        std::string_view Document;
        std::wstring_view Description;
    } cases[] = {
        {"{\"operation_type\": ", L"Json parse error"},
        {R"({"operation_type": "sale", "tax_system_type": 0, "items": []})", L"unknown operation_type value"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [{"name": "a", "price": 1, "vat_type": 1}]})",
         L"\"quantity\" tag missed"},
    };
    for (const auto& [document, description] : cases)
    {
        Device.ClearRecord();
        EXPECT_EQ(Render(document), -100) << document;
        EXPECT_EQ(Printer.ResultCode, -100);
        EXPECT_EQ(Printer.ResultCodeDescription, description);
        const Json expected = {{"status", "error"}, {"error", {{"code", -100}, {"description", ToUtf8(description)}}}};
        EXPECT_EQ(Answer(), expected);
        EXPECT_GE(Device.Count(0x88), 1u) << "cancelled, whatever the failure";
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
