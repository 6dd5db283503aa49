#include "integrations/monitoring/frames_131.h"
#include "integrations/monitoring/frames_211.h"
#include "platform/date_time.h"
#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAreArray;

std::vector<std::wstring> FieldsOf(const Bytes& line)
{
    TCashControlFrame frame;
    frame.Decode(line);
    std::vector<std::wstring> fields;
    for (std::size_t i = 0; i < frame.Count(); ++i)
        fields.push_back(frame.GetParam(i));
    return fields;
}

const DateTime Moment = EncodeDateTime({.Year = 2024, .Month = 3, .Day = 5, .Hour = 14, .Minute = 7, .Second = 9});

TEST(EventFrames131, TheOperatorsKindAndTheLayoutFollowTheEvent)
{
    TCashFrame_1_31 frame;
    frame.UModel = L"19";
    frame.Serial = L"715";
    frame.ECRDateTime = Moment;
    frame.OperatorName = L"SYSADMIN";
    frame.EventID = events131::EnterOperatorMode;
    for (const auto& [number, kind] : {std::pair(30, L"99"), {29, L"99"}, {28, L"1"}})
    {
        frame.OperatorNumber = number;
        EXPECT_THAT(FieldsOf(frame.ParamsToFrame()),
                    ElementsAreArray({L"#CREP", L"1001", L"КАЛВОР-М", L"19", L"", L"715", L"05032024140709",
                                      std::to_wstring(number).c_str(), L"SYSADMIN", kind, L"0", L"0"}));
    }

    frame.EventID = events131::AddWare;
    frame.StringForPrinting = L"Чай";
    frame.Price = 12.5;
    frame.Quantity = 1.5;
    const std::vector<std::wstring> ware = FieldsOf(frame.ParamsToFrame());
    ASSERT_EQ(ware.size(), 26u);
    EXPECT_EQ(ware[12], L"-1");
    EXPECT_EQ(ware[15], L"Чай");
    EXPECT_EQ(ware[16], L"12.50");
    EXPECT_EQ(ware[17], L"1.500");

    frame.EventID = 2019;
    EXPECT_EQ(FailureOf([&] { frame.ParamsToFrame(); }), L"Неизвестный тип кадра");
}

TEST(EventFrames211, EveryEventIsItsHeaderItsRowAndTheResultCode)
{
    TCashEventRec values{.Header = {.ModelID = L"19",
                                    .CashRegisterID = L"715",
                                    .DateTime = Moment,
                                    .CashierID = L"30",
                                    .CashierName = L"SYSADMIN",
                                    .CashierType = 99,
                                    .ErrorCode = 0}};
    const std::vector<std::wstring> header = {L"#CREP",          L"211", L"1001",     L"КАЛВОР-М", L"19", L"", L"715",
                                              L"05032024140709", L"30",  L"SYSADMIN", L"99"};
    std::vector<std::wstring> login = header;
    login.push_back(L"0");
    EXPECT_EQ(FieldsOf(EncodeEvent211(events211::Login, values)), login);

    values.Header.ErrorCode = 114;
    values.GoodsName = L"Чай";
    values.GoodsPrice = 12.5;
    values.GoodsQuant = 1.5;
    values.Tax = 2.25;
    values.TaxDescription = L"НДС 18%";
    const struct
    {
        int Event;
        std::vector<std::wstring> Row;
    } cases[] = {
        // The tax events write the quantity with two decimals, the others with three.
        {events211::AddItem,
         {L"0", L"", L"", L"-1", L"", L"", L"Чай", L"12.50", L"1.500", L"0.00", L"0", L"0.00", L"0", L"0", L"", L"0.00",
          L"0.00"}},
        {events211::AddItemTax,
         {L"0", L"", L"", L"-1", L"", L"", L"Чай", L"12.50", L"1.50", L"0.00", L"2.25", L"НДС 18%", L"0", L"0.00"}},
        {events211::DelDocTax, {L"0", L"", L"", L"2.25", L"НДС 18%", L"0", L"0.00"}},
        {events211::Activity, {L"0"}},
        {events211::Message, {L"", L"", L""}},
    };
    for (const auto& [event, row] : cases)
    {
        const std::vector<std::wstring> fields = FieldsOf(EncodeEvent211(event, values));
        ASSERT_EQ(fields.size(), header.size() + row.size() + 1) << event;
        EXPECT_EQ(fields[2], std::to_wstring(event));
        EXPECT_EQ(std::vector(fields.begin() + 11, fields.end() - 1), row) << event;
        EXPECT_EQ(fields.back(), L"114");
    }
    // A shift report: twenty fields between the cashier and the result code.
    EXPECT_EQ(FieldsOf(EncodeEvent211(events211::Report, values)).size(), header.size() + 20 + 1);

    values.Text = L"Итог";
    EXPECT_THAT(FieldsOf(EncodeEvent211(events211::PrintText, values)),
                ElementsAreArray(
                    {L"#CREP", L"211", L"9001", L"КАЛВОР-М", L"19", L"", L"715", L"05032024140709", L"Итог", L"114"}));
    EXPECT_EQ(FailureOf([&] { EncodeEvent211(2019, values); }), L"Неизвестный тип кадра");
}

} // namespace
} // namespace tovex::test
