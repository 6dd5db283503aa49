// The numbers by which the device is known, set once at the factory or by the service centre.
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Handles the commands that set or report the numbers identifying a device. Handlers read their
// arguments from the request in wire order, refuse bad ones through Require, and only then change
// the device. The service password and the long registration are parts of the device fetched by
// type, so what one command stores a later one finds: SetLongSerial leaves a serial that
// registration carries along, and LongNumbers reports the number that registration stored.
constexpr std::uint64_t MaxEightDigits = 99'999'999;
constexpr std::uint64_t MaxFourteenDigits = 99'999'999'999'999;
constexpr std::size_t DeviceSerialDigits = 16;
constexpr int MaxRegistrations = 16;

struct ServiceCentre
{
    std::uint32_t Password = 0;
};

struct LongRegistration
{
    std::uint64_t Serial = 0;
    std::uint64_t RNM = 0;
    std::uint64_t INN = 0;
    std::uint32_t TaxPassword = 0;
    int Count = 0;
};

Octets ChangeServicePassword(Device& device, Request& request)
{
    std::uint32_t& password = device.Part<ServiceCentre>().Password;
    // The current password must come first in the request. It starts at 0, so the first change has
    // to present 0.
    Require(request.U32() == password, Error::WrongPassword);
    const std::uint32_t next = request.U32();
    Require(next <= MaxEightDigits, Error::BadParameters);
    password = next;
    return {};
}

// A device without a fiscal storage keeps an eight-digit number.
Octets SetSerial(Device& device, Request& request)
{
    Require(!device.HasStorage(), Error::UnknownCommand);
    const std::uint32_t serial = request.U32();
    Require(serial <= MaxEightDigits, Error::BadParameters);
    device.Model.SerialNumber = serial;
    return {};
}

// One with a storage keeps sixteen digits in its storage table.
Octets SetStorageDeviceSerial(Device& device, Request& request)
{
    Require(device.HasStorage(), Error::UnknownCommand);
    const std::string digits = ToText(request.Take(DeviceSerialDigits));
    Require(digits.size() == DeviceSerialDigits && digits.find_first_not_of("0123456789") == std::string::npos,
            Error::BadParameters);
    device.Tables.SetText(device.Model.StorageTable, 1, StorageField::DeviceSerial, digits);
    // The model keeps the last eight digits, so 1234567890123456 leaves 90123456. The check above
    // matters here, since std::stoull throws on text without leading digits, and sixteen digits
    // fit 64 bits.
    device.Model.SerialNumber = static_cast<std::uint32_t>(std::stoull(digits) % (MaxEightDigits + 1));
    return {};
}

Octets SetLongSerial(Device& device, Request& request)
{
    device.Part<LongRegistration>().Serial = request.Int(7);
    return {};
}

Octets RegisterWithLongNumber(Device& device, Request& request)
{
    LongRegistration& registration = device.Part<LongRegistration>();
    const std::uint32_t taxPassword = request.U32();
    const std::uint64_t rnm = request.Int(7);
    const std::uint64_t inn = request.Int(6);
    // Seven and six octets can hold more than fourteen decimal digits, so the width alone does not
    // bound these numbers.
    Require(rnm <= MaxFourteenDigits && inn <= MaxFourteenDigits, Error::BadParameters);
    Require(registration.Count < MaxRegistrations, Error::BadParameters);
    // The old serial is passed through, or registering would wipe it. The first registration
    // answers 1 done and 15 left; after the sixteenth the check above refuses more.
    registration = {registration.Serial, rnm, inn, taxPassword, registration.Count + 1};
    return Octets()
        .U8(registration.Count)
        .U8(MaxRegistrations - registration.Count)
        .U16(device.Shift.Number)
        .Add(DayMonthYear(device.Clock.Now()));
}

// The registration number as text, as the long form has it.
Octets LongNumbers(Device& device, Request&)
{
    return Octets().Text(std::to_string(device.Part<LongRegistration>().RNM));
}

constexpr Command Commands[] = {
    {0x0D, Access::Administrator, 17, Needs::Idle, RegisterWithLongNumber},
    {0x0E, Access::Administrator, 7, Needs::Idle, SetLongSerial},
    {0x0F, Access::Cashier, 0, Needs::Nothing, LongNumbers},
    {0x60, Access::Administrator, 4, Needs::Idle, SetSerial},
    {0xF3, Access::Open, 8, Needs::Nothing, ChangeServicePassword},
    {0xFEF5, Access::Open, DeviceSerialDigits, Needs::Nothing, SetStorageDeviceSerial},
};

} // namespace

Topic RegistrationCommands()
{
    return Commands;
}

} // namespace tovex::sim
