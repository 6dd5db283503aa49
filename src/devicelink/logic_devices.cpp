#include "devicelink/logic_devices.h"

#include "devicelink/device_ports.h"
#include "devicelink/printer_driver.h"
#include "foundation/common_texts.h"
#include "foundation/device_family.h"
#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/folders.h"
#include "foundation/host.h"
#include "foundation/logger.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <algorithm>
#include <exception>
#include <variant>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TLogicDevice");

constexpr int MaxDevices = 256;
constexpr std::wstring_view ListKeyName = L"Logical Devices";
constexpr const wchar_t* SelectedValueName = L"Number";

using Fields = LogicDeviceFields;

struct StoredValue
{
    const wchar_t* Name;
    std::variant<int Fields::*, bool Fields::*, std::wstring Fields::*> Field;
};

constexpr StoredValue StoredValues[] = {
    {L"Name", &Fields::LDName},
    {L"TCPPort", &Fields::LDTCPPort},
    {L"IPAddress", &Fields::LDIPAddress},
    {L"Number", &Fields::LDNumber},
    {L"Timeout", &Fields::LDTimeout},
    {L"Baudrate", &Fields::LDBaudRate},
    {L"ComputerName", &Fields::LDComputerName},
    {L"ComNumber", &Fields::LDComNumber},
    {L"ConnectionType", &Fields::LDConnectionType},
    {L"UseIPAddress", &Fields::LDUseIPAddress},
    {L"EscapeIP", &Fields::LDEscapeIP},
    {L"EscapePort", &Fields::LDEscapePort},
    {L"EscapeTimeout", &Fields::LDEscapeTimeout},
    {L"SysAdminPassword", &Fields::LDSysAdminPassword},
    {L"ProtocolType", &Fields::LDProtocolType},
};

void LoadParams(const RegistryKey& key, Fields& device)
{
    Logger.Debug(L"LoadParams");
    for (const StoredValue& value : StoredValues)
        std::visit([&](auto field) { key.ReadInto(value.Name, device.*field); }, value.Field);
}

void SaveParams(RegistryKey key, const Fields& device)
{
    for (const StoredValue& value : StoredValues)
        std::visit([&](auto field) { key.WriteValue(value.Name, device.*field); }, value.Field);
}

bool IsPositionKey(const std::wstring& name, int count)
{
    const int position = TryStrToInt(name).value_or(-1);
    return position >= 0 && position < count && name == IntToStr(position);
}

} // namespace

TLogicDevice* TLogicDevices::ItemByNumber(int number)
{
    const std::optional<int> index = FindIndex(number);
    return index ? &FItems[*index] : nullptr;
}

int TLogicDevices::GetFreeNumber() const
{
    int number = 1;
    while (FindIndex(number))
        ++number;
    return number;
}

void TLogicDevices::EnumLD()
{
    if (!ValidLDIndex())
        InvalidProp(L"LDIndex");
    DeviceToParams(FItems[LDIndex]);
}

void TLogicDevices::GetParamLD()
{
    LDIndex = IndexOf(LDNumber, L"LDNumber");
    DeviceToParams(FItems[LDIndex]);
}

void TLogicDevices::SetParamLD()
{
    const int index = IndexOf(LDNumber, L"LDNumber");
    CheckParams();
    ParamsToDevice(FItems[index]);
}

void TLogicDevices::DeleteLD()
{
    const auto device = FItems.begin() + IndexOf(LDNumber, L"LDNumber");
    if (ActiveLDNumber == LDNumber)
        ActiveLDNumber = 0;
    if (!device->KeyName.empty())
        RegistryKey::DeleteTree(device->RootKey, device->KeyName);
    FItems.erase(device);

    if (ValidLDIndex())
        return;
    LDIndex = GetCount() - 1;
    if (ValidLDIndex())
        DeviceToParams(FItems[LDIndex]);
}

void TLogicDevices::GetActiveLD()
{
    LDIndex = IndexOf(ActiveLDNumber, L"ActiveLDNumber");
    LDNumber = ActiveLDNumber;
}

void TLogicDevices::AddLD()
{
    CheckParams();
    LDCharLineLength = 0;
    LDNumber = GetFreeNumber();
    ParamsToDevice(FItems.emplace_back());
    Sort();
    LDIndex = *FindIndex(LDNumber);
}

void TLogicDevices::Load(int storageType)
{
    FItems.clear();
    LDNumber = 0;
    try
    {
        ReadDevices(GetRegRootKey(storageType));
    }
    catch (...)
    {
        SelectLoadedDevice();
        throw;
    }
    SelectLoadedDevice();
}

