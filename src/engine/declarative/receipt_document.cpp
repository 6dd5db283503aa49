#include "engine/declarative/receipt_document.h"

#include "platform/exception.h"
#include "platform/format.h"

#include <limits>

namespace tovex
{
namespace
{

[[noreturn]] void WrongKind(std::string_view key, std::wstring_view expected)
{
    throw Exception(Format(L"\"%s\" must be %s", FromUtf8(key), expected));
}

// The value of a present key that is not null. Records and lists may be anything in JSON, so each conversion checks
// the kind itself rather than read one kind as another.
void Convert(const Json& value, std::string_view key, std::wstring& field)
{
    if (!value.is_string())
        WrongKind(key, L"a string");
    field = value.get<std::wstring>();
}

void Convert(const Json& value, std::string_view key, int& field)
{
    constexpr auto Lowest = std::numeric_limits<int>::min(), Highest = std::numeric_limits<int>::max();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t{Highest})
        field = static_cast<int>(value.get<std::uint64_t>());
    else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= Lowest &&
             value.get<std::int64_t>() <= Highest)
        field = static_cast<int>(value.get<std::int64_t>());
    else
        WrongKind(key, L"a whole number of 32 bits");
}

void Convert(const Json& value, std::string_view key, double& field)
{
    if (!value.is_number())
        WrongKind(key, L"a number");
    field = value.get<double>();
}

void Convert(const Json& value, std::string_view key, bool& field)
{
    if (!value.is_boolean())
        WrongKind(key, L"true or false");
    field = value.get<bool>();
}

int Digits(std::wstring_view text, std::size_t& at, std::size_t count)
{
    int number = 0;
    for (const std::size_t end = at + count; at < end; ++at)
    {
        if (at >= text.size() || text[at] < L'0' || text[at] > L'9')
            return -1;
        number = number * 10 + (text[at] - L'0');
    }
    return number;
}

bool Expect(std::wstring_view text, std::size_t& at, std::wstring_view separators)
{
    if (at >= text.size() || separators.find(text[at]) == std::wstring_view::npos)
        return false;
    ++at;
    return true;
}

