#include "fiscaldata/gs1.h"

#include "foundation/translation.h"
#include "platform/format.h"

#include <algorithm>
#include <vector>

namespace tovex
{
namespace
{

// Application identifiers (AI).
constexpr std::size_t AISize = 2;
constexpr std::wstring_view GTINIdentifier = L"01";
constexpr std::wstring_view SerialIdentifier = L"21";

struct TAIRec
{
    std::wstring_view AI;
    std::size_t Length;
};

constexpr TAIRec FixedLengths[] = {
    {L"00", 18}, {L"01", 14}, {L"02", 14}, {L"03", 14}, {L"04", 16}, {L"11", 6}, {L"12", 6}, {L"13", 6},
    {L"14", 6},  {L"15", 6},  {L"16", 6},  {L"17", 6},  {L"18", 6},  {L"19", 6}, {L"20", 2}, {L"30", 8},
};

struct TGS1Token
{
    std::wstring_view AI;
    std::wstring_view Data;
};

// Cuts as much off the front as the text holds.
std::wstring_view Take(std::wstring_view& text, std::size_t count)
{
    const std::wstring_view front = text.substr(0, count);
    text.remove_prefix(front.size());
    return front;
}

std::vector<TGS1Token> BracketedTokens(std::wstring_view text)
{
    std::vector<TGS1Token> tokens;
    for (;;)
    {
        const std::wstring_view heading = Take(text, text.find(L')'));
        Take(text, 1);
        if (text.empty())
            return tokens;
        const std::wstring_view identifier = heading.substr(heading.rfind(L'(') + 1);
        // The last character belongs to the data, even a bracket.
        const std::size_t end = text.find(L'(');
        tokens.push_back({identifier, Take(text, end == text.size() - 1 ? text.size() : end)});
    }
}

std::wstring ElementData(const std::vector<TGS1Token>& tokens, std::wstring_view identifier, std::wstring_view name)
{
    const auto found = std::ranges::find(tokens, identifier, &TGS1Token::AI);
    if (found == tokens.end())
        throw Exception(Format(GetRes(L"Тег %s не найден"), name));
    return std::wstring(found->Data);
}

// Reads up to the serial number, or up to an element whose length is unknown.
TGS1Barcode ScannedElements(std::wstring_view code)
{
    TGS1Barcode barcode;
    for (;;)
    {
        const std::wstring_view identifier = Take(code, AISize);
        if (identifier == SerialIdentifier)
            barcode.Serial = Take(code, code.find(GS1GroupSeparator));
        const auto fixed = std::ranges::find(FixedLengths, identifier, &TAIRec::AI);
        if (fixed == std::end(FixedLengths))
            return barcode;
        const std::wstring_view data = Take(code, fixed->Length);
        if (identifier == GTINIdentifier)
            barcode.GTIN = data;
    }
}

} // namespace

TGS1Barcode DecodeGS1(std::wstring_view text)
{
    const std::vector<TGS1Token> tokens = BracketedTokens(text);
    return {ElementData(tokens, GTINIdentifier, L"GTIN(01)"),
            ElementData(tokens, SerialIdentifier, L"SerialNumber(21)")};
}

TGS1Barcode DecodeGS1_full(std::wstring_view code)
{
    if (code.empty())
        return {};
    if (code.starts_with(L'('))
        return DecodeGS1(code);
    TGS1Barcode barcode = ScannedElements(code);
    if (barcode.GTIN.empty() || barcode.Serial.empty())
        throw Exception(Format(L"Can't parse GS code: %s", code));
    return barcode;
}

} // namespace tovex
