/*
 * Checks how TCashControlFrame joins its fields with semicolons into a line, closes it with an
 * asterisk, two hexadecimal check digits and CR LF, and takes such a line apart again. Encode
 * works out the check digits and Decode compares them, refusing a line that does not match. The
 * last test hands Decode mutated lines, with and without the check part.
 */
#include "integrations/monitoring/feed_frame.h"
#include "platform/code_page.h"
#include "platform/exception.h"
#include "support/checks.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

std::string AsText(ByteView data)
{
    return std::string(AsChars(data));
}

TEST(FeedFrame, TheCheckCoversWhatFollowsTheMarkAndTheLowByteOfEachCharacter)
{
    struct Case
    {
        std::vector<std::wstring> Fields;
        std::string Line;
    };
    // The mark is the six characters "#CREP;" and the closing asterisk is part of the check. In
    // the last case the three quotes leave 22h, 61h ^ 62h gives 03h, and with 2Ah the result is
    // 0Bh.
    const Case cases[] = {
        {{L"#CREP", L"AB"}, "#CREP;AB*29\r\n"},             // 41h ^ 42h ^ 2Ah
        {{L"#CREP", L"Ж"}, "#CREP;\x86*3C\r\n"},            // 16h ^ 2Ah; the letter in code page 866
        {{L""}, "*00\r\n"},                                 // shorter than the mark
        {{L"#CREP", L"", L"1"}, "#CREP;;1*20\r\n"},         // 3Bh ^ 31h ^ 2Ah
        {{L"#CREP", L"\"a\"b\""}, "#CREP;\"a\"b\"*0B\r\n"}, // nothing escaped
    };
    for (const Case& sample : cases)
    {
        TCashControlFrame frame;
        for (const std::wstring& field : sample.Fields)
            frame.Add(field);
        EXPECT_EQ(AsText(frame.Encode()), sample.Line);
    }
}

TEST(FeedFrame, FieldsAreWrittenWithAPointAndFixedDecimals)
{
    TCashControlFrame frame;
    frame.AddSumm(1234.5);
    frame.AddSumm(-0.5);
    frame.AddQuantity(2);
    frame.AddInt(-1);
    frame.AddStr(L"Молоко");
    // The milliseconds are cut off and not rounded: 999 leaves the second at 09.
    frame.AddDate(
        EncodeDateTime({.Year = 2024, .Month = 3, .Day = 5, .Hour = 7, .Minute = 8, .Second = 9, .Millisecond = 999}));
    const std::wstring expected[] = {L"1234.50", L"-0.50", L"2.000", L"-1", L"\"Молоко\"", L"05032024070809"};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(frame.GetParam(i), expected[i]);
}

TEST(FeedFrame, DecodingChecksTheLineAndTakesTheQuotesOff)
{
    TCashControlFrame sent;
    // The fourth field holds a semicolon, which is not escaped. It comes back as two fields, so
    // five added fields are received as six.
    for (const wchar_t* field : {L"#CREP", L"2002", L"", L"Ёж; ёлка"})
        sent.Add(field);
    sent.AddStr(L"Чай");
    const Bytes line = sent.Encode();

    TCashControlFrame received;
    received.Decode(line);
    ASSERT_EQ(received.Count(), 6u);
    EXPECT_EQ(received.GetParam(3), L"Ёж");
    EXPECT_EQ(received.GetParam(4), L" ёлка");
    EXPECT_EQ(received.GetParam(5), L"Чай");

    Bytes damaged = line;
    // Byte 7 is the first zero of 2002, right after the mark; it becomes a 1 and the check digits
    // no longer fit.
    damaged[7] ^= 1;
    EXPECT_EQ(FailureOf([&] { received.Decode(damaged); }), L"Invalid frame CRC.");
}

TEST(FeedFrame, ACutOrDamagedLineIsDecodedOrRefused)
{
    TCashControlFrame sent;
    for (const wchar_t* field : {L"#CREP", L"2002", L"", L"1"})
        sent.Add(field);
    sent.AddStr(L"Чай");
    sent.AddSumm(12.5);
    // Lines without the check part too, whose fields are split however the mutation left them.
    const Bytes line = sent.Encode();
    // The five bytes cut off are the asterisk, two check digits, CR and LF.
    const int tried = ForEachMutant(17, {line, Bytes(line.begin(), line.end() - 5)}, {}, [](ByteView data) {
        TCashControlFrame received;
        try
        {
            received.Decode(data);
        }
        catch (const std::exception&)
        {
        }
        // Runs after a refusal too, on whatever fields Decode left. A field is a piece of the line
        // with one character for a byte, so it cannot be longer than the line.
        for (std::size_t i = 0; i < received.Count(); ++i)
            EXPECT_LE(received.GetParam(i).size(), data.size());
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
