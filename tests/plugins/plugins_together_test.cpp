/*
 * Runs the receipt journal, the pin-pad and the OFD slip plug-ins together on one engine, against
 * a simulated register, a fake terminal and a fake slip service. A card amount is charged before
 * the close command goes to the register, and the slip is printed once the receipt is closed. The
 * journal writes a row and a text entry per document, while text printed outside a document waits
 * until the next one begins. Most tests sell a loaf for 150 roubles, disturb one step, and then
 * compare the journal, the terminal's operations, the tape and the log. The fixture opens the
 * session, so the journal starts with one row.
 */
#include "engine/operations/connection.h"
#include "engine/operations/fn_receipts.h"
#include "engine/operations/fn_reports.h"
#include "engine/operations/plugin_settings.h"
#include "engine/operations/printing.h"
#include "engine/operations/receipts.h"
#include "engine/operations/reports.h"
#include "engine/operations/session_opening.h"
#include "foundation/device_family.h"
#include "foundation/folders.h"
#include "integrations/monitoring/cash_control.h"
#include "integrations/monitoring/feed_members.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "plugins/journal/journal_layout.h"
#include "plugins/journal/journal_plugin.h"
#include "plugins/journal/receipt_database.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "plugins/pinpad/pinpad_plugin.h"
#include "support/engine/engine_test.h"
#include "support/fake_ofd.h"
#include "support/fake_pinpad.h"
#include "support/foundation/captured_log.h"
#include "support/line_collector.h"
#include "support/sandbox.h"
#include "support/simulator/checkout.h"

#include <sqlite3.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Creates the key if it is missing, so tests can write settings without preparing the registry.
RegistryKey PluginKey(std::wstring_view name)
{
    return RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(name));
}

// Each row of the journal's receipts: kind, sum in kopecks and text.
struct Row
{
    int Kind;
    int Summ;
    std::string Text;
    std::string Operator;
    DateTime Date;
};

