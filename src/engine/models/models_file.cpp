#include "engine/models/models_file.h"

#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "foundation/xml.h"
#include "platform/numbers.h"

#include <set>

namespace tovex
{
namespace
{

XmlElement GetNode(XmlElement parent, std::wstring_view name)
{
    const XmlElement child = parent.Child(name);
    if (!child)
        throw Exception(Format(L"%s, %s", GetRes(L"XML узел не найден"), name));
    return child;
}

std::wstring GetAttribute(XmlElement element, std::wstring_view name)
{
    auto value = element.Attribute(name);
    if (!value)
        throw Exception(Format(L"%s, %s", GetRes(L"Атрибут XML узла не найден"), name));
    return std::move(*value);
}

std::wstring GetValue(XmlElement element)
{
    return GetAttribute(element, L"Value");
}

void LoadModel(TPrinterModel& model, XmlElement element)
{
    model.Name = GetAttribute(element, L"Name");
    model.ModelID = StrToInt(GetValue(GetNode(element, L"ModelID")));

    std::set<ModelParam> seen;
    for (const XmlElement child : element.Children())
        if (const auto id = FindModelParam(child.Name()); id && seen.insert(*id).second)
            model.SetStrParamValue(*id, GetValue(child));
}

void LoadFromFile(TPrinterModels& models, const std::wstring& fileName)
{
    const XmlDocument document = XmlDocument::Load(fileName);
    const XmlElement root = document.Root(L"Root");
    if (!root)
        throw Exception(GetRes(L"XML узел не найден"));

    // The format requires this flag, though nothing depends on its value.
    GetValue(GetNode(root, L"UseModelsInfo"));

    for (const XmlElement element : GetNode(root, L"Models").Children())
        LoadModel(models.Add(), element);
    models.SortOnID();
}

} // namespace

void LoadModelsXml(TPrinterModels& models, const std::wstring& fileName)
{
    try
    {
        LoadFromFile(models, fileName);
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Debug(L"TXmlPrinterModels.LoadFromFile: %s", MessageOf(error));
    }
}

} // namespace tovex
