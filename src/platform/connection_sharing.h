// Internet connection sharing of this PC, through the system's sharing manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tovex
{

struct SharedConnection
{
    std::wstring Name;
    std::wstring DeviceName;
    bool SharingEnabled = false;
    bool Public = false; // shares its link, rather than taking part as the private side
};

// A seam, so that what is done with the connections can be seen without touching the PC's.
class IConnectionSharing
{
public:
    virtual ~IConnectionSharing() = default;

    virtual std::vector<SharedConnection> Connections() = 0;
    // Of the connection at that place in the list.
    virtual void DisableSharing(std::size_t index) = 0;
    virtual void EnableSharing(std::size_t index, bool asPublic) = 0;
};

// The system's sharing manager; COM must be initialised on the calling thread. Failures raise.
std::unique_ptr<IConnectionSharing> CreateSystemConnectionSharing();

} // namespace tovex
