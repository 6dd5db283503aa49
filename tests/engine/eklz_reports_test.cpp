/*
 * Checks the journal (EKLZ) operations on the classic profile: the bytes each request sends, the
 * report lines read back and the properties that answers fill. The fixture connects and sets one
 * common range, department and shift before each test. A report is requested first and then read
 * by repeated GetEKLZData calls until the device returns an error. Some answers write over the
 * very properties that served as arguments, so the values must be set again before they are
 * reused.
 */
#include "engine/operations/eklz_reports.h"
#include "engine/property_views.h"
#include "platform/code_page.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class EKLZReports : public EngineTest
{
protected:
    EKLZReports() : EngineTest(sim::Profile::Classic()) {}

    void SetUp() override
    {
        ConnectDevice();
        Printer.Password = 30;
        Set_FirstSessionDate(Printer, EncodeDate(2024, 3, 5));
        Set_LastSessionDate(Printer, EncodeDate(2024, 12, 31));
        // The two bytes of each number differ, so a wrong byte order would show: 0102h is sent as
        // 02 01.
        Printer.FirstSessionNumber = 0x0102;
        Printer.LastSessionNumber = 0x0304;
        Printer.SessionNumber = 7;
        Printer.ReportType = true;
        Printer.Department = 2;
    }
};

TEST_F(EKLZReports, EachRequestCarriesItsRange)
{
    // Shared values from SetUp recur in these rows: 01 is ReportType true, 02 the department, 05
    // 03 18 is 5 March 2024 and 1F 0C 18 is 31 December 2024.
    const struct
    {
        int (*Operation)(TFiscalPrinter&);
        sim::Octets Sent;
    } cases[] = {
        {EKLZDepartmentReportInDatesRange, "A0 | 1E 00 00 00 | 01 | 02 | 05 03 18 | 1F 0C 18"_hex},
        {EKLZDepartmentReportInSessionsRange, "A1 | 1E 00 00 00 | 01 | 02 | 02 01 | 04 03"_hex},
        {EKLZSessionReportInDatesRange, "A2 | 1E 00 00 00 | 01 | 05 03 18 | 1F 0C 18"_hex},
        {EKLZSessionReportInSessionsRange, "A3 | 1E 00 00 00 | 01 | 02 01 | 04 03"_hex},
        {GetEKLZJournal, "B4 | 1E 00 00 00 | 07 00"_hex},
        {GetEKLZDocument, "B5 | 1E 00 00 00 | FF E0 F5 05"_hex},
        {GetEKLZDepartmentReportInDatesRange, "B6 | 1E 00 00 00 | 01 | 02 | 05 03 18 | 1F 0C 18"_hex},
        {GetEKLZDepartmentReportInSessionsRange, "B7 | 1E 00 00 00 | 01 | 02 | 02 01 | 04 03"_hex},
        {GetEKLZSessionReportInDatesRange, "B8 | 1E 00 00 00 | 01 | 05 03 18 | 1F 0C 18"_hex},
        {GetEKLZSessionReportInSessionsRange, "B9 | 1E 00 00 00 | 01 | 02 01 | 04 03"_hex},
        {GetEKLZSessionTotal, "BA | 1E 00 00 00 | 07 00"_hex},
        {GetEKLZActivizationResult, "BB | 1E 00 00 00"_hex},
        {SetEKLZResultCode, "BC | 1E 00 00 00 | FF"_hex},
        {GetShortReportInSessionRange, "D2 | 1E 00 00 00 | 02 01 | 04 03"_hex},
        {GetShortReportInDatesRange, "D3 | 1E 00 00 00 | 05 03 18 | 1F 0C 18"_hex},
        {EKLZActivizationResult, "A8 | 1E 00 00 00"_hex},
        {EKLZActivization, "A9 | 1E 00 00 00"_hex},
        {CloseEKLZArchive, "AA | 1E 00 00 00"_hex},
        {EKLZInterrupt, "AC | 1E 00 00 00"_hex},
        {TestEKLZArchiveIntegrity, "AF | 1E 00 00 00"_hex},
        {InitEKLZArchive, "B2 | 1E 00 00 00"_hex},
    };
    // The largest eight-digit number, sent as FF E0 F5 05 in four bytes.
    Printer.KPKNumber = 99'999'999;
    Printer.EKLZResultCode = 255;
    for (const auto& [operation, sent] : cases)
    {
        // The short report gives back the range that the fiscal memory has, so each case sets its own.
        Printer.FirstSessionNumber = 0x0102;
        Printer.LastSessionNumber = 0x0304;
        Set_FirstSessionDate(Printer, EncodeDate(2024, 3, 5));
        Set_LastSessionDate(Printer, EncodeDate(2024, 12, 31));
        EXPECT_TRUE(Succeeds(operation));
        EXPECT_EQ(Device.Last(), sent);
    }
}

