/*
 * Drives commands through the engine against a simulated device and compares what the monitoring
 * feed sends to a local TCP or UDP receiver. Two protocols of framed, checked events and one of
 * plain text lines are covered. The usual path is to enable the feed, send a sale and a closing,
 * collect what was received and compare it with lines built here. The feed also makes requests of
 * its own to the device, so some tests look at the device's record of commands. Later tests add
 * rejected commands, misbehaving servers and lost datagrams.
 */
#include "engine/operations/parameters.h"
#include "engine/operations/printing.h"
#include "engine/operations/status.h"
#include "engine/operations/tables.h"
#include "integrations/monitoring/cash_control.h"
#include "integrations/monitoring/feed_frame.h"
#include "integrations/monitoring/feed_members.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "support/engine/engine_test.h"
#include "support/line_collector.h"
#include "support/mutation.h"

#include <mutex>
#include <thread>

namespace tovex::test
{
namespace
{

using namespace std::literals;

constexpr std::wstring_view Date = L"@date"; // the device's time, carried on by the computer's
constexpr std::wstring_view Administrator = L"СИСТ. АДМИНИСТРАТОР";

// The line that the server should receive: the fields, "*", the exclusive-or of the low bytes from the 7th
// character on, CR LF, in code page 866, and the feed's own CR LF after it. The seconds of the device's time depend
// on how long the test takes: they are taken from the line received, once it is seen to be in the right minute.
std::string Frame(std::vector<std::wstring> fields, std::string_view received)
{
    // Day first, up to the minute: 14.03.2025 10:30. The two digits after it are the seconds. If
    // the minute is not found, the placeholder stays in the text, which then cannot match a real
    // line.
    const std::string minute = "140320251030";
    const std::size_t at = received.find(minute);
    for (std::wstring& field : fields)
        if (field == Date && at != std::string::npos)
            field = FromAnsi(AsBytes(received.substr(at, minute.size() + 2)));
    std::wstring text;
    // The address tells the first field from the others, as its text could occur again later.
    for (const std::wstring& field : fields)
        text += (&field == &fields.front() ? L"" : L";") + field;
    text += L"*";
    unsigned check = 0;
    // Skips "#CREP;", six characters, and runs up to and including the "*". The check is taken
    // from the wide characters before they are encoded: "А" is U+0410 and counts as 0x10, not as
    // its byte in code page 866.
    for (std::size_t i = 6; i < text.size(); ++i)
        check ^= text[i] & 0xFF;
    text += Format(L"%.2x\r\n\r\n", check);
    return std::string(AsChars(Encode(text, Encoding::Dos866)));
}

// Each with the blank line that follows it.
std::vector<std::string> Frames(const std::string& received)
{
    // Text after the last blank line is an unfinished frame and is left out.
    std::vector<std::string> frames;
    for (std::size_t at = 0, end; (end = received.find("\r\n\r\n", at)) != std::string::npos; at = end + 4)
        frames.push_back(received.substr(at, end + 4 - at));
    return frames;
}

// A connected printer with an open shift and the feed plugged in; a test turns the feed on with
// Enable, which also picks protocol and transport. Both receivers exist from the start, whichever
// of them the test uses.
class MonitoringFeed : public EngineTest
{
protected:
    // Inside the class the plain name means this fixture, so the feed handed to the engine needs
    // its namespace.
    explicit MonitoringFeed(const sim::Profile& profile = sim::Profile::Ffd12())
        : EngineTest(profile, {.GetFeed = tovex::MonitoringFeed})
    {
    }

    void SetUp() override
    {
        ConnectDevice();
        Device.Change([](sim::Device& device) {
            device.Shift.IsOpen = true;
            device.Shift.OpenedAt = device.Clock.Now();
        });
        Device.Change([](sim::Device& device) { device.Shift.Number = 5; });
        Printer.Password = 30;
        Printer.PluginsEnabled = true;
        // Has to succeed before the copies below are taken: they are the values that the received
        // lines are later compared with.
        ASSERT_TRUE(Succeeds(GetECRStatus));
        Model = std::to_wstring(Printer.UModel);
        Serial = Printer.SerialNumber;
        Inn = Printer.INN;
        Shift = std::to_wstring(Printer.SessionNumber);
        // Drops the commands issued so far, so that Trace and Executed tell only of those that the
        // test causes.
        Device.ClearRecord();
    }

