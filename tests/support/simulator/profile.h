// What kind of cash register is simulated: its identity, capabilities and table numbers.
#pragma once

#include <cstdint>
#include <string>

namespace tovex::sim
{

// The position of a capability in the 64 bits that open the answer to F7h.
enum class Capability
{
    ReceiptSensor = 1,
    ReceiptOpticalSensor = 3,
    CoverSensor = 4,
    Cutter = 13,
    DrawerSensor = 15,
    NonfiscalDocument = 22,
    Brunvel = 23,
    InnLeadingZeros = 24,
    RnmLeadingZeros = 25,
    SecondProtocol = 28,
    LastPrintResult = 34,
    BlockGraphics = 35,
    ErrorDescription = 36,
    // The graphic line command carries the print flags.
    GraphicsPrintFlags = 37,
    Skno = 38,
    ScaledGraphics = 41,
    Graphics512 = 42,
    FiscalStorage = 43,
    OfdRelay = 44,
    FiscalStorage11 = 47,
    CorrectionAsReceipt = 48,
    Authorisation = 51,
    SimplifiedVat = 54,
    Ffd2025 = 55,
    Vat22 = 57
};

enum class Ffd
{
    V105 = 2,
    V11 = 3,
    V12 = 4
};

// In dots; font N is at N - 1.
inline constexpr std::uint8_t FontWidths[] = {12, 24, 10, 20, 12, 16, 9};

struct Profile
{
    // No fiscal storage, and a protocol too old to have F7h.
    static Profile Classic();
    // Registered under FFD 1.05, with a firmware that can move on to 1.2.
    static Profile Ffd105();
    static Profile Ffd12();
    // Keeps its FFD version in table 10.
    static Profile SecondFamily();
    // Model 19 of the second family, whose storage and OFD tables are 14 and 15.
    static Profile Portable();
    // Forms a fiscal document only after the host has proved that it knows `Device::AuthKey`.
    static Profile Authorising();

    Profile With(Capability capability) const;
    Profile Without(Capability capability) const;
    // The same device with a new fiscal storage that awaits its registration report.
    Profile Unregistered() const;
    bool Has(Capability capability) const;
    bool HasModelParameters() const;

    std::string Name = "ККТ-СИМУЛЯТОР";
    std::uint8_t ModelId = 250;
    std::uint8_t ProtocolMajor = 1;
    std::uint8_t ProtocolMinor = 14;
    // The two characters that a driver shows as "C.2".
    std::string Firmware = "C2";
    std::uint16_t Build = 62900;
    std::uint32_t SerialNumber = 12345678;
    std::uint64_t Capabilities = 0;
    std::uint16_t PrintWidthInDots = 576;
    std::uint8_t StorageTable = 18;
    std::uint8_t OfdTable = 19;
    std::uint8_t EmbeddedTable = 24;
    std::uint8_t FfdTable = 17;
    std::uint8_t FfdField = 17;
    Ffd Format = Ffd::V12;
    bool Registered = true;
};

} // namespace tovex::sim
