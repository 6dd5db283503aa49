/*
 * Checks the reports, the fiscal memory, the journal and the register names against a simulated
 * device. Where the test supplies a scripted answer, it does so before the call and then checks
 * both the request bytes and the properties filled from the answer. Several operations take their
 * range from the same properties into which they write the answer, so the tests set those
 * properties anew between calls. The register names are getters: they report failure by a question
 * mark or an exception and not by a result code.
 */
#include "engine/operations/connection.h"
#include "engine/operations/reports.h"

#include "engine/operations/eklz.h"
#include "engine/operations/fiscal_memory.h"
#include "engine/operations/registers.h"
#include "engine/operations/session_opening.h"
#include "engine/property_views.h"
#include "foundation/driver_error.h"
#include "foundation/register_names.h"
#include "platform/format.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using testing::EndsWith;
using testing::StartsWith;

// The system administrator's password, which the engine uses until it is told another.
const sim::Octets Admin = "1E 00 00 00"_hex;

// Opens a shift, because the daily report needs one to close, and clears the record so that traces
// start with the test's own commands.
class Reports : public EngineTest
{
protected:
    Reports()
    {
        ConnectDevice();
        EXPECT_EQ(Printer.Send(Cmd::OpenSession), 0);
        Device.ClearRecord();
    }
};

TEST_F(Reports, EachReportIsPrintedByItsOwnCommand)
{
    const struct
    {
        int (*Report)(TFiscalPrinter&);
        std::uint8_t Code;
        std::string_view Title;
    } reports[] = {
        {PrintReportWithoutCleaning, 0x40, "ОТЧЕТ БЕЗ ГАШЕНИЯ"},
        {PrintDepartmentReport, 0x42, "ОТЧЕТ ПО СЕКЦИЯМ"},
        {PrintCashierReport, 0x44, "ОТЧЕТ ПО КАССИРАМ"},
        {PrintHourlyReport, 0x45, "ПОЧАСОВОЙ ОТЧЕТ"},
        {PrintWareReport, 0x46, "ОТЧЕТ ПО ТОВАРАМ"},
        {PrintOperationReg, 0x2C, "ОПЕРАЦИОННЫЕ РЕГИСТРЫ"},
    };
    for (const auto& [report, code, title] : reports)
    {
        SCOPED_TRACE(title);
        // The tape is emptied before each report, so that a title found on it comes from this
        // report and not from an earlier one.
        Device.TearOffTape();
        ASSERT_TRUE(Succeeds(report));
        EXPECT_EQ(Device.Last(code), sim::Octets{code} + Admin);
        EXPECT_THAT(Device.Tape(), testing::HasSubstr(title));
    }
    // None of the six reports above may close the shift; the daily report below does.
    EXPECT_TRUE(Device.State().Shift.IsOpen);

    ASSERT_TRUE(Succeeds(PrintReportWithCleaning));
    EXPECT_EQ(Device.Last(0x41), "41"_hex + Admin);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    // With the shift closed the totals that no report clears may go too.
    ASSERT_TRUE(Succeeds(ResetSummary));
    EXPECT_EQ(Device.Last(0x27), "27"_hex + Admin);
}