// Reads the journal through a connection of its own, in the order the rows were written. Before
// the first document there is no file, and the result is empty. Only the first matching file is
// read, which is enough while the tests use one storage number.
std::vector<Row> JournalRows(const std::wstring& folder)
{
    std::vector<Row> rows;
    const std::vector<std::wstring> files = FindFiles(folder + L"FS*.db");
    if (files.empty())
        return rows;
    sqlite3* database = nullptr;
    sqlite3_open(ToUtf8(folder + files[0]).c_str(), &database);
    sqlite3_exec(
        database, "SELECT rectype, summ, rectext, operator, recdatetime FROM receipts ORDER BY id",
        [](void* target, int, char** values, char**) {
            // Text and operator may be NULL and become empty strings. Kind, sum and date are
            // converted without a check, so they must be present in a row.
            static_cast<std::vector<Row>*>(target)->push_back(
                {std::stoi(values[0]), std::stoi(values[1]), values[2] ? values[2] : "", values[3] ? values[3] : "",
                 // Stored in seconds from one o'clock of the first day of 1970.
                 EncodeDateTime({.Year = 1970, .Month = 1, .Day = 1, .Hour = 1})
                     .AddMilliseconds(std::stoll(values[4]) * 1000)});
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(database);
    return rows;
}

// What the pin-pad plug-in logged as errors: each approval that it let go.
std::vector<std::wstring> DroppedApprovals(const CapturedLog& log)
{
    std::vector<std::wstring> dropped;
    // Selects by level and class name at the start of the line, so errors logged by the engine or
    // the other plug-ins do not count.
    for (const std::wstring& line : log.Lines())
        if (line.starts_with(L"[ERROR] TPinpadPevraPlugin"))
            dropped.push_back(line);
    return dropped;
}

// Builds the whole log line, with the fixture's price and the RRN that the fake terminal hands
// out, so a comparison also proves that amount, number and document are reported correctly.
std::wstring DroppedApproval(int document, std::wstring_view reason)
{
    return Format(L"[ERROR] TPinpadPevraPlugin Card approval of 150.00, RRN 123456789012, for document %d dropped: %s",
                  document, reason);
}

// The monitoring feed and the plug-ins, in the driver's order.
class PluginsTogether : public EngineTest
{
protected:
    PluginsTogether()
        : EngineTest(
              sim::Profile::Ffd12(),
              {.GetFeed = MonitoringFeed, .AddPlugins = [this](TFiscalPrinter& printer, TDriverPlugins& plugins) {
                   plugins.Add(std::make_unique<TDBReceiptFilePlugin>(printer));
                   plugins.Add(std::make_unique<TPinpadPevraPlugin>(printer, Terminal.Port()));
                   plugins.Add(std::make_unique<TOFDVeskoSlipPlugin>(printer));
               }})
    {
        // The settings have to be in the registry before the device is connected, because the
        // constructor does not ask for a reload. A test that changes them later calls
        // PluginsUpdateSettings.
        RegistryKey journal = PluginKey(L"DBPlugin");
        journal.WriteValue(L"EnabledDB", true);
        journal.WriteValue(L"EnabledTxt", true);
        journal.WriteValue(L"FilePathDB", DatabaseFolder);
        journal.WriteValue(L"FilePathTxt", TextFolder);
        RegistryKey pinpad = PluginKey(L"PinpadPevraPlugin");
        pinpad.WriteValue(L"Enabled", true);
        pinpad.WriteValue(L"Host", std::wstring(L"127.0.0.1"));
        RegistryKey slips = PluginKey(L"OFDVESKOSLIPPlugin");
        slips.WriteValue(L"Enabled", true);
        slips.WriteValue(L"Host", std::wstring(L"127.0.0.1"));
        slips.WriteValue(L"Port", SlipService.Port());
        Terminal.Slip(L"ОПЛАТА КАРТОЙ\rОДОБРЕНО");
        Device.Change([](sim::Device& device) {
            // The row is the operator's number and field 2 the name, which the journal prints in a
            // receipt's header. Row 30 belongs to the administrator, whose password the report
            // tests use.
            device.Tables.SetCell(2, Cashier, 2, sim::Octets().Field("Кассир Иванова", 64));
            device.Tables.SetCell(2, 30, 2, sim::Octets().Field("Администратор", 64));
        });

        ConnectDevice();
        // Journals the session opening, so in the tests below rows[0] is that document and a first
        // receipt is rows[1].
        EXPECT_TRUE(Succeeds(OpenSession));
    }

    // A loaf for 150, as the next line of a receipt.
    static void PutBread(TFiscalPrinter& printer)
    {
        printer.Password = Cashier;
        printer.Quantity = 1;
        printer.Price = 150_rub;
        printer.Department = 1;
        printer.Tax1 = 1;
        printer.StringForPrinting = L"Хлеб";
    }

    // Adds one line of any kind: a sale by default, or a purchase or return by passing its
    // operation. A failed assertion leaves this helper only, and the calling test goes on.
    void SellBread(int (*line)(TFiscalPrinter&) = Sale)
    {
        PutBread(Printer);
        ASSERT_TRUE(Succeeds(line));
    }

    // Puts the whole price on the second payment, the one the pin-pad plug-in charges on an
    // ordinary close. The other sums are cleared because the properties keep their values from one
    // receipt to the next.
    void PayByCard()
    {
        Printer.Summ1 = {};
        Printer.Summ2 = 150_rub;
        Printer.Summ3 = {};
        Printer.Summ4 = {};
        Printer.StringForPrinting = L"Спасибо";
    }

    static constexpr int Cashier = 1;
    // As the default folders beside the library, whose parent is missing too until the first document.
    const std::wstring DatabaseFolder = ScratchPath(L"Documents\\DB\\");
    const std::wstring TextFolder = ScratchPath(L"Documents\\TXT\\");
    FakePinpad Terminal;
    FakeOfd SlipService;
    // Stands before the server whose handler fills it, so it is built first and destroyed last.
    LineCollector Feed;
    TcpServer FeedServer{[this](TcpSocket& client, const std::stop_token& stop) { Feed.Serve(client, stop); }};
};

TEST_F(PluginsTogether, OneReceiptIsJournalledChargedOnceAndItsSlipDelivered)
{
    // Turned on after the session has been opened, so the feed begins with this receipt.
    Set_CashControlEnabled(Printer, true);
    Set_ccProtocol(Printer, cpPOSControl);
    Set_CashControlUseTCP(Printer, true);
    Set_CashControlPort(Printer, std::to_wstring(FeedServer.Port()));
    SellBread();
    PayByCard();
    // Copies the properties that the host can see just before the close, to compare with what the
    // plug-ins leave behind.
    const RestorableState before = Printer;
    ASSERT_TRUE(Succeeds(CloseCheck));

    // The plug-ins read tables, registers and the storage as the administrator; the host sees none of it.
    EXPECT_EQ(Printer.Password, Cashier);
    EXPECT_EQ(Printer.SysAdminPassword, before.SysAdminPassword);
    EXPECT_EQ(Printer.Summ1, before.Summ1);
    EXPECT_EQ(Printer.Summ2, 150_rub);
    // Printing the slip uses this same property, so the host's text has to be put back afterwards.
    EXPECT_EQ(Printer.StringForPrinting, L"Спасибо");
    EXPECT_EQ(Printer.TableNumber, before.TableNumber);
    EXPECT_EQ(Printer.RowNumber, before.RowNumber);
    EXPECT_EQ(Printer.FieldNumber, before.FieldNumber);
    EXPECT_EQ(Printer.ValueOfFieldString, before.ValueOfFieldString);
    EXPECT_EQ(Printer.RegisterNumber, before.RegisterNumber);
    EXPECT_EQ(Printer.SerialNumber, before.SerialNumber);
    EXPECT_EQ(Printer.KKTRegistrationNumber, before.KKTRegistrationNumber);
    EXPECT_EQ(Printer.FontType, before.FontType);
    EXPECT_EQ(Printer.ResultCode, 0);

    const auto operations = Terminal.Operations();
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0].Type, 1);
    // 150.00 roubles are 15000 kopecks, packed as 01 50 00 behind three zero bytes.
    EXPECT_EQ(operations[0].Sum, (Bytes{0x00, 0x00, 0x00, 0x01, 0x50, 0x00}));
    EXPECT_THAT(Device.Tape(), HasSubstr("ОПЛАТА КАРТОЙ\nОДОБРЕНО\n"));
    // The feed saw the receipt as the host made it, and the slip's lines as lines printed after it.
    const std::string feed = Feed.WaitForEnd(AsChars(Encode(L"ОДОБРЕНО\r\n", Encoding::Windows1251)));
    EXPECT_THAT(Decode(AsBytes(feed), Encoding::Windows1251), HasSubstr(L"Хлеб\r\n"));
    EXPECT_THAT(Decode(AsBytes(feed), Encoding::Windows1251), HasSubstr(L"=150.00\r\n"));

    std::vector<Row> rows = JournalRows(DatabaseFolder);
    // The slip is already on the tape but has no row yet: it is free text, held until another
    // document begins.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Kind, ReceiptKinds::SessionOpening);
    EXPECT_EQ(rows[1].Kind, ReceiptKinds::Sale);
    EXPECT_EQ(rows[1].Summ, 150'00);
    EXPECT_EQ(rows[1].Operator, "Кассир Иванова");
    // 48 characters a line, as the device's font says; the storage's last document gives the date and numbers.
    EXPECT_EQ(rows[1].Text, "РН ККТ:0000000001012345           14.03.25 10:30\r\n"
                            "ЗН ККТ:0000000012345678            СМЕНА:1 ЧЕК 1\r\n"
                            "ИНН:7701234567               ФН:9999078900001234\r\n"
                            "Кассир Иванова                             #0003\r\n"
                            "Сайт ФНС:                          nalog.example\r\n"
                            "ООО \"Ромашка\"\r\n"
                            "г. Москва, ул. Садовая, 1\r\n"
                            "МЕСТО РАСЧЕТОВ                           Магазин\r\n"
                            "КАССОВЫЙ ЧЕК/ПРИХОД\r\n"
                            "Хлеб, шт.\r\n"
                            "                                  1.000 X 150.00\r\n"
                            "01                                     =150.00_А\r\n"
                            "Спасибо\r\n"
                            "ИТОГ                                     =150.00\r\n"
                            "БЕЗНАЛИЧНЫМИ                             =150.00\r\n"
                            "СНО:ОСН                       ФД:3 ФП:2255301207\r\n");

    // The card slip printed after the receipt is journalled, and sent to the OFD operator, as the next one begins.
    SellBread();
    rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Kind, ReceiptKinds::FreeText);
    EXPECT_EQ(rows[2].Text, "ОПЛАТА КАРТОЙ\r\nОДОБРЕНО\r\n");
    // The slip service receives on another thread, so its message is awaited. The journal's row
    // can be read at once.
    ASSERT_TRUE(Eventually([&] { return SlipService.Messages().size() == 1; }));
    const Bytes slip = SlipService.Messages()[0];
    EXPECT_THAT(Decode(slip, Encoding::Dos866), HasSubstr(L"ОПЛАТА КАРТОЙ\r\nОДОБРЕНО\r\n"));

    // The day's text journal has each document followed by three empty lines.
    const auto texts = FindFiles(TextFolder + L"FS9999078900001234_*_0001.txt");
    ASSERT_EQ(texts.size(), 1u);
    const std::wstring journal = ReadTextFile(TextFolder + texts[0]);
    EXPECT_THAT(journal, HasSubstr(L"СМЕНА ОТКРЫТА\r\n\r\n\r\n\r\n"));
    EXPECT_THAT(journal, HasSubstr(L"ФД:3 ФП:2255301207\r\n\r\n\r\n\r\nОПЛАТА КАРТОЙ\r\nОДОБРЕНО\r\n\r\n\r\n\r\n"));
}

