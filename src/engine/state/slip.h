// The layout of a slip document. Each element has a font, a line, an offset in the line and a width in characters.
#pragma once

#include "platform/bytes.h"

#include <array>

namespace tovex::state
{

// Sizes SlipIntervals::Intervals, with one entry for each line. Line numbers up to this limit fit
// the Byte members of the layouts below, whose range ends at 255.
inline constexpr int SlipLineCount = 199;

struct SlipDocument
{
    int SlipDocumentWidth = 0;
    int SlipDocumentLength = 0;
    int PrintingAlignment = 0;
    int SlipEqualStringIntervals = 0;
    int StringNumber = 0;
    int InfoType = 0;
    bool IsClearUnfiscalInfo = false;
    int EjectDirection = 0;

    // The copy settings are Bytes, unlike the ints above, so a wider value has to lie in 0 to 255
    // before it is stored: 300 would become 44.
    Byte CopyType = 0;
    Byte NumberOfCopies = 0;
    // Five separate members and not an array, so code has to pick the offset of a copy by name,
    // and there is no place for a sixth.
    Byte CopyOffset1 = 0;
    Byte CopyOffset2 = 0;
    Byte CopyOffset3 = 0;
    Byte CopyOffset4 = 0;
    Byte CopyOffset5 = 0;
};

// No element here has a width, KPK also lacks a line number, and FM lacks a font. All the members
// are Bytes, so an initializer by position that swaps two of them still compiles; naming the
// members avoids that.
struct SlipHeaderLayout
{
    Byte ClicheFont = 0;
    Byte ClicheOffset = 0;
    Byte ClicheStringNumber = 0;
    Byte HeaderFont = 0;
    Byte HeaderOffset = 0;
    Byte HeaderStringNumber = 0;
    Byte EKLZFont = 0;
    Byte EKLZOffset = 0;
    Byte EKLZStringNumber = 0;
    Byte KPKFont = 0;
    Byte KPKOffset = 0;
    Byte FMOffset = 0;
    Byte FMStringNumber = 0;
};

// How much is stored differs by element. Text, quantity, sum and department have all four values,
// the operation's name has no width, the price has only a font and a width, and multiplication has
// only a font.
struct SlipOperationLayout
{
    int OperationBlockFirstString = 0;
    Byte StringQuantityInOperation = 0;
    Byte QuantityFormat = 0;
    Byte OperationNameFont = 0;
    Byte OperationNameOffset = 0;
    Byte OperationNameStringNumber = 0;
    Byte TextFont = 0;
    Byte TextOffset = 0;
    Byte TextStringNumber = 0;
    Byte TextSymbolNumber = 0;
    Byte QuantityFont = 0;
    Byte QuantityOffset = 0;
    Byte QuantityStringNumber = 0;
    Byte QuantitySymbolNumber = 0;
    Byte MultiplicationFont = 0;
    Byte PriceFont = 0;
    Byte PriceSymbolNumber = 0;
    Byte SummFont = 0;
    Byte SummOffset = 0;
    Byte SummStringNumber = 0;
    Byte SummSymbolNumber = 0;
    Byte DepartmentFont = 0;
    Byte DepartmentOffset = 0;
    Byte DepartmentStringNumber = 0;
    Byte DepartmentSymbolNumber = 0;
};

// Each of the four elements is a caption and a sum that share one line number but have a font and
// an offset each. Subtotal, total and change carry a single width; the discount carries two, one
// of them for its sum, so code written for the six members of the others does not cover its
// seventh.
struct SlipTotalLayout
{
    Byte SubTotalFont = 0;
    Byte SubTotalOffset = 0;
    Byte SubTotalStringNumber = 0;
    Byte SubTotalSumFont = 0;
    Byte SubTotalSumOffset = 0;
    Byte SubTotalSymbolNumber = 0;

    Byte DiscountOnCheckFont = 0;
    Byte DiscountOnCheckOffset = 0;
    Byte DiscountOnCheckStringNumber = 0;
    Byte DiscountOnCheckSumFont = 0;
    Byte DiscountOnCheckSumOffset = 0;
    Byte DiscountOnCheckSumSymbolNumber = 0;
    Byte DiscountOnCheckSymbolNumber = 0;

    Byte TotalFont = 0;
    Byte TotalOffset = 0;
    Byte TotalStringNumber = 0;
    Byte TotalSumFont = 0;
    Byte TotalSumOffset = 0;
    Byte TotalSymbolNumber = 0;

