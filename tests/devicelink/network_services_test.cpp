// The settings files of the PPP and proxy services, and the adapter of a register on USB.

#include "devicelink/adapters.h"
#include "devicelink/ppp_settings.h"
#include "devicelink/proxy_settings.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

TEST(PppSettings, KeepsOnlyCompleteSectionsThatDoNotClash)
{
    const std::wstring file = ScratchPath(L"kestov.ini");
    // Only COM3 survives: its unreadable TCPPortKKT and empty SocksPort become 7778 and 1080. COM4
    // repeats its TCP port 7700, COM5 has as IP the "b" that is COM3's IPKKT, COM7 has no DNS key,
    // COMX has no number and com9 is in small letters.
    WriteTextFile(file, L"[Settings]\nlog=2\nAddFirewallRule=no\nColour=red\n"
                        L"[COM3]\nTCPPort=7700\nTCPPortKKT=x\nSocksPort=\nIP=a\nIPKKT=b\nDNS=c\n"
                        L"[COM4]\nTCPPort=7700\nTCPPortKKT=1\nSocksPort=2\nIP=d\nIPKKT=e\nDNS=\n"
                        L"[COM5]\nTCPPort=7705\nTCPPortKKT=1\nSocksPort=2\nIP=b\nIPKKT=f\nDNS=\n"
                        L"[COM7]\nTCPPort=7707\nTCPPortKKT=1\nSocksPort=2\nIP=g\nIPKKT=h\n"
                        L"[COMX]\nTCPPort=7708\nTCPPortKKT=1\nSocksPort=2\nIP=i\nIPKKT=j\nDNS=\n"
                        L"[com9]\nTCPPort=7709\nTCPPortKKT=1\nSocksPort=2\nIP=k\nIPKKT=l\nDNS=\n");
    TPPPServiceSettings settings;
    // Reading replaces the list: this device is missing from the saved file, and its port 7700
    // does not clash with COM3's.
    settings.AddAuto(1, 7700, 7778);
    settings.ReadFromFile(file);
    EXPECT_EQ(settings.GetTCPPortByComNumber(3), 7700);
    EXPECT_EQ(settings.GetTCPPortByComNumber(4), std::nullopt);

    settings.SaveToFile(file);
    // The file is written anew from the settings, so the unknown Colour key is gone and the values
    // "2" and "no" have become 1.
    EXPECT_EQ(ReadTextFile(file),
              L"[settings]\r\nLog=1\r\nLogFile=tavrin.log\r\nAddFirewallRule=1\r\n"
              L"[COM3]\r\nTCPPort=7700\r\nTCPPortKKT=7778\r\nSocksPort=1080\r\nIP=a\r\nIPKKT=b\r\nDNS=c\r\n");
}

TEST(PppSettings, ChoosesFreePortsAndAddresses)
{
    TPPPServiceSettings settings;
    settings.AddAuto(5, 7700, 7778);
    // Port 7700 is taken by the first device, so the second gets 7701. Addresses are handed out in
    // pairs: .1 and .2, then .3 and .4.
    settings.AddAuto(6, 7700, 7779);
    EXPECT_THAT(settings.Devices,
                ElementsAre(TPPPDevice{5, 7700, 7778, 1080, L"192.168.1.1", L"192.168.1.2", L"8.8.8.8"},
                            TPPPDevice{6, 7701, 7779, 1080, L"192.168.1.3", L"192.168.1.4", L"8.8.8.8"}));
}

TEST(PppSettings, SaysWhyADeviceCannotBeAdded)
{
    // The rows show the order of the checks, as the first one clashes in everything and only the
    // COM number is reported. Addresses are compared crosswise: "b" is refused as an IP because
    // the existing device has it as its IPKKT. TCP port 20 is accepted although it equals that
    // device's TCPPortKKT.
    const std::pair<TPPPDevice, const wchar_t*> cases[] = {
        {{1, 10, 0, 0, L"a", L"b"}, L"Устройство с таким номером COM порта уже добавлено"},
        {{2, 10, 0, 0, L"a", L"b"}, L"Устройство с таким номером TCP порта уже добавлено"},
        {{2, 20, 0, 0, L"b", L"a"}, L"Устройство с таким адресом IP уже добавлено"},
        {{2, 20, 0, 0, L"c", L"a"}, L"Устройство с таким адресом IP KKT уже добавлено"},
        {{2, 20, 0, 0, L"c", L"c"}, L"Адреса IP и KKT IP не должны совпадать"},
    };
    TPPPServiceSettings settings;
    settings.AddSafe({1, 10, 20, 0, L"a", L"b"});
    for (const auto& [device, message] : cases)
        EXPECT_EQ(FailureOf([&] { settings.AddSafe(device); }), message);
    // A refused device must not be left in the list.
    EXPECT_EQ(settings.Devices.size(), 1u);
}

TEST(ProxySettings, ReplacesItsOwnSectionAndLeavesTheRestOfTheFile)
{
    const std::wstring file = ScratchPath(L"lindor.ini");
    WriteTextFile(file, L"[other]\r\n; a note\r\nKey=1\r\n[settings]\r\nStale=1\r\n");
    // The fields start with values other than the defaults, so the check shows that keys absent
    // from the section are reset and not left as they were.
    TServerParamsRec read{1, true, true, L""};
    read.Read(file);
    EXPECT_EQ(read, (TServerParamsRec{1080, false, false, L"Log.txt"}));

    const TServerParamsRec saved{3128, true, false, L"C:\\Журнал.txt"};
    saved.Save(file);
    read.Read(file);
    EXPECT_EQ(read, saved);
    const std::string text = ToUtf8(ReadTextFile(file));
    EXPECT_THAT(text, HasSubstr("; a note\r\nKey=1\r\n"));
    EXPECT_THAT(text, HasSubstr("[settings]\r\nServerPort=3128\r\nLog=1\r\nLogEx=0\r\n"));
    // The section is rewritten whole, so a key that the settings do not know disappears, while the
    // comment and key of the other section stay.
    EXPECT_THAT(text, testing::Not(HasSubstr("Stale")));
}

TEST(Adapters, TheFirstThatNamesNdisInCapitalsIsTheRegisters)
{
    const TAdapter lowerCase{L"usb rndis", L"10.0.0.1"};
    EXPECT_EQ(GetNDISIP({lowerCase}), L"");
    // The search is case-sensitive and takes the first match: "usb rndis" is passed over, and
    // "RNDIS", which also contains the capitals, comes too late.
    EXPECT_EQ(GetNDISIP({lowerCase, {L"Remote NDIS Device", L"10.0.0.2"}, {L"RNDIS", L"10.0.0.3"}}), L"10.0.0.2");
}

TEST(Adapters, AreReadFromTheSystem)
{
    TAdapters adapters;
    // Only this message skips the test; any other failure leaves the list empty and fails the
    // assertion below.
    if (FailureOf([&] { adapters = ReadAdaptersInfo(); }) == L"No network adapter on the local computer.")
        GTEST_SKIP() << "This machine has only its loopback interface";
    ASSERT_FALSE(adapters.empty());
    for (const TAdapter& adapter : adapters)
    {
        EXPECT_NE(adapter.Name, L"");
        // A dotted IPv4 address has three dots, so an address and its mask together have six.
        EXPECT_EQ(std::ranges::count(adapter.IP + adapter.Mask, L'.'), 6);
    }
}

} // namespace
} // namespace tovex::test