TEST_F(EKLZReports, AReportIsReadIntoTheDriverLineByLine)
{
    // The request itself gives only the description; the text of the report waits in the device.
    ASSERT_TRUE(Succeeds(GetEKLZSessionTotal));
    EXPECT_EQ(Printer.UDescription, L"ЭКЛЗ 01");
    ASSERT_TRUE(Succeeds(GetEKLZData));
    // The line arrives as single-byte text and has to be converted before it is compared.
    EXPECT_EQ(FromAnsi(Printer.EKLZData), L"ОТЧЕТ ЭКЛЗ");
    ASSERT_TRUE(Succeeds(GetEKLZData));
    ASSERT_TRUE(Succeeds(GetEKLZData));
    EXPECT_EQ(FromAnsi(Printer.EKLZData), L"КПК 00000001");
    // Three lines have been read, so the fourth call finds none and returns 08h, which is how a
    // reader learns that the report is over.
    EXPECT_EQ(Printer.Run(GetEKLZData), 0x08);
}

TEST_F(EKLZReports, StatusRequestsFillTheirProperties)
{
    ASSERT_TRUE(Succeeds(GetEKLZSerialNumber));
    EXPECT_EQ(Printer.EKLZNumber, L"1234567890");
    ASSERT_TRUE(Succeeds(GetEKLZVersion));
    EXPECT_EQ(Printer.EKLZVersion, L"EKLZ 02.01");

    ASSERT_TRUE(Succeeds(GetEKLZCode1Report));
    // One answer fills the number, the date and the time; the last two are read through getters
    // over the stored LastKPK.
    EXPECT_EQ(Printer.LastKPKNumber, 77u);
    EXPECT_EQ(Get_LastKPKDate(Printer), EncodeDate(2024, 3, 5));
    EXPECT_EQ(Get_LastKPKTime(Printer), EncodeTime(10, 30, 0));

    ASSERT_TRUE(Succeeds(GetEKLZCode2Report));
    EXPECT_EQ(Printer.Summ4, 400_rub);

    Printer.RegistrationNumber = 1;
    ASSERT_TRUE(Succeeds(ReadEKLZActivizationParams));
    EXPECT_EQ(Device.Last(), "CD | 1E 00 00 00 | 01"_hex);
    EXPECT_EQ(Printer.Date, EncodeDate(2024, 3, 5));

    // SetUp asked for 5 March to 31 December. The answer replaces that range with the one held in
    // fiscal memory, so the session number falls from 0102h to 1 and the last date becomes 10
    // March.
    ASSERT_TRUE(Succeeds(GetShortReportInDatesRange));
    EXPECT_EQ(Printer.FirstSessionNumber, 1);
    EXPECT_EQ(Get_LastSessionDate(Printer), EncodeDate(2024, 3, 10));
    EXPECT_EQ(Printer.Summ1, 1000_rub);
}

TEST_F(EKLZReports, ArgumentsOutOfRangeSendNothing)
{
    // One above the largest number that the request table sends.
    Printer.KPKNumber = 100'000'000;
    EXPECT_TRUE(Rejects(GetEKLZDocument, L"KPKNumber"));
    Printer.EKLZResultCode = 256;
    EXPECT_TRUE(Rejects(SetEKLZResultCode, L"EKLZResultCode"));
    // Registrations count from 1, so zero names none.
    Printer.RegistrationNumber = 0;
    EXPECT_TRUE(Rejects(ReadEKLZActivizationParams, L"RegistrationNumber"));
    // Refused by the short report, though it would fit in two bytes.
    Printer.LastSessionNumber = 10000;
    EXPECT_TRUE(Rejects(GetShortReportInSessionRange, L"LastSessionNumber"));
    // The journal's own reports take any shift number of two bytes.
    EXPECT_TRUE(Succeeds(EKLZSessionReportInSessionsRange));
    Printer.LastSessionNumber = 65536;
    // 65535 is the most that two bytes hold, so 65536 is refused here as well.
    EXPECT_TRUE(Rejects(EKLZSessionReportInSessionsRange, L"LastSessionNumber"));
    Printer.Department = 256;
    EXPECT_TRUE(Rejects(GetEKLZDepartmentReportInDatesRange, L"Department"));
}

TEST_F(EKLZReports, AnImpossibleKPKDateReadsAsNothing)
{
    // An empty LastKPK holds no real calendar date; the getter then gives a default DateTime.
    Printer.LastKPK = {};
    EXPECT_EQ(Get_LastKPKDate(Printer), DateTime());
}

} // namespace
} // namespace tovex::test
