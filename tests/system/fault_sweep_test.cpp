// A whole receipt with one fault at each of its exchanges in turn, of each kind, under both protocols and through each
// way in: success exactly for a receipt that the device closed, nothing run twice, the device's settings as they were,
// and a working till once the host has reconnected and cancelled. Each test prints how many cases it ran. A link that
// falls silent, left open, noise in place of an ACK, and noise before a NAK are tried at an item or the closing alone.

#include "foundation/json.h"
#include "foundation/xml.h"
#include "support/addin_host.h"
#include "support/checks.h"
#include "support/simulator/checkout.h"
#include "support/timeouts_file.h"
#include "support/typelib/driver_rig.h"
#include "typelib/identifiers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

constexpr int TcpSocketConnection = 6;
// How long the driver waits for an answer, and for the rest of one that has begun: a cut answer costs that much.
constexpr int CommandTimeout = 2'000;
constexpr int AnswerTimeout = 1'000;
constexpr int PrintingField = 7;

// One way of making the receipt of 2 x 10.00 paid with 20.00 in cash.
class Till
{
public:
    virtual ~Till() = default;
    // Whether the host was told that the receipt was made.
    virtual bool Sell() = 0;
    // What the cashier does after a failure: reconnect, and cancel whatever the register still has open. Tells
    // whether that went through.
    virtual bool Recover(const sim::Simulator& device) = 0;
    virtual std::string LastError() const = 0;
    // What the host was told of the receipt last made.
    virtual std::wstring FiscalSign() const = 0;
};

class MainObjectTill : public Till
{
public:
    MainObjectTill(const DriverClient& driver, int protocol) : FDriver(driver)
    {
        FDriver.Set_ProtocolType(protocol);
        FDriver.Set_AutoOpenSession(true);
        FDriver.Set_Timeout(AnswerTimeout);
        FDriver.Set_UseCommandTimeout(true);
        FDriver.Set_CommandTimeout(CommandTimeout);
        FDriver.Disconnect();
        EXPECT_EQ(FDriver.Connect(), 0) << LastError();
    }

    bool Recover(const sim::Simulator& device) override
    {
        FDriver.Disconnect();
        return FDriver.Connect() == 0 && (!device.State().OpenReceipt || FDriver.CancelCheck() == 0);
    }

    std::string LastError() const override { return ToUtf8(FDriver.Get_ResultCodeDescription()); }
    std::wstring FiscalSign() const override { return FDriver.Get_FiscalSignAsString(); }

protected:
    const DriverClient& FDriver;
};

class MembersTill : public MainObjectTill
{
public:
    using MainObjectTill::MainObjectTill;

    bool Sell() override
    {
        FDriver.Set_CheckType(1);
        FDriver.Set_Quantity(2);
        FDriver.Set_Price(10_rub);
        FDriver.Set_Tax1(1);
        FDriver.Set_StringForPrinting(L"Хлеб");
        if (FDriver.FNOperation() != 0)
            return false;
        FDriver.Set_Summ1(20_rub);
        FDriver.Set_StringForPrinting(L"");
        return FDriver.FNCloseCheckEx() == 0;
    }
};

class JsonTill : public MainObjectTill
{
public:
    using MainObjectTill::MainObjectTill;

    bool Sell() override
    {
        FDriver.Set_DeclarativeInput(LR"({"operation_type": "in", "tax_system_type": 1, "total_cash": 20,
            "items": [{"name": "Хлеб", "price": 10, "quantity": 2, "vat_type": 1}]})");
        const bool made = FDriver.RenderDeclarativeDocument() == 0;
        EXPECT_EQ(made, FDriver.Get_DeclarativeOutput().starts_with(L"{\"status\":\"done\""))
            << ToUtf8(FDriver.Get_DeclarativeOutput());
        return made;
    }

    std::wstring FiscalSign() const override
    {
        const std::optional<Json> answer = TryParseJson(FDriver.Get_DeclarativeOutput());
        return answer && answer->contains("result") ? answer->at("result").value("fp", std::wstring()) : L"";
    }
};