// A declined payment must stop the close before the register hears of it. The receipt stays open,
// so that the host can take another payment or cancel.
TEST_F(PluginsTogether, ARefusedCardCancelsTheClose)
{
    SellBread();
    PayByCard();
    // The two result bytes appear in the error as the number 1002.
    Terminal.Finish({0x10, 0x02});
    EXPECT_NE(Printer.Run(CloseCheck), 0);
    EXPECT_THAT(ToUtf8(Printer.ResultCodeDescription), HasSubstr("Pinpad error: 1002"));
    // 0x85 is the command that closes a receipt, and it was not sent.
    EXPECT_EQ(Device.Count(0x85), 0u);
    EXPECT_EQ(Device.State().CurrentMode(), sim::Mode::Sale);
    // The single row is the session opening.
    EXPECT_EQ(JournalRows(DatabaseFolder).size(), 1u);
}

// An approval stays attached to its open receipt when the close fails, and the next close for the
// same card amount uses it without asking the terminal again. Each case does something different
// between the failed close and the good one.
TEST_F(PluginsTogether, AReceiptThatTheDeviceDidNotCloseIsNotChargedTwice)
{
    // Between the close that failed and the one that succeeds the receipt stays open, whatever else was tried on it.
    const struct
    {
        const char* Case;
        sim::Fault Fault;
        std::function<void()> Then;
        // Operations the terminal should see in a case, declined ones included. One is the first
        // approval.
        std::size_t Operations = 1;
    } cases[] = {
        {"refused", sim::Fault::Error(0x45), [] {}},
        {"refused, and the register restarted with the receipt open", sim::Fault::Error(0x45),
         [&] { Device.Execute("FE F3 | 00 00 00 00"_hex); }},
        {"the link went down before the register acted", sim::Fault::DropBefore(), [] {}},
        {"refused, then refused again in cash", sim::Fault::Error(0x45),
         [&] {
             // A close in cash that the register also refuses must not discard the approval, since
             // the receipt is still open and may yet be paid by card.
             Printer.Summ1 = 150_rub;
             Printer.Summ2 = {};
             Device.Inject(sim::Fault::Error(0x45), {.On = 0x85});
             EXPECT_EQ(Printer.Run(CloseCheck), 0x45);
             PayByCard();
         }},
        {"refused, then refused with more by card than its subtotal", sim::Fault::Error(0x45),
         [&] {
             // 151 roubles on a receipt of 150 fails without reaching the terminal, so the count
             // stays at one and the approval for 150 is kept.
             Printer.Summ2 = 151_rub;
             EXPECT_NE(Printer.Run(CloseCheck), 0);
             PayByCard();
         }},
        {"refused, then another card amount declined by the terminal", sim::Fault::Error(0x45),
         [&] {
             // 100 roubles is a new amount and does go to the terminal, which makes the second
             // operation. It is declined, so the approval for 150 stays the valid one and pays the
             // final close.
             Printer.Summ1 = 50_rub;
             Printer.Summ2 = 100_rub;
             Terminal.Finish({0x10, 0x02});
             EXPECT_NE(Printer.Run(CloseCheck), 0);
             // Makes the terminal approve again, as the next payment would otherwise be declined
             // too.
             Terminal.Finish({0x00});
             PayByCard();
         },
         2},
    };
    for (const auto& [name, fault, then, operations] : cases)
    {
        SCOPED_TRACE(name);
        // The terminal's list grows over all cases, so each case counts from where it starts.
        const std::size_t charged = Terminal.Operations().size();
        // Empties the tape, so that the search for the slip below sees this case alone.
        Device.TearOffTape();
        const CapturedLog log;
        SellBread();
        PayByCard();
        // The fault hits a single close command. That is why the case with a second refusal
        // injects another.
        Device.Inject(fault, {.On = 0x85});
        EXPECT_NE(Printer.Run(CloseCheck), 0);
        EXPECT_TRUE(Device.State().OpenReceipt);
        then();
        ASSERT_TRUE(Succeeds(CloseCheck));

        EXPECT_EQ(Terminal.Operations().size(), charged + operations);
        EXPECT_FALSE(Device.State().OpenReceipt);
        const std::string tape = Device.Tape();
        // The first and the last occurrence are the same, so the slip was not printed twice. The
        // check after it makes sure that it was printed at all.
        EXPECT_EQ(tape.find("ОДОБРЕНО"), tape.rfind("ОДОБРЕНО"));
        EXPECT_NE(tape.find("ОДОБРЕНО"), std::string::npos);
        // The approval ended in a closed receipt, so nothing may be reported as dropped.
        EXPECT_THAT(DroppedApprovals(log), IsEmpty());
    }
}

// The held approval belongs to one particular receipt. Matching by kind and amount would let the
// second loaf go out unpaid, because both receipts are sales of 150 by card.
TEST_F(PluginsTogether, AnApprovalLeftByAReceiptThatWentAwayElsewherePaysForNoOther)
{
    // The next receipt has the same kind and amount; the register itself knows it for another.
    const struct
    {
        const char* Case;
        // Removes the receipt directly on the register, so the driver is not told.
        std::function<void()> TakeAway;
    } cases[] = {
        {"cancelled by another program", [&] { Device.Execute("88 | 01 00 00 00"_hex); }},
        {"annulled by the register as it restarted", [&] { Device.Change(sim::CancelReceipt); }},
    };
    for (const auto& [name, takeAway] : cases)
    {
        SCOPED_TRACE(name);
        SellBread();
        PayByCard();
        Device.Inject(sim::Fault::Error(0x45), {.On = 0x85});
        EXPECT_EQ(Printer.Run(CloseCheck), 0x45);
        takeAway();
        ASSERT_FALSE(Device.State().OpenReceipt);
        // Already includes the approval for the lost receipt, so one more operation means that the
        // second receipt was charged for itself.
        const std::size_t charged = Terminal.Operations().size();

        SellBread();
        PayByCard();
        ASSERT_TRUE(Succeeds(CloseCheck));
        EXPECT_EQ(Terminal.Operations().size(), charged + 1);
    }
}