    // The port is read at this moment. A receiver that is bound anew afterwards hears the feed
    // only if it takes the same port again.
    void Enable(std::uint32_t protocol, bool tcp = true)
    {
        Set_CashControlEnabled(Printer, true);
        Set_ccProtocol(Printer, static_cast<int>(protocol));
        Set_CashControlUseTCP(Printer, tcp);
        Set_CashControlPort(Printer, std::to_wstring(tcp ? Listening.Port() : Datagrams.Port()));
    }

    // Builds the command by hand and sets the printer's fields to the same values. Quantity goes
    // in thousandths and price in kopecks, so 1.5 at 200 roubles is sent as 1500 and 20000. Tax2
    // is not set here but sent as the test left it. The result is 0 on success, the device's code
    // if it rejects the command, and below zero if the device stays silent.
    int Sale(std::wstring_view name, double quantity, Currency price, Cmd code = Cmd::Sale)
    {
        Printer.StringForPrinting = name;
        Printer.Quantity = quantity;
        Printer.Price = price;
        Printer.Department = 1;
        Printer.Tax1 = 1;
        return Printer.Send(Printer.Command(code)
                                .Int(static_cast<std::int64_t>(quantity * 1000), 5)
                                .Int(price.Kopecks(), 5)
                                .Byte(Printer.Department)
                                .Byte(Printer.Tax1)
                                .Byte(Printer.Tax2)
                                .Int(0, 2)
                                .Fixed(Encode(name, Encoding::Windows1251), 40, ' '));
    }

    // The discount goes in hundredths of a percent, so 10 is sent as 1000. With the default
    // arguments the receipt is paid in cash alone and has no discount.
    int Close(Currency cash, Currency card = {}, double discount = 0)
    {
        Printer.Summ1 = cash;
        Printer.Summ2 = card;
        Printer.DiscountOnCheck = discount;
        Printer.StringForPrinting = L"Спасибо";
        return Printer.Send(Printer.Command(Cmd::CloseCheck)
                                .Int(cash.Kopecks(), 5)
                                .Int(card.Kopecks(), 5)
                                .Int(0, 10)
                                .Word(std::lround(discount * 100))
                                .Int(0, 4)
                                .Fixed(Encode(Printer.StringForPrinting, Encoding::Windows1251), 40, ' '));
    }

    std::string Received(const std::string& expected) { return Server.WaitFor(expected.size()); }

    // The number that the device gives the receipt, as the status tells it while the receipt is open.
    std::wstring Next() { return std::to_wstring(Device.State().DocumentNumber + 1); }