// 1C's interface 3.x, which has no member to cancel a receipt: its device does that after any failure. An electronic
// receipt switches the register's printing off for itself and back on after.
class OneCTill : public Till
{
public:
    OneCTill(std::uint16_t port, int protocol, bool electronically)
        : FHost(CLSID_Ormeta1C30), FElectronically(electronically)
    {
        for (const auto& [name, value] : std::initializer_list<std::pair<std::wstring_view, Variant>>{
                 {L"ConnectionType", TcpSocketConnection},
                 {L"IPAddress", L"127.0.0.1"},
                 {L"TCPPort", static_cast<int>(port)},
                 {L"Timeout", AnswerTimeout},
                 {L"Baudrate", 115200},
                 {L"ProtocolType", protocol},
                 {L"AdminPassword", L"30"},
             })
            EXPECT_TRUE(FHost.Call(L"УстановитьПараметр", {Variant(name), value}).Result.AsBool());
        EXPECT_TRUE(Open()) << LastError();
    }

    bool Sell() override
    {
        const std::wstring package =
            L"<CheckPackage><Parameters CashierName='Иванов' OperationType='1' TaxationSystem='0'/><Positions>"
            L"<FiscalString Name='Хлеб' Quantity='2' PriceWithDiscount='10' AmountWithDiscount='20' "
            L"DiscountAmount='' Department='1' PaymentMethod='4' CalculationSubject='1' VATRate='none'/></Positions>"
            L"<Payments Cash='20' ElectronicPayment='0' PrePayment='0' PostPayment='0' Barter='0'/></CheckPackage>";
        const AddinHost::Outcome made = FHost.Call(L"СформироватьЧек", {FDeviceId, FElectronically, package});
        FOutput = made.Arguments[3].AsText();
        return made.Result.AsBool();
    }

    bool Recover(const sim::Simulator&) override
    {
        FHost.Call(L"Отключить", {FDeviceId});
        return Open();
    }

    std::string LastError() const override { return ToUtf8(FHost.Call(L"ПолучитьОшибку").Arguments[0].AsText()); }

    std::wstring FiscalSign() const override
    {
        return XmlDocument::Parse(FOutput)
            .Root(L"DocumentOutputParameters")
            .Child(L"Parameters")
            .Attribute(L"FiscalSign")
            .value_or(L"");
    }

private:
    bool Open()
    {
        const AddinHost::Outcome opened = FHost.Call(L"Подключить");
        FDeviceId = opened.Arguments[0];
        return opened.Result.AsBool();
    }

    AddinHost FHost;
    bool FElectronically;
    Variant FDeviceId;
    // The document output parameters of the receipt last made.
    std::wstring FOutput;
};

// 1C's object has no setting for the time-outs of commands: the driver object inside it reads them, when it is made,
// from the file beside the library, which is there only meanwhile.
std::unique_ptr<Till> MakeOneCTill(const DriverClient& driver, std::uint16_t port, int protocol, bool electronically)
{
    const TimeoutsFileTurn turn;
    driver.Set_CommandTimeout(CommandTimeout);
    driver.SetAllCommandsParams();
    driver.Set_TimeoutsUsing(1);
    driver.SaveCommandParams();
    return std::make_unique<OneCTill>(port, protocol, electronically);
}

struct Path
{
    std::string_view Name;
    std::string_view Label;
    std::function<std::unique_ptr<Till>(DriverRig&, int protocol)> Make;
};

const Path Paths[] = {
    {"members", "Members",
     [](DriverRig& rig, int protocol) { return std::make_unique<MembersTill>(rig.Driver, protocol); }},
    {"JSON", "Json", [](DriverRig& rig, int protocol) { return std::make_unique<JsonTill>(rig.Driver, protocol); }},
    {"1C 3.x", "OneC",
     [](DriverRig& rig, int protocol) { return MakeOneCTill(rig.Driver, rig.Server.Port(), protocol, false); }},
    {"1C 3.x electronic", "OneCElectronic",
     [](DriverRig& rig, int protocol) {
         // An electronic receipt writes 1, which on this register skips the next document only and so undoes itself:
         // with printing off altogether, what the receipt must put back differs from what the register leaves.
         rig.Device.Change(
             [](sim::Device& device) { device.Tables.SetNumber(sim::RegionalTable, 1, PrintingField, 2); });
         return MakeOneCTill(rig.Driver, rig.Server.Port(), protocol, true);
     }},
};

