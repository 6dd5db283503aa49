#include "onec/objects/param_list.h"

#include "foundation/xml.h"

namespace tovex
{
namespace
{

void SetIfPresent(const XmlElement& element, std::wstring_view name, const std::wstring& value)
{
    if (!value.empty())
        element.SetAttribute(name, value);
}

void SaveToXML(const XmlElement& group, const TParamList1CItem& item)
{
    const XmlElement parameter = group.AddChild(L"Parameter")
                                     .SetAttribute(L"Name", item.FName)
                                     .SetAttribute(L"Caption", item.FCaption)
                                     .SetAttribute(L"Description", item.FDescription)
                                     .SetAttribute(L"TypeValue", item.FTypeValue)
                                     .SetAttribute(L"ReadOnly", item.FROnly ? L"True" : L"False");
    SetIfPresent(parameter, L"FieldFormat", item.FFieldFormat);
    SetIfPresent(parameter, L"MasterParameterName", item.FMasterParameterName);
    SetIfPresent(parameter, L"MasterParameterOperation", item.FMasterParameterOperation);
    SetIfPresent(parameter, L"MasterparameterValue", item.FMasterparameterValue);
    SetIfPresent(parameter, L"DefaultValue", item.FDefaultValue);
    if (item.FChoiceList.empty())
        return;
    const XmlElement choices = parameter.AddChild(L"ChoiceList");
    for (const TParam1CChoiceListItem& choice : item.FChoiceList)
        choices.AddChild(L"Item").SetAttribute(L"Value", choice.FValue).SetText(choice.FName);
}

} // namespace

void TParamList1CItem::AddChoiceListItem(std::wstring name, std::wstring value)
{
    FChoiceList.push_back({std::move(name), std::move(value)});
}

TParamList1CItem& TParamList1CGroup::Add(std::wstring name, std::wstring caption, std::wstring type,
                                         std::wstring defaultValue)
{
    TParamList1CItem& item = FItems.emplace_back();
    item.FName = std::move(name);
    item.FDescription = caption;
    item.FCaption = std::move(caption);
    item.FTypeValue = std::move(type);
    item.FDefaultValue = std::move(defaultValue);
    return item;
}

const TParamList1CItem* TParamList1CGroup::ItemByName(std::wstring_view name) const
{
    for (const TParamList1CItem& item : FItems)
        if (item.FName == name)
            return &item;
    return nullptr;
}

TParamList1CGroup& TParamList1C::AddPage(const std::wstring& caption)
{
    TParamList1CPage& page = FPages.emplace_back();
    page.FCaption = caption;
    TParamList1CGroup& group = page.FGroups.emplace_back();
    group.FCaption = caption;
    return group;
}

TParamList1CGroup& TParamList1C::AddGroup(const std::wstring& caption)
{
    TParamList1CGroup& group = FPages.back().FGroups.emplace_back();
    group.FCaption = caption;
    return group;
}

std::wstring TParamList1C::ToString() const
{
    XmlDocument document(L"Settings");
    for (const TParamList1CPage& page : FPages)
    {
        const XmlElement pageElement = document.Root().AddChild(L"Page").SetAttribute(L"Caption", page.FCaption);
        for (const TParamList1CGroup& group : page.FGroups)
        {
            const XmlElement groupElement = pageElement.AddChild(L"Group").SetAttribute(L"Caption", group.FCaption);
            for (const TParamList1CItem& item : group.FItems)
                SaveToXML(groupElement, item);
        }
    }
    return document.Text();
}

} // namespace tovex
