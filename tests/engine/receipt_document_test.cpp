#include "engine/declarative/receipt_document.h"

#include "platform/exception.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

TCheckParamsRec Read(std::string_view text)
{
    return TCheckParamsRec::Load(*TryParseJson(text));
}

// The message of the failure to read the document.
std::wstring Refusal(std::string_view text)
{
    try
    {
        Read(text);
    }
    catch (const Exception& error)
    {
        return error.Message();
    }
    return L"read";
}

TEST(ReceiptDocument, ReadsEveryKindOfValue)
{
    const TCheckParamsRec receipt = Read(R"({
        "operation_type": "in_return", "tax_system_type": 2, "cashier": null, "cashier_inn": "7701234567",
        "total_cash": 10.5, "vat2_sum": 0.95, "agent_type": 4, "supplier_phones": ["+79990001122", "+79990003344"],
        "operation_property": {"datetime": "2026-12-28T15:30:00+03:00", "id": 7, "value": "x"},
        "additional_user_property": {"name": "Цвет", "value": "синий"},
        "__meta__": {"print_document": false},
        "items": [{"name": "Хлеб", "price": 45.9, "quantity": 2, "vat_type": 2, "total": 91.8,
                   "fraction": {"numerator": 1, "denominator": 3}, "item_code": {"codes": ["AQID"]},
                   "agent_info": {"payment_agent_phones": ["+7000"]}}]
    })");

    EXPECT_EQ(receipt.operation_type, L"in_return");
    EXPECT_EQ(receipt.tax_system_type, 2);
    EXPECT_FALSE(receipt.cashier) << "null is no value";
    EXPECT_EQ(receipt.cashier_inn, L"7701234567");
    EXPECT_EQ(receipt.total_cash, 10.5);
    EXPECT_FALSE(receipt.total_cashless);
    EXPECT_EQ(receipt.vat_sums[1], 0.95);
    EXPECT_EQ(receipt.agent_type, 4);
    EXPECT_THAT(*receipt.supplier_phones, ElementsAre(L"+79990001122", L"+79990003344"));
    EXPECT_EQ(receipt.operation_property->datetime->Fields().Hour, 12) << "taken to UTC";
    EXPECT_EQ(receipt.additional_user_property->value, L"синий");
    EXPECT_EQ(receipt.meta->print_document, 0);
    ASSERT_EQ(receipt.items.size(), 1u);
    const TCheckItemRec& item = receipt.items[0];
    EXPECT_EQ(item.name, L"Хлеб");
    EXPECT_EQ(item.price, 45.9);
    EXPECT_EQ(item.quantity, 2.0);
    EXPECT_EQ(item.total, 91.8);
    EXPECT_FALSE(item.payment_method_type);
    EXPECT_EQ(item.fraction->denominator, 3);
    EXPECT_THAT(*item.item_code->codes, ElementsAre(L"AQID"));
    EXPECT_THAT(*item.agent_info->payment_agent_phones, ElementsAre(L"+7000"));

    EXPECT_EQ(Read(R"({"operation_type": "in", "tax_system_type": 0, "__meta__": {"print_document": true},
                       "items": []})")
                  .meta->print_document,
              1);
    const auto emptyMeta = Read(R"({"operation_type": "in", "tax_system_type": 0, "__meta__": {}, "items": []})").meta;
    ASSERT_TRUE(emptyMeta);
    EXPECT_FALSE(emptyMeta->print_document);
}

TEST(ReceiptDocument, NamesTheFirstMissingKey)
{
    const struct
    {
        std::string_view Document;
        std::wstring_view Message;
    } cases[] = {
        {R"({"tax_system_type": 0})", L"\"operation_type\" tag missed"},
        {R"({"operation_type": "in", "items": []})", L"\"tax_system_type\" tag missed"},
        {R"({"operation_type": "in", "tax_system_type": 0})", L"\"items\" tag missed"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [{"price": 1, "quantity": 1, "vat_type": 1}]})",
         L"\"name\" tag mised"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [{"name": "a", "quantity": 1, "vat_type": 1}]})",
         L"\"price\" tag missed"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [{"name": "a", "price": 1, "vat_type": 1}]})",
         L"\"quantity\" tag missed"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [{"name": "a", "price": 1, "quantity": 1}]})",
         L"\"vat_type\" tag missed"},
        {R"({"operation_type": "in", "tax_system_type": 0,
             "items": [{"name": "a", "price": 1, "quantity": 1, "vat_type": 1, "fraction": {"numerator": 1}}]})",
         L"\"denominator\" tag missed"},
        {R"({"operation_type": "in", "tax_system_type": 0, "additional_user_property": {"value": "v"}, "items": []})",
         L"\"additional_user_property.name\" tag missed"},
    };
    for (const auto& [document, message] : cases)
        EXPECT_EQ(Refusal(document), message) << document;
}