// An approval that can no longer be used has to leave a line in the log, because the customer's
// card was charged. Each case ends the approved receipt in another way and names the reason that
// must be logged. The line must appear once, and the old slip must not be printed.
TEST_F(PluginsTogether, AnApprovalThatItsReceiptDoesNotCloseOnPrintsNoSlipAndIsLogged)
{
    // A sale of 150 paid by card is approved, and the register refuses the close; then the receipt goes on otherwise.
    const auto closeAgainLosingTheAnswer = [&] {
        // ErrorAfter lets the register carry out the close and then report an error, so the
        // receipt is closed while the driver sees a failure. The plain Error used in the loop
        // below refuses the close and leaves the receipt open.
        Device.Inject(sim::Fault::ErrorAfter(0x33), {.On = 0x85});
        EXPECT_EQ(Printer.Run(CloseCheck), 0x33);
        ASSERT_FALSE(Device.State().OpenReceipt);
    };
    const struct
    {
        const char* Case;
        std::function<void()> GoOn;
        // The end of the expected log line.
        const wchar_t* Reason;
        // Set where the terminal is to approve a second amount and print that slip instead.
        bool NewApproval = false;
    } cases[] = {
        {"closed in cash",
         [&] {
             // The register accepts the cash, so the receipt is finished and the approval has
             // nothing left to pay for.
             Printer.Summ1 = 150_rub;
             Printer.Summ2 = {};
             ASSERT_TRUE(Succeeds(CloseCheck));
         },
         L"the receipt is closed without a card amount"},
        {"closed with another card amount",
         [&] {
             // A different slip text lets the tape show which of the two approvals was printed.
             Terminal.Slip(L"ОПЛАТА 100");
             Printer.Summ1 = 50_rub;
             Printer.Summ2 = 100_rub;
             ASSERT_TRUE(Succeeds(CloseCheck));
         },
         L"another card amount is approved for its receipt", true},
        {"cancelled", [&] { ASSERT_TRUE(Succeeds(CancelCheck)); }, L"the receipt is cancelled"},
        {"cancelled by another program, then a return paid by card",
         [&] {
             // The receipt disappears behind the driver's back, and the return that follows is
             // another document. A return is not sent to the terminal, so the number of operations
             // does not change although a card amount is given.
             Device.Execute("88 | 01 00 00 00"_hex);
             SellBread(ReturnSale);
             PayByCard();
             ASSERT_TRUE(Succeeds(CloseCheck));
         },
         L"its receipt is no longer open on the register and may have closed on it"},
        {"closed on it with the answer lost, then closed again",
         [&] {
             closeAgainLosingTheAnswer();
             // No receipt is open any more, so this close fails. It is also when the plug-in finds
             // that the approval has lost its receipt.
             EXPECT_NE(Printer.Run(CloseCheck), 0);
         },
         L"its receipt is no longer open on the register and may have closed on it"},
        {"closed on it with the answer lost, then another receipt cancelled",
         [&] {
             closeAgainLosingTheAnswer();
             // The new receipt is not the approved one. Cancelling it must not log the approval as
             // cancelled, since the first receipt may well have been closed and paid.
             SellBread();
             ASSERT_TRUE(Succeeds(CancelCheck));
         },
         L"its receipt is no longer open on the register and may have closed on it"},
        {"closed on it with the answer lost, then another receipt cancelled when its status could not be read",
         [&] {
             closeAgainLosingTheAnswer();
             SellBread();
             // Loses the answer to the status request during the cancel. The cancel must still
             // succeed, and the logged reason must still be the cautious one.
             Device.Inject(sim::Fault::DropBefore(), {.On = 0x11});
             ASSERT_TRUE(Succeeds(CancelCheck));
             EXPECT_FALSE(Device.State().OpenReceipt);
         },
         L"its receipt is no longer open on the register and may have closed on it"},
    };
    for (const auto& [name, goOn, reason, newApproval] : cases)
    {
        SCOPED_TRACE(name);
        // One of the cases changes the slip, so it is set again for each.
        Terminal.Slip(L"ОПЛАТА КАРТОЙ\rОДОБРЕНО");
        SellBread();
        PayByCard();
        Device.Inject(sim::Fault::Error(0x33), {.On = 0x85});
        EXPECT_EQ(Printer.Run(CloseCheck), 0x33);
        // Taken while the approved receipt is still open, as the log line must carry its number
        // and later receipts change the register's.
        const int document = Device.State().DocumentNumber;
        const std::size_t charged = Terminal.Operations().size();
        Device.TearOffTape();
        const CapturedLog log;
        goOn();

        EXPECT_EQ(Terminal.Operations().size(), charged + (newApproval ? 1 : 0));
        // Returns the tape and starts an empty one, so the check after the next receipt covers
        // that receipt alone.
        const std::string tape = Device.TearOffTape();
        EXPECT_THAT(tape, Not(HasSubstr("ОДОБРЕНО")));
        EXPECT_EQ(tape.find("ОПЛАТА 100") != std::string::npos, newApproval);
        // Nothing of it is left for the next receipt, and an approval that a receipt closed on is not said dropped.
        SellBread();
        // Paid in cash, so a slip on this tape could only come from the old approval.
        Printer.Summ1 = 150_rub;
        Printer.Summ2 = {};
        ASSERT_TRUE(Succeeds(CloseCheck));
        EXPECT_THAT(Device.TearOffTape(), Not(HasSubstr("ОДОБРЕНО")));
        // Compares the complete list, after both receipts, so a second report of the same approval
        // would fail as well.
        EXPECT_THAT(DroppedApprovals(log), ElementsAre(DroppedApproval(document, reason)));
    }
}

