// The error bytes with which the simulated device refuses a command.
#pragma once

#include <cstdint>

namespace tovex::sim
{

enum class Error : std::uint8_t
{
    None = 0x00,
    WrongStorageState = 0x02,
    NoSuchData = 0x08,
    MalformedTlv = 0x09,
    BadParameters = 0x33,
    UnknownCommand = 0x37,
    ShiftClosed = 0x3D,
    PaymentTooSmall = 0x45,
    NotEnoughCash = 0x46,
    WrongReceiptKind = 0x49,
    ReceiptOpen = 0x4A,
    CashlessExceedsTotal = 0x4D,
    ShiftExpired = 0x4E,
    WrongPassword = 0x4F,
    StillPrinting = 0x50,
    ReceiptClosed = 0x55,
    NothingToRepeat = 0x56,
    AwaitingContinue = 0x58,
    OtherOperator = 0x59,
    DiscountTooLarge = 0x5A,
    NoSuchTable = 0x5D,
    NegativeTotal = 0x5F,
    SumOverflow = 0x60,
    BadDepartment = 0x63,
    NoPaper = 0x6B,
    WrongMode = 0x73,
    ReadOnlyField = 0x7A,
    DateMismatch = 0x7C,
    BadDate = 0x7D,
    MarkingForbidden = 0xA0,
    MarkingOutOfOrder = 0xA1,
    NotAuthorised = 0xD5
};

// Thrown by a command's handler, before it has changed anything, to answer with an error byte.
struct Refusal
{
    Error Reason;
};

inline void Require(bool condition, Error otherwise)
{
    if (!condition)
        throw Refusal{otherwise};
}

} // namespace tovex::sim
