// A whole receipt as a point-of-sale program hands it over in JSON, read into records, and the dump of it for the log.
//
// Each field is named after its key. A field without a value is an empty optional; what the device then gets is the
// renderer's business.
#pragma once

#include "foundation/json.h"
#include "platform/date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace tovex
{

using TStringArrayRec = std::vector<std::wstring>;

struct TFractionRec
{
    int numerator = 0;
    int denominator = 0;
};

// Options for the driver itself, under the key "__meta__".
struct TMetaRec
{
    // 1 prints the receipt, 0 does not.
    std::optional<int> print_document;
};

struct TCustomerRec
{
    std::optional<std::wstring> name;
    std::optional<std::wstring> inn;
    std::optional<std::wstring> birthdate;
    std::optional<std::wstring> citizenship;
    std::optional<std::wstring> doc_type;
    std::optional<std::wstring> doc_data;
    std::optional<std::wstring> address;
};

struct TOperationPropertyRec
{
    std::optional<DateTime> datetime;
    std::optional<int> id;
    std::optional<std::wstring> value;
};

struct TAdditionalUserPropertyRec
{
    std::wstring name;
    std::wstring value;
};

struct TIndustryPropertyRec
{
    std::optional<std::wstring> id;
    std::optional<std::wstring> based_doc_date;
    std::optional<std::wstring> based_doc_number;
    std::optional<std::wstring> value;
};

struct TAgentInfoRec
{
    std::optional<TStringArrayRec> payment_transfer_operator_phones;
    std::optional<std::wstring> payment_agent_operation;
    std::optional<TStringArrayRec> payment_agent_phones;
    std::optional<TStringArrayRec> payment_receiving_operator_phones;
    std::optional<std::wstring> payment_operator_name;
    std::optional<std::wstring> payment_operator_address;
    std::optional<std::wstring> payment_operator_inn;
};

struct TSupplierInfoRec
{
    std::optional<TStringArrayRec> phones;
    std::optional<std::wstring> name;
};

struct TItemCodeRec
{
    // Marking codes in Base64.
    std::optional<TStringArrayRec> codes;
};

struct TCheckItemRec
{
    std::optional<int> payment_method_type;
    std::optional<int> payment_attribute_type;
    std::optional<int> agent_attribute_types;
    std::optional<TAgentInfoRec> agent_info;
    std::optional<TSupplierInfoRec> supplier_info;
    std::optional<std::wstring> supplier_inn;
    std::wstring name;
    std::optional<int> measurement;
    std::optional<std::wstring> measurement_name;
    std::optional<TItemCodeRec> item_code;
    std::optional<std::wstring> manufacturer_country_code;
    std::optional<std::wstring> customs_declaration_number;
    double price = 0;
    double quantity = 0;
    std::optional<TFractionRec> fraction;
    std::optional<double> excise;
    int vat_type = 0;
    std::optional<double> vat_total;
    std::optional<double> total;
    std::optional<TIndustryPropertyRec> industry_property;
    std::optional<std::wstring> additional_attribute;
};

struct TCheckParamsRec
{
    // "in", "in_return", "out" or "out_return".
    std::wstring operation_type;
    int tax_system_type = 0;
    std::optional<TCustomerRec> customer;
    std::optional<std::wstring> cashier;
    std::optional<std::wstring> cashier_inn;
    std::optional<std::wstring> calculation_address;
    std::optional<std::wstring> calculation_place;
    std::optional<std::wstring> contact;
    std::optional<double> total_cash;
    std::optional<double> total_cashless;
    std::optional<double> total_prepay;
    std::optional<double> total_postpay;
    std::optional<double> total_counter_grant;
    // vat1_sum to vat6_sum. The device takes ten tax sums; the document names only these six.
    std::optional<double> vat_sums[6];
    std::optional<std::wstring> sender_email;
    std::optional<int> agent_type;
    std::optional<TStringArrayRec> payment_transfer_operator_phones;
    std::optional<std::wstring> payment_agent_operation;
    std::optional<TStringArrayRec> payment_agent_phones;
    std::optional<TStringArrayRec> payment_receiving_operator_phones;
    std::optional<std::wstring> payment_operator_name;
    std::optional<std::wstring> payment_operator_address;
    std::optional<std::wstring> payment_operator_inn;
    std::optional<TStringArrayRec> supplier_phones;
    std::optional<TOperationPropertyRec> operation_property;
    std::optional<std::wstring> additional_property;
    std::optional<TAdditionalUserPropertyRec> additional_user_property;
    std::optional<TIndustryPropertyRec> industry_property;
    std::optional<std::wstring> automate_number;
    std::optional<int> rounding;
    std::optional<TMetaRec> meta;
    std::vector<TCheckItemRec> items;

    // Raises a plain Exception for a missing required key, and for a value of the wrong kind, naming the key. The
    // keys are read in the order of the fields, so the first missing one is reported.
    static TCheckParamsRec Load(const Json& document);

    // Key and value a line, each ended by CR LF.
    std::wstring ToString() const;
};

} // namespace tovex