// ISO 8601: a date, with a time after "T" or a blank, seconds and their fraction optional, and "Z" or an offset from
// UTC, which is taken off. Without a zone the time is taken as it stands.
std::optional<DateTime> ParseIsoDateTime(std::wstring_view text)
{
    std::size_t at = 0;
    DateTimeFields fields;
    fields.Year = Digits(text, at, 4);
    if (!Expect(text, at, L"-") || (fields.Month = Digits(text, at, 2)) < 0 || !Expect(text, at, L"-") ||
        (fields.Day = Digits(text, at, 2)) < 0)
        return {};
    int offsetMinutes = 0;
    if (at < text.size())
    {
        if (!Expect(text, at, L"T ") || (fields.Hour = Digits(text, at, 2)) < 0 || !Expect(text, at, L":") ||
            (fields.Minute = Digits(text, at, 2)) < 0)
            return {};
        if (Expect(text, at, L":") && (fields.Second = Digits(text, at, 2)) < 0)
            return {};
        if (Expect(text, at, L".,"))
        {
            const std::size_t first = at;
            for (int scale = 100; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at, scale /= 10)
                fields.Millisecond += (text[at] - L'0') * scale;
            if (at == first)
                return {};
        }
        if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        {
            const int sign = text[at++] == L'-' ? -1 : 1;
            const int hours = Digits(text, at, 2);
            Expect(text, at, L":");
            const int minutes = Digits(text, at, 2);
            if (hours < 0 || minutes < 0)
                return {};
            offsetMinutes = sign * (hours * 60 + minutes);
        }
        else
            Expect(text, at, L"Z");
    }
    const auto local = at == text.size() ? TryEncodeDateTime(fields) : std::nullopt;
    if (!local)
        return {};
    return local->AddMilliseconds(-std::int64_t{offsetMinutes} * 60'000);
}

void Convert(const Json& value, std::string_view key, DateTime& field)
{
    std::wstring text;
    Convert(value, key, text);
    const auto parsed = ParseIsoDateTime(text);
    if (!parsed)
        WrongKind(key, L"a date and time in ISO 8601 form");
    field = *parsed;
}

void Convert(const Json& value, std::string_view key, TStringArrayRec& field)
{
    if (!value.is_array())
        WrongKind(key, L"an array of strings");
    field.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        Convert(value[i], key, field[i]);
}

// The records, which are read through the Reader below.
void Convert(const Json& value, std::string_view key, TFractionRec& field);
void Convert(const Json& value, std::string_view key, TMetaRec& field);
void Convert(const Json& value, std::string_view key, TCustomerRec& field);
void Convert(const Json& value, std::string_view key, TOperationPropertyRec& field);
void Convert(const Json& value, std::string_view key, TAdditionalUserPropertyRec& field);
void Convert(const Json& value, std::string_view key, TIndustryPropertyRec& field);
void Convert(const Json& value, std::string_view key, TAgentInfoRec& field);
void Convert(const Json& value, std::string_view key, TSupplierInfoRec& field);
void Convert(const Json& value, std::string_view key, TItemCodeRec& field);
void Convert(const Json& value, std::string_view key, TCheckItemRec& field);
void Convert(const Json& value, std::string_view key, std::vector<TCheckItemRec>& field);

// A record's fields, read from a JSON object.
class Reader
{
public:
    Reader(const Json& object, std::string_view key) : FObject(object)
    {
        if (!object.is_object())
            WrongKind(key, L"an object");
    }

    template <class Value>
    void Optional(std::string_view key, std::optional<Value>& field) const
    {
        field.reset();
        if (const Json* value = FindMember(FObject, key))
            Convert(*value, key, field.emplace());
    }

    // The message is the one that a host has been shown for a missing key, mistakes and all.
    template <class Value>
    void Required(std::string_view key, Value& field, std::wstring_view missing) const
    {
        const auto found = FObject.find(key);
        if (found == FObject.end())
            throw Exception(std::wstring(missing));
        Convert(*found, key, field);
    }

private:
    const Json& FObject;
};

void Convert(const Json& value, std::string_view key, TFractionRec& field)
{
    const Reader reader(value, key);
    reader.Required("numerator", field.numerator, L"\"numerator\" tag missed");
    reader.Required("denominator", field.denominator, L"\"denominator\" tag missed");
}

void Convert(const Json& value, std::string_view key, TMetaRec& field)
{
    std::optional<bool> print;
    Reader(value, key).Optional("print_document", print);
    field.print_document = print ? std::optional<int>(*print ? 1 : 0) : std::nullopt;
}

void Convert(const Json& value, std::string_view key, TCustomerRec& field)
{
    const Reader reader(value, key);
    reader.Optional("name", field.name);
    reader.Optional("inn", field.inn);
    reader.Optional("birthdate", field.birthdate);
    reader.Optional("citizenship", field.citizenship);
    reader.Optional("doc_type", field.doc_type);
    reader.Optional("doc_data", field.doc_data);
    reader.Optional("address", field.address);
}

void Convert(const Json& value, std::string_view key, TOperationPropertyRec& field)
{
    const Reader reader(value, key);
    reader.Optional("datetime", field.datetime);
    reader.Optional("id", field.id);
    reader.Optional("value", field.value);
}

void Convert(const Json& value, std::string_view key, TAdditionalUserPropertyRec& field)
{
    const Reader reader(value, key);
    reader.Required("name", field.name, L"\"additional_user_property.name\" tag missed");
    reader.Required("value", field.value, L"\"additional_user_property.value\" tag missed");
}

void Convert(const Json& value, std::string_view key, TIndustryPropertyRec& field)
{
    const Reader reader(value, key);
    reader.Optional("id", field.id);
    reader.Optional("based_doc_date", field.based_doc_date);
    reader.Optional("based_doc_number", field.based_doc_number);
    reader.Optional("value", field.value);
}

void Convert(const Json& value, std::string_view key, TAgentInfoRec& field)
{
    const Reader reader(value, key);
    reader.Optional("payment_transfer_operator_phones", field.payment_transfer_operator_phones);
    reader.Optional("payment_agent_operation", field.payment_agent_operation);
    reader.Optional("payment_agent_phones", field.payment_agent_phones);
    reader.Optional("payment_receiving_operator_phones", field.payment_receiving_operator_phones);
    reader.Optional("payment_operator_name", field.payment_operator_name);
    reader.Optional("payment_operator_address", field.payment_operator_address);
    reader.Optional("payment_operator_inn", field.payment_operator_inn);
}

void Convert(const Json& value, std::string_view key, TSupplierInfoRec& field)
{
    const Reader reader(value, key);
    reader.Optional("phones", field.phones);
    reader.Optional("name", field.name);
}

void Convert(const Json& value, std::string_view key, TItemCodeRec& field)
{
    Reader(value, key).Optional("codes", field.codes);
}

void Convert(const Json& value, std::string_view key, TCheckItemRec& field)
{
    const Reader reader(value, key);
    reader.Optional("payment_method_type", field.payment_method_type);
    reader.Optional("payment_attribute_type", field.payment_attribute_type);
    reader.Optional("agent_attribute_types", field.agent_attribute_types);
    reader.Optional("agent_info", field.agent_info);
    reader.Optional("supplier_info", field.supplier_info);
    reader.Optional("supplier_inn", field.supplier_inn);
    reader.Required("name", field.name, L"\"name\" tag mised");
    reader.Optional("measurement", field.measurement);
    reader.Optional("measurement_name", field.measurement_name);
    reader.Optional("item_code", field.item_code);
    reader.Optional("manufacturer_country_code", field.manufacturer_country_code);
    reader.Optional("customs_declaration_number", field.customs_declaration_number);
    reader.Required("price", field.price, L"\"price\" tag missed");
    reader.Required("quantity", field.quantity, L"\"quantity\" tag missed");
    reader.Optional("fraction", field.fraction);
    reader.Optional("excise", field.excise);
    reader.Required("vat_type", field.vat_type, L"\"vat_type\" tag missed");
    reader.Optional("vat_total", field.vat_total);
    reader.Optional("total", field.total);
    reader.Optional("industry_property", field.industry_property);
    reader.Optional("additional_attribute", field.additional_attribute);
}

void Convert(const Json& value, std::string_view key, std::vector<TCheckItemRec>& field)
{
    if (!value.is_array())
        WrongKind(key, L"an array of objects");
    field.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        Convert(value[i], key, field[i]);
}

// The lines of the dump, at one depth of indentation.
class Dump
{
public:
    Dump(std::wstring& text, std::wstring_view indent) : FText(text), FIndent(indent) {}

    Dump Inner() const { return {FText, FIndent + L"  "}; }

    void Line(std::wstring_view key, std::wstring_view value) const
    {
        FText.append(FIndent).append(key).append(L": ").append(value).append(L"\r\n");
    }

    void Value(std::wstring_view key, const std::wstring& value) const { Line(key, value); }
    void Value(std::wstring_view key, int value) const { Line(key, Format(L"%d", value)); }
    void Value(std::wstring_view key, double value) const { Line(key, Format(L"%.6f", value)); }
    void Value(std::wstring_view key, DateTime value) const { Line(key, DateTimeToStr(value)); }

    template <class Kind>
    void Value(std::wstring_view key, const std::optional<Kind>& value) const
    {
        if (value)
            this->Value(key, *value);
        else
            Line(key, L"NULL");
    }

    void Value(std::wstring_view key, const std::optional<TStringArrayRec>& list) const
    {
        if (!list || list->empty())
            return Line(key, L"NULL");
        FText.append(FIndent).append(key).append(L":\r\n");
        for (const std::wstring& entry : *list)
            FText.append(L" ").append(entry).append(L"\r\n");
    }

    // A header line, and the record's own lines one step further in. An empty record is one line, which in an item
    // stands without indentation.
    template <class Record, class Fields>
    void Block(std::wstring_view key, const std::optional<Record>& record, Fields fields,
               bool nullIndented = true) const
    {
        if (!record)
            return nullIndented ? Line(key, L"NULL") : Dump(FText, L"").Line(key, L"NULL");
        Line(key, L"");
        fields(Inner(), *record);
    }

private:
    std::wstring& FText;
    std::wstring FIndent;
};

void DumpCustomer(const Dump& dump, const TCustomerRec& customer)
{
    dump.Value(L"name", customer.name);
    dump.Value(L"inn", customer.inn);
    dump.Value(L"birthdate", customer.birthdate);
    dump.Value(L"citizenship", customer.citizenship);
    dump.Value(L"doc_type", customer.doc_type);
    dump.Value(L"doc_data", customer.doc_data);
    dump.Value(L"address", customer.address);
}

void DumpOperationProperty(const Dump& dump, const TOperationPropertyRec& property)
{
    dump.Value(L"datetime", property.datetime);
    dump.Value(L"id", property.id);
    dump.Value(L"value", property.value);
}

void DumpUserProperty(const Dump& dump, const TAdditionalUserPropertyRec& property)
{
    dump.Value(L"name", property.name);
    dump.Value(L"value", property.value);
}

void DumpIndustryProperty(const Dump& dump, const TIndustryPropertyRec& property)
{
    dump.Value(L"id", property.id);
    dump.Value(L"based_doc_date", property.based_doc_date);
    dump.Value(L"based_doc_number", property.based_doc_number);
    dump.Value(L"value", property.value);
}

void DumpAgentInfo(const Dump& dump, const TAgentInfoRec& agent)
{
    dump.Value(L"payment_transfer_operator_phones", agent.payment_transfer_operator_phones);
    dump.Value(L"payment_agent_operation", agent.payment_agent_operation);
    dump.Value(L"payment_agent_phones", agent.payment_agent_phones);
    dump.Value(L"payment_receiving_operator_phones", agent.payment_receiving_operator_phones);
    dump.Value(L"payment_operator_name", agent.payment_operator_name);
    dump.Value(L"payment_operator_address", agent.payment_operator_address);
    dump.Value(L"payment_operator_inn", agent.payment_operator_inn);
}

void DumpSupplierInfo(const Dump& dump, const TSupplierInfoRec& supplier)
{
    dump.Value(L"phones", supplier.phones);
    dump.Value(L"name", supplier.name);
}

void DumpItemCode(const Dump& dump, const TItemCodeRec& code)
{
    dump.Value(L"codes", code.codes);
}

void DumpFraction(const Dump& dump, const TFractionRec& fraction)
{
    dump.Value(L"numerator", fraction.numerator);
    dump.Value(L"denominator", fraction.denominator);
}

void DumpItem(const Dump& dump, const TCheckItemRec& item)
{
    dump.Value(L"payment_method_type", item.payment_method_type);
    dump.Value(L"payment_attribute_type", item.payment_attribute_type);
    dump.Value(L"agent_attribute_types", item.agent_attribute_types);
    dump.Value(L"supplier_inn", item.supplier_inn);
    dump.Value(L"name", item.name);
    dump.Value(L"measurement", item.measurement);
    dump.Value(L"measurement_name", item.measurement_name);
    dump.Value(L"manufacturer_country_code", item.manufacturer_country_code);
    dump.Value(L"customs_declaration_number", item.customs_declaration_number);
    dump.Value(L"price", item.price);
    dump.Value(L"quantity", item.quantity);
    dump.Value(L"excise", item.excise);
    dump.Value(L"vat_type", item.vat_type);
    dump.Value(L"vat_total", item.vat_total);
    dump.Value(L"total", item.total);
    dump.Value(L"additional_attribute", item.additional_attribute);
    dump.Block(L"agent_info", item.agent_info, DumpAgentInfo, false);
    dump.Block(L"supplier_info", item.supplier_info, DumpSupplierInfo, false);
    dump.Block(L"item_code", item.item_code, DumpItemCode, false);
    dump.Block(L"fraction", item.fraction, DumpFraction, false);
    dump.Block(L"industry_property", item.industry_property, DumpIndustryProperty, false);
}

} // namespace

