// The settings description that a 1C driver object hands to 1C: pages, a group on each, the parameters of each group
// with their captions, types, defaults and choices. 1C draws its settings form from the "Settings" text.
#pragma once

#include <string>
#include <vector>

namespace tovex
{

struct TParam1CChoiceListItem
{
    std::wstring FName;  // shown to the user
    std::wstring FValue; // what 1C sends back through SetParameter
};

struct TParamList1CItem
{
    std::wstring FName; // the key of SetParameter
    std::wstring FCaption;
    std::wstring FTypeValue; // "Number", "String" or "Boolean"
    std::wstring FFieldFormat;
    std::wstring FDefaultValue; // as text: numbers in decimal, Booleans "True" or "False"
    std::vector<TParam1CChoiceListItem> FChoiceList;
    std::wstring FMasterParameterName;
    std::wstring FMasterParameterOperation;
    std::wstring FMasterparameterValue;
    bool FROnly = false;
    std::wstring FDescription;

    void AddChoiceListItem(std::wstring name, std::wstring value);
};

struct TParamList1CGroup
{
    std::wstring FCaption;
    std::vector<TParamList1CItem> FItems;

    // A parameter whose caption is also its description.
    TParamList1CItem& Add(std::wstring name, std::wstring caption, std::wstring type, std::wstring defaultValue = {});
    // The first of that name, letter case included; null when there is none.
    const TParamList1CItem* ItemByName(std::wstring_view name) const;
};

struct TParamList1CPage
{
    std::wstring FCaption;
    std::vector<TParamList1CGroup> FGroups;
};

class TParamList1C
{
public:
    // A page with one group of the same caption, which is how every description is laid out.
    TParamList1CGroup& AddPage(const std::wstring& caption);
    // Another group on the last page; there must be one.
    TParamList1CGroup& AddGroup(const std::wstring& caption);

    const std::vector<TParamList1CPage>& Pages() const { return FPages; }

    // The "Settings" document; the same text on every call.
    std::wstring ToString() const;

private:
    std::vector<TParamList1CPage> FPages;
};

// The page of how to reach the register, the same in every interface but for the time-out's default.
void AddConnectionPage(TParamList1C& list, int defaultTimeout);
// The names of the three cashless payment types, PayName1 to PayName3, that the register prints.
void AddPayNames(TParamList1CGroup& group);

// The speed text of a baud rate code 0 to 9, and the name of a connection type; others raise -9 naming the setting.
std::wstring BaudRateToStr1C(int code);
std::wstring ConnectionTypeToStr(int code);

// Where receipts of the cloud mode go unless 1C says otherwise.
inline constexpr std::wstring_view DefaultCloudServiceURL = L"https://cloud.tovex.invalid:2443/api/v2/";

} // namespace tovex