    std::wstring Model, Serial, Inn, Shift;
    // Server stands before Listening, whose handler writes to it: members are destroyed in reverse
    // order, so the listener goes first. Datagrams is bound to port 0, for which the system picks
    // a free port.
    LineCollector Server;
    TcpServer Listening{[this](TcpSocket& client, const std::stop_token& stop) { Server.Serve(client, stop); }};
    UdpSocket Datagrams = UdpSocket::Bind(L"127.0.0.1", 0);
};

TEST_F(MonitoringFeed, AReceiptReachesTheServerAsCashControl131EventsOverTcp)
{
    Enable(cpCashControl);
    ASSERT_EQ(Sale(L"Молоко", 1, 100_rub), 0);
    ASSERT_EQ(Close(150_rub), 0);
    EXPECT_EQ(Printer.Change, 50_rub);

    // Ten fields, with the event at index 1, so an event's own fields start at index 10. Texts are
    // in quotes here, unlike in 2.11.
    const auto header = [&](int event) -> std::vector<std::wstring> {
        return {L"#CREP",
                std::to_wstring(event),
                L"\"КАЛВОР-М\"",
                Model,
                L"",
                Serial,
                std::wstring(Date),
                L"30",
                L"\"" + std::wstring(Administrator) + L"\"",
                L"99"};
    };
    const auto frame = [&](int event, std::vector<std::wstring> fields) {
        std::vector<std::wstring> all = header(event);
        all.insert(all.end(), fields.begin(), fields.end());
        return all;
    };
    // The sale brings the first three events and the closing the others. The amounts follow from
    // 100.00 sold and 150.00 handed over, hence the 50.00 of change in 2024.
    const std::vector<std::vector<std::wstring>> frames = {
        frame(1001, {L"0", L"0"}),
        frame(2000, {L"1", Next(), L"", L"0"}),
        frame(2002, {L"1", Next(), L"-1", L"", L"", L"\"Молоко\"", L"100.00", L"1.000", L"100.00", L"0.00", L"", L"",
                     L"", L"", L"0.00", L"0"}),
        // The subtotal that the feed asks for before the closing is an event of its own.
        frame(2018, {L"1", Next(), L"0.00", L"0.00", L"0"}),
        frame(2024, {L"1", Next(), L"100.00", L"0.00", L"1", L"", L"", L"150.00", L"50.00", L"0"}),
        frame(2022, {L"1", Next(), L"1", L"100.00", L"0.00", L"", L"", L"", L"0"}),
        frame(2025, {L"1", Next(), L"1", L"", L"", L"0"}),
        frame(2001, {L"1", Next(), L"\"Спасибо\"", L"0"}),
    };
    std::size_t size = 0;
    for (const auto& fields : frames)
        size += Frame(fields, "").size();
    const std::vector<std::string> received = Frames(Server.WaitFor(size));
    ASSERT_EQ(received.size(), frames.size());
    // The expected line is built again with the seconds of its own received line, since they may
    // differ from one event to the next.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(received[i], Frame(frames[i], received[i]));
}

TEST_F(MonitoringFeed, AReceiptReachesTheServerAsCashControl211EventsOverUdp)
{
    Enable(cpCashControl_2_11, false);
    ASSERT_EQ(Sale(L"Хлеб", 2, 25_rub), 0);
    ASSERT_EQ(Close(30_rub, 20_rub), 0);

    // The protocol's number at index 1 moves the event to index 2, so the header has eleven fields
    // and an event's own fields start at index 11.
    const auto frame = [&](int event, std::vector<std::wstring> fields) {
        std::vector<std::wstring> all = {
            L"#CREP", L"211", std::to_wstring(event), L"\"КАЛВОР-М\"", Model,
            L"",      Serial, std::wstring(Date),     L"30",           std::wstring(Administrator),
            L"99"};
        all.insert(all.end(), fields.begin(), fields.end());
        // The command's result code closes the event. For a command that the device rejects, the
        // device's code stands here instead of 0.
        all.push_back(L"0");
        return all;
    };
    const std::wstring& shift = Shift;
    // There is one 2024 for each means of payment, 30.00 in cash and 20.00 by card, both beside
    // the same total of 50.00. The 2022 with the total comes before them, while in 1.31 it comes
    // after the 2024.
    const std::vector<std::wstring> frames[] = {
        frame(1001, {}),
        frame(2000, {L"1", L"", L"", Inn, shift, L""}),
        frame(2002, {L"1", L"", L"", L"-1", L"", L"", L"Хлеб", L"25.00", L"2.000", L"50.00", L"810", L"0.00", L"0",
                     L"0", L"", L"0.00", L"0.00"}),
        // Asked before the closing, while the device still has the receipt to tell.
        frame(2018, {L"1", L"", L"", L"810", L"0.00", L"0.00"}),
        frame(2022, {L"1", L"", L"", L"810", L"50.00", L"0.00"}),
        frame(2024, {L"1", L"", L"", L"810", L"50.00", L"0.00", L"1", L"0", L"", L"", L"0", L"", L"", L"30.00"}),
        frame(2024, {L"1", L"", L"", L"810", L"50.00", L"0.00", L"2", L"0", L"", L"", L"0", L"", L"", L"20.00"}),
        frame(2025, {L"1", L"", L"", L"1", L""}),
        frame(2001, {L"1", L"", L"", Inn, shift, L""}),
    };
    for (const auto& fields : frames)
    {
        // An event is a datagram of its own over UDP, so events are read and compared one at a
        // time, in the order of sending.
        const std::optional<Bytes> datagram = Datagrams.Read(Patience);
        ASSERT_TRUE(datagram);
        const std::string received(AsChars(*datagram));
        EXPECT_EQ(received, Frame(fields, received));
    }
}

TEST_F(MonitoringFeed, AReceiptReachesTheServerAsPosControlLinesAndTheHostsSnapshotIsKept)
{
    Enable(cpPOSControl);
    Set_PosControlReceiptSeparator(Printer, L"=====");
    Printer.Summ1 = 1_rub;
    // Close sets Summ1 to 300 roubles later. Getting 1 rouble back from RestoreState shows that
    // the feed's work during the receipt did not replace this snapshot.
    SaveState(Printer);
    ASSERT_EQ(Sale(L"Сыр", 1.5, 200_rub), 0);
    ASSERT_EQ(Close(300_rub), 0);

    // Numbers in the stamp are padded with zeros: twelve digits for the INN, eight for the serial
    // number, four for the receipt's number.
    const std::wstring inn = Format(L"%.*d", 12, TryStrToInt64(Inn).value_or(0));
    const std::wstring serial = Format(L"%.8d", TryStrToInt64(Serial).value_or(0));
    const auto line = [](std::wstring_view text) {
        return std::string(AsChars(Encode(text, Encoding::Windows1251))) + "\r\n";
    };
    // Spaces fill the gap: "ИТОГ" and "=300.00" take 11 of the 40 characters and leave 29. The two
    // texts together must not be longer than 40, as the unsigned subtraction would wrap to a huge
    // count.
    const auto row = [](std::wstring_view left, std::wstring_view right) {
        // 40 characters wide for this model.
        return std::wstring(left) + std::wstring(40 - left.size() - right.size(), L' ') + std::wstring(right);
    };
    // 1.5 at 200.00 makes 300.00, which is paid exactly and without a discount, so there is no
    // line for the change or for the sum before a discount.
    std::string expected = line(L"") + line(L"=====") +
                           line(Format(L"ККМ %s ИНН %s  #%s", serial, inn, Format(L"%.4d", std::stoi(Next())))) +
                           line(row(L"14.03.25 10:30", Administrator)) + line(row(L"ПРОДАЖА", L"№0001")) +
                           line(L"Сыр") + line(row(L"", L"1.500 X 200.00")) + line(row(L"01", L"=300.00_А")) +
                           line(L"Спасибо") + line(row(L"ИТОГ", L"=300.00")) + line(row(L"НАЛИЧНЫМИ", L"=300.00"));
    EXPECT_EQ(Received(expected), expected);

    RestoreState(Printer);
    EXPECT_EQ(Printer.Summ1, 1_rub);
}

TEST_F(MonitoringFeed, APosControlClosingShowsTheReceiptsDiscountAndTheChange)
{
    Enable(cpPOSControl, false);
    // Sale sends Tax2 along with Tax1 = 1, which adds a second letter to the mark after the
    // amount: "_АБ" instead of "_А".
    Printer.Tax2 = 2;
    ASSERT_EQ(Sale(L"Сыр", 1, 250_rub), 0);
    // Drops the lines of the sale, so that the list below starts with the closing. The loop ends
    // with the first read that gets no datagram in time.
    while (Datagrams.Read(200))
    {
    }
    ASSERT_EQ(Close(300_rub, {}, 10), 0);

    std::vector<std::wstring> lines;
    while (const std::optional<Bytes> datagram = Datagrams.Read(200))
        lines.push_back(Decode(*datagram, Encoding::Windows1251));
    const auto row = [](std::wstring_view left, std::wstring_view right) {
        return std::wstring(left) + std::wstring(40 - left.size() - right.size(), L' ') + std::wstring(right) + L"\r\n";
    };
    // 10 % of 250.00 is 25.00, which leaves 225.00 to pay, and 300.00 in cash then gives 75.00 of
    // change. "ВСЕГО" is the sum before the discount; a receipt without a discount has no such
    // line.
    EXPECT_THAT(lines, testing::ElementsAre(L"Спасибо\r\n", row(L"ВСЕГО", L"=250.00"),
                                            row(L"СКИДКА 10.00 %", L"=25.00_АБ"), row(L"ИТОГ", L"=225.00"),
                                            row(L"НАЛИЧНЫМИ", L"=300.00"), row(L"СДАЧА", L"=75.00")));
}

// A device of the older family with all bits of its serial number set: the engine knows no serial number.
class MonitoringFeedWithoutSerialNumber : public MonitoringFeed
{
protected:
    MonitoringFeedWithoutSerialNumber() : MonitoringFeed(WithoutSerialNumber()) {}

