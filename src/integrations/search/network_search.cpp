#include "integrations/search/network_search.h"

#include "foundation/logger.h"
#include "platform/code_page.h"
#include "platform/numbers.h"

namespace tovex
{

namespace
{

constexpr TLogger Log(L"TTCPDeviceSearch");

constexpr std::size_t PrefixSize = 3;
constexpr int PollMs = 200; // how soon a listener notices that it is stopped, besides the stop request itself

std::wstring_view Unquoted(std::wstring_view entry)
{
    if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
        return entry.substr(1, entry.size() - 2);
    return entry;
}

} // namespace

std::vector<std::pair<std::wstring, std::wstring>> TTCPSearchRec::ParseSearchString(std::wstring_view text)
{
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    if (text.size() <= PrefixSize)
        return pairs;
    std::wstring_view rest = text.substr(PrefixSize);
    while (true)
    {
        const std::size_t end = rest.find(L';');
        std::wstring_view entry = Unquoted(rest.substr(0, end));
        if (!entry.empty())
            entry.remove_prefix(1);
        const std::size_t blank = entry.find(L' ');
        if (blank == std::wstring_view::npos)
            pairs.emplace_back(L"", std::wstring(entry));
        else
            pairs.emplace_back(std::wstring(entry.substr(0, blank)), std::wstring(entry.substr(blank + 1)));
        if (end == std::wstring_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return pairs;
}

bool TTCPSearchRec::Parse(std::wstring_view text)
{
    *this = {};
    for (const auto& [key, value] : ParseSearchString(text))
    {
        if (key == L"SN")
            SN = value;
        else if (key == L"IP")
            IP = value;
        else if (key == L"IPV6LL")
            IPV6LL = value;
        else if (key == L"IPV6A")
            IPV6A = value;
        else if (key == L"port")
            port = TryStrToInt(value).value_or(0);
    }
    return !SN.empty() && port != 0 && !(IP.empty() && IPV6LL.empty() && IPV6A.empty());
}

void TDatagramListener::SetActive(bool active)
{
    if (active == GetActive())
        return;
    if (!active)
    {
        FThread.request_stop();
        FThread.join();
        FThread = {};
        return;
    }
    FThread = std::jthread([this, socket = Open()](std::stop_token stop) mutable {
        while (!stop.stop_requested())
        {
            try
            {
                if (const std::optional<Bytes> datagram = socket.Read(PollMs, stop))
                    FHandler(FromAnsi(*datagram));
            }
            catch (const ESocketCancelled&)
            {
                break;
            }
            catch (const std::exception& error)
            {
                Log.Error(L"Receive: ", error);
            }
        }
    });
}

UdpSocket TUdpIPv4Listener::Open()
{
    return UdpSocket::Bind(L"0.0.0.0", FPort, IpVersion::V4, true);
}

UdpSocket TMulticastIPv6Receiver::Open()
{
    UdpSocket socket = UdpSocket::Bind(L"::", FPort, IpVersion::V6, true);
    for (unsigned index : Ipv6InterfaceIndexes())
        socket.JoinGroup(FGroupIP, index);
    return socket;
}

TTCPDeviceSearch::TTCPDeviceSearch(int port)
    : FClientIpv4(port, [this](const std::wstring& text) { OnTCPSearch(text); }),
      FClientIpv6(GroupIP, port, [this](const std::wstring& text) { OnTCPSearch(text); })
{
}

TTCPDeviceSearch::~TTCPDeviceSearch()
{
    FClientIpv4.SetActive(false);
    FClientIpv6.SetActive(false);
}

void TTCPDeviceSearch::Start()
{
    {
        const std::scoped_lock lock(FLock);
        FItems.clear();
    }
    FClientIpv4.SetActive(true);
    FClientIpv6.SetActive(true);
}

void TTCPDeviceSearch::Stop()
{
    FClientIpv4.SetActive(false);
    FClientIpv6.SetActive(false);
    const std::scoped_lock lock(FLock);
    FItems.clear();
}

std::vector<TTCPSearchRec> TTCPDeviceSearch::Items() const
{
    const std::scoped_lock lock(FLock);
    return FItems;
}

void TTCPDeviceSearch::OnTCPSearch(const std::wstring& text)
{
    TTCPSearchRec record;
    if (!record.Parse(text))
        return;
    const std::scoped_lock lock(FLock);
    for (const TTCPSearchRec& item : FItems)
        if (item.SN == record.SN)
            return;
    FItems.push_back(record);
    if (OnFound)
        OnFound(record);
}

} // namespace tovex
