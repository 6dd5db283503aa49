// How the receipt journal lays out a document: lines of a fixed print width that imitate the printed tape, the label
// on the left and the value on the right, and the texts of its numbers, units and taxation systems.
#pragma once

#include "platform/currency.h"

#include <string>
#include <string_view>
#include <utility>

namespace tovex
{

class JournalText
{
public:
    // The width is in characters; one below 1 counts as 1, for a line cannot be narrower.
    explicit JournalText(int width = 1) { SetWidth(width); }

    void SetWidth(int width) { FWidth = width < 1 ? 1 : width; }
    int Width() const { return FWidth; }
    const std::wstring& Text() const { return FText; }
    std::wstring Take() { return std::exchange(FText, {}); }
    void Clear() { FText.clear(); }

    // Cut into lines of the width; an empty text adds nothing.
    void AddLine(std::wstring_view text);
    // One line of exactly the width when both fit, the right one flush right; otherwise the left alone, then the
    // right one right-aligned on a line of its own.
    void AddLines(std::wstring_view left, std::wstring_view right);
    // "=" and the amount with two decimals, on the right.
    void AddAmount(std::wstring_view left, Currency amount);
    // A line's text, not a line: the two with at least one blank between them, or the left one alone, cut to the width.
    std::wstring FormatStr(std::wstring_view left, std::wstring_view right) const;

private:
    int FWidth;
    std::wstring FText;
};

std::wstring AmountText(double amount);
std::wstring AmountText(Currency amount);
std::wstring QuantityText(double quantity);
std::wstring Summ2Str(double amount);
std::wstring Summ2Str(Currency amount);

// The letters of the tax rates, scanning Tax1 to Tax4 up to the first that is not set: "_АВ", or nothing.
std::wstring TaxLetters(int tax1, int tax2, int tax3, int tax4);
// The measure of a quantity by its code in fiscal documents; empty for a code that has none.
std::wstring MeasureUnitToStr(int code);
// The name of the highest taxation system whose bit is set, or the number itself.
std::wstring TaxSystemToStr(int taxType);
// Receipt numbers run from 1 to 9999.
int GetNextNumber(int number);

} // namespace tovex