    // Static because it runs to make the argument for the base class, before any part of the
    // object exists.
    static sim::Profile WithoutSerialNumber()
    {
        sim::Profile profile = sim::Profile::Classic();
        profile.SerialNumber = 0xFFFFFFFF;
        return profile;
    }
};

TEST_F(MonitoringFeedWithoutSerialNumber, APosControlStampShowsQuestionMarksForIt)
{
    Enable(cpPOSControl, false);
    ASSERT_EQ(Sale(L"Сыр", 1, 10_rub), 0);
    std::vector<std::wstring> lines;
    while (const std::optional<Bytes> datagram = Datagrams.Read(200))
        lines.push_back(Decode(*datagram, Encoding::Windows1251));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(lines[1], testing::StartsWith(L"ККМ ???????? ИНН " + Inn + L"  #"));
}

TEST_F(MonitoringFeed, AFeedThatIsOffOrACommandThatFailedOnTheDriversSideSendsNothing)
{
    Enable(cpCashControl);
    Set_CashControlEnabled(Printer, false);
    ASSERT_EQ(Sale(L"Молоко", 1, 100_rub), 0);
    // Only the sale itself, 0x80. With the feed on, its own requests to the device would stand in
    // the trace as well.
    EXPECT_EQ(Device.Trace(), "80");

    Set_CashControlEnabled(Printer, true);
    Device.SetSilent(true);
    EXPECT_LT(Sale(L"Молоко", 1, 100_rub), 0);
    Device.SetSilent(false);
    // The feed asked the device nothing on account of the failed sale, and the listener saw no
    // connection during the whole test.
    EXPECT_EQ(Device.Trace(), "80");
    EXPECT_EQ(Listening.ConnectionCount(), 0);
}

TEST_F(MonitoringFeed, PerPortModeWithoutTheSetOfThePortCancelsTheCommand)
{
    Enable(cpCashControl);
    TCashControl& feed = Printer.Owned<TCashControl>();
    // In this mode the set of parameters is chosen by the connection's COM port, and none was made
    // for 257. The command is then refused before it reaches the device, as the empty trace shows.
    feed.Params().Mode = TCashControlMode::cmPortParams;
    Printer.ConnectionParams.ComNumber = 257;
    EXPECT_EQ(Sale(L"Молоко", 1, 100_rub), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Параметры не найдены, COM257.");
    EXPECT_EQ(Device.Trace(), "");
}

TEST_F(MonitoringFeed, ARejectedItemCarriesTheDevicesCodeNotThatOfTheFeedsOwnRequests)
{
    Enable(cpCashControl_2_11, false);
    ASSERT_EQ(Sale(L"Хлеб", 1, 25_rub), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Datagrams.Read(Patience)); // Login, BeginDoc, AddItem
    // Only command 0x80 is made to fail. The feed's own requests still succeed, so a result code
    // taken from one of them would show as 0.
    Device.Inject(sim::Fault::Error(0x72), {.On = 0x80});
    EXPECT_EQ(Sale(L"Соль", 1, 10_rub), 0x72);

    const std::optional<Bytes> datagram = Datagrams.Read(Patience);
    ASSERT_TRUE(datagram);
    TCashControlFrame frame;
    // The last two bytes are the line end that the feed adds after the frame; the frame's own CR
    // LF stays for Decode.
    frame.Decode(Bytes(datagram->begin(), datagram->end() - 2));
    // Index 17 is the ware's name, the seventh field after the header's eleven. The code is
    // written in decimal, so 0x72 appears as 114. The operator and the open receipt are already
    // announced, so this event comes alone.
    EXPECT_EQ(frame.GetParam(2), L"2002");
    EXPECT_EQ(frame.GetParam(17), L"Соль");
    EXPECT_EQ(frame.GetParam(frame.Count() - 1), L"114");
    EXPECT_FALSE(Datagrams.Read(200));
}

// The receipt's kind is in the high half of the mode byte; the low half alone would make every receipt a sale.
TEST_F(MonitoringFeed, AReturnIsReportedAsTheKindOfReceiptThatTheDeviceHasOpen)
{
    struct Case
    {
        std::uint32_t Protocol;
        // For the framed protocols, 1 is the event that opens the receipt. For Pos Control, 3 is
        // the line after the blank one, the stamp and the date.
        std::size_t Packet; // Login first, where there is one
        // The first field after the header, which has ten fields in 1.31 and eleven in 2.11. It
        // plays no part for Pos Control, where the beginning of the line is compared.
        std::size_t Field;
        std::wstring Shown;
    };
    const Case cases[] = {
        {cpCashControl, 1, 10, L"2"},
        {cpCashControl_2_11, 1, 11, L"2"},
        {cpPOSControl, 3, 0, L"ВОЗВРАТ ПОКУПКИ"},
    };
    for (const Case& sample : cases)
    {
        Enable(sample.Protocol, false);
        // Pos Control takes the kind from the device only for a receipt that is opened on its own.
        if (sample.Protocol == cpPOSControl)
            ASSERT_EQ(Printer.Send(Printer.Command(Cmd::OpenCheck).Byte(2)), 0);
        else
            ASSERT_EQ(Sale(L"Молоко", 1, 100_rub, Cmd::ReturnSale), 0);
        std::vector<Bytes> packets;
        while (const std::optional<Bytes> datagram = Datagrams.Read(200))
            packets.push_back(*datagram);
        ASSERT_GT(packets.size(), sample.Packet);
        if (sample.Protocol == cpPOSControl)
            EXPECT_EQ(Decode(packets[sample.Packet], Encoding::Windows1251).substr(0, sample.Shown.size()),
                      sample.Shown);
        else
        {
            TCashControlFrame frame;
            frame.Decode(Bytes(packets[sample.Packet].begin(), packets[sample.Packet].end() - 2));
            EXPECT_EQ(frame.GetParam(sample.Field), sample.Shown);
        }
        // Without the cancel the receipt would still be open in the next case. What the feed sends
        // about the cancel is then dropped, so that the next case counts its packets from 0.
        ASSERT_EQ(Printer.Send(Printer.Command(Cmd::CancelCheck)), 0);
        while (Datagrams.Read(200))
        {
        }
    }
}

TEST_F(MonitoringFeed, AChangeOfOperatorIsAnnouncedAndANameWrittenToTheDeviceIsTakenWithoutReadingIt)
{
    Enable(cpCashControl, false);
    // Opening the drawer needs no receipt, so the feed reports the operator and the drawer without
    // any events of a sale between them.
    const auto openDrawer = [&](int password) {
        Printer.Password = password;
        return Printer.Send(Printer.Command(Cmd::OpenDrawer).Byte(0));
    };
    ASSERT_EQ(openDrawer(1), 0);
    // Row 2 holds the name of the operator whose password is 2. The write itself goes out under
    // password 30, yet no event is expected for that password.
    Printer.Password = 30;
    Printer.TableNumber = 2;
    Printer.RowNumber = 2;
    Printer.FieldNumber = 2;
    Printer.ValueOfFieldString = L"Петрова";
    ASSERT_TRUE(Succeeds(WriteTable));
    ASSERT_EQ(openDrawer(2), 0);

    std::vector<std::vector<std::wstring>> seen;
    while (const std::optional<Bytes> datagram = Datagrams.Read(200))
    {
        TCashControlFrame frame;
        frame.Decode(Bytes(datagram->begin(), datagram->end() - 2));
        // Decode takes off the quotes that 1.31 puts around the name, so the plain names are
        // compared.
        seen.push_back({frame.GetParam(1), frame.GetParam(7), frame.GetParam(8), frame.GetParam(9)});
    }
    // The exit names the operator who comes, as servers know it.
    EXPECT_THAT(seen, testing::ElementsAre(std::vector<std::wstring>{L"1001", L"1", L"КАССИР 1", L"1"},
                                           std::vector<std::wstring>{L"3000", L"1", L"КАССИР 1", L"1"},
                                           std::vector<std::wstring>{L"1003", L"1", L"Петрова", L"1"},
                                           std::vector<std::wstring>{L"1001", L"2", L"Петрова", L"1"},
                                           std::vector<std::wstring>{L"3000", L"2", L"Петрова", L"1"}));
    // The single 0x1F fetched the name of the first operator. The second name was taken from the
    // write, so no further read was needed.
    EXPECT_EQ(Device.Executed(0x1F).size(), 1u);
}

// A ";" in a printed line is not escaped, so the server sees one field more; the length still counts the whole line.
TEST_F(MonitoringFeed, PrintedLinesAreEventsAndCanNameTheWareThatFollows)
{
    Enable(cpCashControl_2_11, false);
    Set_ccUseTextAsWareName(Printer, true);
    // One line is passed over as the header, and the first line after it names the ware: "Шапка;1"
    // is skipped, and "Кефир 1%" takes the place of "Молочный продукт" in the 2002 event.
    Set_ccHeaderLineCount(Printer, 1);
    Set_ccWareNameLineNumber(Printer, 1);
    for (const wchar_t* text : {L"Шапка;1", L"Кефир 1%"})
    {
        Printer.StringForPrinting = text;
        ASSERT_TRUE(Succeeds(PrintString));
    }
    ASSERT_EQ(Sale(L"Молочный продукт", 1, 80_rub), 0);

    std::vector<TCashControlFrame> frames;
    while (const std::optional<Bytes> datagram = Datagrams.Read(200))
        frames.emplace_back().Decode(Bytes(datagram->begin(), datagram->end() - 2));
    // Two printed lines, then the three events of a first sale: operator, receipt and item. The
    // item is therefore at index 4.
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0].Count(), 11u);
    EXPECT_EQ(frames[0].GetParam(2), L"9001");
    EXPECT_EQ(frames[0].GetParam(8), L"Шапка");
    EXPECT_EQ(frames[0].GetParam(9), L"1");
    EXPECT_EQ(frames[1].GetParam(8), L"Кефир 1%");
    EXPECT_EQ(frames[4].GetParam(2), L"2002");
    EXPECT_EQ(frames[4].GetParam(17), L"Кефир 1%");

