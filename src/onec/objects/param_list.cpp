#include "onec/objects/param_list.h"

#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/translation.h"
#include "foundation/xml.h"
#include "platform/format.h"

#include <array>

namespace tovex
{
namespace
{

constexpr int BaudRateCount = 10;
// The connection types that 1C may choose; 4 is not offered.
constexpr std::array OfferedConnectionTypes = {0, 1, 2, 3, 5, 6};

constexpr int SerialPortCount = 256;

[[noreturn]] void RaiseInvalid(std::wstring_view quotedName)
{
    RaiseError(DriverCode::InvalidProperty, Format(L"%s %s", GetRes(L"Некорректное значение параметра"), quotedName));
}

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

std::wstring BaudRateToStr1C(int code)
{
    std::wstring text = BaudRateToStr(code);
    if (text.empty())
        RaiseInvalid(L" \"Baudrate\"");
    return text;
}

std::wstring ConnectionTypeToStr(int code)
{
    switch (code)
    {
    case 0:
        return GetRes(L"Локально");
    case 1:
        return GetRes(L"TCP (Харвел)");
    case 2:
        return GetRes(L"DCOM (Харвел)");
    case 3:
        return L"Escape";
    case 5:
        return GetRes(L"Эмулятор");
    case 6:
        return L"TCP socket";
    default:
        RaiseInvalid(L"\"ConnectionType\"");
    }
}

void AddConnectionPage(TParamList1C& list, int defaultTimeout)
{
    TParamList1CGroup& connection = list.AddPage(GetRes(L"Параметры связи"));
    TParamList1CItem& connectionType = connection.Add(L"ConnectionType", GetRes(L"Тип подключения"), L"Number", L"0");
    for (const int type : OfferedConnectionTypes)
        connectionType.AddChoiceListItem(ConnectionTypeToStr(type), std::to_wstring(type));
    TParamList1CItem& protocol = connection.Add(L"ProtocolType", GetRes(L"Тип протокола"), L"Number", L"0");
    protocol.AddChoiceListItem(GetRes(L"Стандартный"), L"0");
    protocol.AddChoiceListItem(GetRes(L"Протокол ККТ 2.0"), L"1");
    TParamList1CItem& port = connection.Add(L"Port", GetRes(L"Порт"), L"Number", L"1");
    for (int number = 1; number <= SerialPortCount; ++number)
        port.AddChoiceListItem(L"COM" + std::to_wstring(number), std::to_wstring(number));
    TParamList1CItem& baudrate = connection.Add(L"Baudrate", GetRes(L"Скорость"), L"Number", L"115200");
    for (int code = 0; code < BaudRateCount; ++code)
        baudrate.AddChoiceListItem(BaudRateToStr1C(code), BaudRateToStr1C(code));
    connection.Add(L"Timeout", GetRes(L"Таймаут"), L"Number", std::to_wstring(defaultTimeout));
    connection.Add(L"ComputerName", GetRes(L"Имя компьютера"), L"String");
    connection.Add(L"IPAddress", GetRes(L"IP адрес"), L"String");
    connection.Add(L"TCPPort", GetRes(L"TCP порт"), L"Number", L"211");
}

void AddPayNames(TParamList1CGroup& group)
{
    constexpr std::array PayNames = {Translatable(L"ПЛАТ.КАРТОЙ"), Translatable(L"КРЕДИТОМ"),
                                     Translatable(L"СЕРТИФИКАТОМ")};
    for (int type = 1; type <= static_cast<int>(PayNames.size()); ++type)
        group.Add(Format(L"PayName%d", type), Format(GetRes(L"Тип безнал. оплаты %d"), type), L"String",
                  GetRes(PayNames[type - 1]));
}

} // namespace tovex