// Uses a driver of its own, with the pin-pad plug-in alone, because it has to be destroyed in the
// middle of the test while the log is still captured.
TEST_F(PluginsTogether, AnApprovalStillHeldWhenTheDriverIsReleasedIsLogged)
{
    std::optional<TFiscalPrinter> printer;
    printer.emplace(EngineExtensions{.AddPlugins = [&](TFiscalPrinter& engine, TDriverPlugins& plugins) {
        plugins.Add(std::make_unique<TPinpadPevraPlugin>(engine, Terminal.Port()));
    }});
    // After the engine has read its settings, among them the log's.
    const CapturedLog log;
    PointAt(*printer, Server);
    ASSERT_EQ(printer->Run(Connect), 0);
    // The fixture's driver has already opened the session on this register, so the second driver
    // can sell at once.
    PutBread(*printer);
    ASSERT_EQ(printer->Run(Sale), 0);
    printer->Summ2 = 150_rub;
    // The register refuses the close after the card was approved, which leaves the approval held
    // with its receipt open.
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x85});
    ASSERT_EQ(printer->Run(CloseCheck), 0x33);
    ASSERT_EQ(Terminal.Operations().size(), 1u);
    const int document = Device.State().DocumentNumber;
    // While the receipt may still be closed, the approval is not lost and nothing is logged.
    EXPECT_THAT(DroppedApprovals(log), IsEmpty());

    // Destroys the driver, and with it the plug-in, which is its last chance to report the
    // approval.
    printer.reset();
    EXPECT_THAT(DroppedApprovals(log),
                ElementsAre(DroppedApproval(
                    document, L"the driver is released while it is held, and its receipt may have closed on it")));
}

// The second receipt would show any line left over from the cancelled one. Neither receipt has a
// card amount, so the terminal hears nothing.
TEST_F(PluginsTogether, ACancelledReceiptLeavesNothingAndCashOnlyTouchesNoTerminal)
{
    SellBread();
    ASSERT_TRUE(Succeeds(CancelCheck));
    SellBread();
    Printer.Summ1 = 150_rub;
    Printer.Summ2 = {};
    ASSERT_TRUE(Succeeds(CloseCheck));

    EXPECT_TRUE(Terminal.Operations().empty());
    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Kind, ReceiptKinds::Sale);
    // Sixteen is the length of the full receipt spelled out in the first test. One line more would
    // come from the cancelled receipt.
    EXPECT_EQ(std::count(rows[1].Text.begin(), rows[1].Text.end(), '\n'), 16);
}

// The printed string belongs to no document, so it is held and gets its row when the cash-in
// begins. It must come before the cash-in and stay out of its text.
TEST_F(PluginsTogether, FreeTextOutsideADocumentIsADocumentOfItsOwn)
{
    Printer.StringForPrinting = L"Добро пожаловать";
    ASSERT_TRUE(Succeeds(PrintString));
    Device.Change([](sim::Device& device) { device.Cash = 500'00; });
    Printer.Summ1 = 100_rub;
    ASSERT_TRUE(Succeeds(CashIncome));

    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].Kind, ReceiptKinds::FreeText);
    EXPECT_EQ(rows[1].Text, "Добро пожаловать\r\n");
    EXPECT_EQ(rows[2].Kind, ReceiptKinds::CashIn);
    EXPECT_EQ(rows[2].Summ, 100'00);
    // Dated by the device's clock, which its header has just read.
    EXPECT_EQ(FormatDateTime(L"dd.mm.yy hh:nn", rows[2].Date), L"14.03.25 10:30");
    EXPECT_THAT(rows[2].Text, HasSubstr("ВНЕСЕНИЕ\r\n"));
    EXPECT_THAT(rows[2].Text, HasSubstr("=100.00\r\n"));
}

// Reading the closing details may fail after the register has closed the receipt. The sale has
// happened by then, so it is journalled with what is known, and the gap must not spread to later
// receipts.
TEST_F(PluginsTogether, AFailedEndOfDocumentStillJournalsTheReceiptAndCarriesNothing)
{
    // The close itself reads neither; the journal reads the taxation system and the storage's last document at the
    // document's end.
    const struct
    {
        const char* Case;
        // The command that fails for the whole close.
        int Refused;
        // The receipt's last line with the missing part: no taxation system in the first case,
        // zeros for document and fiscal sign in the second.
        const char* End;
    } cases[] = {
        {"the taxation system", 0x1F, "                              ФД:3 ФП:4193795153\r\n"},
        {"the storage's document", 0xFF0A, "СНО:ОСН                                ФД:0 ФП:0\r\n"},
    };
    for (const auto& [name, refused, end] : cases)
    {
        SCOPED_TRACE(name);
        SellBread();
        Printer.Summ1 = 150_rub;
        Printer.Summ2 = {};
        // Repeats without limit, so that trying the command again cannot get round the fault. It
        // is cleared straight after the close.
        Device.Inject(sim::Fault::Error(0x01), {.On = refused, .Times = sim::Forever});
        ASSERT_TRUE(Succeeds(CloseCheck));
        Device.ClearFaults();
        const std::vector<Row> rows = JournalRows(DatabaseFolder);
        ASSERT_FALSE(rows.empty());
        EXPECT_THAT(rows.back().Text,
                    EndsWith(std::string("НАЛИЧНЫМИ                                =150.00\r\n") + end));
    }
    SellBread();
    Printer.Summ1 = 150_rub;
    ASSERT_TRUE(Succeeds(CloseCheck));

    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    // The session opening, the two receipts with gaps and the complete one after them.
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 1; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].Kind, ReceiptKinds::Sale);
        EXPECT_EQ(std::count(rows[i].Text.begin(), rows[i].Text.end(), '\n'), 16);
        // The title occurs once, so no row has taken in the text of another receipt.
        EXPECT_EQ(rows[i].Text.find("КАССОВЫЙ ЧЕК"), rows[i].Text.rfind("КАССОВЫЙ ЧЕК"));
    }
}

