/*
 * Checks what happens around the opening of a shift: the driver's trace in a device table, the
 * clock correction, the switch of the device to FFD 1.2, and then the opening command, E0h. The
 * steps run in that order of dependence, and the tests pin down which failures are ignored and
 * which keep the shift closed. The last tests cover helpers for tables, paper feed and status.
 * Time comes from substitutes the tests control, so clocks can be set apart and waits measured.
 */
#include "engine/operations/session_opening.h"
#include "foundation/version.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

// Builds the expected frame of a table write: code 1E, the password, which also begins with 1E,
// then table, row 1, field and value. The table number is therefore byte 5, counted from 0.
sim::Octets Write(int table, int field, const sim::Octets& value)
{
    return sim::Octets("1E 1E 00 00 00"_hex).U8(table).U16(1).U8(field).Add(value);
}

// A code that is absent yields the length of the trace, a place behind every code that is there.
// An expectation that it comes before another code then fails.
std::size_t Position(const std::string& trace, std::string_view code)
{
    const std::size_t found = trace.find(code);
    return found == std::string::npos ? trace.size() : found;
}

// Neither connects nor opens a shift, so that a test can prepare the device and the settings
// beforehand.
class SessionOpening : public EngineTest
{
protected:
    explicit SessionOpening(const sim::Profile& profile = sim::Profile::Ffd12()) : EngineTest(profile) {}

    std::vector<sim::Octets> Writes() const { return Device.Executed(0x1E); }
};

// The table write comes before the opening. Its text is the driver's name, the version and a
// 19-character instant, separated by spaces.
TEST_F(SessionOpening, LeavesTheDriversTraceAndOpens)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Trace(), "2E 1E E0");
    EXPECT_EQ(Device.Last(0xE0), "E0 | 1E 00 00 00"_hex);
    EXPECT_TRUE(Device.State().Shift.IsOpen);

    const std::string trace = Device.State().Tables.Text(25, 1, 1);
    const std::string prefix = "tovex " + ToUtf8(GetFileVersionInfoStr()) + " ";
    ASSERT_EQ(trace.substr(0, prefix.size()), prefix);
    // An instant of UTC, as "2026-12-28T18:40:00".
    const std::string instant = trace.substr(prefix.size());
    ASSERT_EQ(instant.size(), 19u);
    EXPECT_EQ(instant[4], '-');
    EXPECT_EQ(instant[10], 'T');
    EXPECT_EQ(instant[16], ':');
}

// The trace is a convenience: an error on its write is swallowed and the shift still opens.
TEST_F(SessionOpening, AFailedTraceDoesNotKeepTheSessionClosed)
{
    ConnectDevice();
    Device.Inject(sim::Fault::Error(0x7A), {.On = 0x1E});
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
}

// The clocks are 30 seconds apart but on different dates. The status is read first for the
// comparison, then the date is sent by 22h and confirmed by 23h with the same bytes, then the time
// by 21h, and the opening comes last.
TEST_F(SessionOpening, SetsTheDevicesClockToThePcsWhenTheyAreLessThanADayApart)
{
    ConnectDevice();
    Printer.CorrectDateTimeOnOpenSession = true;
    // The device shows 14 March 2025, 23:59:50.
    Device.Change([](sim::Device& d) { d.Clock.Set(sim::MakeMoment(2025, 3, 14, 23, 59, 50)); });
    const FakeClock pc(EncodeDateTime({.Year = 2025, .Month = 3, .Day = 15, .Hour = 0, .Minute = 0, .Second = 20}));
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Trace(), "2E 1E 11 22 23 21 E0");
    // The PC's date, not the device's: that would be a day wrong so close to midnight.
    EXPECT_EQ(Device.Last(0x22), "22 | 1E 00 00 00 | 0F 03 19"_hex);
    EXPECT_EQ(Device.Last(0x23), "23 | 1E 00 00 00 | 0F 03 19"_hex);
    EXPECT_EQ(sim::Octets(Device.Last(0x21)).size(), 8u);
    // Bytes 5 and 6 are the hour and minute of 00:00; the seconds are left unchecked.
    EXPECT_EQ(Device.Last(0x21)[5], 0x00);
    EXPECT_EQ(Device.Last(0x21)[6], 0x00);
}

