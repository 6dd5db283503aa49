#include "devicelink/serial_enum.h"

#include "foundation/log_file.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <optional>
#include <setupapi.h>

namespace tovex
{
namespace
{

constexpr std::size_t IdDigits = 4;

std::optional<int> DecimalOf(std::wstring_view text)
{
    if (text.size() > 9 || !IsDigits(text))
        return std::nullopt;
    int value = 0;
    for (const wchar_t c : text)
        value = value * 10 + (c - L'0');
    return value;
}

// The four hexadecimal digits after the tag, 0 when they are not.
std::uint16_t HexToIntDef(std::wstring_view text, std::uint16_t fallback)
{
    if (text.size() != IdDigits || !std::ranges::all_of(text, [](wchar_t c) { return std::iswxdigit(c) && c < 0x80; }))
        return fallback;
    return static_cast<std::uint16_t>(std::stoul(std::wstring(text), nullptr, 16));
}

// Where the tag ends in the identifier, whatever its letter case.
std::optional<std::size_t> FindTag(std::wstring_view text, std::wstring_view tag)
{
    const std::size_t at = LowerCase(text).find(tag);
    return at == std::wstring::npos ? std::nullopt : std::optional(at + tag.size());
}

using DeviceSet = Owned<HDEVINFO, SetupDiDestroyDeviceInfoList>;

// The first of the texts that the property holds; nothing when it cannot be read.
std::optional<std::wstring> ReadProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property)
{
    DWORD size = 0;
    SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr, nullptr, 0, &size);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr, reinterpret_cast<BYTE*>(value.data()), size,
                                           nullptr))
        return std::nullopt;
    value.resize(std::wcslen(value.c_str()));
    return TrimRight(value);
}

} // namespace

std::uint16_t TSerialPortRec::vid() const
{
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    HWStrToVidPid(HWStr, vendor, product);
    return vendor;
}

std::uint16_t TSerialPortRec::pid() const
{
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    HWStrToVidPid(HWStr, vendor, product);
    return product;
}

int TSerialPorts::IndexOfComNumber(int number) const
{
    const auto found = std::ranges::find(*this, number, &TSerialPortRec::ComNumber);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

int ExtractPortNumber(std::wstring_view friendlyName)
{
    constexpr std::wstring_view Prefix = L"(COM";
    if (friendlyName.find(L"(LPT") != friendlyName.npos)
        return -1;
    const std::size_t start = friendlyName.find(Prefix);
    if (start == friendlyName.npos)
        return -1;
    const std::wstring_view rest = friendlyName.substr(start + Prefix.size());
    const std::size_t end = rest.find(L')');
    if (end == rest.npos)
        return -1;
    return DecimalOf(rest.substr(0, end)).value_or(-1);
}

void HWStrToVidPid(std::wstring_view hardwareId, std::uint16_t& vid, std::uint16_t& pid)
{
    vid = pid = 0;
    const std::optional<std::size_t> vendor = FindTag(hardwareId, L"vid_");
    if (!vendor)
        return;
    vid = HexToIntDef(hardwareId.substr(*vendor, IdDigits), 0);
    if (const std::optional<std::size_t> product = FindTag(hardwareId, L"pid_"))
        pid = HexToIntDef(hardwareId.substr(*product, IdDigits), 0);
}

void EnumPorts(TSerialPorts& ports)
{
    GlobalLogger().Debug(L"EnumPorts");
    ports.clear();
    GUID portsClass{};
    DWORD classes = 0;
    if (!SetupDiClassGuidsFromNameW(L"Ports", &portsClass, 1, &classes) || classes == 0)
        return;
    const HDEVINFO present = SetupDiGetClassDevsW(&portsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (present == INVALID_HANDLE_VALUE)
        return;
    const DeviceSet set(present);

    SP_DEVINFO_DATA device{.cbSize = sizeof device};
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set.get(), index, &device); ++index)
    {
        TSerialPortRec port;
        std::optional<std::wstring> text = ReadProperty(set.get(), device, SPDRP_FRIENDLYNAME);
        if (!text)
            continue;
        port.FriendlyName = std::move(*text);
        port.ComNumber = ExtractPortNumber(port.FriendlyName);
        port.Name = L"COM" + std::to_wstring(port.ComNumber);
        if (!(text = ReadProperty(set.get(), device, SPDRP_HARDWAREID)))
            continue;
        port.HWStr = std::move(*text);
        if (port.ComNumber < 0)
            continue;

        GlobalLogger().Debug(L"  %s", port.Name);
        GlobalLogger().Debug(L"  %s", port.FriendlyName);
        GlobalLogger().Debug(L"  %s", port.HWStr);
        GlobalLogger().Debug(L"  vid=%.4x pid=%.4x", port.vid(), port.pid());
        GlobalLogger().Debug(L"----------------");
        ports.push_back(std::move(port));
    }
}

} // namespace tovex