    Enable(cpCashControl, false);
    Printer.StringForPrinting = L"Шапка;1";
    ASSERT_TRUE(Succeeds(PrintString));
    std::vector<std::wstring> fields;
    while (const std::optional<Bytes> datagram = Datagrams.Read(200))
    {
        TCashControlFrame frame;
        frame.Decode(Bytes(datagram->begin(), datagram->end() - 2));
        if (frame.GetParam(1) == L"9001")
            for (std::size_t i = 7; i < frame.Count(); ++i)
                fields.push_back(frame.GetParam(i));
    }
    // The length comes first: "Шапка;1" has 7 characters, the ";" included. Then come the two
    // halves of the split line and the result code. Collecting up to the end of the frame shows
    // that nothing else follows.
    EXPECT_EQ(fields, (std::vector<std::wstring>{L"7", L"Шапка", L"1", L"0"}));
}

// What a receipt's lines have in common from one receipt to the next: a frame's event, whose check must hold, or a
// Pos Control line with its digits, which carry numbers and the time, hidden. Blank lines are left out.
std::vector<std::string> Shapes(std::string_view received)
{
    std::vector<std::string> shapes;
    for (std::size_t at = 0, end; (end = received.find("\r\n", at)) != std::string::npos; at = end + 2)
    {
        std::string line(received.substr(at, end - at));
        if (line.empty())
            continue; // the feed's own line end after a frame's, or the blank line above a Pos Control stamp
        // A frame is cut down to its mark and event, so "#CREP;2001;1;..." becomes "#CREP;2001".
        // The search for the next ";" starts at 6, or at 10 to get past "#CREP;211;". In a Pos
        // Control line "=300.00" becomes "=###.##".
        if (line.starts_with("#CREP"))
        {
            TCashControlFrame frame;
            // The split above took the frame's line end away, so it is put back before decoding. A
            // damaged frame fails the test here, before its event is compared.
            EXPECT_NO_THROW(frame.Decode(AsBytes(line + "\r\n"))) << line;
            // The event follows the mark in 1.31, and the protocol's number in 2.11.
            line.resize(std::min(line.find(';', line.starts_with("#CREP;211;") ? 10 : 6), line.size()));
        }
        else
            std::ranges::replace_if(
                line, [](char c) { return c >= '0' && c <= '9'; }, '#');
        shapes.push_back(line);
    }
    return shapes;
}

// The feed never reads from its server, so what a server can do to it is to write back what it likes and to drop the
// link. Meanwhile every command goes on as if the feed were not there, and once the server behaves, a receipt reaches
// it whole and sound.
TEST_F(MonitoringFeed, AServerThatAnswersDamagedFramesOrDropsTheLinkHoldsUpNoReceipt)
{
    // These variables stand before the server, whose handler refers to them, so that they outlive
    // it. The lock guards them against use from the test and the handler at once.
    std::mutex lock;
    bool hostile = false;
    std::string received;
    Mutator mutator(73);
    TcpServer server([&](TcpSocket& client, const std::stop_token& stop) {
        for (;;)
        {
            const Bytes data = client.ReadSome(Patience, stop);
            if (data.empty())
                return;
            const std::scoped_lock guard(lock);
            received.append(AsChars(data));
            if (!hostile)
                continue;
            // One batch in four ends the link. Otherwise one to eight damaged copies of what the
            // feed has just sent go back to it.
            if (mutator.Below(4) == 0)
                return; // with what was sent unread: the link ends with a reset
            for (int i = mutator.Below(8); i >= 0; --i)
                client.Write(mutator.Mutate(data));
        }
    });
    // A failed ASSERT returns from the enclosing function without a value, so this lambda has no
    // result. A failure leaves the lambda but not the test.
    const auto receipt = [&] {
        ASSERT_EQ(Sale(L"Молоко", 1, 100_rub), 0);
        ASSERT_EQ(Close(150_rub), 0);
    };
    const auto forget = [&] {
        const std::scoped_lock guard(lock);
        received.clear();
    };
    // Until the receipt's last line has come.
    const auto waitForReceipt = [&](std::string_view last) {
        std::vector<std::string> shapes;
        for (int i = 0; i < Patience / 20 && (shapes.empty() || !shapes.back().starts_with(last)); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::scoped_lock guard(lock);
            shapes = Shapes(received);
        }
        return shapes;
    };
    // How the last line of a receipt begins in each protocol. Pos Control ends with the change,
    // which is there because 150 is paid for 100.
    const std::pair<std::uint32_t, std::string_view> protocols[] = {
        {cpCashControl, "#CREP;2001"}, {cpPOSControl, "СДАЧА"}, {cpCashControl_2_11, "#CREP;211;2001"}};
    for (const auto& [protocol, lastLine] : protocols)
    {
        SCOPED_TRACE(protocol);
        // Pos Control lines arrive in Windows-1251 and are compared as bytes. The beginnings for
        // the other two protocols are ASCII and come out unchanged.
        const std::string last(AsChars(Encode(FromUtf8(lastLine), Encoding::Windows1251)));
        Enable(protocol);
        Set_CashControlPort(Printer, std::to_wstring(server.Port()));
        receipt(); // the first of a protocol announces the operator too
        waitForReceipt(last);
        forget();
        receipt();
        // A receipt without the operator's event: the pattern that the one after the disturbance
        // has to match.
        const std::vector<std::string> sound = waitForReceipt(last);
        ASSERT_FALSE(sound.empty());
        forget();

        {
            const std::scoped_lock guard(lock);
            hostile = true;
        }
        // The mutants are the server's; the budget alone is taken from here.
        const int tried = ForEachMutant(79, {Bytes{0}}, {.Iterations = 200, .Time = std::chrono::milliseconds(1500)},
                                        [&](ByteView) { receipt(); });
        // At least six receipts must get through within the budget, each with both of its commands
        // succeeding.
        EXPECT_GT(tried, 5);
        {
            const std::scoped_lock guard(lock);
            hostile = false;
            received.clear();
        }
        // Lines that waited for a new connection may come first.
        receipt();
        std::vector<std::string> after = waitForReceipt(last);
        ASSERT_GE(after.size(), sound.size());
        // Keeps as many lines from the end as a sound receipt has; what stands before them was
        // left from earlier receipts.
        after.erase(after.begin(), after.end() - static_cast<std::ptrdiff_t>(sound.size()));
        EXPECT_EQ(after, sound);
        forget();
    }
}

// Over UDP a server can only be gone, and each datagram then comes back as unreachable; the next ones must still go.
TEST_F(MonitoringFeed, OverUdpAServerThatWasGoneForAWhileGetsTheNextReceiptWhole)
{
    Enable(cpCashControl_2_11, false);
    const int port = Datagrams.Port();
    // The new socket is bound while the old one still holds its port, so it gets a different one.
    // The assignment then gives up the old port, and the feed goes on sending to where nobody
    // listens.
    Datagrams = UdpSocket::Bind(L"127.0.0.1", 0);
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_EQ(Sale(L"Молоко", 1, 100_rub), 0);
        ASSERT_EQ(Close(150_rub), 0);
    }
    // Takes back the port that Enable gave to the feed, whose settings have not changed meanwhile.
    Datagrams = UdpSocket::Bind(L"127.0.0.1", port);
    ASSERT_EQ(Sale(L"Молоко", 1, 100_rub), 0);
    ASSERT_EQ(Close(150_rub), 0);
    std::vector<std::wstring> events;
    while (const std::optional<Bytes> datagram = Datagrams.Read(500))
    {
        TCashControlFrame frame;
        ASSERT_NO_THROW(frame.Decode(Bytes(datagram->begin(), datagram->end() - 2)));
        events.push_back(frame.GetParam(2));
    }
    // No 1001 comes first: the operator was announced with the first of the lost receipts and is
    // not announced again. Nothing of the five lost receipts turns up late either.
    EXPECT_THAT(events, testing::ElementsAre(L"2000", L"2002", L"2018", L"2022", L"2024", L"2025", L"2001"));
}

} // namespace
} // namespace tovex::test