// A document whose header could not be built is left out of the journal, and the pieces collected
// for it must be thrown away before the next document starts.
TEST_F(PluginsTogether, WhatAFailedDocumentLeftGoesIntoNoOther)
{
    // The cash-in's header cannot read the session: the document is not journalled, and the report with clearing
    // that follows begins with its own header.
    Device.Change([](sim::Device& device) { device.Cash = 500'00; });
    Printer.Summ1 = 100_rub;
    // Hits one request, so the cash-in goes through on the register and the report after it can
    // read the session again.
    Device.Inject(sim::Fault::Error(0x01), {.On = 0xFF40});
    ASSERT_TRUE(Succeeds(CashIncome));
    // The report is run with the administrator's password.
    Printer.Password = 30;
    ASSERT_TRUE(Succeeds(PrintReportWithCleaning));

    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Kind, ReceiptKinds::SessionClosing);
    EXPECT_THAT(rows[1].Text, testing::StartsWith("РН ККТ:"));
    // A second header in the text would be the one left from the cash-in.
    EXPECT_EQ(rows[1].Text.find("РН ККТ:"), rows[1].Text.rfind("РН ККТ:"));
}

// The request comes between the sale line and the close, where the journal is collecting the
// receipt. The text must keep its sixteen lines and gain no reversal.
TEST_F(PluginsTogether, TheStorageRegistrationRequestAddsNothingToTheReceipt)
{
    SellBread();
    Printer.RegistrationNumber = 1;
    Printer.TagNumber = 1018;
    ASSERT_TRUE(Succeeds(FNRequestRegistrationTLV));
    Printer.Summ1 = 150_rub;
    Printer.Summ2 = {};
    ASSERT_TRUE(Succeeds(CloseCheck));

    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_THAT(rows[1].Text, Not(HasSubstr("СТОРНО")));
    EXPECT_EQ(std::count(rows[1].Text.begin(), rows[1].Text.end(), '\n'), 16);
}

// The database and the text journal are written independently, so a failure of one must neither
// fail the sale nor stop the other. Each case checks three messages: the failure, the success of
// the other store, and the absence of a false success for the spoilt one.
TEST_F(PluginsTogether, AStoreThatCannotBeWrittenSaysSoAndTheOtherStillHasTheReceipt)
{
    const std::wstring database = DatabaseFolder + L"FS9999078900001234.db";
    // Writing the key is not enough: the plug-ins take up a new folder when their settings are
    // reloaded.
    const auto setFolder = [&](const wchar_t* setting, const std::wstring& folder) {
        PluginKey(L"DBPlugin").WriteValue(setting, folder);
        ASSERT_TRUE(Succeeds(PluginsUpdateSettings));
    };
    // A file stands where a folder of the path would have to be made.
    const std::wstring blocked = ScratchPath(L"blocked");
    WriteTextFile(blocked, L"a file");
    const struct
    {
        const char* Case;
        // Spoil breaks one store before the sale and Mend restores it afterwards, since the cases
        // share the fixture.
        std::function<void()> Spoil;
        std::function<void()> Mend;
        const wchar_t* Failure;
        const wchar_t* Success;
        const wchar_t* NotSaid;
    } cases[] = {
        {"text journal in a folder that cannot be made", [&] { setFolder(L"FilePathTxt", blocked + L"\\txt\\"); },
         [&] { setFolder(L"FilePathTxt", TextFolder); }, L"Error Write Text file ", L"Write DB. OK",
         L"Write TextFile. OK"},
        {"database in a folder that cannot be made", [&] { setFolder(L"FilePathDB", blocked + L"\\db\\"); },
         [&] { setFolder(L"FilePathDB", DatabaseFolder); }, L"Error Create DB ", L"Write TextFile. OK",
         L"Create DB. OK"},
        {"database that is not one", [&] { WriteTextFile(database, L"not a database"); },
         [&] { DeleteFileW(database.c_str()); }, L"Error Write to DB ", L"Write TextFile. OK", L"Write DB. OK"},
    };
    for (const auto& [name, spoil, mend, failure, success, notSaid] : cases)
    {
        SCOPED_TRACE(name);
        spoil();
        // Captured from here on, so messages from the spoiling itself are not searched.
        const CapturedLog log;
        SellBread();
        Printer.Summ1 = 150_rub;
        Printer.Summ2 = {};
        ASSERT_TRUE(Succeeds(CloseCheck));
        mend();
        const std::wstring text = log.Text();
        EXPECT_THAT(text, HasSubstr(failure));
        EXPECT_THAT(text, HasSubstr(success));
        EXPECT_EQ(text.find(notSaid), std::wstring::npos);
    }
}

// A positive width is taken as it stands. Zero and negative values mean that none is set, and the
// model's own width is used: 32 gives 32, while 0 and -5 give the default.
TEST_F(PluginsTogether, ThePrintWidthIsTheSettingsOrTheModelsWhenTheSettingIsNone)
{
    const struct
    {
        int Custom;
        int Width;
    } cases[] = {{32, 32}, {0, DefaultPrintWidth(Printer.UModel)}, {-5, DefaultPrintWidth(Printer.UModel)}};
    RegistryKey journal = PluginKey(L"DBPlugin");
    // The custom width counts when the automatic one is off.
    journal.WriteValue(L"AutoPrintWidth", false);
    for (const auto& [custom, width] : cases)
    {
        SCOPED_TRACE(custom);
        journal.WriteValue(L"CustomPrintWidth", custom);
        ASSERT_TRUE(Succeeds(PluginsUpdateSettings));
        SellBread();
        Printer.Summ1 = 150_rub;
        Printer.Summ2 = {};
        ASSERT_TRUE(Succeeds(CloseCheck));
        // Turned from UTF-8 into wide characters, so that a Cyrillic letter counts as one column
        // and not as two bytes.
        const std::wstring text = FromUtf8(JournalRows(DatabaseFolder).back().Text);
        const std::size_t total = text.find(L"ИТОГ");
        ASSERT_NE(total, std::wstring::npos);
        // The total's line has its name at the left edge and its sum at the right, so its length
        // is the print width.
        EXPECT_EQ(text.find(L"\r\n", total) - total, static_cast<std::size_t>(width));
    }
}

// A sale charges the card and a purchase gives money back to it. A return and an amount above the
// subtotal do not reach the terminal. Both kinds of close are tried, since they keep the card
// amount in different properties.
TEST_F(PluginsTogether, PaysForASaleRefundsForAPurchaseAndLeavesTheRestAlone)
{
    Device.Change([](sim::Device& device) { device.Cash = 1000'00; });
    const struct
    {
        const char* Case;
        int (*Line)(TFiscalPrinter&);
        int (*Close)(TFiscalPrinter&);
        Currency Card;
        // Empty where the terminal must not be asked at all.
        std::optional<FakePinpad::Operation> Expected;
    } cases[] = {
        {"sale", Sale, CloseCheck, 150_rub, FakePinpad::Operation{1, {0, 0, 0, 0x01, 0x50, 0}, {0x06, 0x43}, {}}},
        {"purchase", Buy, CloseCheck, 150_rub,
         FakePinpad::Operation{3, {0, 0, 0, 0x01, 0x50, 0}, {0x06, 0x43}, Bytes(6, 0)}},
        {"purchase, extended close", Buy, FNCloseCheckEx, 10_rub,
         FakePinpad::Operation{3, {0, 0, 0, 0, 0x10, 0}, {0x06, 0x43}, Bytes(6, 0)}},
        {"sale return", ReturnSale, CloseCheck, 150_rub, std::nullopt},
        {"more than the subtotal", Sale, CloseCheck, 151_rub, std::nullopt},
    };
    for (const auto& [name, line, close, card, expected] : cases)
    {
        SCOPED_TRACE(name);
        const std::size_t before = Terminal.Operations().size();
        SellBread(line);
        // Cash covers what the card does not: with 10 roubles by card, 140 remain in cash.
        Printer.Summ1 = 150_rub - card;
        // Cleared so that the card amount stands in one property: Summ2 for the ordinary close,
        // Summ13 for the extended one.
        Printer.Summ2 = Printer.Summ3 = Printer.Summ4 = {};
        (close == CloseCheck ? Printer.Summ2 : Printer.Summ13) = card;
        if (card > 150_rub)
        {
            // The device itself refuses such a close.
            Printer.Summ1 = {};
            EXPECT_NE(Printer.Run(close), 0);
            // The refused receipt is still open and would otherwise take in the next case's line.
            ASSERT_TRUE(Succeeds(CancelCheck));
        }
        else
            ASSERT_TRUE(Succeeds(close));
        const auto operations = Terminal.Operations();
        ASSERT_EQ(operations.size(), before + (expected ? 1 : 0));
        if (expected)
        {
            EXPECT_EQ(operations.back().Type, expected->Type);
            EXPECT_EQ(operations.back().Sum, expected->Sum);
            // A refund for a purchase has no earlier payment to name and carries six zero bytes,
            // while a payment carries no RRN.
            EXPECT_EQ(operations.back().RRN, expected->RRN);
        }
        // The extended close leaves its amount here, where the next case's close could find it.
        Printer.Summ13 = {};
    }
}

// A report with clearing resets the session's totals, so reading them after it would journal
// zeros. Both reports must show the same single sale of 150.
TEST_F(PluginsTogether, DailyReportsAreJournalledFromTheRegistersReadBeforeThem)
{
    SellBread();
    Printer.Summ1 = 150_rub;
    Printer.Summ2 = {};
    ASSERT_TRUE(Succeeds(CloseCheck));
    Printer.Password = 30;
    ASSERT_TRUE(Succeeds(PrintReportWithoutCleaning));
    // Unlike the text before a cash-in, this gets no row of its own: it becomes the beginning of
    // the closing report, which is why four rows are expected and not five.
    Printer.StringForPrinting = L"Конец смены";
    ASSERT_TRUE(Succeeds(PrintString));
    ASSERT_TRUE(Succeeds(PrintReportWithCleaning));

    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].Kind, ReceiptKinds::XReport);
    EXPECT_EQ(rows[3].Kind, ReceiptKinds::SessionClosing);
    for (const Row& report : {rows[2], rows[3]})
    {
        EXPECT_THAT(report.Text, HasSubstr("ЧЕКОВ ПРИХОДА                               0001\r\n"
                                           "0001                                     =150.00\r\n"
                                           " НАЛИЧНЫМИ                               =150.00\r\n"));
        EXPECT_THAT(report.Text, HasSubstr("ВЫРУЧКА                                  =150.00\r\n"));
        EXPECT_THAT(report.Text, HasSubstr("ЧЕКОВ ВОЗВРАТОВ РАСХОДА                     0000\r\n"
                                           "0000                                       =0.00\r\n"));
    }
    EXPECT_THAT(rows[2].Text, HasSubstr("СУТОЧНЫЙ ОТЧЕТ БЕЗ ГАШЕНИЯ\r\n"));
    // Text printed before the report with clearing stays at the start of it.
    EXPECT_THAT(rows[3].Text, testing::StartsWith("Конец смены\r\n"));
    EXPECT_THAT(rows[3].Text, HasSubstr("ЗАКРЫТИЕ СМЕНЫ\r\n"));
    EXPECT_THAT(rows[3].Text, HasSubstr("СМЕНА ЗАКРЫТА\r\n"));
}

// Compares the traffic of two identical receipts. In the first the plug-ins are loaded but
// switched off by their settings, in the second the driver does not run them at all. Equal traces
// prove that a switched-off plug-in sends no command to the register.
TEST_F(PluginsTogether, PluginsSwitchedOffInTheirSettingsSendNothingOfTheirOwn)
{
    // Without their keys the plug-ins fall back to the defaults, which leave them off.
    for (const wchar_t* key : {L"DBPlugin", L"PinpadPevraPlugin", L"OFDVESKOSLIPPlugin"})
        RegistryKey::DeleteTree(RegistryRoot::CurrentUser, DriverKeyPath(key));
    ASSERT_TRUE(Succeeds(PluginsUpdateSettings));
    std::string traces[2];
    for (std::string& trace : traces)
    {
        // Starts the trace afresh, so that it holds one receipt.
        Device.ClearRecord();
        SellBread();
        PayByCard();
        ASSERT_TRUE(Succeeds(CloseCheck));
        trace = Device.Trace();
        // Takes effect for the second round.
        Printer.PluginsEnabled = false;
    }
    EXPECT_EQ(traces[0], traces[1]);
    EXPECT_TRUE(Terminal.Operations().empty());
    EXPECT_EQ(JournalRows(DatabaseFolder).size(), 1u);
}

// Connects once with the plug-ins and once without, and expects the host's properties to come out
// the same. The extra storage request in the first run shows that the journal really did its
// reading, so the equality is not gained by doing nothing.
TEST_F(PluginsTogether, ConnectingReadsTheDeviceForTheJournalAndLeavesTheHostsValues)
{
    std::vector<std::wstring> seen[2];
    std::size_t storageRequests[2] = {};
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_TRUE(Succeeds(Disconnect));
        Printer.PluginsEnabled = run == 0;
        Printer.Password = Cashier;
        // A value of the host's own, which reading tables for the journal would overwrite if it
        // were not restored.
        Printer.TableNumber = 7;
        Device.ClearRecord();
        ASSERT_TRUE(Succeeds(Connect));
        storageRequests[run] = Device.Count(0xFF09);
        seen[run] = {
            Format(L"%d", Printer.Password), Format(L"%d", Printer.TableNumber), Printer.SerialNumber, Printer.INN,
            Printer.KKTRegistrationNumber,   Printer.ValueOfFieldString};
    }
    EXPECT_EQ(seen[0], seen[1]);
    // The password is still the cashier's and not the administrator's, which the plug-ins use for
    // their reading.
    EXPECT_EQ(seen[0][0], L"1");
    EXPECT_GT(storageRequests[0], storageRequests[1]);
}