void TLogicDevices::Save(int storageType)
{
    const RegistryRoot root = GetRegRootKey(storageType);
    const std::wstring path = DriverKeyPath(ListKeyName);
    RegistryKey list = RegistryKey::Create(root, path);
    for (int position = 0; TLogicDevice & device : FItems)
    {
        device.RootKey = root;
        device.KeyName = JoinPath(path, IntToStr(position++));
        SaveParams(RegistryKey::Create(root, device.KeyName), device);
    }
    list.WriteInteger(SelectedValueName, LDNumber);

    // Any other sub-key would come back as a device at the next load.
    for (const std::wstring& name : list.KeyNames())
        if (!IsPositionKey(name, GetCount()))
            RegistryKey::DeleteTree(root, JoinPath(path, name));
}

TLogicDevice TLogicDevices::NewDevice() const
{
    const int number = GetFreeNumber();
    return {{
        .LDName = GetRes(DeviceNamePrefix) + IntToStr(number),
        .LDNumber = number,
        .LDTimeout = 300,
        .LDComputerName = GetCompName(),
        .LDTCPPort = 1002,
        .LDEscapeIP = L"127.0.0.1",
        .LDEscapePort = 1000,
        .LDEscapeTimeout = 1000,
        .LDSysAdminPassword = FactoryAdminPassword,
        .LD1CUserPassword = FactoryOperatorPassword,
        .LD1CAdminPassword = FactoryAdminPassword,
        .LD1CNonFiscalCheckNumber = 1,
        .LD1CLineLength = 40,
        .LD1CPayNames = {L"ПЛАТ. КАРТОЙ", L"КРЕДИТОМ", L""},
    }};
}

void TLogicDevices::ReadDevices(RegistryRoot root)
{
    const std::wstring path = DriverKeyPath(ListKeyName);
    const std::optional<RegistryKey> list = RegistryKey::Open(root, path);
    if (!list)
        return;
    // A device with an unreadable value stays with what could be read, and so do the devices after it, lest the
    // next save erase them.
    std::exception_ptr failure;
    for (const std::wstring& name : list->KeyNames())
    {
        TLogicDevice device = NewDevice();
        device.RootKey = root;
        device.KeyName = JoinPath(path, name);
        const std::optional<RegistryKey> key = RegistryKey::Open(root, device.KeyName);
        if (!key)
            continue;
        try
        {
            LoadParams(*key, device);
        }
        catch (const Exception&)
        {
            if (!failure)
                failure = std::current_exception();
        }
        if (device.LDNumber < 1 || FindIndex(device.LDNumber))
            device.LDNumber = GetFreeNumber();
        FItems.push_back(std::move(device));
    }
    list->ReadInto(SelectedValueName, LDNumber);
    if (failure)
        std::rethrow_exception(failure);
}

void TLogicDevices::SelectLoadedDevice()
{
    if (FItems.empty())
        FItems.push_back(NewDevice());
    Sort();
    LDIndex = FindIndex(LDNumber).value_or(0);
    DeviceToParams(FItems[LDIndex]);
    ActiveLDNumber = LDNumber;
}

void TLogicDevices::CheckParams() const
{
    if (LDBaudRate < 0 || LDBaudRate >= std::ssize(BaudRates))
        InvalidProp(L"LDBaudRate");
    if (LDComNumber < 1 || LDComNumber > MaxComNumber)
        InvalidProp(L"LDComNumber");
    if (LDConnectionType < ConnectionTypes::Local || LDConnectionType > ConnectionTypes::Ppp)
        InvalidProp(L"LDConnectionType");
    if (LDTCPPort < 0)
        InvalidProp(L"LDTCPPort");
    if (GetCount() >= MaxDevices)
        RaiseError(DriverCode::InvalidProperty, GetRes(L"Количество логических устройств не может быть больше 256."));
}

void TLogicDevices::Sort()
{
    std::ranges::sort(FItems, {}, &Fields::LDNumber);
}

std::optional<int> TLogicDevices::FindIndex(int number) const
{
    const auto found = std::ranges::find(FItems, number, &Fields::LDNumber);
    if (found == FItems.end())
        return std::nullopt;
    return static_cast<int>(found - FItems.begin());
}

int TLogicDevices::IndexOf(int number, std::wstring_view propertyName) const
{
    const std::optional<int> index = FindIndex(number);
    if (!index)
        InvalidProp(propertyName);
    return *index;
}

void TLogicDevices::DeviceToParams(const TLogicDevice& device)
{
    Fields::operator=(device);
}

void TLogicDevices::ParamsToDevice(TLogicDevice& device) const
{
    static_cast<Fields&>(device) = *this;
}

} // namespace tovex
