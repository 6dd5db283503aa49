#include "platform/connection_sharing.h"

#include "platform/com.h"
#include "platform/win32.h"

#include <netcon.h>

namespace tovex
{
namespace
{

// The manager's interfaces come without the declarations that name their identifiers, so they are asked for by
// identifier.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object, const IID& id)
{
    ComPtr<Interface> result;
    OleCheck(object->QueryInterface(id, result.PutVoid()));
    return result;
}

class SystemConnectionSharing final : public IConnectionSharing
{
public:
    SystemConnectionSharing()
    {
        OleCheck(
            CoCreateInstance(CLSID_NetSharingManager, nullptr, CLSCTX_ALL, IID_INetSharingManager, FManager.PutVoid()));
    }

    std::vector<SharedConnection> Connections() override
    {
        FConfigurations.clear();
        std::vector<SharedConnection> connections;
        ComPtr<INetSharingEveryConnectionCollection> collection;
        OleCheck(FManager->get_EnumEveryConnection(collection.Put()));
        ComPtr<IUnknown> enumerator;
        OleCheck(collection->get__NewEnum(enumerator.Put()));
        const ComPtr<IEnumVARIANT> items = Query<IEnumVARIANT>(enumerator.Get(), IID_IEnumVARIANT);
        for (;;)
        {
            Variant item;
            ULONG fetched = 0;
            if (items->Next(1, &item, &fetched) != S_OK || fetched == 0)
                break;
            if (item.vt != VT_UNKNOWN && item.vt != VT_DISPATCH)
                continue;
            const ComPtr<INetConnection> connection = Query<INetConnection>(item.punkVal, IID_INetConnection);
            SharedConnection entry;
            ComPtr<INetConnectionProps> properties;
            if (SUCCEEDED(FManager->get_NetConnectionProps(connection.Get(), properties.Put())))
            {
                Bstr name;
                Bstr device;
                if (SUCCEEDED(properties->get_Name(name.Put())))
                    entry.Name = name.Text();
                if (SUCCEEDED(properties->get_DeviceName(device.Put())))
                    entry.DeviceName = device.Text();
            }
            ComPtr<INetSharingConfiguration> configuration;
            OleCheck(FManager->get_INetSharingConfigurationForINetConnection(connection.Get(), configuration.Put()));
            VARIANT_BOOL enabled = VARIANT_FALSE;
            OleCheck(configuration->get_SharingEnabled(&enabled));
            entry.SharingEnabled = enabled != VARIANT_FALSE;
            SHARINGCONNECTIONTYPE type = ICSSHARINGTYPE_PUBLIC;
            if (entry.SharingEnabled)
                OleCheck(configuration->get_SharingConnectionType(&type));
            entry.Public = type == ICSSHARINGTYPE_PUBLIC;
            connections.push_back(std::move(entry));
            FConfigurations.push_back(configuration);
        }
        return connections;
    }

    void DisableSharing(std::size_t index) override { OleCheck(FConfigurations.at(index)->DisableSharing()); }

    void EnableSharing(std::size_t index, bool asPublic) override
    {
        OleCheck(FConfigurations.at(index)->EnableSharing(asPublic ? ICSSHARINGTYPE_PUBLIC : ICSSHARINGTYPE_PRIVATE));
    }

private:
    ComPtr<INetSharingManager> FManager;
    std::vector<ComPtr<INetSharingConfiguration>> FConfigurations; // of the last listing
};

} // namespace

std::unique_ptr<IConnectionSharing> CreateSystemConnectionSharing()
{
    return std::make_unique<SystemConnectionSharing>();
}

} // namespace tovex
