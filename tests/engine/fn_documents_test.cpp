#include "engine/operations/fn_documents.h"
#include "engine/property_views.h"
#include "fiscaldata/tag_text.h"
#include "fiscaldata/tlv_parser.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"
#include "support/simulator/tlv.h"

#include <map>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

class FNDocuments : public EngineTest
{
protected:
    FNDocuments()
    {
        Device.Execute("E0 | 1E 00 00 00"_hex); // the shift's report is document 2
        Device.TearOffTape();
    }

    sim::Octets Tags(std::uint32_t document) const { return Device.State().Storage.Document(document).Tags; }

    std::wstring DocumentText(std::uint32_t document, std::wstring_view taxValue = L"20") const
    {
        TTLVParser parser;
        parser.TaxValue = taxValue;
        return parser.ParseTLV(Tags(document));
    }
};

TEST_F(FNDocuments, ReadsADocumentAsTextUnderItsTypesName)
{
    Printer.DocumentNumber = 2;
    ASSERT_TRUE(Succeeds(FNGetDocumentAsString));
    EXPECT_EQ(Device.Last(0xFF3A), "FF 3A | 1E 00 00 00 | 02 00 00 00"_hex);
    EXPECT_EQ(Printer.StringForPrinting, TLVDocTypeToStr(2) + L"\r\n" + DocumentText(2));
    EXPECT_THAT(ToUtf8(Printer.StringForPrinting), HasSubstr("9999078900001234"));
    EXPECT_EQ(Printer.ResultCode, 0);
}

TEST_F(FNDocuments, ReadsARegistrationAfterTheTextThatIsThere)
{
    Printer.RequestDocumentType = 1;
    Printer.RegistrationNumber = 1;
    Printer.DocumentNumber = 1;
    Printer.StringForPrinting = L"РЕГИСТРАЦИЯ\r\n";
    ASSERT_TRUE(Succeeds(FNGetDocumentAsString));
    EXPECT_EQ(Device.Last(0xFF0E), "FF 0E | 1E 00 00 00 | 01 | FF FF"_hex);
    EXPECT_EQ(Device.Count(0xFF3A), 0u);
    EXPECT_EQ(Printer.StringForPrinting, L"РЕГИСТРАЦИЯ\r\n" + DocumentText(1));
}

TEST_F(FNDocuments, ADocumentOf2018IsReadWithTheRateOfThen)
{
    Device.Change([](sim::Device& device) {
        sim::FiscalDocument& document = device.Storage.Documents.at(1);
        document.Time = sim::MakeMoment(2018, 12, 31, 23, 59);
        document.Tags.Add(sim::Tlv(1102, "10 27 00 00 00 00"_hex));
    });
    Printer.DocumentNumber = 2;
    ASSERT_TRUE(Succeeds(FNGetDocumentAsString));
    EXPECT_THAT(Printer.StringForPrinting, HasSubstr(DocumentText(2, L"18")));
    EXPECT_NE(DocumentText(2, L"18"), DocumentText(2, L"20"));
}

TEST_F(FNDocuments, TheStoragesEndOfDataIsTheEndOfTheTextAndOtherErrorsAreFailures)
{
    Printer.DocumentNumber = 2;
    Device.Inject(sim::Fault::Error(0x08), {.On = 0xFF3B});
    ASSERT_TRUE(Succeeds(FNGetDocumentAsString));
    EXPECT_EQ(Printer.StringForPrinting, TLVDocTypeToStr(2) + L"\r\n");

    Device.Inject(sim::Fault::Error(0x02), {.On = 0xFF3B, .Nth = 2});
    EXPECT_EQ(Printer.Run(FNGetDocumentAsString), 0x02);
    EXPECT_EQ(Printer.StringForPrinting, TLVDocTypeToStr(2) + L"\r\n");
}

TEST_F(FNDocuments, PrintsADocumentAndFinishesItButNotAFailedReading)
{
    Printer.DocumentNumber = 2;
    Device.Inject(sim::Fault::Error(0x02), {.On = 0xFF3B});
    EXPECT_EQ(Printer.Run(FNPrintDocument), 0x02);
    EXPECT_EQ(Device.Count(0x53), 0u);
    EXPECT_EQ(Device.Tape(), "");

    Printer.FinishDocumentMode = 1;
    ASSERT_TRUE(Succeeds(FNPrintDocument));
    EXPECT_EQ(Device.Last(0x53), "53 | 1E 00 00 00 | 00"_hex);
    EXPECT_FALSE(Printer.DelayedPrint);
    const std::string tape = Device.Tape();
    for (const std::wstring& line : SplitLines(DocumentText(2)))
        EXPECT_THAT(tape, HasSubstr(ToUtf8(Trim(line)).substr(0, 20)));
}

