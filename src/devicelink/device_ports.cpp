#include "devicelink/device_ports.h"

#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{

std::vector<DevicePort> TDevicePorts::GetPorts()
{
    std::vector<DevicePort> ports;
    for (int number = 1; number <= MaxComNumber; ++number)
        ports.push_back({Format(L"COM %d", number), number});
    return ports;
}

std::vector<DevicePort> TDevicePorts::GetSystemPorts()
{
    const auto key = RegistryKey::Open(RegistryRoot::LocalMachine, LR"(\HARDWARE\DEVICEMAP\SERIALCOMM)");
    if (!key)
        return {};

    constexpr std::size_t NumberOffset = std::wstring_view(L"COM").size();
    std::vector<DevicePort> ports;
    for (const std::wstring& device : key->ValueNames())
    {
        const std::wstring name = key->ReadString(device).value_or(L"");
        const std::optional<int> number = TryStrToInt(SubText(name, NumberOffset));
        if (number && std::ranges::find(ports, name, &DevicePort::Name) == ports.end())
            ports.push_back({name, *number});
    }
    std::ranges::sort(ports, {}, &DevicePort::Number);
    return ports;
}

std::wstring TDevicePorts::GetSystemPortNames()
{
    std::wstring names;
    for (const DevicePort& port : GetSystemPorts())
        names.append(port.Name).append(LineEnd);
    return names;
}

} // namespace tovex
