#include "devicelink/ppp_settings.h"

#include "devicelink/service_manager.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

using Devices = std::vector<TPPPDevice>;

constexpr std::wstring_view SettingsSection = L"settings";
constexpr std::wstring_view DevicePrefix = L"COM";
constexpr int LastTcpPort = 65535;
constexpr int LastFirstAddress = 254;

template <class Value>
struct DeviceKey
{
    std::wstring_view Name;
    Value TPPPDevice::*Field;
};

constexpr DeviceKey<int> NumberKeys[] = {
    {L"TCPPort", &TPPPDevice::TCPPort},
    {L"TCPPortKKT", &TPPPDevice::TCPPortKKT},
    {L"SocksPort", &TPPPDevice::SocksPort},
};

constexpr DeviceKey<std::wstring> TextKeys[] = {
    {L"IP", &TPPPDevice::IP},
    {L"IPKKT", &TPPPDevice::IPKKT},
    {L"DNS", &TPPPDevice::DNS},
};

std::optional<TPPPDevice> ReadFromSection(const IniFile& ini, const std::wstring& section)
{
    const auto comNumber = TryStrToInt(SubText(section, DevicePrefix.size()));
    const auto isPresent = [&](const auto& key) { return ini.ReadString(section, key.Name).has_value(); };
    if (!Contains(section, DevicePrefix) || !comNumber || !std::ranges::all_of(NumberKeys, isPresent) ||
        !std::ranges::all_of(TextKeys, isPresent))
        return std::nullopt;

    TPPPDevice device{.ComNumber = *comNumber};
    for (const auto& [name, field] : NumberKeys)
        device.*field = ini.ReadInteger(section, name).value_or(device.*field);
    for (const auto& [name, field] : TextKeys)
        device.*field = *ini.ReadString(section, name);
    return device;
}

void SaveToSection(IniFile& ini, const TPPPDevice& device)
{
    const std::wstring section = Format(L"%s%d", DevicePrefix, device.ComNumber);
    for (const auto& [name, field] : NumberKeys)
        ini.WriteInteger(section, name, device.*field);
    for (const auto& [name, field] : TextKeys)
        ini.WriteString(section, name, device.*field);
}

bool Has(const Devices& devices, int TPPPDevice::*field, int value)
{
    return std::ranges::find(devices, value, field) != devices.end();
}

bool HasAddress(const Devices& devices, const std::wstring& address)
{
    return std::ranges::any_of(devices, [&](const auto& used) { return used.IP == address || used.IPKKT == address; });
}

// Why the device cannot join the others.
std::optional<std::wstring> FindClash(const Devices& devices, const TPPPDevice& device)
{
    if (Has(devices, &TPPPDevice::ComNumber, device.ComNumber))
        return GetRes(L"Устройство с таким номером COM порта уже добавлено");
    if (Has(devices, &TPPPDevice::TCPPort, device.TCPPort))
        return GetRes(L"Устройство с таким номером TCP порта уже добавлено");
    if (HasAddress(devices, device.IP))
        return GetRes(L"Устройство с таким адресом IP уже добавлено");
    if (HasAddress(devices, device.IPKKT))
        return GetRes(L"Устройство с таким адресом IP KKT уже добавлено");
    if (device.IP == device.IPKKT)
        return GetRes(L"Адреса IP и KKT IP не должны совпадать");
    return std::nullopt;
}

// Two empty texts when the subnet is full.
std::pair<std::wstring, std::wstring> FreeAddresses(const Devices& devices)
{
    const auto address = [](int host) { return Format(L"192.168.1.%d", host); };
    for (int host = 1; host <= LastFirstAddress; ++host)
    {
        if (!HasAddress(devices, address(host)) && !HasAddress(devices, address(host + 1)))
            return {address(host), address(host + 1)};
    }
    return {};
}

} // namespace

void TPPPServiceSettings::ReadFromFile(const std::wstring& fileName)
{
    const IniFile ini = IniFile::Load(fileName);
    *this = {};
    Log = ini.ReadBool(SettingsSection, L"Log").value_or(Log);
    LogFile = ini.ReadString(SettingsSection, L"LogFile").value_or(LogFile);
    AddFirewallRule = ini.ReadBool(SettingsSection, L"AddFirewallRule").value_or(AddFirewallRule);
    for (const IniFile::Section& section : ini.Sections())
    {
        if (const auto device = ReadFromSection(ini, section.Name); device && !FindClash(Devices, *device))
            Devices.push_back(*device);
    }
}

void TPPPServiceSettings::SaveToFile(const std::wstring& fileName) const
{
    IniFile ini;
    ini.WriteBool(SettingsSection, L"Log", Log);
    ini.WriteString(SettingsSection, L"LogFile", LogFile);
    ini.WriteBool(SettingsSection, L"AddFirewallRule", AddFirewallRule);
    for (const TPPPDevice& device : Devices)
        SaveToSection(ini, device);
    ini.Save(fileName);
}

std::optional<int> TPPPServiceSettings::GetTCPPortByComNumber(int comNumber) const
{
    const auto found = std::ranges::find(Devices, comNumber, &TPPPDevice::ComNumber);
    return found == Devices.end() ? std::nullopt : std::optional(found->TCPPort);
}

void TPPPServiceSettings::AddSafe(const TPPPDevice& device)
{
    if (const auto clash = FindClash(Devices, device))
        throw Exception(*clash);
    Devices.push_back(device);
}

void TPPPServiceSettings::AddAuto(int comNumber, int firstTcpPort, int tcpPortKkt)
{
    TPPPDevice device{.ComNumber = comNumber, .TCPPort = firstTcpPort, .TCPPortKKT = tcpPortKkt, .DNS = L"8.8.8.8"};
    while (device.TCPPort < LastTcpPort && Has(Devices, &TPPPDevice::TCPPort, device.TCPPort))
        ++device.TCPPort;
    std::tie(device.IP, device.IPKKT) = FreeAddresses(Devices);
    AddSafe(device);
}

std::wstring GetPPPServiceConfigFileName()
{
    std::wstring program = GetServiceExecutablePath(PPPServiceName);
    // Quotes that are left stand between the program and its arguments.
    if (program.starts_with(L'"'))
        program.erase(0, 1);
    program = program.substr(0, program.find(L'"'));
    return program.empty() ? program : ExtractFilePath(program) + L"kestov.ini";
}

} // namespace tovex
