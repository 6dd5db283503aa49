// The clock, the decimal point, the ports' settings and the data buffers.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

namespace chrono = std::chrono;

// Handles the clock, the decimal point, port settings, data buffers and the reboot. Changing the
// date takes two commands: ProposeDate stores a date and holds the device in AwaitingDate, and
// ConfirmDate moves the clock only if the same date is sent again. A mismatch leaves the mode and
// the proposal in place, so the confirmation can be repeated.
struct ProposedDate
{
    chrono::local_days Date;
};

struct PortSettings
{
    // By port: the speed code and the time-out code.
    std::map<int, Octets> Codes;
};

// Takes day, month and two-digit year, so 29, 2, 24 is 29 February 2024, while 29, 2, 23 gives
// BadDate. The check precedes the conversion, which would roll 30 February over into March.
chrono::local_days ReadDate(Request& request)
{
    const OctetView bytes = request.Take(3);
    const chrono::year_month_day date(chrono::year(2000 + bytes[2]), chrono::month(bytes[1]), chrono::day(bytes[0]));
    Require(date.ok(), Error::BadDate);
    return chrono::local_days(date);
}

Octets SetTime(Device& device, Request& request)
{
    const OctetView time = request.Take(3);
    Require(time[0] < 24 && time[1] < 60 && time[2] < 60, Error::BadParameters);
    // Rounding down to the day gives midnight, so the new time lands on the current date.
    device.Clock.Set(chrono::floor<chrono::days>(device.Clock.Now()) + chrono::hours(time[0]) +
                     chrono::minutes(time[1]) + chrono::seconds(time[2]));
    return {};
}

Octets ProposeDate(Device& device, Request& request)
{
    Require(device.CurrentMode() == Mode::ShiftClosed || device.CurrentMode() == Mode::AwaitingDate, Error::WrongMode);
    device.Part<ProposedDate>().Date = ReadDate(request);
    device.HeldMode = Mode::AwaitingDate;
    return {};
}

Octets ConfirmDate(Device& device, Request& request)
{
    const chrono::local_days date = ReadDate(request);
    Require(device.HeldMode == Mode::AwaitingDate, Error::WrongMode);
    Require(date == device.Part<ProposedDate>().Date, Error::DateMismatch);
    device.HeldMode.reset();
    // Moving by whole days keeps the time of day: 10 March 14:30 confirmed as 12 March becomes 12
    // March 14:30.
    device.Clock.Advance(date - chrono::floor<chrono::days>(device.Clock.Now()));
    return {};
}

Octets SetPointPosition(Device& device, Request& request)
{
    device.PointPosition = request.U8() != 0;
    return {};
}

Octets WritePort(Device& device, Request& request)
{
    const int port = request.U8();
    device.Part<PortSettings>().Codes[port] = request.Rest();
    return {};
}

Octets ReadPort(Device& device, Request& request)
{
    constexpr std::uint8_t Baud115200 = 6, Timeout1050Ms = 156;
    // The default is inserted only for a port without an entry, so codes stored by WritePort win.
    return device.Part<PortSettings>().Codes.try_emplace(request.U8(), Octets{Baud115200, Timeout1050Ms}).first->second;
}

Octets LoadBlock(Device& device, Request& request)
{
    constexpr std::size_t BlockSize = 64;
    Octets& buffer = device.DataBuffers[request.U8()];
    // Cuts or extends the buffer to where the block starts, 128 for block 2. Sending a block again
    // therefore replaces it and drops the blocks after it.
    buffer.resize(request.U8() * BlockSize);
    buffer.Add(request.Rest());
    return {request.Operator};
}

// The version of the loader that takes new firmware over the serial line.
Octets LoaderVersion(Device&, Request&)
{
    constexpr std::uint32_t Version = 1207;
    return Octets().U32(Version);
}

Octets Reboot(Device& device, Request&)
{
    // Only passing state goes; the tables, the clock and the shift are left as they were.
    device.HeldMode.reset();
    device.Storage.Reading.clear();
    device.DataBuffers.clear();
    return {};
}

constexpr Command Commands[] = {
    {0x14, Access::Administrator, 3, Needs::Nothing, WritePort},
    {0x15, Access::Administrator, 1, Needs::Nothing, ReadPort},
    {0x20, Access::Administrator, 1, Needs::Idle, SetPointPosition},
    {0x21, Access::Cashier, 3, Needs::Idle, SetTime},
    {0x22, Access::Cashier, 3, Needs::Nothing, ProposeDate},
    {0x23, Access::Cashier, 3, Needs::Nothing, ConfirmDate},
    {0xDD, Access::Cashier, {2, 2 + 64}, Needs::Nothing, LoadBlock},
    {0xFEEC, Access::Open, 4, Needs::Nothing, LoaderVersion},
    {0xFEED, Access::Open, 4, Needs::Nothing, NoData}, // into USB DFU mode, where the flashing tool takes over
    {0xFEF3, Access::Open, 4, Needs::Nothing, Reboot},
};

} // namespace

Topic SettingCommands()
{
    return Commands;
}

} // namespace tovex::sim