TEST_F(FNDocuments, PrintsTheOperatorsConfirmation)
{
    Device.Change([](sim::Device& device) {
        device.Tables.SetCell(device.Model.StorageTable, 1, sim::StorageField::OfdInn,
                              sim::Octets().Field("7704211201", 12));
    });
    Printer.DocumentNumber = 1;
    ASSERT_TRUE(Succeeds(FNPrintOperatorConfirm));
    const sim::Device device = Device.State();
    const std::string tape = Device.Tape();
    EXPECT_THAT(tape, HasSubstr("ПОДТВЕРЖДЕНИЕ\n"));
    EXPECT_THAT(tape, HasSubstr("ИНН ОФД: 7704211201\n"));
    EXPECT_THAT(tape, HasSubstr("ФПО: 4F 46 44 2D 53 49 47 4E 41 54 55 52 45 2D"));
    EXPECT_THAT(tape, HasSubstr("ФН: 9999078900001234\n"));
    EXPECT_THAT(tape, HasSubstr("ФД: 1\n"));
    EXPECT_THAT(tape, HasSubstr("ДАТА: "));
    EXPECT_EQ(Device.Last(0x53), "53 | 1E 00 00 00 | 00"_hex);

    Printer.DocumentNumber = 2; // the operator has not confirmed it yet
    EXPECT_EQ(Printer.Run(FNPrintOperatorConfirm), 0x08);
    EXPECT_EQ(Device.Count(0x53), 1u);
}

TEST_F(FNDocuments, BuildsTheQRTextOfAReceipt)
{
    EXPECT_EQ(
        MakeFiscalQR(EncodeDateTime({.Year = 2024, .Month = 1, .Day = 31, .Hour = 15, .Minute = 30, .Second = 59}),
                     123.4_rub, L"9999078900001234", L"15", L"4000000000", 1),
        L"t=20240131T1530&s=123.40&fn=9999078900001234&i=15&fp=4000000000&n=1");
}

// The journal as the engine sees it: a file's documents by number.
class FakeJournal
{
public:
    class Database final : public IReceiptDatabase
    {
    public:
        explicit Database(FakeJournal& journal) : FJournal(journal) {}

        void SetFileName(std::wstring fileName) override { FFileName = std::move(fileName); }
        TReceiptDBRec FindReceipt(std::uint32_t fdNumber) override
        {
            for (const TReceiptDBRec& rec : FJournal.Files[FFileName])
                if (rec.FDNumber == fdNumber)
                    return rec;
            return {};
        }
        void StartSessionRequest(int sessionNumber) override
        {
            FSession.clear();
            for (const TReceiptDBRec& rec : FJournal.Files[FFileName])
                if (rec.SessionNumber == sessionNumber)
                    FSession.push_back(rec);
        }
        TReceiptDBRec GetNextDocument() override
        {
            if (FSession.empty())
                return {};
            TReceiptDBRec next = FSession.front();
            FSession.erase(FSession.begin());
            return next;
        }

    private:
        FakeJournal& FJournal;
        std::wstring FFileName;
        std::vector<TReceiptDBRec> FSession;
    };

    // Also makes the file, which the engine looks for before it opens it.
    void Add(const std::wstring& fileName, TReceiptDBRec rec)
    {
        WriteFileData(fileName, {});
        rec.IsFound = true;
        Files[fileName].push_back(std::move(rec));
    }

    ReceiptJournal Extension()
    {
        return {.OpenDatabase = [this] { return std::make_unique<Database>(*this); },
                .DatabaseFolder = [this] { return Folder; }};
    }

    std::wstring Folder = ScratchPath(L"journal");
    std::map<std::wstring, std::vector<TReceiptDBRec>> Files;
};

class ReceiptJournalLookups : public EngineTest
{
protected:
    ReceiptJournalLookups() : EngineTest(sim::Profile::Ffd12(), {.Journal = Journal.Extension()})
    {
        CreateFolder(Journal.Folder);
    }

    static TReceiptDBRec Receipt(std::uint32_t number, int kind, int session = 1)
    {
        return {.FDNumber = number,
                .RecText = L"КАССОВЫЙ ЧЕК " + IntToStr(number) + L"\r\nИТОГ =123.40",
                .RecDateTime = EncodeDateTime({.Year = 2024, .Month = 1, .Day = 31, .Hour = 15, .Minute = 30}),
                .FiscalSign = 4'000'000'000,
                .RecType = kind,
                .SessionNumber = session,
                .Summ = 123.4_rub};
    }

    const std::wstring File = ScratchPath(L"journal\\FS9999078900001234.db");
    FakeJournal Journal;
};