// The limit is exclusive and works in both directions: 86,399 seconds still leads to a correction,
// while 86,400, exactly one day, is refused. On refusal neither the date nor the opening is sent.
TEST_F(SessionOpening, RefusesToOpenWhenTheClocksAreADayApart)
{
    ConnectDevice();
    Printer.CorrectDateTimeOnOpenSession = true;
    const std::pair<int, bool> cases[] = {{86'399, true}, {86'400, false}, {-86'401, false}};
    for (const auto& [seconds, opens] : cases)
    {
        Device.Change([](sim::Device& d) {
            d.Clock.Set(sim::MakeMoment(2025, 3, 14, 10, 30));
            // The first case opens the shift, so it is closed again here to give every case the
            // same start.
            d.Shift.IsOpen = false;
        });
        const FakeClock pc(EncodeDateTime({.Year = 2025, .Month = 3, .Day = 14, .Hour = 10, .Minute = 30})
                               .AddMilliseconds(std::int64_t{seconds} * 1000));
        Device.ClearRecord();
        const int result = Printer.Run(OpenSession);
        EXPECT_EQ(result, opens ? 0 : DriverCode::ClocksDiffer) << seconds;
        EXPECT_EQ(Device.Count(0xE0), opens ? 1u : 0u);
        EXPECT_EQ(Device.Count(0x22), opens ? 1u : 0u);
        if (!opens)
        {
            EXPECT_EQ(Printer.ResultCodeDescription, L"Дата и время в ПК и ККТ расходятся более, чем на сутки");
        }
    }

    // A refused status request is the result, and nothing follows it.
    Device.Inject(sim::Fault::Error(0x50), {.On = 0x11, .Times = sim::Forever});
    Device.ClearRecord();
    EXPECT_EQ(Printer.Run(OpenSession), 0x50);
    EXPECT_EQ(Device.Count(0xE0), 0u);
}

// An FFD 1.05 device with every switch option set. The work mode starts at 01h so that a test can
// tell added bits from those already there. With the wait interval at 0 the switch does not linger
// over unsent documents.
class FfdSwitch : public SessionOpening
{
protected:
    FfdSwitch() : SessionOpening(sim::Profile::Ffd105())
    {
        Device.Change([](sim::Device& d) { d.Tables.SetNumber(18, 1, sim::StorageField::WorkModeEx, 0x01); });
        Printer.FWUpdateFFDParams = 0x0F;
        Printer.FWUpdateFFDWaitInterval = 0;
    }

    // As if the OFD took every document at once, the reports of the switch included.
    void DeliverEverything() { Device.Script(0xFF39, sim::Octets(13, 0)); }
};

// The report must be begun, FF38, before it is formed, FF34, and both must precede the opening of
// the shift. Existing bits of the work mode survive: 01h with 70h added is 71h.
TEST_F(FfdSwitch, ReregistersTheDeviceToFfd12BeforeTheSession)
{
    DeliverEverything();
    ConnectDevice();
    ASSERT_TRUE(Succeeds(OpenSession));
    const std::string trace = Device.Trace();
    EXPECT_LT(Position(trace, "FF38"), Position(trace, "FF34"));
    EXPECT_LT(Position(trace, "FF34"), Position(trace, "E0"));
    EXPECT_TRUE(Device.State().Shift.IsOpen);

    const std::vector<sim::Octets> writes = Writes();
    // The format, the extended work mode with bits 4 to 6 added to the device's 01h, and the features.
    for (const sim::Octets& expected :
         {Write(17, 17, "04"_hex), Write(18, 21, "71"_hex), Write(18, 22, "40 00 20 00"_hex)})
        EXPECT_NE(std::ranges::find(writes, expected), writes.end()) << ToHex(expected);
    EXPECT_EQ(
        Device.Last(0xFF34),
        sim::Octets("FF 34 | 1E 00 00 00"_hex).Text("7701234567  ").Text("0000000001012345    ").Add("01 00 04"_hex));
    // No operator's marking server is known, so the OFD table is left alone.
    for (const sim::Octets& write : writes)
        EXPECT_NE(write[5], 19);
    EXPECT_THAT(Device.Tape(), HasSubstr("ПРОИЗВОДИТСЯ ПЕРЕРЕГИСТРАЦИЯ ККТ НА ФФД 1.2"));
    EXPECT_THAT(Device.Tape(), HasSubstr("ПРОИЗВЕДЕНА АВТОМАТИЧЕСКАЯ ПЕРЕРЕГИСТРАЦИЯ\nНА ФФД 1.2\n"));
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 17), 4u);
}

