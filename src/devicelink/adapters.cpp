#include "devicelink/adapters.h"

#include "platform/code_page.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <iphlpapi.h>

namespace tovex
{
namespace
{

constexpr ULONG FirstBufferSize = 15'360;

// A linked list that begins with the first element.
std::vector<IP_ADAPTER_INFO> AskSystem()
{
    std::vector<IP_ADAPTER_INFO> buffer;
    ULONG size = FirstBufferSize;
    DWORD result = ERROR_BUFFER_OVERFLOW;
    while (result == ERROR_BUFFER_OVERFLOW)
    {
        buffer.resize(size / sizeof(IP_ADAPTER_INFO) + 1);
        result = GetAdaptersInfo(buffer.data(), &size);
    }

    if (result == ERROR_NOT_SUPPORTED)
        throw Exception(L"GetAdaptersInfo is not supported by the operating system running on the local computer.");
    if (result == ERROR_NO_DATA || (result == ERROR_SUCCESS && size == 0))
        throw Exception(L"No network adapter on the local computer.");
    if (result != ERROR_SUCCESS)
        throw EOSError(result);
    return buffer;
}

} // namespace

TAdapters ReadAdaptersInfo()
{
    const std::vector<IP_ADAPTER_INFO> buffer = AskSystem();
    const auto text = [](const char* chars) { return FromAnsi(AsBytes(chars)); };
    TAdapters adapters;
    for (const IP_ADAPTER_INFO* adapter = buffer.data(); adapter; adapter = adapter->Next)
    {
        const IP_ADDR_STRING& first = adapter->IpAddressList;
        if (adapter->AddressLength > 0)
            adapters.push_back({text(adapter->Description), text(first.IpAddress.String), text(first.IpMask.String)});
    }
    return adapters;
}

std::wstring GetNDISIP(const TAdapters& adapters)
{
    const auto found =
        std::ranges::find_if(adapters, [](const TAdapter& adapter) { return Contains(adapter.Name, L"NDIS"); });
    return found == adapters.end() ? L"" : found->IP;
}

} // namespace tovex