TEST_F(ReceiptJournalLookups, FindsTheStoragesFileAndMovesTheDocumentIn)
{
    Journal.Add(File, Receipt(5, 3, 7));
    Printer.DocumentNumber = 5;
    ASSERT_TRUE(Succeeds(DBFindDocument));
    EXPECT_EQ(Device.Trace(), "FC F7 FF02"); // asked for its number
    EXPECT_EQ(Printer.StringForPrinting, L"КАССОВЫЙ ЧЕК 5\r\nИТОГ =123.40");
    EXPECT_EQ(Get_FiscalSignAsString(Printer), L"4000000000");
    EXPECT_EQ(Printer.SessionNumber, 7);
    EXPECT_EQ(Printer.DBDocType, 3);
    EXPECT_EQ(Printer.Summ1, 123.4_rub);
    EXPECT_EQ(FormatDateTime(L"dd.mm.yyyy hh:nn", Printer.Date.At(Printer.Time)), L"31.01.2024 15:30");

    Printer.DocumentNumber = 6;
    EXPECT_EQ(Printer.Run(DBFindDocument), DriverCode::DocumentNotFound);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Документ не найден");
}

TEST_F(ReceiptJournalLookups, NamesTheFileAfterTheStorageInTheChosenFolder)
{
    Printer.SerialNumber = L"1234";
    std::wstring fileName;
    ASSERT_EQ(GetDBFileName(Printer, fileName), 0);
    EXPECT_EQ(fileName, Journal.Folder + L"\\FS0000000000001234.db");
    Printer.DBFilePath = L"C:\\Journal\\";
    ASSERT_EQ(GetDBFileName(Printer, fileName), 0);
    EXPECT_EQ(fileName, L"C:\\Journal\\FS0000000000001234.db");
    EXPECT_EQ(Device.Received().size(), 0u);

    for (const auto& operation : {DBFindDocument, DBQueryDocumentsInSession})
    {
        EXPECT_EQ(Printer.Run(operation), DriverCode::FileNotFound);
        EXPECT_EQ(Printer.ResultCodeDescription, L"Файл не найден C:\\Journal\\FS0000000000001234.db");
    }
}

TEST_F(ReceiptJournalLookups, ReprintsAReceiptWithItsQRCode)
{
    Journal.Add(File, Receipt(5, 3));
    Printer.DocumentNumber = 5;
    ASSERT_TRUE(Succeeds(DBPrintDocument));
    const std::string tape = Device.Tape();
    EXPECT_THAT(tape, HasSubstr("КАССОВЫЙ ЧЕК 5\nИТОГ =123.40\n"));
    EXPECT_THAT(tape, HasSubstr("[2D 3] t=20240131T1530&s=123.40&fn=9999078900001234&i=5&fp=4000000000&n=2\n"));
    EXPECT_EQ(Device.Last(0xDE), "DE | 1E 00 00 00 | 03 | 42 00 | 00 | 00 00 05 00 02 | 01"_hex);
    EXPECT_EQ(Device.Count(0x53), 1u);
    EXPECT_EQ(Printer.StringForPrinting, L"КАССОВЫЙ ЧЕК 5\r\nИТОГ =123.40");
}

TEST_F(ReceiptJournalLookups, ReprintsOtherDocumentsWithoutACode)
{
    Journal.Add(File, Receipt(6, 5));
    Printer.DocumentNumber = 6;
    ASSERT_TRUE(Succeeds(DBPrintDocument));
    EXPECT_EQ(Device.Count(0xDE), 0u);
    EXPECT_EQ(Device.Count(0x53), 1u);
    EXPECT_THAT(Device.Tape(), Not(HasSubstr("[2D")));
}

TEST_F(ReceiptJournalLookups, ReadsASessionsDocumentsOneByOne)
{
    Journal.Add(File, Receipt(5, 1, 7));
    Journal.Add(File, Receipt(6, 2, 8));
    Journal.Add(File, Receipt(7, 3, 7));
    EXPECT_EQ(Printer.Run(DBGetNextDocument), DriverCode::DocumentNotFound);

    Printer.SessionNumber = 7;
    ASSERT_TRUE(Succeeds(DBQueryDocumentsInSession));
    ASSERT_TRUE(Succeeds(DBGetNextDocument));
    EXPECT_EQ(Printer.DocumentNumber, 5);
    ASSERT_TRUE(Succeeds(DBPrintNextDocument));
    EXPECT_EQ(Printer.DocumentNumber, 7);
    EXPECT_THAT(Device.Tape(), HasSubstr("КАССОВЫЙ ЧЕК 7\n"));
    EXPECT_EQ(Device.Count(0x53), 0u);
    EXPECT_EQ(Printer.Run(DBGetNextDocument), DriverCode::DocumentNotFound);
}

TEST(ReceiptJournalAbsent, LeavesTheLookupsUnsupported)
{
    TFiscalPrinter printer;
    EXPECT_EQ(printer.Run(DBFindDocument), DriverCode::NotSupported);
}

} // namespace
} // namespace tovex::test
