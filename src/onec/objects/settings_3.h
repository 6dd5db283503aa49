// The settings of 1C's interfaces 3.x and 4.x: where each value that 1C sends goes in a device's settings record and
// how it is read, the description from which 1C draws the settings form of 3.x, and the equipment form of 4.x.
#pragma once

#include "onec/device/device_params.h"
#include "onec/objects/param_list.h"
#include "platform/com.h"

#include <string>
#include <string_view>
#include <variant>

namespace tovex
{

// How a value that 1C sends becomes the field's value.
enum class SettingConversion
{
    Plain,  // the variant's own conversion to the field's type, which refuses what does not convert
    ByText, // the value's text: a Boolean is true for "True" or "1" in any letter case and never refused; an integer
            // must be written in decimal
};

struct Setting3
{
    std::wstring_view Name; // for SetParameter
    std::variant<int TDeviceParams17::*, bool TDeviceParams17::*, std::wstring TDeviceParams17::*> Field;
    SettingConversion Conversion;
    // Its name in the equipment form of 4.x and how ConnectEquipment reads it; empty where the form does not offer it.
    std::wstring_view FormName;
    SettingConversion FormConversion = SettingConversion::Plain;
};

// By name, letter case included; null when no setting has that name.
const Setting3* FindSetting3(std::wstring_view name);
const Setting3* FindFormSetting(std::wstring_view formName);

// A value that does not convert raises and leaves the field as it was.
void StoreSetting(TDeviceParams17& params, const Setting3& setting, SettingConversion conversion, const Variant& value);

// The description that GetParameters gives, with captions in the language current at the call.
TParamList1C CreateParamList3();
// The "Settings" document that EquipmentParameters gives.
std::wstring EquipmentForm();

// Where the cloud service takes documents unless 1C names another address.
inline constexpr std::wstring_view CloudServiceURL = L"https://api.cloud.tovex.invalid:2443/api/v2/";

} // namespace tovex