// Removing the confirmation of the last document makes it count as unsent. Even an interval of 0
// includes one pause of 500 ms. After that the device must be untouched: no report begun, no shift
// opened, format still 2; the reason is printed and returned.
TEST_F(FfdSwitch, WaitsForTheOfdAndGivesUpWithAWarning)
{
    Device.Change([](sim::Device& d) { d.Storage.Documents.back().ConfirmedAt.reset(); });
    ConnectDevice();
    EXPECT_EQ(Printer.Run(OpenSession), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription,
              L"Перерегистрация на ФФД 1.2 не может быть произведена. Есть неотправленные в ОФД документы");
    EXPECT_GE(Time.SleptMilliseconds(), 500);
    EXPECT_EQ(Device.Count(0xFF38), 0u);
    EXPECT_EQ(Device.Count(0xE0), 0u);
    EXPECT_THAT(Device.Tape(), HasSubstr("ИЗ-ЗА ОТСУТСТВИЯ СВЯЗИ С ОФД\n\nВОССТАНОВИТЕ СВЯЗЬ"));
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 17), 2u);
}

TEST_F(FfdSwitch, GoesOnOnceTheOfdHasEveryDocument)
{
    // Two polls find a document still unsent, then the queue is empty.
    int polls = 0;
    // Answers 1, 1 and then 0 in the two-byte count of unsent documents, which follows two single
    // bytes. The third poll lets the switch go on, after two pauses of 500 ms.
    Device.Script(0xFF39, [&](sim::Device&, sim::Request&) {
        const int unsent = ++polls <= 2 ? 1 : 0;
        return sim::Octets().U8(0).U8(0).U16(unsent).Add(sim::Octets(9, 0));
    });
    // The interval of 0 from the fixture would end the wait before the third poll.
    Printer.FWUpdateFFDWaitInterval = 1;
    ConnectDevice();
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Count(0xFF34), 1u);
    EXPECT_GE(Time.SleptMilliseconds(), 2 * 500);
    EXPECT_THAT(Device.Tape(), Not(HasSubstr("ВНИМАНИЕ!")));
}