TEST(ReceiptDocument, RefusesAValueOfTheWrongKind)
{
    const struct
    {
        std::string_view Document;
        std::wstring_view Message;
    } cases[] = {
        {R"([1, 2])", L"\"document\" must be an object"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": {"name": "a"}})",
         L"\"items\" must be an array of objects"},
        {R"({"operation_type": "in", "tax_system_type": 0, "items": [1]})", L"\"items\" must be an object"},
        {R"({"operation_type": "in", "tax_system_type": 0, "customer": "Иванов", "items": []})",
         L"\"customer\" must be an object"},
        {R"({"operation_type": "in", "tax_system_type": 0, "supplier_phones": "+7000", "items": []})",
         L"\"supplier_phones\" must be an array of strings"},
        {R"({"operation_type": "in", "tax_system_type": "0", "items": []})",
         L"\"tax_system_type\" must be a whole number of 32 bits"},
        {R"({"operation_type": "in", "tax_system_type": 1.5, "items": []})",
         L"\"tax_system_type\" must be a whole number of 32 bits"},
        {R"({"operation_type": "in", "tax_system_type": 4294967296, "items": []})",
         L"\"tax_system_type\" must be a whole number of 32 bits"},
        {R"({"operation_type": "in", "tax_system_type": 0,
             "items": [{"name": "a", "price": "1.00", "quantity": 1, "vat_type": 1}]})",
         L"\"price\" must be a number"},
        {R"({"operation_type": "in", "tax_system_type": 0, "__meta__": {"print_document": 1}, "items": []})",
         L"\"print_document\" must be true or false"},
        {R"({"operation_type": "in", "tax_system_type": 0, "operation_property": {"datetime": "28.12.2026"},
             "items": []})",
         L"\"datetime\" must be a date and time in ISO 8601 form"},
    };
    for (const auto& [document, message] : cases)
        EXPECT_EQ(Refusal(document), message) << document;
}

TEST(ReceiptDocument, ReadsDatesAndTimesInIsoForm)
{
    const auto read = [](std::string_view text) {
        const auto json = "{\"operation_type\": \"in\", \"tax_system_type\": 0, \"items\": [], "
                          "\"operation_property\": {\"datetime\": \"" +
                          std::string(text) + "\"}}";
        return FormatDateTime(L"yyyy-mm-dd hh:nn:ss.zzz", *Read(json).operation_property->datetime);
    };
    EXPECT_EQ(read("2026-12-28"), L"2026-12-28 00:00:00.000");
    EXPECT_EQ(read("2026-12-28T09:05"), L"2026-12-28 09:05:00.000");
    EXPECT_EQ(read("2026-12-28T09:05:07.25Z"), L"2026-12-28 09:05:07.250");
    EXPECT_EQ(read("2026-01-01T01:00:00+03:00"), L"2025-12-31 22:00:00.000");
    EXPECT_EQ(read("2026-12-31T23:30:00-0100"), L"2027-01-01 00:30:00.000");
    for (const auto* bad : {"2026-13-01", "2026-12-28T25:00", "2026-12-28T10:00:00+3", "2026-12-28x"})
        EXPECT_EQ(Refusal("{\"operation_type\": \"in\", \"tax_system_type\": 0, \"items\": [], "
                          "\"operation_property\": {\"datetime\": \"" +
                          std::string(bad) + "\"}}"),
                  L"\"datetime\" must be a date and time in ISO 8601 form")
            << bad;
}

