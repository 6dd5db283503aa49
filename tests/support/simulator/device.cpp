#include "support/simulator/device.h"

namespace tovex::sim
{

Device::Device(const Profile& profile) : Model(profile), Tables(profile) {}

Mode Device::CurrentMode() const
{
    if (HeldMode)
        return *HeldMode;
    if (!Shift.IsOpen)
        return Mode::ShiftClosed;
    return Clock.Now() - Shift.OpenedAt >= std::chrono::hours(24) ? Mode::ShiftExpired : Mode::ShiftOpen;
}

} // namespace tovex::sim