TCheckParamsRec TCheckParamsRec::Load(const Json& document)
{
    TCheckParamsRec receipt;
    const Reader reader(document, "document");
    reader.Required("operation_type", receipt.operation_type, L"\"operation_type\" tag missed");
    reader.Required("tax_system_type", receipt.tax_system_type, L"\"tax_system_type\" tag missed");
    reader.Optional("customer", receipt.customer);
    reader.Optional("cashier", receipt.cashier);
    reader.Optional("cashier_inn", receipt.cashier_inn);
    reader.Optional("calculation_address", receipt.calculation_address);
    reader.Optional("calculation_place", receipt.calculation_place);
    reader.Optional("contact", receipt.contact);
    reader.Optional("total_cash", receipt.total_cash);
    reader.Optional("total_cashless", receipt.total_cashless);
    reader.Optional("total_prepay", receipt.total_prepay);
    reader.Optional("total_postpay", receipt.total_postpay);
    reader.Optional("total_counter_grant", receipt.total_counter_grant);
    for (int i = 0; i < 6; ++i)
        reader.Optional("vat" + std::to_string(i + 1) + "_sum", receipt.vat_sums[i]);
    reader.Optional("sender_email", receipt.sender_email);
    reader.Optional("agent_type", receipt.agent_type);
    reader.Optional("payment_transfer_operator_phones", receipt.payment_transfer_operator_phones);
    reader.Optional("payment_agent_operation", receipt.payment_agent_operation);
    reader.Optional("payment_agent_phones", receipt.payment_agent_phones);
    reader.Optional("payment_receiving_operator_phones", receipt.payment_receiving_operator_phones);
    reader.Optional("payment_operator_name", receipt.payment_operator_name);
    reader.Optional("payment_operator_address", receipt.payment_operator_address);
    reader.Optional("payment_operator_inn", receipt.payment_operator_inn);
    reader.Optional("supplier_phones", receipt.supplier_phones);
    reader.Optional("operation_property", receipt.operation_property);
    reader.Optional("additional_property", receipt.additional_property);
    reader.Optional("additional_user_property", receipt.additional_user_property);
    reader.Optional("industry_property", receipt.industry_property);
    reader.Optional("automate_number", receipt.automate_number);
    reader.Optional("rounding", receipt.rounding);
    reader.Optional("__meta__", receipt.meta);
    reader.Required("items", receipt.items, L"\"items\" tag missed");
    return receipt;
}