TEST_F(PluginsTogether, ADatabaseThatStaysBusyLosesTheRowAndSaysSoButNotTheTextJournal)
{
    const std::wstring database = DatabaseFolder + L"FS9999078900001234.db";
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(ToUtf8(database).c_str(), &reader), SQLITE_OK);
    // The SELECT inside an open transaction takes a shared lock and keeps it until the COMMIT. The
    // journal can still open the database but cannot complete its write.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM receipts", nullptr, nullptr, nullptr), SQLITE_OK);
    const CapturedLog log;
    SellBread();
    Printer.Summ1 = 150_rub;
    Printer.Summ2 = {};
    ASSERT_TRUE(Succeeds(CloseCheck));
    // Releases the lock after the receipt is finished, so the row has already been given up by
    // then.
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    const std::wstring text = log.Text();
    std::size_t repeats = 0;
    for (std::size_t at = 0; (at = text.find(L"SQLITE BUSY. REPEAT", at)) != text.npos; ++at)
        ++repeats;
    // The write is repeated twice and then abandoned, so a stuck reader delays the sale but does
    // not block it.
    EXPECT_EQ(repeats, 2u);
    EXPECT_THAT(text, HasSubstr(L"ERROR SQLITE BUSY. can't write"));
    EXPECT_EQ(text.find(L"Write DB. OK"), std::wstring::npos);
    EXPECT_THAT(text, HasSubstr(L"Write TextFile. OK"));
    // The opening of the session alone: the lost receipt is not written later, when the database
    // is free again.
    EXPECT_EQ(JournalRows(DatabaseFolder).size(), 1u);
    const auto texts = FindFiles(TextFolder + L"FS9999078900001234_*_0001.txt");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(ReadTextFile(TextFolder + texts[0]), HasSubstr(L"КАССОВЫЙ ЧЕК/ПРИХОД"));
}