// The error with which the register refuses a command whose answer another one replaces on the way.
constexpr std::uint8_t Refused = 0x7E;

sim::Octets AnswerOfAnotherDevice(const sim::Octets& command)
{
    return sim::Simulator().Execute(command);
}

struct Kind
{
    std::string_view Name;
    std::string_view Label;
    std::function<sim::Fault()> Make;
    // The code of the answer that comes in place of the command's own: a command with that same code cannot tell it
    // from its own answer, so such a case tells nothing.
    std::optional<sim::Code> Carries = {};
};

const Kind Kinds[] = {
    {"link dropped before the device acts", "DropBefore", sim::Fault::DropBefore},
    {"link dropped after the device acts", "DropAfter", sim::Fault::DropAfter},
    {"answer to 10h in place of a refusal", "AnswerTo10h",
     [] { return sim::Fault::ForeignAnswer(Refused, AnswerOfAnotherDevice(sim::Octets{0x10}.U32(30))); }, 0x10},
    {"answer to FCh in place of a refusal", "AnswerToFCh",
     [] { return sim::Fault::ForeignAnswer(Refused, AnswerOfAnotherDevice("FC"_hex)); }, 0xFC},
    {"answer to FF46h in place of a refusal", "AnswerToFF46h",
     [] { return sim::Fault::ForeignAnswer(Refused, "FF 46 00"_hex); }, 0xFF46},
    {"the last answer to 11h again in place of a refusal", "Earlier11hAnswer",
     [] { return sim::Fault::EarlierAnswer(Refused, 0x11); }, 0x11},
    {"answer cut short", "CutAnswer", sim::Fault::CutAnswer},
    {"answer lengthened", "LongAnswer", [] { return sim::Fault::LongAnswer(); }},
};

std::string CodeText(sim::Code code)
{
    std::ostringstream text;
    text << std::uppercase << std::hex << code << 'h';
    return text.str();
}

// The cells of the device's tables that differ, as "17.1.7".
std::string ChangedSettings(const sim::TableSet& before, const sim::TableSet& after)
{
    std::string changed;
    for (std::size_t table = 0; table < before.All.size(); ++table)
    {
        std::set<std::pair<int, int>> cells;
        for (const sim::TableSet* set : {&before, &after})
            for (const auto& [cell, value] : set->All[table].Cells)
                cells.insert(cell);
        for (const auto& [row, field] : cells)
        {
            const int number = static_cast<int>(table) + 1;
            if (before.Cell(number, row, field) != after.Cell(number, row, field))
                changed += (changed.empty() ? "" : ", ") + std::to_string(number) + '.' + std::to_string(row) + '.' +
                           std::to_string(field);
        }
    }
    return changed;
}

// Breaks one exchange of a receipt on the rig's register, and judges what the till and the register made of it.
class ReceiptBreaker : public DriverRig
{
public:
    std::size_t Closed() const { return Device.State().Shift.Receipts.size(); }

