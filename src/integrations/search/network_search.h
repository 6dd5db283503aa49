// Finds the registers on the local network by the announcements that they send: short text datagrams on UDP port
// 16327, over IPv4 and to the IPv6 multicast group FF02::2606:1. It only listens, and reports each device once a run.
#pragma once

#include "platform/socket.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tovex
{

struct TTCPSearchRec
{
    std::wstring SN; // identifies the device
    std::wstring IP;
    std::wstring IPV6LL; // link-local
    std::wstring IPV6A;  // by which the device is reached over IPv6
    int port = 0;        // of the device's TCP server

    // Whether it names a device: a serial number, a port, and an address of either version.
    bool Parse(std::wstring_view text);
    bool IsIPv6() const { return IP.empty(); }

    // Three characters that are not read, then entries split at ";", each with one character that is not read and
    // then its key, a blank and its value. An entry in double quotes is unquoted first.
    static std::vector<std::pair<std::wstring, std::wstring>> ParseSearchString(std::wstring_view text);
};

// Listens on one UDP socket until it is deactivated, and hands each datagram on as text of the ANSI code page.
class TDatagramListener
{
public:
    using Handler = std::function<void(const std::wstring&)>;

    explicit TDatagramListener(Handler handler) : FHandler(std::move(handler)) {}
    ~TDatagramListener() { SetActive(false); }

    void SetActive(bool active);
    bool GetActive() const { return FThread.joinable(); }

protected:
    // A bound socket, ready for reading.
    virtual UdpSocket Open() = 0;

private:
    Handler FHandler;
    std::jthread FThread;
};

class TUdpIPv4Listener final : public TDatagramListener
{
public:
    TUdpIPv4Listener(int port, Handler handler) : TDatagramListener(std::move(handler)), FPort(port) {}

private:
    UdpSocket Open() override;

    int FPort;
};

// Binds the unspecified IPv6 address and joins the group on every interface with an IPv6 address. A join that fails
// fails the activation.
class TMulticastIPv6Receiver final : public TDatagramListener
{
public:
    TMulticastIPv6Receiver(std::wstring groupIP, int port, Handler onData)
        : TDatagramListener(std::move(onData)), FGroupIP(std::move(groupIP)), FPort(port)
    {
    }

private:
    UdpSocket Open() override;

    std::wstring FGroupIP;
    int FPort;
};

// The announcements arrive on the listeners' threads; parsing, the list and the callback are serialised by a lock of
// the search's own, so the callback must not start or stop the search.
class TTCPDeviceSearch
{
public:
    static constexpr int AnnouncementPort = 16327;
    static constexpr const wchar_t* GroupIP = L"FF02::2606:1";

    explicit TTCPDeviceSearch(int port = AnnouncementPort);
    ~TTCPDeviceSearch();

    std::function<void(const TTCPSearchRec&)> OnFound;

    // Forgets the devices of an earlier run. A listener that cannot bind or join raises; Stop ends what did start.
    void Start();
    void Stop();

    std::vector<TTCPSearchRec> Items() const;

    // One announcement, as the listeners deliver it.
    void OnTCPSearch(const std::wstring& text);

private:
    mutable std::recursive_mutex FLock;
    std::vector<TTCPSearchRec> FItems;
    TUdpIPv4Listener FClientIpv4;
    TMulticastIPv6Receiver FClientIpv6;
};

} // namespace tovex
