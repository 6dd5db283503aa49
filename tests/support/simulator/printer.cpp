/*
 * Composes text lines and puts them on the tape and into the current document. The other printing
 * functions end in the one-line Print, which alone decides whether the tape gets the line. A
 * document runs from BeginDocument to EndDocument, which moves its lines to LastDocument.
 */
#include "support/simulator/printer.h"

#include <algorithm>
#include <utility>

namespace tovex::sim
{
namespace
{

constexpr int PrintingField = 7;
constexpr int SkipNextDocument = 1;
constexpr int BrunvelPrintingField = 48;
constexpr int TrailerLines = 3;
constexpr int FirstClicheRow = 11;

std::ptrdiff_t Columns(const Device& device)
{
    // Counted in the first font, 12 dots wide: 576 dots make 48 columns.
    return device.Model.PrintWidthInDots / FontWidths[0];
}

std::ptrdiff_t CharacterCount(std::string_view utf8)
{
    // Skips UTF-8 continuation bytes, so a Cyrillic letter of two bytes counts once.
    return std::ranges::count_if(utf8, [](char byte) { return (byte & 0xC0) != 0x80; });
}

std::uint32_t PrintingSetting(const Device& device)
{
    return device.HasStorage() ? device.Tables.Number(RegionalTable, 1, PrintingField) : 0;
}

void PrintReceiptText(Device& device, int firstRow, int lastRow)
{
    for (int row = firstRow; row <= lastRow; ++row)
        if (std::string line = device.Tables.Text(ReceiptTextTable, row, 1); !line.empty())
            Print(device, std::move(line));
}

} // namespace

void Print(Device& device, std::string line)
{
    // Kept even when printing is off, so the document's text stays complete.
    device.CurrentDocument.push_back(line);
    if (PrintingSetting(device) == 0 && device.Tables.Number(ModeTable, 1, BrunvelPrintingField) == 0)
        device.Tape.push_back(std::move(line));
}

void Print(Device& device, std::string_view left, std::string_view right)
{
    // With 48 columns, texts of 5 and 6 characters get 37 blanks. Texts too long for the line keep
    // one blank and run past the width.
    const auto gap = std::max<std::ptrdiff_t>(Columns(device) - CharacterCount(left) - CharacterCount(right), 1);
    Print(device, std::string(left).append(gap, ' ').append(right));
}

void PrintSum(Device& device, std::string_view label, Money sum)
{
    Print(device, label, '=' + PrintedMoney(sum));
}

std::string PrintedMoney(Money sum)
{
    const Money size = std::abs(sum);
    // The sign is written apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05". Adding
    // 100 and cutting the first digit keeps the leading zero.
    return (sum < 0 ? "-" : "") + std::to_string(size / 100) + '.' + std::to_string(100 + size % 100).substr(1);
}

void BeginDocument(Device& device, std::string_view title, int operatorNumber)
{
    device.CurrentDocument.clear();
    PrintCliche(device);
    Print(device, title, '#' + std::to_string(++device.DocumentNumber));
    Print(device, device.Tables.Text(OperatorsTable, operatorNumber, 2), PrintedTime(device.Clock.Now()));
}

void EndDocument(Device& device)
{
    // Comes before the exchange, so the cut line still belongs to the document that ends.
    Cut(device);
    device.LastDocument = std::exchange(device.CurrentDocument, {});
    // Reset only after the cut line, which is thus skipped too. Other non-zero settings stay in
    // force.
    if (PrintingSetting(device) == SkipNextDocument)
        device.Tables.SetNumber(RegionalTable, 1, PrintingField, 0);
}

void PrintCliche(Device& device)
{
    PrintReceiptText(device, FirstClicheRow, device.Tables.At(ReceiptTextTable).RowCount);
}

void PrintTrailer(Device& device)
{
    PrintReceiptText(device, 1, TrailerLines);
}

void Cut(Device& device)
{
    Print(device, std::string(Columns(device), '-'));
}

} // namespace tovex::sim
