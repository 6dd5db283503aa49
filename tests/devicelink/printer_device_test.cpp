/*
 * Tests the layer that turns commands into result codes and the device operations built on it,
 * with no transport in between. Rig is the sender's host: it hands each encoded command to a
 * simulator, can fail a number of sends first and records the connection state reported to it. The
 * tests then compare the result code, the data and the simulator's trace of commands.
 */
#include "devicelink/command_sender.h"
#include "devicelink/printer_device.h"
#include "foundation/driver_error.h"
#include "support/checks.h"
#include "support/simulator/simulator.h"

namespace tovex::test
{
namespace
{

using namespace sim::literals;

struct Rig final : CommandHost
{
    explicit Rig(const sim::Profile& profile = sim::Profile::Ffd12()) : Device(profile) {}

    void SendCmd2(TCommandRec& command) override
    {
        // The counter goes on below zero once the failures are used up, which still means that the
        // link works.
        if (LinkFailures-- > 0)
            RaiseError(DriverCode::NoConnection);
        command.Answer = Device.Execute(command.Command);
    }
    int GetCmdTimeout(Cmd) override { return 1000; }
    int GetCommandRetryCount() override { return 3; }
    void ChangeConnected(bool connected) override { Connected = connected; }

    sim::Simulator Device;
    TCommandSender Sender{*this};
    TPrinterDevice Printer{Sender};
    int LinkFailures = 0;
    bool Connected = false;
};

// Two whole blocks of the simulator's 200 bytes, and a short one.
sim::Octets Message()
{
    sim::Octets message;
    // 251 does not divide the block size, so the blocks start with 0, 200 and 149, and a swapped
    // or repeated block would show.
    for (int i = 0; i < 450; ++i)
        message.U8(i % 251);
    return message;
}

TEST(PrinterDevice, MovesMessagesInBlocks)
{
    Rig rig;
    // The buffer starts with a byte in it to show that reading an empty message clears it.
    Bytes data{1};
    EXPECT_EQ(rig.Printer.ReadOFDData(data), 0);
    EXPECT_TRUE(data.empty());
    rig.Device.Change([](sim::Device& device) { device.Storage.Ofd.Outgoing = Message(); });

    EXPECT_EQ(rig.Printer.ReadOFDData(data), 0);
    EXPECT_EQ(rig.Printer.WriteOFDData(data), 0);

    // The first FF30 is the empty read. The second finds 450 bytes, fetched by three FF31; FF32
    // then starts the write and three FF33 carry the blocks.
    EXPECT_EQ(rig.Device.Trace(), "FF30 FF30 FF31 FF31 FF31 FF32 FF33 FF33 FF33");
    // The last block starts at 90 01, low byte first, which is 0x0190 or 400, and is 0x32 or 50
    // bytes long.
    EXPECT_EQ(rig.Device.Last(0xFF31), "FF 31 | 1E 00 00 00 | 90 01 | 32"_hex);
    EXPECT_THAT(rig.Device.State().Storage.Ofd.Answers, testing::ElementsAre(Message()));
}

TEST(PrinterDevice, FailedOrShortBlockStopsTheTransfer)
{
    Rig rig;
    rig.Device.Change([](sim::Device& device) { device.Storage.Ofd.Outgoing = Message(); });
    rig.Device.Inject(sim::Fault::Error(0x0A), {.On = 0xFF31, .Nth = 2});
    Bytes data;

    // The first block is kept when the second fails. The device did answer, if with an error, so
    // the connection counts as alive.
    EXPECT_EQ(rig.Printer.ReadOFDData(data), 0x0A);
    EXPECT_EQ(data.size(), 200u);
    EXPECT_TRUE(rig.Connected);

    // An answer too short for its command is treated as a broken link, unlike an error code from
    // the device.
    rig.Device.Script(0xFF31, "01 02"_hex);
    EXPECT_EQ(rig.Printer.ReadOFDData(data), DriverCode::InvalidAnswerLength);
    EXPECT_FALSE(rig.Connected);
}

TEST(PrinterDevice, ReadsTheOfdAddressFromTheModelsOwnTable)
{
    for (const sim::Profile& profile : {sim::Profile::Ffd12(), sim::Profile::Portable()})
    {
        Rig rig(profile);
        rig.Device.Change([&](sim::Device& device) { device.Tables.SetNumber(profile.OfdTable, 1, 2, 40001); });

        const OFDParams params = rig.Printer.ReadOFDParams();

        EXPECT_EQ(params.Server, L"127.0.0.1");
        EXPECT_EQ(params.Port, 40001);
        // The port is a numeric field, so reading it as a string is refused and not converted.
        EXPECT_EQ(FailureOf([&] { rig.Printer.ReadTableStr(profile.OfdTable, 1, 2); }), L"Field is not string type");
        EXPECT_EQ(FailureOf([&] { rig.Printer.ReadTableInt(99, 1, 1); }), L"Таблица не определена");
    }
}

TEST(CommandSender, TurnsEveryAnswerIntoAResultCode)
{
    // The first answer has its code, result 0 and three data bytes, of which 01 02 give the length
    // 0x0201. With one data byte fewer it is malformed, as is a lone FF. In "FF 37" the second
    // byte is taken as the error code.
    const std::pair<sim::Octets, int> cases[] = {
        {"FF 30 00 | 01 02 03"_hex, 0}, {"FF 30 00 | 01 02"_hex, -7}, {"FF"_hex, -7}, {"FF 37"_hex, 0x37}};
    for (const auto& [answer, code] : cases)
    {
        Rig rig;
        rig.Device.ScriptRaw(0xFF30, answer);
        TFNGetBufferDataCommand command;

        EXPECT_EQ(rig.Sender.Execute(command), code);
        EXPECT_EQ(command.OutDataLength, code == 0 ? 0x0201 : 0);
        // Only the negative codes, which do not come from the device, mark the connection as lost.
        EXPECT_EQ(rig.Connected, code >= 0);
    }
}

TEST(CommandSender, RepeatsOnlyACommandThatAllowsIt)
{
    struct Repeatable final : TCommand
    {
        Cmd GetCode() const override { return Cmd::GetDeviceMetrics; }
        bool GetCanRepeat() const override { return true; }
        void Encode(ByteWriter&) const override {}
        void Decode(ByteView) override {}
    } repeatable;
    TGetDeviceMetricsCommand once;
    const auto run = [](TCommand& command, int failures) {
        Rig rig;
        rig.LinkFailures = failures;
        return rig.Sender.Execute(command);
    };

    // The host allows three attempts. Two failures leave the third to succeed and three use them
    // all up, while a command that must not be repeated fails at the first.
    EXPECT_EQ(run(once, 1), DriverCode::NoConnection);
    EXPECT_EQ(run(repeatable, 2), DriverCode::Success);
    EXPECT_EQ(run(repeatable, 3), DriverCode::NoConnection);
}

} // namespace
} // namespace tovex::test
