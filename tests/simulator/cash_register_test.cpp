/*
 * Drives a simulated cash register through its binary commands and checks error bytes, whole
 * answers, the printed tape and the state left inside. The fixture builds a request from command
 * code, password and fields, executes it directly on the device without a link, and hands back the
 * answer from its error byte on. Order matters within a test: a profile is chosen first, then a
 * shift is opened where the model needs it, then receipts follow. Numbers in the requests and
 * answers are little-endian, so 04 29 reads as 0x2904.
 */
#include "support/simulator/simulator.h"
#include "support/simulator/tlv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tovex::sim
{
namespace
{

using testing::ContainsRegex;
using testing::HasSubstr;

constexpr Money NotSet = -1;

// Pads with zero amounts up to the count the command's layout asks for: two amounts with a count
// of 16 give 14 zero fields after them. Amounts beyond the count would be cut off, so the count
// must not be less than the list.
Octets Amounts(std::vector<Money> amounts, std::size_t count)
{
    amounts.resize(count);
    Octets fields;
    for (const Money amount : amounts)
        fields.Int(amount, AmountSize);
    return fields;
}

class SimulatedRegister : public testing::Test
{
protected:
    // The answer from its error byte on.
    Octets Ask(Code code, const Octets& fields = {}, std::uint32_t password = 30)
    {
        const Octets answer = FDevice.Execute(CodeBytes(code).U32(password).Add(fields));
        // The answer repeats the command code, one byte or two, so the code's own size decides how
        // much to drop.
        return OctetView(answer).subspan(CodeBytes(code).size());
    }

    Error Try(Code code, const Octets& fields = {}, std::uint32_t password = 30)
    {
        return Error{Ask(code, fields, password)[0]};
    }

    Error Sell(int sign, std::int64_t quantity, Money price)
    {
        // Quantity is in millionths here: 1'500'000 comes out on the tape as 1.500. The price is
        // followed by two amounts passed as not set, since zero would be an amount like any other.
        const Octets amounts = Amounts({price, NotSet, NotSet}, 3);
        return Try(0xFF46, Octets().U8(sign).Int(quantity, 6).Add(amounts).Add("01 01 04 01"_hex).Text("Сыр"));
    }

    // Cash comes first and card second among the 16 amounts, and 32 more zero bytes fill the rest
    // of the layout.
    static Octets Payment(Money cash, Money card) { return Amounts({cash, card}, 16) + Octets(32, 0); }

    void Become(const Profile& profile)
    {
        // The whole device is replaced, so a shift, documents or table values from before are
        // gone. Call it ahead of the commands whose effect the test relies on.
        FDevice.Change([&](Device& device) { device = Device(profile); });
    }

    Simulator FDevice;
};

TEST_F(SimulatedRegister, SellsGivesChangeAndKeepsTheDocument)
{
    ASSERT_EQ(Try(0xE0), Error::None);
    ASSERT_EQ(Sell(1, 1'500'000, 333), Error::None);
    ASSERT_EQ(Sell(1, 2'000'000, 5000), Error::None);
    // F0 03 is tag 1008 and 03 00 its length; the three bytes of text are found again in the
    // receipt below.
    ASSERT_EQ(Try(0xFF0C, "F0 03 03 00 61 40 62"_hex), Error::None);
    // 1.5 at 3.33 is 4.995, rounded to 5.00, and 2 at 50.00 is 100.00. The sum of 10500 is 0x2904.
    EXPECT_EQ(Ask(0x89), "00 | 1E | 04 29 00 00 00"_hex);
    // 400 and 10000 fall 100 short of 10500. In the next line the card alone is one over, and a
    // card payment may not exceed the total. Both refusals must leave the receipt open, or the
    // close that follows would fail.
    EXPECT_EQ(Try(0xFF45, Payment(400, 10000)), Error::PaymentTooSmall);
    EXPECT_EQ(Try(0xFF45, Payment(0, 10501)), Error::CashlessExceedsTotal);

    // 1000 in cash and 10000 by card make 11000, so the change is 500, 0x01F4. The receipt is
    // document 3, after the registration and the shift opening.
    const Octets closed = Ask(0xFF45, Payment(1000, 10000));
    const FiscalDocument receipt = FDevice.State().Storage.Documents.back();
    EXPECT_EQ(closed, "00 | F4 01 00 00 00 | 03 00 00 00"_hex.U32(receipt.Sign));
    EXPECT_EQ(FindNumber(receipt.Tags, Tag::Total), 10500u);
    // 1750 is 20/120 of 10500, the tax contained in the total.
    EXPECT_EQ(FindNumber(receipt.Tags, 1102), 1750u);
    EXPECT_EQ(FindText(receipt.Tags, 1008), "a@b");
    EXPECT_EQ(FindText(FindTags(receipt.Tags, Tag::Item).at(1), Tag::ItemName), "Сыр");
    // The drawer gains the cash less the change, 1000 - 500 = 500, while the card sum in the next
    // line stays whole at 10000.
    EXPECT_EQ(Ask(0x1A, "F1"_hex), "00 | 1E | F4 01 00 00 00 00"_hex);
    EXPECT_EQ(Ask(0x1A, "C5"_hex), "00 | 1E | 10 27 00 00 00 00"_hex);
    EXPECT_EQ(Ask(0x1B, "90"_hex), "00 | 1E | 01 00"_hex);
    // In the pattern a space and a plus mean one or more spaces, so the width of the gap before
    // the sum is left open.
    EXPECT_THAT(FDevice.Tape(), ContainsRegex("1.500 X 3.33 +=5.00"));

    // This selects document 3 and tells its size; the blocks read below belong to it, so it has to
    // come first.
    EXPECT_EQ(Ask(0xFF3A, "03 00 00 00"_hex), "00 | 03 00"_hex.U16(receipt.Tags.size()));
    Octets readBack;
    // The end of the document shows as a nonzero error byte, which stops the loop. Each block
    // loses its error byte before it is joined to the others.
    for (Octets block = Ask(0xFF3B); block[0] == 0; block = Ask(0xFF3B))
        readBack.Add(OctetView(block).subspan(1));
    EXPECT_EQ(readBack, receipt.Tags);
}

TEST_F(SimulatedRegister, RefusesWhatADeviceWould)
{
    EXPECT_EQ(Try(0x99), Error::UnknownCommand);
    EXPECT_EQ(Try(0x13, "00"_hex), Error::BadParameters);
    EXPECT_EQ(Try(0x13, {}, 31), Error::WrongPassword);
    // Password 1 does belong to an operator, as 0x88 below shows by answering it with
    // OtherOperator, but it is not enough for this report.
    EXPECT_EQ(Try(0x40, {}, 1), Error::WrongPassword);
    EXPECT_EQ(Sell(1, WholeUnit, 100), Error::WrongMode);

    ASSERT_EQ(Try(0xE0), Error::None);
    ASSERT_EQ(Sell(2, WholeUnit, 100), Error::None);
    EXPECT_EQ(Sell(1, WholeUnit, 100), Error::WrongReceiptKind);
    // The receipt of kind 2 pays money out, and nothing has been put in the drawer yet. It stays
    // open after the refusal, which the next two checks rely on.
    EXPECT_EQ(Try(0xFF45, Payment(100, 0)), Error::NotEnoughCash);
    EXPECT_EQ(Try(0x41), Error::ReceiptOpen);
    EXPECT_EQ(Try(0x88, {}, 1), Error::OtherOperator);
    EXPECT_EQ(Try(0x88), Error::None);

    FDevice.Change([](Device& device) { device.Clock.Advance(std::chrono::hours(24)); });
    EXPECT_EQ(Sell(1, WholeUnit, 100), Error::ShiftExpired);
    FDevice.Change([](Device& device) { device.Paper = Submode::NoPaper; });
    // The shift has expired by now as well, yet lack of paper is what gets reported.
    EXPECT_EQ(Try(0x41), Error::NoPaper);
}

TEST_F(SimulatedRegister, ClassicModelOpensTheShiftItselfAndDiscountsTheReceipt)
{
    Become(Profile::Classic());
    EXPECT_EQ(Try(0xFF01), Error::UnknownCommand);
    // No 0xE0 goes before this sale. Quantity is in thousandths in this command, so 3000 at 10.05
    // makes 30.15, and the discount of 0.10 in the next line brings it to 30.05.
    ASSERT_EQ(Try(0x80, Amounts({3000, 1005}, 2) + "01 | 00 00 00 00"_hex.Field("Хлеб", 40)), Error::None);
    ASSERT_EQ(Try(0x86, Amounts({10}, 1) + Octets(44, 0)), Error::None);
    // 30.05 less ten per cent, 3.01, leaves 27.04.
    EXPECT_EQ(Ask(0x85, Amounts({3000}, 4).U16(1000) + Octets(44, 0)), "00 | 1E | 28 01 00 00 00"_hex);
    EXPECT_EQ(Try(0x41), Error::None);
    EXPECT_THAT(FDevice.Tape(), HasSubstr("Хлеб\n"));
    // The drawer keeps the total, 2704, and not the 3000 handed over; the difference of 296 is the
    // 0x0128 answered as change.
    EXPECT_EQ(FDevice.State().Cash, 2704);
}

TEST_F(SimulatedRegister, HoldsAMessageForTheOfdUntilItsAnswerIsWhole)
{
    EXPECT_EQ(Ask(0xFF30), "00 | 00 00 | C8"_hex);
    ASSERT_EQ(Try(0xE0), Error::None);
    const std::size_t bodySize = 4 + FDevice.State().Storage.Documents.back().Tags.size();
    // A 30-byte header goes before the body, and the body is four bytes longer than the document's
    // tags. The last byte, 200, is there even when no message waits.
    EXPECT_EQ(Ask(0xFF30), "00"_hex.U16(30 + bodySize).U8(200));
    // Reads two bytes at offset 24, inside the header, where the body size is kept.
    EXPECT_EQ(Ask(0xFF31, "18 00 02"_hex), "00"_hex.U16(bodySize));

    // Announces an answer of three bytes. They then arrive as offset, length and data: two bytes
    // at 0, later one at 2.
    ASSERT_EQ(Try(0xFF32, "03 00"_hex), Error::None);
    ASSERT_EQ(Try(0xFF33, "00 00 02 | AA BB"_hex), Error::None);
    // With two bytes of three written, one message still waits, and it is document 2, the shift
    // opening. The third byte releases it.
    EXPECT_EQ(Ask(0xFF39), "00 | 02 01 | 01 00 | 02 00 00 00 | 19 03 0E 0A 1E"_hex);
    ASSERT_EQ(Try(0xFF33, "02 00 01 | CC"_hex), Error::None);
    EXPECT_EQ(Ask(0xFF3F), "00 | 00 00"_hex);
}

TEST_F(SimulatedRegister, MovesToANewFormatByItsTablesAndAReport)
{
    Become(Profile::Ffd105());
    EXPECT_EQ(Try(0x1E, "11 | 01 00 | 11 | 05"_hex), Error::BadParameters);
    // Table 0x11, row 1, field 0x11 takes 4 where 5 was just refused. The registration report
    // below picks the value up.
    ASSERT_EQ(Try(0x1E, "11 | 01 00 | 11 | 04"_hex), Error::None);
    ASSERT_EQ(Try(0xFF0C, TextTlv(Tag::User, "ИП Иванов")), Error::None);
    ASSERT_EQ(Try(0xFF34, Octets().Field("500100732259", 12).Field("42", 20, ' ') + "02 00 04"_hex), Error::None);

    // B9 04 is tag 1209, asked of the second registration. Its one-byte value is the 4 written to
    // the table.
    EXPECT_EQ(Ask(0xFF0E, "02 | B9 04"_hex), "00 | B9 04 01 00 04"_hex);
    // The name was sent as a tag ahead of the report, and the report has carried it into the
    // table, where the field is 128 bytes wide.
    EXPECT_EQ(Ask(0x1F, "12 | 01 00 | 07"_hex), "00"_hex.Field("ИП Иванов", 128));
    EXPECT_EQ(Ask(0xFF0A, "02 00 00 00"_hex).size(), 1 + 2 + 48u);
}

TEST_F(SimulatedRegister, DatesACorrectionByTheConfirmedClockAndLeavesTheDrawerAlone)
{
    ASSERT_EQ(Try(0x22, "1D 02 1C"_hex), Error::None);
    // A new date is only pending until 0x23 repeats it, and the shift cannot open meanwhile.
    EXPECT_EQ(Try(0xE0), Error::WrongMode);
    ASSERT_EQ(Try(0x23, "1D 02 1C"_hex), Error::None);
    ASSERT_EQ(Try(0x21, "17 3B 00"_hex), Error::None);
    ASSERT_EQ(Try(0xE0), Error::None);
    ASSERT_EQ(Try(0xFF35), Error::None);
    ASSERT_EQ(Try(0xFF4A, "00 03"_hex + Amounts({700, 700}, 12).U8(1)), Error::None);

    const Octets sign = Octets().U32(FDevice.State().Storage.Documents.back().Sign);
    // The correction carries the date and time set above, 29 February 2028, 23:59, as year, month,
    // day, hour and minute. BC 02 is its sum of 700, none of which reaches the drawer.
    EXPECT_EQ(Ask(0xFF0A, "03 00 00 00"_hex),
              "00 | 1F 00 | 1C 02 1D 17 3B | 03 00 00 00"_hex + sign + "03 | BC 02 00 00 00"_hex);
    EXPECT_EQ(FDevice.State().Cash, 0);
}

TEST_F(SimulatedRegister, KeepsOneDocumentOffThePaperWhenItsTableSaysSo)
{
    ASSERT_EQ(Try(0x1E, "11 | 01 00 | 07 | 01"_hex), Error::None);
    ASSERT_EQ(Try(0xE0), Error::None);
    ASSERT_EQ(Try(0x17, "02"_hex.Field("Привет", 40)), Error::None);
    // Equality, not a substring, proves that the shift opening left no line on the tape while the
    // text after it was printed.
    EXPECT_EQ(FDevice.Tape(), "Привет\n");
}

TEST_F(SimulatedRegister, AnswersHaveTheLengthsOfTheirLayouts)
{
    const struct
    {
        Profile Model;
        Code Command;
        Octets Fields;
        // Counted without the error byte, which the check adds.
        std::size_t Size;
    } cases[] = {
        {Profile::Classic(), 0x10, {}, 14},
        {Profile::Classic(), 0x11, {}, 46},
        {Profile::Ffd12(), 0x11, {}, 48},
        {Profile::Ffd12(), 0xFF01, {}, 30},
        {Profile::Portable(), 0xFF01, {}, 30},
        {Profile::Ffd105(), 0xFF09, {}, 48},
        {Profile::SecondFamily(), 0xFF09, {}, 64},
        {Profile::Ffd105(), 0xFF0A, "01 00 00 00"_hex, 2 + 47},
        {Profile::Ffd12(), 0xFF0A, "01 00 00 00"_hex, 2 + 60},
        {Profile::Ffd12(), 0xFF38, {}, 15},
        {Profile::Ffd12(), 0xFF3C, "01 00 00 00"_hex, 27},
        {Profile::Ffd12(), 0xFF70, {}, 8},
        {Profile::Ffd12().Unregistered(), 0xFF06, Octets(34, '1'), 8},
    };
    for (const auto& row : cases)
    {
        // A new device for each row keeps one model's state out of the next.
        Become(row.Model);
        EXPECT_EQ(Ask(row.Command, row.Fields).size(), 1 + row.Size) << ToHex(CodeBytes(row.Command));
    }
}

TEST_F(SimulatedRegister, AuthorisingModelTakesOnlyTheKeyThatItsOwnKeyHasEncrypted)
{
    Become(Profile::Authorising());
    EXPECT_EQ(Try(0xE0), Error::NotAuthorised);
    ASSERT_EQ(Try(0xFF65), Error::None);
    ASSERT_EQ(Try(0xFF66, Octets(16, 0)), Error::None);
    // The command before this one reported no error, yet the shift is still refused, so its error
    // byte says nothing about authorisation.
    EXPECT_EQ(Try(0xE0), Error::NotAuthorised);

    // These commands carry no password, so they bypass Ask, which would insert one. The new key
    // sent as it is gets refused; the 32 bytes that follow are accepted and set it.
    EXPECT_EQ(FDevice.Execute("FE E9"_hex + Octets(16, 0x01).Int(1234567890, 16)), "FE D5"_hex);
    EXPECT_EQ(FDevice.Execute("FE E9 | 35 44 E0 2C A3 34 11 CF 4D 5D F8 FC C6 E7 A5 EC"
                              "        DD 68 55 8D 16 26 81 3F 2E 80 B3 66 06 5C 62 64"_hex),
              "FE 00"_hex);
    EXPECT_EQ(FDevice.State().AuthKey, Octets(16, 0x01));
}

} // namespace
} // namespace tovex::sim