    Byte ChangeFont = 0;
    Byte ChangeOffset = 0;
    Byte ChangeStringNumber = 0;
    Byte ChangeSumFont = 0;
    Byte ChangeSumOffset = 0;
    Byte ChangeSymbolNumber = 0;
};

// Four groups of the same six members. Within a group the name and the sum share one line number,
// each with its own font and offset, and there is one width, not two. The groups are not an array,
// so a change to one has to be repeated by hand in the other three.
struct SlipPaymentLayout
{
    Byte Summ1Font = 0;
    Byte Summ1NameFont = 0;
    Byte Summ1NameOffset = 0;
    Byte Summ1Offset = 0;
    Byte Summ1StringNumber = 0;
    Byte Summ1SymbolNumber = 0;

    Byte Summ2Font = 0;
    Byte Summ2NameFont = 0;
    Byte Summ2NameOffset = 0;
    Byte Summ2Offset = 0;
    Byte Summ2StringNumber = 0;
    Byte Summ2SymbolNumber = 0;

    Byte Summ3Font = 0;
    Byte Summ3NameFont = 0;
    Byte Summ3NameOffset = 0;
    Byte Summ3Offset = 0;
    Byte Summ3StringNumber = 0;
    Byte Summ3SymbolNumber = 0;

    Byte Summ4Font = 0;
    Byte Summ4NameFont = 0;
    Byte Summ4NameOffset = 0;
    Byte Summ4Offset = 0;
    Byte Summ4StringNumber = 0;
    Byte Summ4SymbolNumber = 0;
};

// Four groups of the same 14 members: three each for the name and the rate, four each for the sum
// and the turnover. Only the sum and the turnover have a line number, so the name and the rate
// cannot be placed on a line from their own members alone.
struct SlipTaxLayout
{
    Byte Tax1NameFont = 0;
    Byte Tax1NameOffset = 0;
    Byte Tax1NameSymbolNumber = 0;
    Byte Tax1RateFont = 0;
    Byte Tax1RateOffset = 0;
    Byte Tax1RateSymbolNumber = 0;
    Byte Tax1SumFont = 0;
    Byte Tax1SumOffset = 0;
    Byte Tax1SumStringNumber = 0;
    Byte Tax1SumSymbolNumber = 0;
    Byte Tax1TurnOverFont = 0;
    Byte Tax1TurnOverOffset = 0;
    Byte Tax1TurnOverStringNumber = 0;
    Byte Tax1TurnOverSymbolNumber = 0;

    Byte Tax2NameFont = 0;
    Byte Tax2NameOffset = 0;
    Byte Tax2NameSymbolNumber = 0;
    Byte Tax2RateFont = 0;
    Byte Tax2RateOffset = 0;
    Byte Tax2RateSymbolNumber = 0;
    Byte Tax2SumFont = 0;
    Byte Tax2SumOffset = 0;
    Byte Tax2SumStringNumber = 0;
    Byte Tax2SumSymbolNumber = 0;
    Byte Tax2TurnOverFont = 0;
    Byte Tax2TurnOverOffset = 0;
    Byte Tax2TurnOverStringNumber = 0;
    Byte Tax2TurnOverSymbolNumber = 0;

    Byte Tax3NameFont = 0;
    Byte Tax3NameOffset = 0;
    Byte Tax3NameSymbolNumber = 0;
    Byte Tax3RateFont = 0;
    Byte Tax3RateOffset = 0;
    Byte Tax3RateSymbolNumber = 0;
    Byte Tax3SumFont = 0;
    Byte Tax3SumOffset = 0;
    Byte Tax3SumStringNumber = 0;
    Byte Tax3SumSymbolNumber = 0;
    Byte Tax3TurnOverFont = 0;
    Byte Tax3TurnOverOffset = 0;
    Byte Tax3TurnOverStringNumber = 0;
    Byte Tax3TurnOverSymbolNumber = 0;

    Byte Tax4NameFont = 0;
    Byte Tax4NameOffset = 0;
    Byte Tax4NameSymbolNumber = 0;
    Byte Tax4RateFont = 0;
    Byte Tax4RateOffset = 0;
    Byte Tax4RateSymbolNumber = 0;
    Byte Tax4SumFont = 0;
    Byte Tax4SumOffset = 0;
    Byte Tax4SumStringNumber = 0;
    Byte Tax4SumSymbolNumber = 0;
    Byte Tax4TurnOverFont = 0;
    Byte Tax4TurnOverOffset = 0;
    Byte Tax4TurnOverStringNumber = 0;
    Byte Tax4TurnOverSymbolNumber = 0;
};

struct SlipIntervals
{
    int SlipStringInterval = 0;                  // see Set_SlipStringInterval
    std::array<Byte, SlipLineCount> Intervals{}; // line 1 first
    int IntervalNumber = 0;
    // An int, while an entry of Intervals is a Byte, so a value above 255 would lose its upper
    // bits on being copied there.
    int IntervalValue = 0;
};

} // namespace tovex::state
