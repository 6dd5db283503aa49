#include "devicelink/serial_enum.h"
#include "platform/win32.h"
#include "support/foundation/captured_log.h"

#include <setupapi.h>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;

TEST(SerialPortList, ReadsThePortNumberOnlyFromAComPortsFriendlyName)
{
    const std::pair<std::wstring_view, int> cases[] = {
        {L"USB Serial Device (COM12)", 12},
        {L"Printer Port (LPT1)", -1},
        {L"Odd (LPT1) (COM2)", -1},
        {L"Empty (COM)", -1},
        {L"Open (COM3", -1},
        {L"Lower case (com3)", -1},
        {L"Not a number (COMX)", -1},
        {L"Hexadecimal (COM$A)", -1},
        {L"No port at all", -1},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(ExtractPortNumber(name), number) << std::wstring(name);
}

TEST(SerialPortList, ReadsTheUsbVendorAndProductFromTheHardwareIdentifier)
{
    const struct
    {
        std::wstring_view Id;
        std::uint16_t Vid;
        std::uint16_t Pid;
    } cases[] = {
        {LR"(USB\VID_1A2B&PID_0C3D&REV_0100)", 0x1A2B, 0x0C3D},
        {LR"(usb\vid_1a2b&pid_0c3d&rev_0100)", 0x1A2B, 0x0C3D},
        {LR"(USB\PID_0C3D)", 0, 0},
        {LR"(USB\VID_XYZW&PID_0C3D)", 0, 0x0C3D},
        {LR"(USB\VID_1A2B)", 0x1A2B, 0},
        {LR"(USB\VID_1A)", 0, 0},
    };
    for (const auto& row : cases)
    {
        const TSerialPortRec port{.HWStr = std::wstring(row.Id)};
        EXPECT_EQ(port.vid(), row.Vid) << std::wstring(row.Id);
        EXPECT_EQ(port.pid(), row.Pid) << std::wstring(row.Id);
    }
}

// Devices of the class of ports in the system's device setup, which outlives the test's registry: they are removed
// again at the end, and any left behind by an earlier run at the start.
class PortDevices
{
public:
    PortDevices()
    {
        DWORD classes = 0;
        EXPECT_TRUE(SetupDiClassGuidsFromNameW(L"Ports", &FClass, 1, &classes));
        FSet = SetupDiCreateDeviceInfoList(&FClass, nullptr);
    }
    ~PortDevices()
    {
        for (SP_DEVINFO_DATA& device : FDevices)
            SetupDiRemoveDevice(FSet, &device);
        SetupDiDestroyDeviceInfoList(FSet);
    }

    void Add(const std::wstring& instance, const std::wstring& friendlyName, const std::wstring& hardwareIds)
    {
        SP_DEVINFO_DATA device{.cbSize = sizeof device};
        if (SetupDiOpenDeviceInfoW(FSet, instance.c_str(), nullptr, 0, &device))
            SetupDiRemoveDevice(FSet, &device);
        ASSERT_TRUE(SetupDiCreateDeviceInfoW(FSet, instance.c_str(), &FClass, nullptr, nullptr, 0, &device));
        const auto setText = [&](DWORD property, const std::wstring& text) {
            ASSERT_TRUE(SetupDiSetDeviceRegistryPropertyW(FSet, &device, property,
                                                          reinterpret_cast<const BYTE*>(text.c_str()),
                                                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))));
        };
        setText(SPDRP_FRIENDLYNAME, friendlyName);
        setText(SPDRP_HARDWAREID, hardwareIds);
        ASSERT_TRUE(SetupDiRegisterDeviceInfo(FSet, &device, 0, nullptr, nullptr, nullptr));
        FDevices.push_back(device);
    }

private:
    GUID FClass{};
    HDEVINFO FSet;
    std::vector<SP_DEVINFO_DATA> FDevices;
};

TEST(SerialPortList, ListsThePresentComPortsWithTheirIdentifiers)
{
    PortDevices devices;
    devices.Add(LR"(ROOT\PORTS\0101)", L"USB Serial Device (COM7)   ",
                std::wstring(LR"(USB\VID_1A2B&PID_0C3D)") + L'\0' + LR"(USB\VID_1A2B)" + L'\0');
    devices.Add(LR"(ROOT\PORTS\0102)", L"Printer Port (LPT1)", LR"(ROOT\LPT)");
    devices.Add(LR"(ROOT\PORTS\0103)", L"Another (COM7)", LR"(ROOT\COM)");
    const CapturedLog log;

    TSerialPorts ports;
    ports.emplace_back();
    EnumPorts(ports);

    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].Name, L"COM7");
    EXPECT_EQ(ports[0].FriendlyName, L"USB Serial Device (COM7)");
    EXPECT_EQ(ports[0].HWStr, LR"(USB\VID_1A2B&PID_0C3D)");
    EXPECT_EQ(ports[1].FriendlyName, L"Another (COM7)");
    EXPECT_EQ(ports.IndexOfComNumber(7), 0);
    EXPECT_EQ(ports.IndexOfComNumber(1), -1);
    EXPECT_EQ(TSerialPorts().IndexOfComNumber(7), -1);
    EXPECT_THAT(log.Text(), HasSubstr(L"EnumPorts"));
    EXPECT_THAT(log.Text(), HasSubstr(L"  vid=1A2B pid=0C3D"));
}

} // namespace
} // namespace tovex::test
