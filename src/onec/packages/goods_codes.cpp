/*
 * Reads all the codes that a sale line gives for an item, then picks the one to pass on. Loading
 * walks a table that pairs attribute names with member pointers; choosing walks a second table of
 * such pointers and stops at the first code that is not empty. A new code therefore needs a field,
 * a step that loads it and, if it may be chosen, a row at the right place in the second table.
 */
#include "onec/packages/goods_codes.h"

#include "fiscaldata/gs1.h"
#include "foundation/xml_attributes.h"
#include "platform/base64.h"

namespace tovex
{
namespace
{

using Code = Bytes TGoodCodeData::*;

// The names are those of the XML attributes and may differ from the members, as GS1.0 does from
// GS1_0.
constexpr std::pair<std::wstring_view, Code> Base64Codes[] = {
    {L"NotIdentified", &TGoodCodeData::NotIdentified},
    {L"EAN8", &TGoodCodeData::EAN8},
    {L"EAN13", &TGoodCodeData::EAN13},
    {L"ITF14", &TGoodCodeData::ITF14},
    {L"GS1.0", &TGoodCodeData::GS1_0},
    {L"GS1.M", &TGoodCodeData::GS1_M},
    {L"KMK", &TGoodCodeData::KMK},
    {L"EGAIS20", &TGoodCodeData::EGAIS20},
    {L"EGAIS30", &TGoodCodeData::EGAIS30},
    {L"F1", &TGoodCodeData::F1},
    {L"F2", &TGoodCodeData::F2},
    {L"F3", &TGoodCodeData::F3},
    {L"F4", &TGoodCodeData::F4},
    {L"F5", &TGoodCodeData::F5},
    {L"F6", &TGoodCodeData::F6},
    {L"GTIN", &TGoodCodeData::GTIN},
};

// In the order of preference. A marking type is the first two bytes of tag 1162.
constexpr std::pair<Code, int> MarkingTypes[] = {
    {&TGoodCodeData::EAN8, 0x4508},    {&TGoodCodeData::EAN13, 0x450D}, {&TGoodCodeData::ITF14, 0x490E},
    {&TGoodCodeData::GS1_M, 0x444D},   {&TGoodCodeData::MI, 0x5246},    {&TGoodCodeData::EGAIS20, 0xC514},
    {&TGoodCodeData::EGAIS30, 0xC51E}, {&TGoodCodeData::KMK, 0},        {&TGoodCodeData::NotIdentified, 0},
};

} // namespace

std::optional<TGoodCodeData> LoadGoodCodeData(XmlElement line)
{
    const XmlElement element = line.Child(L"GoodCodeData");
    if (!element)
        return std::nullopt;
    TGoodCodeData codes;
    for (const auto& [name, code] : Base64Codes)
        codes.*code = DecodeBase64(LoadString(element, name));
    codes.MI = ToAnsi(LoadString(element, L"MI")); // the one code that comes as plain text
    return codes;
}

TItemCodeData GetItemCodeData(const TGoodCodeData& codes)
{
    for (const auto& [code, markingType] : MarkingTypes)
    {
        // With both EAN13 and KMK given, EAN13 comes first in the table, so the result has type
        // 0x450D and KMK is not looked at.
        if ((codes.*code).empty())
            continue;
        if (code != &TGoodCodeData::GS1_M)
            return {.MarkingType = markingType, .Barcode = codes.*code};
        const TGS1Barcode elements = DecodeGS1_full(FromAnsi(codes.GS1_M));
        return {.MarkingType = markingType, .GTIN = elements.GTIN, .SerialNumber = elements.Serial};
    }
    // No code from the table was given. The type stays NoMarking, -1, which is distinct from the 0
    // of KMK and NotIdentified.
    return {};
}

} // namespace tovex
