#include "foundation/translation.h"

#include "foundation/device_messages.h"
#include "foundation/driver_error.h"
#include "foundation/folders.h"
#include "foundation/message_catalogue.h"
#include "foundation/register_names.h"
#include "platform/files.h"
#include "platform/scope.h"
#include "platform/text.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

using Entry = std::pair<std::string_view, std::string_view>;

Bytes MoFile(const std::vector<Entry>& entries,
             ByteWriter& (ByteWriter::*write)(std::int64_t, std::size_t) = &ByteWriter::WriteInt)
{
    constexpr std::size_t HeaderSize = 28;
    const std::size_t tableSize = 8 * entries.size();
    ByteWriter file, texts;
    const auto words = [&](std::initializer_list<std::size_t> values) {
        for (const std::size_t value : values)
            (file.*write)(value, 4);
    };
    words({0x950412DE, 0, entries.size(), HeaderSize, HeaderSize + tableSize, 0, 0});
    for (const auto side : {&Entry::first, &Entry::second})
    {
        for (const Entry& entry : entries)
        {
            words({(entry.*side).size(), HeaderSize + 2 * tableSize + texts.Size()});
            texts.WriteBytes(AsBytes(entry.*side)).WriteByte(0);
        }
    }
    return file.WriteBytes(texts.Data()).Take();
}

TEST(Catalogue, IsReadInEitherByteOrder)
{
    for (const auto write : {&ByteWriter::WriteInt, &ByteWriter::WriteIntRev})
    {
        const MessageCatalogue catalogue(MoFile({{"", "Language: en"}, {"Да", "Yes"}, {"Нет", ""}}, write));
        EXPECT_EQ(catalogue.Translate(L"Да"), L"Yes");
        EXPECT_EQ(catalogue.Translate(L"Нет"), L"Нет");
        EXPECT_EQ(catalogue.Translate(L""), L"");
    }
}

TEST(Catalogue, TranslatesATextOfAContextApart)
{
    const MessageCatalogue catalogue(MoFile({{"Нет", "None"}, {"yes or no\x04Нет", "No"}, {"Да", "Yes"}}));
    EXPECT_EQ(catalogue.Translate(L"Нет"), L"None");
    EXPECT_EQ(catalogue.Translate(L"yes or no", L"Нет"), L"No");
    // A context that the catalogue lacks leaves the text untranslated, not translated in another sense.
    EXPECT_EQ(catalogue.Translate(L"other", L"Нет"), L"Нет");
    EXPECT_EQ(catalogue.Translate(L"yes or no", L"Да"), L"Да");
}

TEST(Catalogue, IsRefusedWhenCutShortOrPointingOutsideItself)
{
    const Bytes whole = MoFile({{"Да", "Yes"}});
    for (std::size_t size = 0; size < whole.size() - 1; ++size)
        EXPECT_THROW(MessageCatalogue(Slice(whole, 0, size)), Exception) << size;

    // The signature, the count, both tables, and each length and offset in them.
    for (const std::size_t offset : {0, 8, 12, 16, 28, 32, 36, 40})
    {
        Bytes damaged = whole;
        std::fill_n(damaged.begin() + offset, 4, 0xFF);
        EXPECT_THROW(MessageCatalogue{damaged}, Exception) << offset;
    }
}

TEST(Language, SwitchesTextsAtTheNextCallAndFallsBackToRussian)
{
    const ScopeExit restore([] { SetCustomTranslationLanguage(L"RU"); });
    const std::wstring path = ScratchPath(L"en\\LC_MESSAGES\\Tovex.mo");
    CreateFolders(ExtractFilePath(path));
    WriteFileData(path, MoFile({{"Нет связи", "No connection"},
                                {"Накопление {kind} в {n} отдел {period}", "Department {n}: {kind} {period}"},
                                {"покупок", "purchases"},
                                {"в смене", "in the shift"}}));

    SetCustomTranslationLanguage(L"EN", ScratchFolder());
    EXPECT_EQ(ResultText(DriverCode::NoConnection), L"No connection");
    EXPECT_EQ(ResultText(DriverCode::Success), L"Ошибок нет");
    EXPECT_EQ(GetCashRegisterName(126, false), L"Department 2: purchases in the shift");

    SetCustomTranslationLanguage(L"RU", ScratchFolder());
    EXPECT_EQ(GetRes(L"Нет связи"), L"Нет связи");

    WriteTextFile(path, L"not a catalogue");
    SetCustomTranslationLanguage(L"EN", ScratchFolder());
    EXPECT_EQ(GetRes(L"Нет связи"), L"Нет связи");
}

TEST(Language, IsStoredForTheNextStartAndOnlyExactValuesCount)
{
    EXPECT_EQ(GetLanguage(), L"RU");
    SetLanguage(L"EN");
    EXPECT_EQ(ReadTextFile(GetUserKalvorPath() + L"\\locale.ini"), L"[Locale]\r\nLang=EN\r\n");
    EXPECT_EQ(ReadStoredLanguage(), L"EN");
    EXPECT_EQ(GetLanguage(), L"RU");

    SetLanguage(L"en");
    EXPECT_EQ(ReadStoredLanguage(), L"RU");
}

class DeviceMessages : public testing::Test
{
protected:
    static std::vector<std::wstring> LinesOf(const std::wstring& path) { return SplitLines(ReadTextFile(path)); }

    const std::wstring Russian = ScratchPath(L"DevMessages.rus");
    const std::wstring English = ScratchPath(L"DevMessages.eng");
    TTranslation Translation{ScratchFolder()};
};

TEST_F(DeviceMessages, AShortEnglishFileIsFilledSoThatLinesKeepCorresponding)
{
    WriteTextFile(Russian, L"Нет бумаги\r\nСмена закрыта\r\n");
    WriteTextFile(English, L"No paper\r\n");
    Translation.Load();

    EXPECT_EQ(Translation.Translate(L"  НЕТ бумаги\n"), L"No paper");
    EXPECT_EQ(Translation.Translate(L"Смена закрыта"), L"Смена закрыта");
    for (const wchar_t* text : {L" Новое ", L"Новое", L"", L"Две\r\nстроки"})
        EXPECT_EQ(Translation.Translate(text), Trim(text));

    EXPECT_THAT(LinesOf(Russian), ElementsAre(L"Нет бумаги", L"Смена закрыта", L"Новое"));
    EXPECT_THAT(LinesOf(English), ElementsAre(L"No paper", L"Смена закрыта", L"Новое"));
}

TEST_F(DeviceMessages, AnEnglishFileWithoutItsSourceIsLeftAlone)
{
    WriteTextFile(English, L"No paper\r\n");
    Translation.Load();
    EXPECT_EQ(Translation.Translate(L"Новое"), L"Новое");
    Translation.Save();

    EXPECT_THAT(LinesOf(English), ElementsAre(L"No paper"));
    EXPECT_FALSE(FileExists(Russian));
}

TEST_F(DeviceMessages, SavingKeepsWhatOthersWroteMeanwhile)
{
    Translation.Load();
    TTranslation(ScratchFolder()).Translate(L"Первое");
    WriteTextFile(English, L"First\r\n");
    Translation.Translate(L"Второе");

    EXPECT_THAT(LinesOf(Russian), ElementsAre(L"Первое", L"Второе"));
    EXPECT_THAT(LinesOf(English), ElementsAre(L"First", L"Второе"));
}

} // namespace
} // namespace tovex::test