std::wstring TCheckParamsRec::ToString() const
{
    std::wstring text;
    const Dump dump(text, L"");
    dump.Value(L"operation_type", operation_type);
    dump.Value(L"tax_system_type", tax_system_type);
    dump.Value(L"cashier", cashier);
    dump.Value(L"cashier_inn", cashier_inn);
    dump.Value(L"calculation_address", calculation_address);
    dump.Value(L"calculation_place", calculation_place);
    dump.Value(L"contact", contact);
    dump.Value(L"total_cash", total_cash);
    dump.Value(L"total_cashless", total_cashless);
    dump.Value(L"total_prepay", total_prepay);
    dump.Value(L"total_postpay", total_postpay);
    dump.Value(L"total_counter_grant", total_counter_grant);
    for (int i = 0; i < 6; ++i)
        dump.Value(Format(L"vat%d_sum", i + 1), vat_sums[i]);
    dump.Value(L"sender_email", sender_email);
    dump.Value(L"agent_type", agent_type);
    dump.Value(L"rounding", rounding);
    dump.Value(L"payment_agent_operation", payment_agent_operation);
    dump.Value(L"payment_operator_name", payment_operator_name);
    dump.Value(L"payment_operator_address", payment_operator_address);
    dump.Value(L"payment_operator_inn", payment_operator_inn);
    dump.Value(L"additional_property", additional_property);
    dump.Value(L"payment_transfer_operator_phones", payment_transfer_operator_phones);
    dump.Value(L"payment_agent_phones", payment_agent_phones);
    dump.Value(L"payment_receiving_operator_phones", payment_receiving_operator_phones);
    dump.Value(L"supplier_phones", supplier_phones);
    dump.Block(L"customer", customer, DumpCustomer);
    dump.Block(L"operation_property", operation_property, DumpOperationProperty);
    dump.Block(L"additional_user_property", additional_user_property, DumpUserProperty);
    dump.Block(L"industry_property", industry_property, DumpIndustryProperty);
    if (meta)
        dump.Block(L"__meta__", meta, [](const Dump& inner, const TMetaRec& record) {
            inner.Value(L"print_document", record.print_document);
        });
    dump.Line(L"items", L"");
    for (const TCheckItemRec& item : items)
    {
        dump.Line(L"[ITEM]", L"");
        DumpItem(dump.Inner(), item);
    }
    return text;
}

} // namespace tovex
