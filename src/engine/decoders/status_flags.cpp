/*
 * Spreads the status bytes of a device over the boolean properties of the driver state. Each
 * setter stores the raw value and takes it apart; for the flags, tables pair a bit number with a
 * pointer to the member that it sets, and SetBits walks through them. The machine flags then pass
 * through two corrections that depend on the model, for sensors that are missing and for a cash
 * drawer bit that reports a presenter. These must follow the plain copy of the bits, which would
 * otherwise overwrite them.
 */
#include "engine/decoders/status_flags.h"

#include "engine/models/printer_model.h"
#include "foundation/binary.h"

namespace tovex
{
namespace
{

// One bit and the property that receives it. Supporting another flag takes a new row, not new
// code.
struct FlagBit
{
    int Bit;
    bool TDriverState::*Property;
};

// Bits 12 and 13 stand here twice, as each feeds two properties: one for a printer sensor and one
// for the presenter.
constexpr FlagBit ECRFlagBits[] = {
    {0, &TDriverState::JournalRibbonIsPresent},
    {1, &TDriverState::ReceiptRibbonIsPresent},
    {2, &TDriverState::SlipDocumentIsMoving},
    {3, &TDriverState::SlipDocumentIsPresent},
    {4, &TDriverState::PointPosition},
    {5, &TDriverState::EKLZIsPresent},
    {6, &TDriverState::JournalRibbonOpticalSensor},
    {7, &TDriverState::ReceiptRibbonOpticalSensor},
    {8, &TDriverState::JournalRibbonLever},
    {9, &TDriverState::ReceiptRibbonLever},
    {10, &TDriverState::LidPositionSensor},
    {11, &TDriverState::IsDrawerOpen},
    {12, &TDriverState::IsPrinterRightSensorFailure},
    {12, &TDriverState::PresenterIn},
    {13, &TDriverState::IsPrinterLeftSensorFailure},
    {13, &TDriverState::PresenterOut},
    {14, &TDriverState::IsEKLZOverflow},
    {15, &TDriverState::QuantityPointPosition},
};

// Bit 4 sets two properties, and bit 2 has no row, so it can be seen only in FMFlags.
constexpr FlagBit FMFlagBits[] = {
    {0, &TDriverState::FM1IsPresent},     {1, &TDriverState::FM2IsPresent},
    {3, &TDriverState::FMOverflow},       {4, &TDriverState::IsBatteryLow},
    {4, &TDriverState::BatteryCondition}, {5, &TDriverState::IsLastFMRecordCorrupted},
    {6, &TDriverState::IsFMSessionOpen},  {7, &TDriverState::IsFM24HoursOver},
};

constexpr FlagBit FMFlagExBits[] = {
    {1, &TDriverState::IsASPDMode},
    {2, &TDriverState::IsBlockedByWrongTaxPassword},
    {4, &TDriverState::IsCorruptedFMRecords},
    {5, &TDriverState::IsCorruptedFiscalizationInfo},
};
constexpr int LastFMRecordTypeBit = 7;

// WhenAbsent is the value that the property gets when the model lacks the capability.
struct Sensor
{
    ModelParam Capability;
    bool TDriverState::*Property;
    bool WhenAbsent;
};

// The value for a missing sensor is the one that signals no trouble: ribbons and levers read true,
// while the cover and overflow flags read false.
constexpr Sensor Sensors[] = {
    {ModelParam::CapJrnSensor, &TDriverState::JournalRibbonIsPresent, true},
    {ModelParam::CapRecSensor, &TDriverState::ReceiptRibbonIsPresent, true},
    {ModelParam::CapSlpDocumentHiSensor, &TDriverState::SlipDocumentIsMoving, true},
    {ModelParam::CapSlpDocumentLoSensor, &TDriverState::SlipDocumentIsPresent, true},
    {ModelParam::CapJrnOpticalSensor, &TDriverState::JournalRibbonOpticalSensor, true},
    {ModelParam::CapRecOpticalSensor, &TDriverState::ReceiptRibbonOpticalSensor, true},
    {ModelParam::CapJrnLeverSensor, &TDriverState::JournalRibbonLever, true},
    {ModelParam::CapRecLeverSensor, &TDriverState::ReceiptRibbonLever, true},
    {ModelParam::CapCoverSensor, &TDriverState::LidPositionSensor, false},
    {ModelParam::CapEKLZOverflowSensor, &TDriverState::IsEKLZOverflow, false},
};

// Each property in the table is written whether its bit is set or not, so nothing needs clearing
// beforehand.
void SetBits(TDriverState& driver, std::span<const FlagBit> bits, int flags)
{
    for (const FlagBit& row : bits)
        driver.*row.Property = TestBit(flags, row.Bit);
}

} // namespace

void SetECRMode(TDriverState& driver, Byte mode)
{
    driver.FullECRMode = mode;
    // The low half is the mode and the high half its status: 0x28 gives mode 8 with status 2.
    driver.ECRMode = mode & 0x0F;
    driver.ECRModeStatus = driver.ECRMode8Status = mode >> 4;
}

void SetECRFlags(TDriverState& driver, std::uint16_t flags, const TPrinterModel& model)
{
    driver.ECRFlags = flags;
    driver.ECRFlagsValid = true;
    SetBits(driver, ECRFlagBits, flags);

    if (driver.AutoSensorValues)
        for (const Sensor& sensor : Sensors)
            if (!model.GetBoolParamValue(sensor.Capability))
                driver.*sensor.Property = sensor.WhenAbsent;

    if (model.GetCapCashDrawerAsPresenter())
    {
        // PresenterIn must be taken before IsDrawerOpen is cleared, or it would be true each time.
        // It replaces the value copied from bit 12.
        driver.PresenterIn = !driver.IsDrawerOpen;
        driver.IsDrawerOpen = false;
    }
}

void SetFMFlags(TDriverState& driver, Byte flags)
{
    driver.FMFlags = flags;
    SetBits(driver, FMFlagBits, flags);
}

void SetFMFlagsEx(TDriverState& driver, Byte flags)
{
    driver.FMFlagsEx = flags;
    SetBits(driver, FMFlagExBits, flags);
    driver.LastFMRecordType = TestBit(flags, LastFMRecordTypeBit);
}

} // namespace tovex
