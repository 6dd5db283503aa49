/*
 * Builds a document's text from lines of a fixed width and words its numbers, units and tax codes.
 * JournalText gathers finished lines, each ended by CR LF, until Take hands them over and leaves
 * it empty. FormatStr changes nothing: the caller passes its result to AddLine.
 */
#include "plugins/journal/journal_layout.h"

#include "platform/format.h"

#include <array>
#include <utility>

namespace tovex
{

void JournalText::AddLine(std::wstring_view text)
{
    // The step is at least 1, as SetWidth sees to it, so the loop ends. At width 48, 100
    // characters give lines of 48, 48 and 4.
    for (std::size_t start = 0; start < text.size(); start += FWidth)
        FText.append(text.substr(start, FWidth)).append(L"\r\n");
}

void JournalText::AddLines(std::wstring_view left, std::wstring_view right)
{
    const int width = FWidth;
    const auto room = static_cast<std::size_t>(width);
    // An exact fit counts: at width 48, texts of 30 and 18 characters share a line with no blank
    // between them.
    if (left.size() + right.size() <= room)
    {
        AddLine(std::wstring(left) + std::wstring(room - left.size() - right.size(), L' ') + std::wstring(right));
        return;
    }
    AddLine(left);
    if (right.size() > room)
        AddLine(right);
    else
        AddLine(std::wstring(room - right.size(), L' ') + std::wstring(right));
}

void JournalText::AddAmount(std::wstring_view left, Currency amount)
{
    AddLines(left, Summ2Str(amount));
}

std::wstring JournalText::FormatStr(std::wstring_view left, std::wstring_view right) const
{
    const auto room = static_cast<std::size_t>(FWidth);
    // An exact fit fails here, for a blank must remain: at width 48, texts of 30 and 18 characters
    // give the left one alone.
    if (left.size() + right.size() < room)
        return std::wstring(left) + std::wstring(room - left.size() - right.size(), L' ') + std::wstring(right);
    return std::wstring(left.substr(0, room));
}

std::wstring AmountText(double amount)
{
    return Format(L"%.2f", amount);
}

std::wstring AmountText(Currency amount)
{
    return Format(L"%.2f", amount);
}

std::wstring QuantityText(double quantity)
{
    return Format(L"%.3f", quantity);
}

std::wstring Summ2Str(double amount)
{
    return L"=" + AmountText(amount);
}

std::wstring Summ2Str(Currency amount)
{
    return L"=" + AmountText(amount);
}

std::wstring TaxLetters(int tax1, int tax2, int tax3, int tax4)
{
    std::wstring letters;
    for (const int tax : {tax1, tax2, tax3, tax4})
    {
        // Zero ends the scan, but a number above 4 is just passed over: 1, 2, 0, 3 and 1, 5, 2, 0
        // both give "_АБ".
        if (tax <= 0)
            break;
        if (tax <= 4)
            letters += L"АБВГ"[tax - 1];
    }
    return letters.empty() ? letters : L"_" + letters;
}

std::wstring MeasureUnitToStr(int code)
{
    static constexpr std::pair<int, std::wstring_view> Units[] = {
        {0, L"шт."},     {10, L"г"},       {11, L"кг"},     {12, L"т"},     {20, L"см"},    {21, L"дм"},
        {22, L"м"},      {30, L"кв. см"},  {31, L"кв. дм"}, {32, L"кв. м"}, {40, L"мл"},    {41, L"л"},
        {42, L"куб. м"}, {50, L"кВт * ч"}, {51, L"Гкал"},   {70, L"сутки"}, {71, L"час"},   {72, L"мин"},
        {73, L"с"},      {80, L"Кбайт"},   {81, L"Мбайт"},  {82, L"Гбайт"}, {83, L"Тбайт"},
    };
    for (const auto& [unit, text] : Units)
        if (unit == code)
            return std::wstring(text);
    return {};
}

std::wstring TaxSystemToStr(int taxType)
{
    static constexpr std::array<std::wstring_view, 6> Systems = {L"ОСН", L"УСНД", L"УСНДМР", L"ЕНВД", L"ЕСН", L"ПСН"};
    std::wstring name = Format(L"%d", taxType);
    // Higher bits overwrite lower ones: 5 has bits 0 and 2 and gives "УСНДМР", while 64 has none
    // of the six and stays "64".
    for (std::size_t bit = 0; bit < Systems.size(); ++bit)
        if (taxType & (1 << bit))
            name = Systems[bit];
    return name;
}

int GetNextNumber(int number)
{
    constexpr int LastNumber = 9999;
    return number == LastNumber ? 1 : number + 1;
}

} // namespace tovex