// Unlike a failed trace, a failed report stops everything: its error is the result and E0 is not
// sent.
TEST_F(FfdSwitch, AFailedReportEndsTheSwitchAndTheSessionStaysClosed)
{
    DeliverEverything();
    ConnectDevice();
    Device.Inject(sim::Fault::Error(0x02), {.On = 0xFF34});
    EXPECT_EQ(Printer.Run(OpenSession), 0x02);
    EXPECT_EQ(Device.Count(0xE0), 0u);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

TEST_F(FfdSwitch, IsLeftOutWhenOffOrNotDue)
{
    struct Case
    {
        int Params;
        std::uint32_t FirmwareMaximum;
        int DeviceVersion;
        bool Reads;
    };
    // Bit 0 of the parameters turns the switch on: 0Eh has the other options but not this one, and
    // nothing is even read. With it on, the table is read once, and the switch stops if the
    // firmware's maximum is below 4 or the device is already at 4.
    const Case cases[] = {{0, 4, 2, false}, {0x0E, 4, 2, false}, {1, 3, 2, true}, {1, 4, 4, true}};
    ConnectDevice();
    for (const auto& [params, maximum, version, reads] : cases)
    {
        Device.Change([&](sim::Device& d) {
            // The arrays count from zero, so this is field 17 of table 17.
            d.Tables.All[16].Fields[16].Max = maximum;
            d.Tables.SetNumber(17, 1, 17, version);
            d.Shift.IsOpen = false;
        });
        Printer.FWUpdateFFDParams = params;
        Device.ClearRecord();
        ASSERT_TRUE(Succeeds(OpenSession));
        EXPECT_EQ(Device.Count(0xFF34), 0u);
        EXPECT_EQ(Device.Count(0x1F), reads ? 1u : 0u);
    }
}

// On this model the logical and the real table numbers coincide. The helpers adapt to the type of
// the field, and a failure, such as the nonexistent field 99, is thrown and not returned.
TEST_F(SessionOpening, TheTableHelpersFindTheModelsOwnTables)
{
    ConnectDevice();
    EXPECT_EQ(CorrectTableNumber(Printer, 18), 18);
    EXPECT_EQ(CorrectTableNumber(Printer, 19), 19);
    EXPECT_EQ(CorrectTableNumber(Printer, 17), 17);
    EXPECT_EQ(ReadTableStr(Printer, 18, 1, 12), L"7709876543");
    // A text field takes a number as its digits.
    WriteTableInt(Printer, 18, 1, 12, 1234);
    EXPECT_EQ(Device.State().Tables.Text(18, 1, 12), "1234");
    WriteTableInt(Printer, 18, 1, 21, 0x71);
    EXPECT_EQ(ReadTableInt(Printer, 18, 1, 21), 0x71);
    EXPECT_THROW(ReadTableInt(Printer, 18, 1, 99), EDriverError);
}

class PortableSessionOpening : public SessionOpening
{
protected:
    PortableSessionOpening() : SessionOpening(sim::Profile::Portable()) {}
};

// Callers keep using the logical numbers: ReadTableStr is given 18 and finds the text in the
// model's table 14. On opening, this family skips both the trace and the switch although the
// switch is turned on, so E0 is the whole trace.
TEST_F(PortableSessionOpening, MapsTheLogicalTablesAndLeavesNoTrace)
{
    ConnectDevice();
    EXPECT_EQ(CorrectTableNumber(Printer, 18), 14);
    EXPECT_EQ(CorrectTableNumber(Printer, 19), 15);
    EXPECT_EQ(ReadTableStr(Printer, 18, 1, 12), L"7709876543");
    // Nor is the format of this family switched.
    Printer.FWUpdateFFDParams = 1;
    // The table read above has been recorded and would otherwise appear in the trace of the
    // opening.
    Device.ClearRecord();
    ASSERT_TRUE(Succeeds(OpenSession));
    EXPECT_EQ(Device.Trace(), "E0");
}

// Two busy answers, 50h, and one success make three sends. An error that does not go away ends the
// attempts after five, so a stuck printer cannot hold the caller forever. The last byte of the
// frame is the number of lines.
TEST_F(SessionOpening, FeedsAgainWhileThePrinterIsBusy)
{
    ConnectDevice();
    Device.Inject(sim::Fault::Error(0x50), {.On = 0x29, .Times = 2});
    Feed(Printer, 3);
    EXPECT_EQ(Device.Count(0x29), 3u);
    EXPECT_EQ(Device.Last(0x29).back(), 3);
    EXPECT_TRUE(Printer.UseReceiptRibbon);

    Device.Inject(sim::Fault::Error(0x4B), {.On = 0x29, .Times = sim::Forever});
    Device.ClearRecord();
    Feed(Printer, 1);
    EXPECT_EQ(Device.Count(0x29), 5u);
}

// Settings 0 and 1 both ask for the short status, 10h; 2 asks for the full one, 11h.
TEST_F(SessionOpening, AsksForTheStatusThatTheSettingChooses)
{
    ConnectDevice();
    const std::pair<int, std::string> cases[] = {{0, "10"}, {1, "10"}, {2, "11"}};
    for (const auto& [command, trace] : cases)
    {
        Printer.StatusCommand = command;
        Device.ClearRecord();
        ASSERT_TRUE(Succeeds(GetStatus));
        EXPECT_EQ(Device.Trace(), trace);
    }
}

} // namespace
} // namespace tovex::test
