/*
 * Reads the optional attribute blocks of a receipt package from XML into plain structures, for two
 * interface versions. Agent and supplier blocks are driven by tables that hold both versions'
 * names for each field, so one template loads either version; the other blocks are read field by
 * field. The loaders differ chiefly in what counts as absent: a missing element, an element
 * without any known attribute, or one whose texts are all empty. They share no state and can be
 * called in any order.
 */
#include "onec/packages/attribute_blocks.h"

#include "onec/packages/package_reader.h"

#include <algorithm>

namespace tovex
{
namespace
{

// One text field of a block with its attribute name in each version. LoadTexts is told which of
// the two name members to read, so both versions fill the same field.
template <class Block>
struct TextAttribute
{
    std::wstring Block::*Field;
    std::wstring_view Name;
    std::wstring_view Name22;
};

// A text field added to TAgentData needs a row here, or neither version's loader will fill it.
constexpr TextAttribute<TAgentData> AgentAttributes[] = {
    {&TAgentData::AgentOperation, L"AgentOperation", L"PayingAgentOperation"},
    {&TAgentData::AgentPhone, L"AgentPhone", L"PayingAgentPhone"},
    {&TAgentData::PaymentProcessorPhone, L"PaymentProcessorPhone", L"ReceivePaymentsOperatorPhone"},
    {&TAgentData::AcquirerOperatorPhone, L"AcquirerOperatorPhone", L"MoneyTransferOperatorPhone"},
    {&TAgentData::AcquirerOperatorName, L"AcquirerOperatorName", L"MoneyTransferOperatorName"},
    {&TAgentData::AcquirerOperatorAddress, L"AcquirerOperatorAddress", L"MoneyTransferOperatorAddress"},
    {&TAgentData::AcquirerOperatorINN, L"AcquirerOperatorINN", L"MoneyTransferOperatorVATIN"},
};

constexpr TextAttribute<TVendorData> VendorAttributes[] = {
    {&TVendorData::VendorPhone, L"VendorPhone", L"PurveyorPhone"},
    {&TVendorData::VendorName, L"VendorName", L"PurveyorName"},
    {&TVendorData::VendorINN, L"VendorINN", L"PurveyorVATIN"},
};

// Fills every field listed in the table, taking the attribute names from the member that the last
// argument points to. Only a missing element gives nothing; an element with empty texts still
// gives a block, which is what the 2.2 loaders return.
template <class Block, std::size_t Count>
std::optional<Block> LoadTexts(XmlElement element, const TextAttribute<Block> (&attributes)[Count],
                               std::wstring_view TextAttribute<Block>::*name)
{
    if (!element)
        return std::nullopt;
    Block block;
    for (const auto& attribute : attributes)
        block.*attribute.Field = LoadString(element, attribute.*name);
    return block;
}

// Drops a block that equals a default-made one, which is why the structures passed here define
// equality. An optional that is already empty does not equal such a block and passes through as it
// is. A block with just AgentPhone filled is kept.
template <class Block>
std::optional<Block> UnlessEmpty(std::optional<Block> block)
{
    return block == Block() ? std::nullopt : std::move(block);
}

// Asks about the presence of attributes, not about the texts that the loaders later read from
// them.
bool HasAnyOf(XmlElement element, std::initializer_list<std::wstring_view> names)
{
    return std::ranges::any_of(names, [&](std::wstring_view name) { return HasAttribute(element, name); });
}

} // namespace

std::optional<TAgentData> LoadAgentData(XmlElement parent)
{
    return UnlessEmpty(LoadTexts(parent.Child(L"AgentData"), AgentAttributes, &TextAttribute<TAgentData>::Name));
}

std::optional<TVendorData> LoadVendorData(XmlElement parent)
{
    return UnlessEmpty(LoadTexts(parent.Child(L"VendorData"), VendorAttributes, &TextAttribute<TVendorData>::Name));
}

// Element and attributes are the same in both versions, so this reuses the 2.2 loader, with Name
// and Value required here too. The difference comes after: a block with both texts empty is
// dropped, one with either filled is kept.
std::optional<TUserAttribute> LoadUserAttribute(XmlElement parent)
{
    return UnlessEmpty(LoadUserAttribute22(parent));
}

// An element that is there always counts, even without attributes, unless the given presence makes
// the reading fail. The description is read without that presence.
std::optional<TCorrectionData> LoadCorrectionData(XmlElement parent, Attr presence)
{
    const XmlElement element = parent.Child(L"CorrectionData");
    if (!element)
        return std::nullopt;
    return TCorrectionData{
        .Type = LoadInteger(element, L"Type", presence),
        .Description = LoadString(element, L"Description"),
        .Date = LoadDateTime(element, L"Date", presence),
        .Number = LoadString(element, L"Number", presence),
    };
}

std::optional<TCustomerDetail> LoadCustomerDetail(XmlElement parent)
{
    const XmlElement element = parent.Child(L"CustomerDetail");
    // This list repeats the attributes read below; one added there alone would not be enough to
    // make the block count. The date of birth and the document type stay optional, so that absent
    // and zero remain distinct.
    if (!HasAnyOf(element,
                  {L"Info", L"INN", L"DateOfBirth", L"Citizenship", L"DocumentTypeCode", L"DocumentData", L"Address"}))
        return std::nullopt;
    return TCustomerDetail{
        .Info = LoadString(element, L"Info"),
        .INN = LoadString(element, L"INN"),
        .DateOfBirth = LoadIfPresent(LoadDateTime, element, L"DateOfBirth"),
        .Citizenship = LoadString(element, L"Citizenship"),
        .DocumentTypeCode = LoadIfPresent(LoadInteger, element, L"DocumentTypeCode"),
        .DocumentData = LoadString(element, L"DocumentData"),
        .Address = LoadString(element, L"Address"),
    };
}

std::optional<TOperationalAttribute> LoadOperationalAttribute(XmlElement parent)
{
    const XmlElement element = parent.Child(L"OperationalAttribute");
    // One of the three is enough: with OperationID alone the block is returned and its date is
    // zero.
    if (!HasAnyOf(element, {L"DateTime", L"OperationID", L"OperationData"}))
        return std::nullopt;
    return TOperationalAttribute{
        .DateTime = LoadDateTime(element, L"DateTime"),
        .OperationID = LoadInteger(element, L"OperationID"),
        .OperationData = LoadString(element, L"OperationData"),
    };
}

std::optional<TIndustryAttribute> LoadIndustryAttribute(XmlElement parent)
{
    const XmlElement element = parent.Child(L"IndustryAttribute");
    // Read first and judged by content afterwards, so attributes that are present but empty do not
    // make a block here.
    TIndustryAttribute block{
        .IdentifierFOIV = LoadString(element, L"IdentifierFOIV"),
        .DocumentDate = LoadString(element, L"DocumentDate"),
        .DocumentNumber = LoadString(element, L"DocumentNumber"),
        .AttributeValue = LoadString(element, L"AttributeValue"),
    };
    // A date alone is not worth sending.
    if (block.IdentifierFOIV.empty() && block.DocumentNumber.empty() && block.AttributeValue.empty())
        return std::nullopt;
    return block;
}

std::optional<TFractionalQuantity> LoadFractionalQuantity(XmlElement parent)
{
    const XmlElement element = parent.Child(L"FractionalQuantity");
    if (!element)
        return std::nullopt;
    // Filled by position, so the order must follow the structure: Numerator 1 and Denominator 2
    // become {1, 2}.
    return TFractionalQuantity{LoadInteger(element, L"Numerator"), LoadInteger(element, L"Denominator")};
}

std::optional<TAgentData> LoadAgentData22(XmlElement parent)
{
    return LoadTexts(parent.Child(L"AgentData"), AgentAttributes, &TextAttribute<TAgentData>::Name22);
}

// The supplier's element has another name in 2.2, while the agent's is AgentData in both versions.
std::optional<TVendorData> LoadPurveyorData22(XmlElement parent)
{
    return LoadTexts(parent.Child(L"PurveyorData"), VendorAttributes, &TextAttribute<TVendorData>::Name22);
}

std::optional<TUserAttribute> LoadUserAttribute22(XmlElement parent)
{
    const XmlElement element = parent.Child(L"UserAttribute");
    if (!element)
        return std::nullopt;
    return TUserAttribute{LoadString(element, L"Name", Attr::Required), LoadString(element, L"Value", Attr::Required)};
}

} // namespace tovex