// The date in the file's name changes at midnight while the session stays the same, so both names
// end in 0001. The header's date comes from the register and has no part in choosing the file.
TEST_F(PluginsTogether, TheTextJournalStartsANewFileAtMidnightByTheComputersClock)
{
    const DateTime beforeMidnight = Now();
    SellBread();
    Printer.Summ1 = 150_rub;
    Printer.Summ2 = {};
    ASSERT_TRUE(Succeeds(CloseCheck));
    const DateTime midnight = DateTime::FromDays(beforeMidnight.DateOnly().Days() + 1);
    // Moves the test's clock to one minute past midnight. From 10:30, for example, that would be
    // 13 hours and 31 minutes.
    Time.Advance(midnight.MillisecondsSince(Now()) + 60'000);
    SellBread();
    Printer.Summ1 = 150_rub;
    ASSERT_TRUE(Succeeds(CloseCheck));

    const std::wstring prefix = TextFolder + L"FS9999078900001234_";
    const std::wstring first = prefix + FormatDateTime(L"yyyymmdd", beforeMidnight) + L"_0001.txt";
    const std::wstring second = prefix + FormatDateTime(L"yyyymmdd", midnight) + L"_0001.txt";
    ASSERT_TRUE(FileExists(first));
    ASSERT_TRUE(FileExists(second));
    // The session's opening and the first receipt, then the second receipt alone.
    const std::wstring early = ReadTextFile(first), late = ReadTextFile(second);
    EXPECT_THAT(early, HasSubstr(L"СМЕНА ОТКРЫТА"));
    EXPECT_THAT(early, HasSubstr(L"КАССОВЫЙ ЧЕК/ПРИХОД"));
    EXPECT_THAT(late, Not(HasSubstr(L"СМЕНА ОТКРЫТА")));
    EXPECT_THAT(late, HasSubstr(L"КАССОВЫЙ ЧЕК/ПРИХОД"));
}

// Seven busy answers outlast the engine's five tries. The plug-in offers the line again, the
// remaining two are used up, and the third try of that round prints it.
TEST_F(PluginsTogether, ASlipLineThatMeetsABusyPrinterIsPrintedAgain)
{
    SellBread();
    PayByCard();
    // The engine tries a line five times itself; the plug-in goes on offering it.
    Device.Inject(sim::Fault::Error(0x50), {.On = 0x2F, .Times = 7});
    ASSERT_TRUE(Succeeds(CloseCheck));
    // Confirms that all seven were met, since the test would prove nothing if the line had been
    // printed earlier.
    EXPECT_TRUE(Device.FaultsSpent());
    const std::string tape = Device.Tape();
    EXPECT_THAT(tape, HasSubstr("ОПЛАТА КАРТОЙ\nОДОБРЕНО\n"));
    // Offering the line again must not print it twice.
    EXPECT_EQ(tape.find("ОПЛАТА КАРТОЙ"), tape.rfind("ОПЛАТА КАРТОЙ"));
}

// The goods come to 150 roubles, but 149.50 is paid after rounding. The text shows both figures
// with the difference, while the row's sum has to be the money received.
TEST_F(PluginsTogether, AStorageReceiptShowsItsUnitItsRoundingAndStoresWhatWasPaid)
{
    Printer.Password = Cashier;
    Printer.CheckType = 1;
    // Two at 75 make the 150 that is also given as the line's own sum.
    Printer.Quantity = 2;
    Printer.Price = 75_rub;
    Printer.Summ1Enabled = true;
    Printer.Summ1 = 150_rub;
    Printer.Department = 1;
    Printer.Tax1 = 1;
    // Makes the name read "Сыр, кг", where the plain sale of bread shows "шт.".
    Printer.MeasureUnit = 11;
    Printer.StringForPrinting = L"Сыр";
    ASSERT_TRUE(Succeeds(FNOperation));
    // Switched off again once the line is registered, because Summ1 means the cash paid from here
    // on.
    Printer.Summ1Enabled = false;
    Printer.Summ1 = 149.5_rub;
    // In kopecks: 149.50 paid and 0.50 rounded off make up the 150 of the goods.
    Printer.RoundingSumm = 50;
    Printer.StringForPrinting = L"";
    ASSERT_TRUE(Succeeds(FNCloseCheckEx));

    const std::vector<Row> rows = JournalRows(DatabaseFolder);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Kind, ReceiptKinds::Sale);
    EXPECT_EQ(rows[1].Summ, 149'50);
    EXPECT_THAT(rows[1].Text, HasSubstr("КАССОВЫЙ ЧЕК/ПРИХОД\r\n"
                                        "Сыр, кг\r\n"
                                        "                                   2.000 X 75.00\r\n"
                                        "01                                     =150.00_А\r\n"
                                        "ВСЕГО                                    =150.00\r\n"
                                        "ОКРУГЛЕНИЕ                                 =0.50\r\n"
                                        "ИТОГ                                     =149.50\r\n"
                                        "НАЛИЧНЫМИ                                =149.50\r\n"
                                        "СНО:0                         ФД:3 ФП:3357866701\r\n"));
}

} // namespace
} // namespace tovex::test
