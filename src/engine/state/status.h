// The status of the device, of its fiscal memory and of its control journals.
#pragma once

#include "foundation/device_time.h"
#include "platform/bytes.h"
#include "platform/currency.h"
#include "platform/date_time.h"

#include <cstdint>
#include <string>

namespace tovex::state
{

struct StatusReadings
{
    // Two separate objects, so a moment is complete only when both have been taken from the same
    // answer.
    DateTime Date;
    DateTime Time;
    int ECRAdvancedMode = 0;
    int PreviousECRMode = 0;
    std::uint16_t QuantityOfOperations = 0;
    int PrinterHeadTemperature = 0;
    int LastPrintResult = 0;
    Byte FMResultCode = 0;
    int EKLZResultCode = 0;
    int UpdateKeysResultCode = 0;
    int UpdateKeysStatus = 0;

    // With hundredths, a sum of 12.34 travels as 1234.
    bool PointPosition = false; // sums travel in hundredths
    bool PresenterIn = false;
    bool PresenterOut = false;
    bool IsBlockedByWrongTaxPassword = false;
    int LastFMRecordType = 0;

    std::uint16_t SessionNumber = 0;
    int DocumentNumber = 0;
    int RegistrationNumber = 0;
    int FreeRegistration = 0;

    int SKNOStatus = 0;
    int SKNOError = 0;
    std::wstring SKNOIdentifier;
};

struct DeviceStatus
{
    // The byte and its two halves are stored side by side, and setting one does not update the
    // others. For example, 28h is mode 8 with status 2, so a decoder has to assign all three
    // together.
    Byte FullECRMode = 0; // ECRMode in the low half, ECRModeStatus in the high
    int ECRMode = 0;
    Byte ECRModeStatus = 0;
    Byte ECRMode8Status = 0;
    Byte PrinterStatus = 0;
    std::wstring ECRSoftVersion;
    DateTime ECRSoftDate;
    int LogicalNumber = 0;
    int PortNumber = 0;
    double BatteryVoltage = 0;
    double PowerSourceVoltage = 0;
    std::uint16_t WaitPrintingTime = 0;
};

// The flag word and its bits.
struct DeviceFlags
{
    // The bools below are copies and not views of this word: a new word changes none of them until
    // it is decoded again.
    std::uint16_t ECRFlags = 0;
    bool JournalRibbonIsPresent = false;
    bool ReceiptRibbonIsPresent = false;
    bool SlipDocumentIsMoving = false;
    bool SlipDocumentIsPresent = false;
    bool EKLZIsPresent = false;
    bool JournalRibbonOpticalSensor = false;
    bool ReceiptRibbonOpticalSensor = false;
    bool JournalRibbonLever = false;
    bool ReceiptRibbonLever = false;
    bool LidPositionSensor = false;
    bool IsDrawerOpen = false;
    bool IsPrinterRightSensorFailure = false;
    bool IsPrinterLeftSensorFailure = false;
    bool IsEKLZOverflow = false;
    bool QuantityPointPosition = false;
};

struct FiscalMemoryStatus
{
    std::wstring FMSoftVersion;
    std::uint16_t FMBuild = 0;
    DateTime FMSoftDate;
    std::uint16_t FreeRecordInFM = 0;
    Byte FMMode = 0;
    // A bool can tell only two kinds of entry apart; the int after it has room for more.
    bool TypeOfLastEntryFM = false;
    int TypeOfLastEntryFMEx = 0;

    // This byte is followed by eight bools that are stored separately, so the byte and the bools
    // agree only if they are set together.
    Byte FMFlags = 0;
    bool FM1IsPresent = false;
    bool FM2IsPresent = false;
    bool FMOverflow = false;
    bool IsBatteryLow = false;
    bool BatteryCondition = false;
    bool IsLastFMRecordCorrupted = false;
    bool IsFMSessionOpen = false;
    bool IsFM24HoursOver = false;

    // A second flag byte, with three bools of its own. Refreshing FMFlags leaves this group as it
    // was.
    Byte FMFlagsEx = 0;
    bool IsASPDMode = false;
    bool IsCorruptedFMRecords = false;
    bool IsCorruptedFiscalizationInfo = false;
};

struct EKLZStatus
{
    // Kept as text, so leading zeros and the length of the number survive, which an integer such
    // as LastKPKNumber cannot offer.
    std::wstring EKLZNumber;
    std::wstring EKLZVersion;
    Byte EKLZFlags = 0;
    Bytes EKLZData;
    std::uint32_t LastKPKNumber = 0;
    Currency LastKPKDocumentResult;
    Bytes KSAInfo;

    Byte TransmitStatus = 0;
    std::int64_t TransmitQueueSize = 0;
    std::int64_t TransmitSessionNumber = 0;
    std::int64_t TransmitDocumentNumber = 0;
};

struct IBMStatus
{
    // Eight named members and not an array, so code that goes through the status bytes by index
    // has to map each index to a member.
    Byte IBMStatusByte1 = 0;
    Byte IBMStatusByte2 = 0;
    Byte IBMStatusByte3 = 0;
    Byte IBMStatusByte4 = 0;
    Byte IBMStatusByte5 = 0;
    Byte IBMStatusByte6 = 0;
    Byte IBMStatusByte7 = 0;
    Byte IBMStatusByte8 = 0;
    Byte IBMFlags = 0;
    std::uint32_t IBMDocumentNumber = 0;
    std::uint16_t IBMLastSaleReceiptNumber = 0;
    std::uint16_t IBMLastBuyReceiptNumber = 0;
    std::uint16_t IBMLastReturnSaleReceiptNumber = 0;
    std::uint16_t IBMLastReturnBuyReceiptNumber = 0;
    // The braces value-initialize the date, so it does not start out with indeterminate contents
    // even if its type has no initializers of its own.
    TECRDateTime IBMSessionDate{};
};

} // namespace tovex::state
