#include "fiscaldata/tag_text.h"
#include "fiscaldata/tlv_parser.h"
#include "support/checks.h"
#include "support/simulator/octets.h"

#include <random>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

std::wstring LineOf(int tag, ByteView value)
{
    const std::wstring text = TTLVParser().ParseTLV(MakeTLV(tag, value));
    return text.substr(0, text.find(L'\r'));
}

Bytes Nested(int levels)
{
    Bytes data = "1E 04 01 00 01"_hex;
    while (levels-- > 0)
        data = MakeTLV(1059, data);
    return data;
}

TEST(TagDictionary, FindsEveryTagAndTheFirstOfTwoRows)
{
    ASSERT_EQ(TagDictionary().size(), 257u);
    for (const TTagInfo& row : TagDictionary())
        EXPECT_EQ(FindTagInfo(row.TagID)->TagID, row.TagID);
    for (const int unknown : {0, 1003, 9999, 70000})
        EXPECT_EQ(FindTagInfo(unknown), nullptr);

    EXPECT_EQ(FindTagInfo(1034)->TagType, TTagType::ttFVLND);
    EXPECT_EQ(FindTagInfo(1034)->ShortDescription(), L"НАЦЕНКА(СТАВКА)");
}

TEST(TagDictionary, OnlyTheMainVatRateGoesIntoNames)
{
    EXPECT_EQ(FindTagInfo(1102)->Description(), L"сумма НДС чека по ставке 20%");
    EXPECT_EQ(FindTagInfo(1151)->ShortDescription(L"18"), L"СУММА КОРРЕКЦИЙ НДС 18%");
    EXPECT_EQ(FindTagInfo(1103)->ShortDescription(L"18"), L"СУММА НДС 10%");
    EXPECT_EQ(FindTagInfo(1106)->ShortDescription(L"18"), L"СУММА НДС ");
}

TEST(TlvParser, PrintsAWholeReceipt)
{
    TTLVParser parser{.ShowTagNumbers = true, .TaxValue = L"18"};
    const std::wstring text = parser.ParseTLVAsHex(L"FA 03 0C 00 37 37 30 31 32 33 34 35 36 37 20 20 "
                                                   L"10 04 04 00 2A 01 00 00 "
                                                   L"1E 04 01 00 01 "
                                                   L"23 04 20 00 "
                                                   L"06 04 04 00 95 AB A5 A1 "
                                                   L"FF 03 03 00 03 DC 05 "
                                                   L"13 04 02 00 4C 1D "
                                                   L"C8 04 07 00 C9 04 03 00 8E 8E 8E "
                                                   L"4E 04 02 00 78 04 "
                                                   L"0F 27 02 00 41 42 "
                                                   L"35 04 06 00 00 00 12 34 56 78");
    EXPECT_EQ(text, L"1018,ИНН:7701234567\r\n"
                    L"1040,ФД:298\r\n"
                    L"1054,ПРИЗН. РАСЧЕТА:1 (Приход)\r\n"
                    L"1059,ПРЕДМ. РАСЧЕТА:\r\n"
                    L" 1030,НАИМЕН. ПРЕДМ. РАСЧЕТА:Хлеб\r\n"
                    L" 1023,КОЛ-ВО ПРЕДМ. РАСЧЕТА:1.500\r\n"
                    L" 1043,СТОИМ. ПРЕДМ. РАСЧЕТА:75.00\r\n"
                    L" 1224,ДАННЫЕ ПОСТАВЩИКА:\r\n"
                    L"  1225,НАИМЕН. ПОСТАВЩИКА:ООО\r\n"
                    L"1102,СУММА НДС 18%:11.44\r\n"
                    L"9999,НЕИЗВЕСТНЫЙ ТЕГ\r\n"
                    L"1077,ФП:305419896 (000012345678)\r\n");

    EXPECT_EQ(FindTag(parser.Items, 1040)->AsInteger(), 298);
    EXPECT_EQ(FindTag(parser.Items, 1225), nullptr);
    EXPECT_TRUE(TagExists(parser.Items, 1225));
}

