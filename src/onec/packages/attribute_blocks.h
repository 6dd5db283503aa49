// The optional blocks of fiscal attributes in a receipt package, each a child of "Parameters" or of a sale line.
#pragma once

#include "foundation/xml_attributes.h"

#include <optional>
#include <string>

namespace tovex
{

// Interface 2.2 has other names for the same attributes; they are given beside the fields.
struct TAgentData
{
    std::wstring AgentOperation;          // PayingAgentOperation
    std::wstring AgentPhone;              // PayingAgentPhone
    std::wstring PaymentProcessorPhone;   // ReceivePaymentsOperatorPhone
    std::wstring AcquirerOperatorPhone;   // MoneyTransferOperatorPhone
    std::wstring AcquirerOperatorName;    // MoneyTransferOperatorName
    std::wstring AcquirerOperatorAddress; // MoneyTransferOperatorAddress
    std::wstring AcquirerOperatorINN;     // MoneyTransferOperatorVATIN

    bool operator==(const TAgentData&) const = default;
};

// The supplier, "PurveyorData" in interface 2.2.
struct TVendorData
{
    std::wstring VendorPhone;
    std::wstring VendorName;
    std::wstring VendorINN;

    bool operator==(const TVendorData&) const = default;
};

struct TUserAttribute
{
    std::wstring Name;
    std::wstring Value;

    bool operator==(const TUserAttribute&) const = default;
};

// The kind of a correction, and the document on which it rests.
struct TCorrectionData
{
    int Type = 0;
    std::wstring Description;
    DateTime Date; // zero when absent
    std::wstring Number;
};

struct TCustomerDetail
{
    std::wstring Info;
    std::wstring INN;
    std::optional<DateTime> DateOfBirth;
    std::wstring Citizenship;
    std::optional<int> DocumentTypeCode;
    std::wstring DocumentData;
    std::wstring Address;
};

struct TOperationalAttribute
{
    tovex::DateTime DateTime; // zero when absent
    int OperationID = 0;
    std::wstring OperationData;
};

struct TIndustryAttribute
{
    std::wstring IdentifierFOIV;
    std::wstring DocumentDate; // as 1C wrote it
    std::wstring DocumentNumber;
    std::wstring AttributeValue;
};

struct TFractionalQuantity
{
    int Numerator = 0;
    int Denominator = 0;
};

// The blocks of interface 3.x. Each finds its element among the parent's children, and gives nothing when that is
// missing or holds nothing worth sending.
std::optional<TAgentData> LoadAgentData(XmlElement parent);
std::optional<TVendorData> LoadVendorData(XmlElement parent);
std::optional<TUserAttribute> LoadUserAttribute(XmlElement parent);
std::optional<TCustomerDetail> LoadCustomerDetail(XmlElement parent);
std::optional<TOperationalAttribute> LoadOperationalAttribute(XmlElement parent);
std::optional<TIndustryAttribute> LoadIndustryAttribute(XmlElement parent);
std::optional<TFractionalQuantity> LoadFractionalQuantity(XmlElement parent);
// The presence is that of the type, the date and the number.
std::optional<TCorrectionData> LoadCorrectionData(XmlElement parent, Attr presence = Attr::Optional);

// The blocks of interface 2.2, which count even when their texts are empty.
std::optional<TAgentData> LoadAgentData22(XmlElement parent);
std::optional<TVendorData> LoadPurveyorData22(XmlElement parent);
std::optional<TUserAttribute> LoadUserAttribute22(XmlElement parent);

} // namespace tovex
