/*
 * Makes ready profiles by changing the defaults of Profile or by building on another profile.
 * Ffd12 extends Ffd105, SecondFamily and Authorising extend Ffd12, and Portable extends
 * SecondFamily, so a change to one reaches those built on it. With, Without and Unregistered
 * return altered copies and can be chained.
 */
#include "support/simulator/profile.h"

namespace tovex::sim
{
namespace
{

std::uint64_t Bit(Capability capability)
{
    // The shift needs a 64-bit one, as positions go beyond 31.
    return std::uint64_t{1} << static_cast<int>(capability);
}

} // namespace

Profile Profile::Classic()
{
    Profile profile;
    profile.Name = "ФР-СИМУЛЯТОР";
    profile.ModelId = 4;
    // Below 13, so HasModelParameters is false here; the default of 14 makes it true.
    profile.ProtocolMinor = 12;
    profile.Firmware = "A4";
    profile.Build = 24693;
    profile.PrintWidthInDots = 432;
    return profile;
}

Profile Profile::Ffd105()
{
    using enum Capability;
    Profile profile;
    profile.Format = Ffd::V105;
    for (const Capability capability :
         {ReceiptSensor, ReceiptOpticalSensor, CoverSensor, Cutter, DrawerSensor, NonfiscalDocument, InnLeadingZeros,
          RnmLeadingZeros, SecondProtocol, BlockGraphics, ScaledGraphics, Graphics512, FiscalStorage})
        profile.Capabilities |= Bit(capability);
    return profile;
}

Profile Profile::Ffd12()
{
    Profile profile = Ffd105().With(Capability::FiscalStorage11).With(Capability::CorrectionAsReceipt);
    // Replaces the V105 that came with the copied profile.
    profile.Format = Ffd::V12;
    return profile;
}

Profile Profile::SecondFamily()
{
    Profile profile = Ffd12();
    profile.ModelId = 20;
    profile.PrintWidthInDots = 384;
    profile.FfdTable = 10;
    profile.FfdField = 29;
    return profile;
}

Profile Profile::Portable()
{
    Profile profile = SecondFamily();
    profile.ModelId = 19;
    profile.StorageTable = 14;
    profile.OfdTable = 15;
    // Replaces field 29 of the second family; the table stays 10.
    profile.FfdField = 4;
    return profile;
}

Profile Profile::Authorising()
{
    return Ffd12().With(Capability::Authorisation);
}

Profile Profile::With(Capability capability) const
{
    Profile profile = *this;
    profile.Capabilities |= Bit(capability);
    return profile;
}

Profile Profile::Without(Capability capability) const
{
    Profile profile = *this;
    profile.Capabilities &= ~Bit(capability);
    return profile;
}

Profile Profile::Unregistered() const
{
    Profile profile = *this;
    profile.Registered = false;
    return profile;
}

bool Profile::Has(Capability capability) const
{
    return (Capabilities & Bit(capability)) != 0;
}

bool Profile::HasModelParameters() const
{
    // The minor version matters only for major 1: 1.13 passes, 1.12 does not, and 2.0 does.
    return ProtocolMajor > 1 || (ProtocolMajor == 1 && ProtocolMinor >= 13);
}

} // namespace tovex::sim
