/*
 * Builds reports of fiscal documents in memory, parses them into tags and checks what the binary
 * and text writers make of them. Documents go in as a type with raw TLV data, and their tags exist
 * only after ParseDocuments. The writers work on the parsed report, so parsing has to come before
 * saving. Files are compared byte for byte after being read back from a scratch path.
 */
#include "fiscaldata/fn_report_writer.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/sandbox.h"
#include "support/simulator/octets.h"

namespace tovex::test
{
namespace
{

using namespace sim::literals;

class FnReport : public testing::Test
{
protected:
    // Stores the raw data only. Damaged data is accepted here and fails later, in parsing or
    // writing.
    void Add(int type, Bytes data, TFNTicketRec ticket = {})
    {
        Report.Add({.DocumentType = type, .Data = std::move(data), .Ticket = std::move(ticket)});
    }

    // Parses, writes and reads back. The path is the same for each call, so a second save meets
    // the file of the first.
    Bytes Saved(const TFNReportWriter& writer, TSaveParams params = {})
    {
        params.FileName = ScratchPath(L"archive");
        Report.ParseDocuments();
        writer.SaveToFile(Report, params);
        return ReadFileData(params.FileName);
    }

    TFNReport Report{.Header = {FNReportSignature}};
};

TEST_F(FnReport, ABinaryFileHasOffsetsDocumentsAndACrcOfAllThat)
{
    Add(3, "1E 04 01 00 01"_hex);
    Add(99, {});
    // Signature, document count, one offset per document, then the documents. Offsets count from
    // the start of the first document: its 4 bytes of type and length plus 5 of data put the
    // second at 9.
    const sim::Octets contents =
        "43 52 50 54 | 02 00 00 00 | 00 00 00 00 09 00 00 00 | 03 00 05 00 1E 04 01 00 01 | 63 00 00 00"_hex;

    EXPECT_EQ(Saved(TFNReportBinWriter()), contents);
    EXPECT_EQ(Saved(TFNReportBinWriter(), {.IncludeCRC = true}), sim::Octets(contents).U32(FNReportCRC(contents)));
    // Pins the algorithm by a fixed value, since the line above uses the same function on both
    // sides.
    EXPECT_EQ(FNReportCRC(AsBytes("123456789")), 0x373C5870u);
}

TEST_F(FnReport, ATicketFollowsTheTagsOfItsDocument)
{
    const TFNTicketRec ticket{.Data = {1}, .Date = EncodeDate(2021, 1, 1), .DocumentMac = "AA BB"_hex};
    Add(2, {}, ticket);
    Add(1, "F9 03 01 00 37"_hex, ticket);
    Report.ParseDocuments();

    // The ticket is a structure inside the document: 8 bytes of date and 6 of MAC give its length
    // 0E, and its own header makes the document 12.
    EXPECT_EQ(GetBinData(Report.Documents[0].Tags),
              "02 00 12 00 | 6B 00 0E 00 | F4 03 04 00 00 66 EE 5F | 36 04 02 00 AA BB"_hex);
    // Here tag 1017 (F9 03) stands in the document and again at the end of the ticket, which grows
    // by 5 bytes to 13.
    EXPECT_EQ(GetBinData(Report.Documents[1].Tags),
              "01 00 1C 00 | F9 03 01 00 37 | 6B 00 13 00 | F4 03 04 00 00 66 EE 5F | 36 04 02 00 AA BB | "
              "F9 03 01 00 37"_hex);
}

TEST_F(FnReport, TheMarkingFilterKeepsTheRegistrationAndReceiptsWithItemCodes)
{
    Add(1, {});
    // Tag 1059 holds only tag 1163 here, so this receipt is dropped; the next one holds 1162 and
    // stays.
    Add(3, "23 04 04 00 8B 04 00 00"_hex);
    Add(3, "23 04 05 00 8A 04 01 00 4D"_hex);

    EXPECT_EQ(FromAnsi(Saved(TFNReportTextWriter(), {.Only1162 = true})),
              L"---------------------------------------------------------\r\n"
              L"Количество документов: 2\r\n"
              L"---------------------------------------------------------\r\n"
              L"1,Отчет о регистрации:\r\n"
              L"---------------------------------------------------------\r\n"
              L"3,Кассовый чек:\r\n"
              L"  1059,ПРЕДМ. РАСЧЕТА:\r\n"
              L"    1162,КТ:4D\r\n"
              L"---------------------------------------------------------\r\n");
    // The count and offsets describe the filtered list: the registration has no data, so the
    // receipt starts at 4.
    EXPECT_EQ(Saved(TFNReportBinWriter(), {.Only1162 = true}),
              "43 52 50 54 | 02 00 00 00 | 00 00 00 00 04 00 00 00 | 01 00 00 00 | "
              "03 00 09 00 23 04 05 00 8A 04 01 00 4D"_hex);
}

TEST_F(FnReport, ADamagedDocumentLeavesTheReportAndAnEarlierFileAsTheyWere)
{
    const Bytes earlier = Saved(TFNReportTextWriter());

    Add(3, "FF 03 02 00 09 01"_hex);
    // The lengths are sound, so parsing accepts the document and keeps its tags. Nine decimal
    // places are refused only when the text is made, before the earlier file is touched.
    EXPECT_EQ(FailureOf([&] { Saved(TFNReportTextWriter()); }), L"Неверная длина FVLN");
    EXPECT_EQ(ReadFileData(ScratchPath(L"archive")), earlier);

    Add(3, "1E 04 01 00 01"_hex);
    Add(3, "1E 04"_hex);
    EXPECT_EQ(FailureOf([&] { Report.ParseDocuments(); }), L"TLV length error");
    EXPECT_FALSE(Report.Documents[0].Tags.empty());
    // This document is well formed, yet has no tags: one failure discards the results of the whole
    // parse.
    EXPECT_TRUE(Report.Documents[1].Tags.empty());

    EXPECT_TRUE(Report.Valid); // from the parse before the damaged documents came
    Report.Clear();
    EXPECT_FALSE(Report.Valid);
    Report.ParseDocuments();
    EXPECT_TRUE(Report.Valid);
}

} // namespace
} // namespace tovex::test