// The first attempt is always the plain report. If the device refuses it with D0h and the setting
// is on, the status is read for the shift number, the journal's tape is printed and the report is
// sent again. With the setting off, D0h is simply the result.
TEST_F(Reports, TheDailyReportPrintsTheJournalsTapeFirstWhereTheDeviceWantsIt)
{
    Device.Script(0xA6, {30});
    // Refuses one report and lets the next through, which is what the repeated report in the last
    // part relies on. It has to be armed anew for each part.
    const auto refuseOnce = [&] { Device.Inject(sim::Fault::Error(0xD0), {.On = 0x41}); };

    refuseOnce();
    EXPECT_EQ(PrintReportWithCleaning(Printer), 0xD0);
    EXPECT_EQ(Device.Trace(), "41");

    Printer.PrintJournalBeforeZReport = true;
    Device.ClearRecord();
    refuseOnce();
    Device.Inject(sim::Fault::Error(0x2F), {.On = 0xA6});
    EXPECT_EQ(PrintReportWithCleaning(Printer), 0x2F);
    // A failed journal tape ends the operation with the tape's error; the report is not sent a
    // second time.
    EXPECT_EQ(Device.Trace(), "41 11 A6");

    Device.ClearRecord();
    refuseOnce();
    ASSERT_TRUE(Succeeds(PrintReportWithCleaning));
    // The status counts the closed shifts, and the one still open is the next.
    EXPECT_EQ(Device.Last(0xA6), "A6"_hex + Admin + "01 00"_hex);
    EXPECT_THAT(Device.Trace(), StartsWith("41 11 A6 10"));
    // Only the ends of the trace are fixed: the status polls after the tape may vary in number,
    // but the repeated report must come last.
    EXPECT_THAT(Device.Trace(), EndsWith(" 41"));
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

TEST_F(Reports, TheDailyReportIsAuthorisedOnAModelThatDemandsIt)
{
    // The fixture's device has the default profile, so this test builds its own. The server refers
    // to the device and is declared after it, which means it is destroyed first.
    sim::Simulator device(sim::Profile::Authorising());
    sim::TcpServer server(device);
    TFiscalPrinter printer;
    PointAt(printer, server);
    printer.AuthKey = L"00112233445566778899AABBCCDDEEFF";
    ASSERT_EQ(OpenSession(printer), 0) << ToUtf8(printer.ResultCodeDescription);
    device.ClearRecord();
    ASSERT_EQ(PrintReportWithCleaning(printer), 0) << ToUtf8(printer.ResultCodeDescription);
    EXPECT_EQ(device.Trace(), "FF65 FF66 41");
    EXPECT_FALSE(device.State().Shift.IsOpen);
}

// Both numbers are typed as digits and sent in binary, low byte first. The leading zeros of the
// RNM vanish: 123456 is 01E240h, sent in five bytes. The INN takes six bytes. The new password
// follows the ordinary one.
TEST_F(Reports, FiscalizationTakesTwelveDigitsAndTheTaxInspectorsPassword)
{
    Device.Script(0x65, "01 | 0F | 00 00 | 1F 0C 17"_hex);
    Printer.NewPasswordTI = 123'456'789;
    Printer.RNM = L"000000123456";
    Printer.INN = L"7707083893";
    ASSERT_TRUE(Succeeds(Fiscalization));
    EXPECT_EQ(Device.Last(0x65), "65"_hex + Admin + "15 CD 5B 07 | 40 E2 01 00 00 | 75 C4 60 CB 01 00"_hex);
    EXPECT_EQ(Printer.RegistrationNumber, 1);
    EXPECT_EQ(Printer.FreeRegistration, 15);

    // Thirteen digits and non-digits are refused. The limit on the password is also one of digits,
    // not of width: 1,000,000,000 would fit in four bytes but has ten digits.
    const struct
    {
        std::function<void(TFiscalPrinter&)> Spoil;
        std::wstring_view Property;
    } cases[] = {
        {[](TFiscalPrinter& p) { p.INN = L"1234567890123"; }, L"INN"},
        {[](TFiscalPrinter& p) { p.INN = L"ИНН"; }, L"INN"},
        {[](TFiscalPrinter& p) { p.RNM = L"1234567890123"; }, L"RNM"},
        {[](TFiscalPrinter& p) { p.NewPasswordTI = 1'000'000'000; }, L"NewPasswordTI"},
    };
    for (const auto& [spoil, property] : cases)
    {
        SCOPED_TRACE(ToUtf8(property));
        // Valid values go in before each case, so the spoilt property is the sole reason for a
        // refusal.
        Printer.NewPasswordTI = 0;
        Printer.RNM = Printer.INN = L"1";
        spoil(Printer);
        EXPECT_TRUE(Rejects(Fiscalization, property));
    }
}

// Dates travel as day, month and year of the century, one binary byte each: 31 December 2023 is 1F
// 0C 17.
TEST_F(Reports, TheFiscalMemoryIsReadAndReportedOverDatesAndShifts)
{
    Set_FirstSessionDate(Printer, EncodeDate(2023, 12, 31));
    Set_LastSessionDate(Printer, EncodeDate(2024, 1, 15));
    Printer.ReportType = true;
    // The device answers with the range that it found.
    Device.Script(0x66, "01 01 24 | 0F 01 24 | 05 00 | 10 00"_hex);
    ASSERT_TRUE(Succeeds(FiscalReportForDatesRange));
    EXPECT_EQ(Device.Last(0x66), "66"_hex + Admin + "01 | 1F 0C 17 | 0F 01 18"_hex);
    // The answer has overwritten the requested range. Its year byte is 24h, which is 36 and not
    // 24, so the year is 2036.
    EXPECT_EQ(Get_FirstSessionDate(Printer), EncodeDate(2036, 1, 1));

    Printer.ReportType = false;
    // Set again because the previous answer has just replaced the session numbers as well. 300
    // goes as 2C 01, and 65536 is the first number that two bytes cannot hold.
    Printer.FirstSessionNumber = 5;
    Printer.LastSessionNumber = 300;
    Device.Script(0x67, "01 01 24 | 0F 01 24 | 05 00 | 10 00"_hex);
    ASSERT_TRUE(Succeeds(FiscalReportForSessionRange));
    EXPECT_EQ(Device.Last(0x67), "67"_hex + Admin + "00 | 05 00 | 2C 01"_hex);
    Printer.LastSessionNumber = 65536;
    EXPECT_TRUE(Rejects(FiscalReportForSessionRange, L"LastSessionNumber"));

    Device.Script(0x64, "01 02 18 | 03 04 18 | 01 00 | 09 00"_hex);
    ASSERT_TRUE(Succeeds(GetRangeDatesAndSessions));
    EXPECT_EQ(Get_FirstSessionDate(Printer), EncodeDate(2024, 2, 1));
    EXPECT_EQ(Get_LastSessionDate(Printer), EncodeDate(2024, 4, 3));
    EXPECT_EQ(Printer.LastSessionNumber, 9);

    Printer.TypeOfSumOfEntriesFM = true;
    Device.Script(0x62, "1E | 10 27 00 00 00 00 00 00 | 01 00 00 00 00 00 | 02 00 00 00 00 00 | 03 00 00 00 00 00"_hex);
    ASSERT_TRUE(Succeeds(GetFMRecordsSum));
    EXPECT_EQ(Device.Last(0x62), "62"_hex + Admin + "01"_hex);
    // The first sum takes eight bytes and the others six: 10 27 is 10000 kopecks, or 100.00.
    EXPECT_EQ(Printer.Summ1, Currency::FromWhole(100));
    EXPECT_EQ(Printer.Summ4, Currency::FromKopecks(3));

    Printer.CheckingType = 4;
    Device.Script(0x6A, "1E | 07 00"_hex);
    ASSERT_TRUE(Succeeds(CheckFM));
    EXPECT_EQ(Device.Last(0x6A), "6A"_hex + Admin + "04"_hex);
    EXPECT_EQ(Printer.RecordCount, 7);
    Printer.CheckingType = 5;
    EXPECT_TRUE(Rejects(CheckFM, L"CheckingType"));

    Device.Script(0x61);
    ASSERT_TRUE(Succeeds(InitFM));
    // The command goes out without a password.
    EXPECT_EQ(Device.Last(0x61), "61"_hex);
    Printer.RegistrationNumber = 256;
    EXPECT_TRUE(Rejects(GetFiscalizationParameters, L"RegistrationNumber"));
    // Clears the record so that the empty one afterwards proves the unsupported operation sent
    // nothing.
    Device.ClearRecord();
    EXPECT_EQ(ReadWriteFM(Printer), DriverCode::NotSupported);
    EXPECT_TRUE(Device.Received().empty());
}

// A control code has at most eight digits. 12,345,678 is BC614Eh; 100,000,000 is refused even
// though the four-byte field could hold it.
TEST_F(Reports, TheJournalIsAskedByShiftAndByControlCode)
{
    Printer.SessionNumber = 7;
    Device.Script(0xA4, {30});
    ASSERT_TRUE(Succeeds(ReadEKLZSessionTotal));
    EXPECT_EQ(Device.Last(0xA4), "A4"_hex + Admin + "07 00"_hex);

    Printer.KPKNumber = 12'345'678;
    Device.Script(0xA5, {30});
    ASSERT_TRUE(Succeeds(ReadEKLZDocumentOnKPK));
    EXPECT_EQ(Device.Last(0xA5), "A5"_hex + Admin + "4E 61 BC 00"_hex);
    Printer.KPKNumber = 100'000'000;
    EXPECT_TRUE(Rejects(ReadEKLZDocumentOnKPK, L"KPKNumber"));

    Device.Script(0xAE, "07 00 | 01 00 00 00 00 00 | 00 00 00 00 00 00 | 00 00 00 00 00 00 | 02 00 00 00 00 00"_hex);
    ASSERT_TRUE(Succeeds(GetEKLZCode2Status));
    EXPECT_EQ(Device.Last(0xAE), "AE"_hex + Admin);
    EXPECT_EQ(Printer.Summ4, Currency::FromKopecks(2));
}

// The same register number may have a name in one list and none in another: 4096 is known to the
// extended getter, while the two short ones answer with a question mark.
TEST_F(Reports, RegistersOfTheWareBaseAndTheirNames)
{
    Printer.WareCode = 42;
    Device.Script(0xFF1A, sim::Octets(49, 0));
    ASSERT_TRUE(Succeeds(GetWareBaseCashRegs));
    EXPECT_EQ(Device.Last(0xFF1A), "FF 1A"_hex + Admin + "2A 00"_hex);
    Printer.WareCode = 10'000;
    EXPECT_TRUE(Rejects(GetWareBaseCashRegs, L"WareCode"));

    Printer.RegisterNumber = 241;
    EXPECT_EQ(Get_NameCashReg(Printer), GetCashRegisterName(241, true));
    Printer.RegisterNumber = 148;
    EXPECT_EQ(Get_NameOperationReg(Printer), GetOperRegisterName(148, true));
    Printer.RegisterNumber = 4096;
    EXPECT_EQ(Get_NameCashRegEx(Printer), GetCashRegisterName(4096, true));
    EXPECT_EQ(Get_NameCashReg(Printer), L"?");
    EXPECT_EQ(Get_NameOperationReg(Printer), L"?");
}

// Unlike the two above, the name of an extended register is a parameter of the model that the host asks for.
TEST_F(Reports, AnExtendedCashRegisterThatTheModelDoesNotHaveIsAnInvalidParameter)
{
    // The numbers probe both ends: 4095 lies just below 4096, which has a name, and 4523 is too
    // high. The message shows the parameter ID, which is 3000 more than the register, so 4523
    // gives 7523 and -1 gives 2999.
    for (const int number : {0, 148, 4095, 4523, -1})
    {
        Printer.RegisterNumber = number;
        try
        {
            Get_NameCashRegEx(Printer);
            // Reached when nothing was thrown; without it a name returned by mistake would pass
            // unnoticed.
            ADD_FAILURE() << number << " has a name";
        }
        catch (const EDriverError& error)
        {
            EXPECT_EQ(error.ErrorCode(), DriverCode::InvalidProperty);
            EXPECT_EQ(MessageOf(error), Format(L"Invalid parameter ID, %d", 3000 + number));
        }
    }
    EXPECT_EQ(Device.Received().size(), 0u);
}

// A getter on a closed connection makes one by itself, which is why the trace starts with the
// model request, FC. If the model cannot be learnt, the caller gets a question mark and no
// exception. The fault is repeated 20 times to outlast the attempts of both getters.
TEST_F(Reports, ARegisterNameSettlesTheModelAndIsAQuestionMarkWhenItCannot)
{
    Printer.RegisterNumber = 241;
    ASSERT_TRUE(Succeeds(Disconnect));
    EXPECT_EQ(Get_NameCashReg(Printer), GetCashRegisterName(241, true));
    EXPECT_THAT(Device.Trace(), testing::StartsWith("FC"));

    ASSERT_TRUE(Succeeds(Disconnect));
    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x37), {.On = 0xFC, .Times = 20});
    EXPECT_EQ(Get_NameCashReg(Printer), L"?");
    EXPECT_EQ(Get_NameOperationReg(Printer), L"?");
}

} // namespace
} // namespace tovex::test