TEST(ReceiptDocument, DumpsEveryValueForTheLog)
{
    const TCheckParamsRec receipt = Read(R"({
        "operation_type": "in", "tax_system_type": 1, "cashier": "Петрова", "total_cash": 100,
        "supplier_phones": ["+71", "+72"], "customer": {"name": "ООО Ромашка"}, "__meta__": {"print_document": true},
        "items": [{"name": "Молоко", "price": 89.9, "quantity": 1.5, "vat_type": 2, "supplier_info": {"name": "Ферма"}}]
    })");
    const std::wstring expected = L"operation_type: in\r\n"
                                  L"tax_system_type: 1\r\n"
                                  L"cashier: Петрова\r\n"
                                  L"cashier_inn: NULL\r\n"
                                  L"calculation_address: NULL\r\n"
                                  L"calculation_place: NULL\r\n"
                                  L"contact: NULL\r\n"
                                  L"total_cash: 100.000000\r\n"
                                  L"total_cashless: NULL\r\n"
                                  L"total_prepay: NULL\r\n"
                                  L"total_postpay: NULL\r\n"
                                  L"total_counter_grant: NULL\r\n"
                                  L"vat1_sum: NULL\r\n"
                                  L"vat2_sum: NULL\r\n"
                                  L"vat3_sum: NULL\r\n"
                                  L"vat4_sum: NULL\r\n"
                                  L"vat5_sum: NULL\r\n"
                                  L"vat6_sum: NULL\r\n"
                                  L"sender_email: NULL\r\n"
                                  L"agent_type: NULL\r\n"
                                  L"rounding: NULL\r\n"
                                  L"payment_agent_operation: NULL\r\n"
                                  L"payment_operator_name: NULL\r\n"
                                  L"payment_operator_address: NULL\r\n"
                                  L"payment_operator_inn: NULL\r\n"
                                  L"additional_property: NULL\r\n"
                                  L"payment_transfer_operator_phones: NULL\r\n"
                                  L"payment_agent_phones: NULL\r\n"
                                  L"payment_receiving_operator_phones: NULL\r\n"
                                  L"supplier_phones:\r\n"
                                  L" +71\r\n"
                                  L" +72\r\n"
                                  L"customer: \r\n"
                                  L"  name: ООО Ромашка\r\n"
                                  L"  inn: NULL\r\n"
                                  L"  birthdate: NULL\r\n"
                                  L"  citizenship: NULL\r\n"
                                  L"  doc_type: NULL\r\n"
                                  L"  doc_data: NULL\r\n"
                                  L"  address: NULL\r\n"
                                  L"operation_property: NULL\r\n"
                                  L"additional_user_property: NULL\r\n"
                                  L"industry_property: NULL\r\n"
                                  L"__meta__: \r\n"
                                  L"  print_document: 1\r\n"
                                  L"items: \r\n"
                                  L"[ITEM]: \r\n"
                                  L"  payment_method_type: NULL\r\n"
                                  L"  payment_attribute_type: NULL\r\n"
                                  L"  agent_attribute_types: NULL\r\n"
                                  L"  supplier_inn: NULL\r\n"
                                  L"  name: Молоко\r\n"
                                  L"  measurement: NULL\r\n"
                                  L"  measurement_name: NULL\r\n"
                                  L"  manufacturer_country_code: NULL\r\n"
                                  L"  customs_declaration_number: NULL\r\n"
                                  L"  price: 89.900000\r\n"
                                  L"  quantity: 1.500000\r\n"
                                  L"  excise: NULL\r\n"
                                  L"  vat_type: 2\r\n"
                                  L"  vat_total: NULL\r\n"
                                  L"  total: NULL\r\n"
                                  L"  additional_attribute: NULL\r\n"
                                  L"agent_info: NULL\r\n"
                                  L"  supplier_info: \r\n"
                                  L"    phones: NULL\r\n"
                                  L"    name: Ферма\r\n"
                                  L"item_code: NULL\r\n"
                                  L"fraction: NULL\r\n"
                                  L"industry_property: NULL\r\n";
    EXPECT_EQ(receipt.ToString(), expected);
}

TEST(ReceiptDocument, ACutOrDamagedDocumentIsReadOrRefused)
{
    const std::string document = R"({"operation_type": "in_return", "tax_system_type": 2, "cashier": null,
        "total_cash": 10.5, "vat2_sum": 0.95, "supplier_phones": ["+79990001122"],
        "operation_property": {"datetime": "2026-12-28T15:30:00+03:00", "id": 7, "value": "x"},
        "__meta__": {"print_document": false},
        "items": [{"name": "Хлеб", "price": 45.9, "quantity": 2, "vat_type": 2, "total": 91.8,
                   "fraction": {"numerator": 1, "denominator": 3}, "item_code": {"codes": ["AQID"]},
                   "agent_info": {"payment_agent_phones": ["+7000"]}}]})";
    ASSERT_NO_THROW(Read(document));
    const int tried = ForEachMutant(5, std::vector{document}, {}, [](const std::string& text) {
        const std::optional<Json> json = TryParseJson(std::string_view(text));
        if (!json)
            return;
        try
        {
            TCheckParamsRec::Load(*json);
        }
        catch (const std::exception&)
        {
        }
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
