// The settings file of the service that runs PPP links to cash registers and offers each as a local TCP port.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovex
{

inline constexpr const wchar_t* PPPServiceName = L"tavrin";

struct TPPPDevice
{
    int ComNumber = 0;
    int TCPPort = 7777;    // where the service listens for the driver
    int TCPPortKKT = 7778; // where the register listens for the service
    int SocksPort = 1080;
    std::wstring IP;    // the register's end of the link
    std::wstring IPKKT; // the service's end, despite its name
    std::wstring DNS;

    bool operator==(const TPPPDevice&) const = default;
};

// Reading and adding see to it that no COM number, TCPPort or address occurs twice.
struct TPPPServiceSettings
{
    bool Log = false;
    std::wstring LogFile = L"tavrin.log";
    bool AddFirewallRule = true;
    std::vector<TPPPDevice> Devices;

    // A missing file is an empty one. A section that is incomplete or clashes with an earlier one is passed over.
    void ReadFromFile(const std::wstring& fileName);
    // Nothing of the file's former contents stays.
    void SaveToFile(const std::wstring& fileName) const;

    std::optional<int> GetTCPPortByComNumber(int comNumber) const;

    // These raise for a device that clashes with one in the list. AddAuto chooses a free port and free addresses.
    void AddSafe(const TPPPDevice& device);
    void AddAuto(int comNumber, int firstTcpPort, int tcpPortKkt);
};

// Beside the service's program; empty when the service is not installed.
std::wstring GetPPPServiceConfigFileName();

} // namespace tovex
