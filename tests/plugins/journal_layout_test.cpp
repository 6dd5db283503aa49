#include "foundation/device_family.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "plugins/journal/journal_layout.h"
#include "plugins/journal/text_file.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (std::size_t start = 0, end; (end = text.find(L"\r\n", start)) != text.npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(JournalLayout, AnItemFillsThePrintWidthAsTheTapeDoes)
{
    JournalText text(32);
    text.AddLine(L"Хлеб");
    text.AddLine(text.FormatStr({}, QuantityText(2) + L" X " + AmountText(Currency::FromKopecks(35'50))));
    text.AddLine(text.FormatStr(L"01", Summ2Str(71.0) + TaxLetters(1, 0, 0, 0)));
    EXPECT_THAT(Lines(text.Text()), ElementsAre(L"Хлеб", std::wstring(19, L' ') + L"2.000 X 35.50",
                                                L"01" + std::wstring(22, L' ') + L"=71.00_А"));
}

TEST(JournalLayout, LongTextsWrapOrGiveWayAtTheirOwnBounds)
{
    JournalText text(32);
    text.AddLine(std::wstring(70, L'я'));
    EXPECT_THAT(Lines(text.Take()), ElementsAre(std::wstring(32, L'я'), std::wstring(32, L'я'), std::wstring(6, L'я')));

    // A pair that exactly fills the width stays on one line; FormatStr wants a blank between them.
    const std::wstring left(20, L'Л'), right(12, L'П');
    text.AddLines(left, right);
    EXPECT_THAT(Lines(text.Take()), ElementsAre(left + right));
    EXPECT_EQ(text.FormatStr(left, right), left);

    text.AddLines(std::wstring(30, L'Л'), L"ФН:123");
    EXPECT_THAT(Lines(text.Take()), ElementsAre(std::wstring(30, L'Л'), std::wstring(26, L' ') + L"ФН:123"));

    text.AddLine({});
    EXPECT_EQ(text.Text(), L"");

    JournalText narrow(0);
    narrow.AddLines(L"А", L"Б");
    EXPECT_THAT(Lines(narrow.Text()), ElementsAre(L"А", L"Б"));
}

TEST(JournalLayout, NamesTaxesUnitsAndNumbers)
{
    EXPECT_EQ(TaxLetters(2, 0, 3, 0), L"_Б");
    EXPECT_EQ(TaxLetters(1, 2, 3, 4), L"_АБВГ");
    EXPECT_EQ(TaxLetters(0, 1, 0, 0), L"");
    EXPECT_EQ(TaxSystemToStr(5), L"УСНДМР");
    EXPECT_EQ(TaxSystemToStr(64), L"64");
    EXPECT_EQ(TaxSystemToStr(0), L"0");
    EXPECT_EQ(TaxSystemToStr(32), L"ПСН");
    EXPECT_EQ(MeasureUnitToStr(11), L"кг");
    EXPECT_EQ(MeasureUnitToStr(255), L"");
    EXPECT_EQ(GetNextNumber(9999), 1);
    EXPECT_EQ(GetNextNumber(41), 42);
    EXPECT_EQ(DefaultPrintWidth(6), 32);
    EXPECT_EQ(DefaultPrintWidth(99), 40);
}

TEST(JournalTextFile, AppendsInOrderAndMovesToANewPath)
{
    const std::wstring first = ScratchPath(L"txt\\first.txt"), second = ScratchPath(L"txt\\second.txt");
    TTextFile file;
    file.SetFileName(first);
    EXPECT_TRUE(file.Write(L"абв"));
    EXPECT_TRUE(file.Write(L"где"));
    file.SetFileName(second);
    EXPECT_FALSE(file.GetOpened());
    EXPECT_TRUE(file.Write(L"ёжз"));

    Bytes expected = ToAnsi(L"абв\r\nгде\r\n");
    EXPECT_EQ(ReadFileData(first), expected);
    EXPECT_EQ(ReadFileData(second), ToAnsi(L"ёжз\r\n"));
    // The first file is closed: another writer may have it now.
    RemoveFile(first);
    EXPECT_FALSE(FileExists(first));
}

TEST(JournalTextFile, AFolderWhoseParentIsMissingTakesNothing)
{
    const std::wstring path = ScratchPath(L"missing\\txt\\journal.txt");
    TTextFile file;
    file.SetFileName(path);
    EXPECT_FALSE(file.Write(L"строка"));
    EXPECT_FALSE(FileExists(path));
}

} // namespace
} // namespace tovex::test