    // What is wrong with the receipt last closed, if anything.
    std::string WholeReceipt() const
    {
        const sim::Device state = Device.State();
        const sim::Receipt& receipt = state.Shift.Receipts.back();
        if (receipt.Items.size() != 1 || receipt.Items.front().Sum != 20'00)
            return "the receipt closed has " + std::to_string(receipt.Items.size()) + " items for " +
                   std::to_string(receipt.Total()) + " kopecks";
        if (receipt.Paid[0] != 20'00)
            return "a payment of " + std::to_string(receipt.Paid[0]) + " kopecks in the receipt closed";
        return {};
    }

    struct Outcome
    {
        bool Struck = false;
        // Whether the host was told that the receipt was made.
        bool Reported = false;
        // False when the answer that came in place of the command's own has the command's code: for all the host can
        // know it is its own, so the case tells nothing.
        bool Judged = true;
        std::string Command;
        // What went wrong, or nothing.
        std::string Wrong;
        // Of a receipt that the fault did not reach.
        std::size_t Exchanges = 0;
        // The fiscal sign that the host was told of a receipt reported made, and the one that the register gave the
        // receipt it closed.
        std::wstring ToldSign;
        std::wstring ClosedSign;
    };

    Outcome Strike(Till& till, const Kind& kind, int exchange)
    {
        const sim::TableSet settingsBefore = Device.State().Tables;
        const std::size_t closedBefore = Closed();
        Device.ClearRecord();
        Device.Inject(kind.Make(), {.Nth = exchange});
        const bool reported = till.Sell();
        const std::string error = reported ? std::string() : till.LastError();
        Outcome outcome{
            .Struck = Device.FaultsSpent(), .Reported = reported, .ToldSign = reported ? till.FiscalSign() : L""};
        Device.ClearFaults();
        const std::vector<sim::Octets> received = Device.Received();
        outcome.Exchanges = received.size();
        if (!outcome.Struck)
            return outcome;
        const sim::Code code = sim::CodeOf(received.at(exchange - 1));
        outcome.Command = CodeText(code);
        outcome.Judged = code != kind.Carries;
        if (!outcome.Judged)
            return outcome;

        std::string& wrong = outcome.Wrong;
        const std::size_t closed = Closed() - closedBefore;
        if (closed == 1)
            outcome.ClosedSign = std::to_wstring(Device.State().Storage.Documents.back().Sign);
        if (closed > 1)
            wrong = std::to_string(closed) + " receipts closed";
        else if (reported && closed == 0)
            wrong = "success reported for a receipt the device did not close";
        else if (!reported && closed == 1)
            wrong = "failure reported for a receipt the device closed: " + error;
        else if (closed == 1)
            wrong = WholeReceipt();
        else if (const auto open = Device.State().OpenReceipt; open && open->Items.size() > 1)
            wrong = "an item ran twice";

        const auto add = [&wrong](const std::string& more) { wrong += (wrong.empty() ? "" : "; ") + more; };
        if (!till.Recover(Device))
        {
            add("the till could not recover: " + till.LastError());
            return outcome;
        }
        // A paper receipt now would go unprinted if the printing were still off.
        if (const std::string changed = ChangedSettings(settingsBefore, Device.State().Tables); !changed.empty())
            add("settings left changed once reconnected: " + changed);
        const std::size_t closedAfterRecovery = Closed();
        if (!till.Sell())
            add("the next receipt failed: " + till.LastError());
        else if (Closed() != closedAfterRecovery + 1)
            add("the next receipt was reported but not closed");
        else if (const std::string whole = WholeReceipt(); !whole.empty())
            add("the next receipt: " + whole);
        else if (const std::string changed = ChangedSettings(settingsBefore, Device.State().Tables); !changed.empty())
            add("settings left changed after the next receipt: " + changed);
        return outcome;
    }

    // The first receipts make the writes that every receipt makes to the same values and have the register answer
    // 11h; each case begins, as the third receipt does, after a reconnection and a receipt. The record holds the
    // third.
    void SettleIn(Till& till)
    {
        ASSERT_TRUE(till.Sell()) << till.LastError();
        ASSERT_TRUE(till.Recover(Device)) << till.LastError();
        ASSERT_TRUE(till.Sell()) << till.LastError();
        ASSERT_GT(Device.Count(0x11), 0u);
        Device.ClearRecord();
        ASSERT_TRUE(till.Sell()) << till.LastError();
    }
};

class FaultSweep : public testing::TestWithParam<std::tuple<const Path*, int, std::size_t>>, public ReceiptBreaker
{
public:
    // After a case gone wrong the next one starts as every case does: from a clean register, a new connection and
    // one receipt on it, so that the driver has learnt what it keeps for a connection and a receipt is as long as
    // ever. A new till is made when the old one cannot go on.
    void Reset(std::unique_ptr<Till>& till, const Path& path, const sim::TableSet& settings)
    {
        Device.Change([&](sim::Device& device) {
            if (device.OpenReceipt)
                sim::CancelReceipt(device);
            device.Tables = settings;
        });
        if (till->Recover(Device) && till->Sell())
            return;
        till.reset();
        till = path.Make(*this, std::get<1>(GetParam()));
        ASSERT_TRUE(till->Sell()) << till->LastError();
    }
};

TEST_P(FaultSweep, AReceiptBrokenAtAnyExchangeIsReportedTrulyAndLeavesNothingChanged)
{
    const auto& [path, protocol, kindIndex] = GetParam();
    const Kind& kind = Kinds[kindIndex];
    std::unique_ptr<Till> till = path->Make(*this, protocol);
    ASSERT_NO_FATAL_FAILURE(SettleIn(*till));
    const std::size_t receiptLength = Device.Received().size();
    const sim::TableSet settings = Device.State().Tables;

    std::map<std::string, std::vector<std::string>> failures;
    int cases = 0;
    int unjudged = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int exchange = 1;; ++exchange)
    {
        const Outcome outcome = Strike(*till, kind, exchange);
        if (!outcome.Struck)
        {
            EXPECT_EQ(outcome.Exchanges, receiptLength)
                << "a receipt is not as long as ever: not every exchange was struck";
            break;
        }
        cases += outcome.Judged;
        unjudged += !outcome.Judged;
        if (!outcome.Wrong.empty())
            failures[outcome.Wrong].push_back(std::to_string(exchange) + " (" + outcome.Command + ")");
        if (!outcome.Wrong.empty() || !outcome.Judged)
            Reset(till, *path, settings);
        ASSERT_FALSE(HasFatalFailure()) << "the till cannot go on after exchange " << exchange;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);

    const std::string where =
        std::string(path->Name) + ", protocol " + (protocol == 0 ? "1" : "2") + ", " + std::string(kind.Name);
    std::cout << "Fault sweep, " << where << ": " << cases << " cases, " << failures.size() << " ways wrong, "
              << unjudged << " not judged for an answer with the command's own code, in " << seconds.count() << " s\n";
    RecordProperty("cases", cases);
    std::ostringstream report;
    for (const auto& [what, exchanges] : failures)
    {
        report << "\n  " << what << "\n    at exchange";
        for (const std::string& exchange : exchanges)
            report << ' ' << exchange;
    }
    EXPECT_TRUE(failures.empty()) << where << ':' << report.str();
}

std::string SweepName(const testing::TestParamInfo<FaultSweep::ParamType>& info)
{
    return std::string(Kinds[std::get<2>(info.param)].Label);
}

// A suite for each path and protocol, so that they run side by side.
auto Sweep(const Path& path, int protocol)
{
    return testing::Combine(testing::Values(&path), testing::Values(protocol),
                            testing::Range(std::size_t{0}, std::size(Kinds)));
}

INSTANTIATE_TEST_SUITE_P(MembersStandard, FaultSweep, Sweep(Paths[0], 0), SweepName);
INSTANTIATE_TEST_SUITE_P(MembersNumbered, FaultSweep, Sweep(Paths[0], 1), SweepName);
INSTANTIATE_TEST_SUITE_P(JsonStandard, FaultSweep, Sweep(Paths[1], 0), SweepName);
INSTANTIATE_TEST_SUITE_P(JsonNumbered, FaultSweep, Sweep(Paths[1], 1), SweepName);
INSTANTIATE_TEST_SUITE_P(OneCStandard, FaultSweep, Sweep(Paths[2], 0), SweepName);
INSTANTIATE_TEST_SUITE_P(OneCNumbered, FaultSweep, Sweep(Paths[2], 1), SweepName);
INSTANTIATE_TEST_SUITE_P(OneCElectronicStandard, FaultSweep, Sweep(Paths[3], 0), SweepName);
INSTANTIATE_TEST_SUITE_P(OneCElectronicNumbered, FaultSweep, Sweep(Paths[3], 1), SweepName);

// The register runs a command of the receipt, and what it sends back does not reach the host: under protocol 2 its
// link carries nothing more once it has taken the command, while the connection stays open; under protocol 1 the link
// falls silent before even its ACK has come, noise changes that ACK, or noise turns the ACK and the answer into bytes
// that end in a NAK. The host asks for the answer again, over a new connection where the link fell silent, and is told
// what the register did. A protocol-2 frame is sent again, and protocol 1 polls. The link's own tests try the other
// cuts.
struct Cut
{
    int Protocol;
    sim::Code Command;
    Kind What;
};

constexpr int Standard = 0;
constexpr int Numbered = 1;
constexpr sim::Code Item = 0xFF46;
constexpr sim::Code Closing = 0xFF45;

const Kind NakAfterNoise{"noise before a NAK", "NakAfterNoise", [] { return sim::Fault::ChangedReply("86 15"_hex); }};

const Cut Cuts[] = {
    {Numbered, Closing, {"link silent after the device acts", "SilenceAfter", sim::Fault::SilenceAfter}},
    {Standard, Closing, {"link silent before the device's ACK", "SilenceBeforeAck", sim::Fault::SilenceBeforeAck}},
    // A burst of noise, so that the reads for the reply end before the answer's document number: a byte of it could
    // pass for a reply, and hide a driver that fails on noise.
    {Standard,
     Closing,
     {"noise in place of the device's ACK", "ChangedAck", [] { return sim::Fault::ChangedAck("86 55 AA"_hex); }}},
    // Taken for a refusal, it would have the item sold twice.
    {Standard, Item, NakAfterNoise},
    {Standard, Closing, NakAfterNoise},
};

class LostReply : public testing::TestWithParam<std::tuple<const Path*, const Cut*>>, public ReceiptBreaker
{
};

TEST_P(LostReply, AReceiptWhoseReplyWasLostIsReportedMade)
{
    const auto& [path, cut] = GetParam();
    std::unique_ptr<Till> till = path->Make(*this, cut->Protocol);
    ASSERT_NO_FATAL_FAILURE(SettleIn(*till));
    const std::vector<sim::Octets> receipt = Device.Received();
    const auto struck = std::ranges::find(receipt, cut->Command, sim::CodeOf);
    ASSERT_NE(struck, receipt.end());

    const Outcome outcome = Strike(*till, cut->What, static_cast<int>(struck - receipt.begin()) + 1);
    ASSERT_TRUE(outcome.Struck);
    EXPECT_EQ(outcome.Command, CodeText(cut->Command));
    EXPECT_TRUE(outcome.Reported) << path->Name;
    EXPECT_EQ(outcome.Wrong, "") << path->Name;
    EXPECT_EQ(outcome.ToldSign, outcome.ClosedSign) << path->Name;
}

// A suite for each cut, so that they run side by side.
auto OnEachPath(const Cut& cut)
{
    return testing::Combine(testing::Values(&Paths[0], &Paths[1], &Paths[2], &Paths[3]), testing::Values(&cut));
}

std::string LostReplyName(const testing::TestParamInfo<LostReply::ParamType>& info)
{
    return std::string(std::get<0>(info.param)->Label);
}

INSTANTIATE_TEST_SUITE_P(Closing, LostReply, OnEachPath(Cuts[0]), LostReplyName);
INSTANTIATE_TEST_SUITE_P(ClosingUnacknowledged, LostReply, OnEachPath(Cuts[1]), LostReplyName);
INSTANTIATE_TEST_SUITE_P(ClosingAckChanged, LostReply, OnEachPath(Cuts[2]), LostReplyName);
INSTANTIATE_TEST_SUITE_P(ItemNakAfterNoise, LostReply, OnEachPath(Cuts[3]), LostReplyName);
INSTANTIATE_TEST_SUITE_P(ClosingNakAfterNoise, LostReply, OnEachPath(Cuts[4]), LostReplyName);

} // namespace
} // namespace tovex::test
