/*
 * Reads a request about a marking code and writes the two answers to it. The request is refused
 * with an exception when its root, its code or its planned status is missing. Each answer is built
 * as a document with only a root element, whose attributes carry the result.
 */
#include "onec/packages/marking_documents.h"

#include "onec/packages/package_reader.h"
#include "platform/base64.h"

#include <algorithm>

namespace tovex
{

TRequestKM ParseRequestKM(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement request = document.Root(L"RequestKM");
    if (!request)
        throw Exception(L"Wrong XML RequestKM Table");
    // The marking code travels as Base64 and is held as decoded bytes. Quantity and its measure go
    // through LoadIfPresent, so an absent one stays empty and is not mistaken for 0.
    return {
        .GUID = LoadString(request, L"GUID"),
        .WaitForResult = LoadBool(request, L"WaitForResult"),
        .MarkingCode = DecodeBase64(LoadString(request, L"MarkingCode", Attr::Required)),
        .PlannedStatus = LoadInteger(request, L"PlannedStatus", Attr::Required),
        .Quantity = LoadIfPresent(LoadDouble, request, L"Quantity"),
        .MeasureOfQuantity = LoadIfPresent(LoadInteger, request, L"MeasureOfQuantity"),
        .FractionalQuantity = LoadFractionalQuantity(request),
        .NotSendToServer = LoadBool(request, L"NotSendToServer"),
    };
}

std::wstring RequestKMResultToXML(bool checking, bool checkingResult)
{
    const XmlDocument document(L"RequestKMResult");
    document.Root()
        .SetAttribute(L"Checking", To1Cbool(checking))
        .SetAttribute(L"CheckingResult", To1Cbool(checkingResult));
    return document.Text();
}

std::wstring ProcessingKMResultToXML(std::wstring_view guid, bool result, int resultCode, std::optional<int> statusInfo,
                                     int handleCode)
{
    const XmlDocument document(L"ProcessingKMResult");
    const XmlElement root = document.Root();
    root.SetAttribute(L"GUID", guid);
    root.SetAttribute(L"Result", To1Cbool(result));
    // For example, -1 is written as 0, while 5 stays 5.
    root.SetAttribute(L"ResultCode", std::max(resultCode, 0));
    // Without a status the attribute is left out altogether, so the receiver can tell no status
    // from a status of 0.
    if (statusInfo)
        root.SetAttribute(L"StatusInfo", *statusInfo);
    root.SetAttribute(L"HandleCode", handleCode);
    return document.Text();
}

} // namespace tovex