TEST(TlvParser, PrintsEachValueByItsTypeAndTag)
{
    const std::tuple<int, Bytes, std::wstring> cases[] = {
        {1054, "07"_hex, L"ПРИЗН. РАСЧЕТА:7 (Неизв. тип: 7)"},
        {1055, "00"_hex, L"СНО:0 (Нет)"},
        {1055, "21"_hex, L"СНО:33 (ОБЩ.+ПСН)"},
        {1062, "C0"_hex, L"СНО:192 ()"},
        {1189, "02"_hex, L"ФФД ККТ:2 (1.05)"},
        {1209, "05"_hex, L"ВЕРСИЯ ФФД:5 (5)"},
        {1190, "02"_hex, L"ФФД ФН:2"},
        {1213, "9A 01"_hex, L"РЕСУРС КЛЮЧЕЙ:410"},
        {1040, "FF FF FF FF 01"_hex, L"ФД:4294967295"},
        {1205, "00 00 00 00"_hex, L"ИЗМ. СВЕД. О ККТ:0"},
        {1205, "06 00 00 80"_hex, L"ИЗМ. СВЕД. О ККТ:2,3,32"},
        {1020, "01"_hex, L"ИТОГ:0.01"},
        {1201, "FF FF FF FF FF FF FF 7F"_hex, L"СУММА ВСЕГО:92233720368547758.07"},
        {1293, "01"_hex, L"ЧИСЛИТЕЛЬ:1"},
        {1280, "20 41 20 00 42"_hex, L"ДОП. РЕКВ. ОТР\t:A"},
        {1162, "44 4D 0A"_hex, L"КТ:44 4D 0A"},
        {1077, "00 00 01 02"_hex, L"ФП:258 (00000102)"},
        {1077, "07"_hex, L"ФП:0 (07)"},
    };
    for (const auto& [tag, value, line] : cases)
        EXPECT_EQ(LineOf(tag, value), line);

    const DateTime moment = EncodeDateTime({2021, 1, 1, 0, 1, 0});
    EXPECT_EQ(LineOf(1012, "3C 66 EE 5F"_hex), L"ДАТА, ВРЕМЯ:" + DateToStr(moment) + L" " + TimeToStr(moment));
    EXPECT_EQ(LineOf(1098, "3C 66 EE 5F"_hex), L"ФД НЕ ПЕРЕДАНЫ С:" + DateToStr(moment));

    EXPECT_EQ(TLVDocTypeToStr(31), L"КАССОВЫЙ ЧЕК КОРРЕКЦИИ");
    EXPECT_EQ(TLVDocTypeToStr(8), L"Неизвестный тип документа: 8");
}

TEST(TlvParser, ReadsACutDocumentAsFarAsItGoes)
{
    TTLVParser parser;
    EXPECT_EQ(parser.ParseTLV("06 04 0A 00 41 42"_hex), L"НАИМЕН. ПРЕДМ. РАСЧЕТА:Ошибка! Некорректная длина\r\n");
    EXPECT_EQ(parser.ParseTLV("23 04 00 00 | 05"_hex), L"ПРЕДМ. РАСЧЕТА:\r\nОтчет о закрытии смены:\r\n");
    EXPECT_EQ(parser.ParseTLV({}), L"");

    EXPECT_EQ(FailureOf([] { ParseTags("01 02 03"_hex); }), L"TLV length error");
    EXPECT_EQ(FailureOf([] { ParseTags("23 04 02 00 06 04"_hex); }), L"TLV length error");

    // What was read before the failure stays, and nothing of the document before.
    EXPECT_EQ(FailureOf([&] { parser.ParseTLV("1E 04 01 00 01 | 23 04 02 00 06 04"_hex); }), L"TLV length error");
    ASSERT_EQ(parser.Items.size(), 2u);
    EXPECT_EQ(parser.Items[0].AsInteger(), 1);
    EXPECT_EQ(parser.Items[1].Info.TagID, 1059);
}

TEST(TlvTags, AnIntegerIsWrittenInTheTagsOwnLength)
{
    TTLVTag number{.Info = *FindTagInfo(1040), .Data = "FF"_hex};
    number.SetAsInteger(1);
    EXPECT_EQ(number.Data, "01 00 00 00"_hex);
    number.SetAsInteger(-1);
    EXPECT_EQ(number.AsInteger(), 0xFFFF'FFFF);

    TTLVTag name{.Info = *FindTagInfo(1000), .Data = "41"_hex};
    EXPECT_EQ(FailureOf([&] { name.SetAsInteger(1); }), L"Invalid data length");
    EXPECT_EQ(name.Data, "41"_hex);
}

TEST(TlvParser, RefusesEndlessNesting)
{
    EXPECT_EQ(GetBinData(ParseTags(Nested(MaxTagDepth))), Nested(MaxTagDepth));
    EXPECT_EQ(FailureOf([] { ParseTags(Nested(MaxTagDepth + 1)); }), L"TLV nesting is too deep");

    Bytes headers;
    for (int level = 0; level < 100'000; ++level)
        Append(headers, "23 04 FF FF"_hex);
    EXPECT_EQ(FailureOf([&] { ParseTags(headers); }), L"TLV nesting is too deep");
}

TEST(TlvParser, PrintsOrRefusesAnyBytesUnderAnyTag)
{
    std::mt19937 random(1);
    for (const TTagInfo& row : TagDictionary())
    {
        for (Bytes value; value.size() < 12; value.push_back(static_cast<Byte>(random())))
        {
            EXPECT_THAT(FailureOf([&] { LineOf(row.TagID, value); }),
                        testing::AnyOf(L"(no failure)", L"TLV length error", L"Неверная длина FVLN"));
        }
    }
}

} // namespace
} // namespace tovex::test
