/*
 * Reads a batch of marking codes from XML and writes the results of their check back as XML. Load
 * replaces the items held and raises when the root is missing; GetXML adds one Record for each
 * result, in list order, and gives a bare root for an empty list.
 */
#include "fiscaldata/control_marks.h"

#include "fiscaldata/gs1.h"
#include "foundation/xml_attributes.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// XML cannot carry the group separator, so 1C spells it out.
std::wstring Destuff(std::wstring_view code)
{
    // The doubled backslash makes the search text four ordinary characters, not the control
    // character itself. The separator is passed with length 1 because it is a single character
    // without a terminator.
    return ReplaceAll(code, L"\\x1d", {&GS1GroupSeparator, 1});
}

} // namespace

void TControlMarks::Load(std::wstring_view xml)
{
    Items.clear();
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement root = document.Root(L"ControlMarks");
    if (!root)
        throw Exception(L"Error XML ControlMarks node ");
    for (const XmlElement element : root.Children())
    {
        TControlMark& mark = Items.emplace_back();
        mark.GUID = LoadString(element, L"GUID", Attr::Required);
        mark.MarkingCode = Destuff(LoadString(element, L"MarkingCode", Attr::Required));
        mark.State = LoadInteger(element, L"State", Attr::Required);
    }
}

std::wstring TCheckResults::GetXML() const
{
    const XmlDocument document(L"CheckResults");
    for (const TCheckResult& result : Items)
    {
        document.Root()
            .AddChild(L"Record")
            .SetAttribute(L"GUID", result.Guid)
            .SetAttribute(L"SaleEnable", BoolToStr(result.SaleEnable))
            .SetAttribute(L"State", result.State)
            .SetAttribute(L"Error", BoolToStr(result.Error))
            .SetAttribute(L"TextError", result.TextError);
    }
    return document.Text();
}

} // namespace tovex
