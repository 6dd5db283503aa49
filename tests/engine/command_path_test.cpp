/*
 * Checks the path that a command takes from the driver to the device and back, then the conversion
 * of properties into command bytes. Send refuses what no frame can hold, identifies the device on
 * the first command of a connection, sends, matches the answer to the command, and on an error may
 * ask the device for its text with a further command, 6B. The tests watch this through Device,
 * which records received commands, and through Printer's result code, description and traffic
 * traces. The Arguments tests call the field builders directly and compare their bytes.
 */
#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/command_timeouts.h"
#include "engine/operations/connection.h"
#include "engine/operations/status.h"
#include "engine/operations/ware_base.h"
#include "foundation/device_texts.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/scope.h"
#include "support/engine/engine_test.h"
#include "support/machine_lock.h"
#include "support/timeouts_file.h"

#include <cmath>
#include <windows.h>

namespace tovex::test
{
namespace
{

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class CommandPath : public EngineTest
{
protected:
    // The device can answer 6B, the request for an error's text, so tests that count commands
    // switch RequestErrorDescription off.
    CommandPath() : EngineTest(sim::Profile::Ffd12().With(sim::Capability::ErrorDescription)) {}
};

TEST_F(CommandPath, IdentifiesTheDeviceOncePerConnection)
{
    // Identification fills in properties of its own; this value shows below that it leaves the
    // host's OperationType alone.
    Printer.OperationType = 7;
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    EXPECT_EQ(Device.Trace(), "FC F7 13 13");
    EXPECT_EQ(Device.Last(), "13 | 1E 00 00 00"_hex);
    // The frame is 02, the length 5, the command, its four bytes and a check byte, the XOR of
    // everything after 02: 05 ^ 13 ^ 1E = 08. The answer below follows the same rule: 03 ^ 13 ^ 00
    // ^ 1E = 0E.
    EXPECT_EQ(Printer.ECRInput, L"02 05 13 1E 00 00 00 08 ");
    EXPECT_EQ(Printer.ECROutput, L"02 | 03 | 13 | 00 | 1E | 0E");
    EXPECT_TRUE(Printer.CurrentModel().GetCapFN());
    EXPECT_EQ(Printer.ModelID, 250);
    EXPECT_EQ(Printer.OperationType, 7);

    // A cached table field belongs to the device it was read from, so it must be gone once the
    // next connection has been made.
    Printer.CachedFields.Add({.TableNumber = 1, .FieldNumber = 1, .FieldName = {}});
    ASSERT_TRUE(Succeeds(Disconnect));
    Device.ClearRecord();
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    EXPECT_EQ(Device.Trace(), "FC F7 13");
    EXPECT_EQ(Printer.CachedFields.Find(1, 1), nullptr);
}

TEST_F(CommandPath, AsksForTheModelsParametersFromProtocolOneThirteenOn)
{
    // This device needs its own simulator, server and printer, because the fixture's one does get
    // the F7 request.
    sim::Simulator older(sim::Profile::Classic());
    const sim::TcpServer olderServer(older);
    TFiscalPrinter printer;
    PointAt(printer, olderServer);
    ASSERT_EQ(printer.Send(Cmd::Beep), 0);
    EXPECT_EQ(older.Trace(), "FC 13");
}

TEST_F(CommandPath, AModelThatTheUserChoseIsNotAskedForItsParameters)
{
    // Chosen before the first command, since the connection is identified only once. FC is still
    // sent; F7 is not.
    Printer.ModelIndex = 99;
    ASSERT_EQ(Printer.Send(Cmd::Beep), 0);
    EXPECT_EQ(Device.Trace(), "FC 13");
    EXPECT_EQ(Printer.CurrentModel().Name, L"ККТ-СИМУЛЯТОР");
}

TEST_F(CommandPath, RepeatsOnlyWhatIsHarmlessToRepeat)
{
    ConnectDevice();
    Printer.RequestErrorDescription = false;
    // Sent is the number of commands that reach the device. An attempt count of 0 still sends
    // once, and CashIncome goes once in spite of 3 attempts, because a repeat could register the
    // money twice.
    const struct
    {
        Cmd Command;
        int Attempts;
        std::size_t Sent;
    } cases[] = {
        {Cmd::GetECRStatus, 3, 3}, {Cmd::FNGetStatus, 2, 2}, {Cmd::GetECRStatus, 0, 1}, {Cmd::CashIncome, 3, 1}};
    Device.Inject(sim::Fault::Error(0x73), {.Times = sim::Forever});
    for (const auto& [command, attempts, sent] : cases)
    {
        Device.ClearRecord();
        Printer.CommandRetryCount = attempts;
        EXPECT_EQ(Printer.Send(command), 0x73);
        EXPECT_EQ(Device.Received().size(), sent);
    }
}

TEST_F(CommandPath, AnErrorKeepsItsCodeAndTrafficWhateverBecomesOfTheRequestForItsText)
{
    // The driver's own text stands in when the device's answer has no text (6B 00) or is itself an
    // error (6B 37).
    const std::wstring ownText = TPrinterError::GetDescription(0x73, true);
    const std::pair<sim::Octets, std::wstring> cases[] = {
        {"6B 00 | CD E5 F2"_hex, L"Нет"}, {"6B 00"_hex, ownText}, {"6B 37"_hex, ownText}};
    ConnectDevice();
    for (const auto& [answer, description] : cases)
    {
        Device.ScriptRaw(0x6B, answer);
        Device.Inject(sim::Fault::Error(0x73), {.On = 0x13});
        EXPECT_EQ(Printer.Send(Cmd::Beep), 0x73);
        EXPECT_EQ(Printer.ResultCode, 0x73);
        EXPECT_EQ(Printer.ResultCodeDescription, description);
        // The trace still shows the failed command, although the last one sent was the request for
        // its text.
        EXPECT_THAT(Printer.ECROutput, HasSubstr(L"13 | 73"));
        EXPECT_EQ(Device.Last(), "6B 73"_hex);
    }

    Device.Inject(sim::Fault::Error(0x73), {.On = 0x13});
    // Even a lost link during the request changes only the description; the code stays that of the
    // failed command.
    Device.Inject(sim::Fault::DropBefore(), {.On = 0x6B, .Times = sim::Forever});
    EXPECT_EQ(Printer.Send(Cmd::Beep), 0x73);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Ошибка запроса описания ошибки");
}

TEST_F(CommandPath, ABusyDeviceIsNotAskedWhy)
{
    ConnectDevice();
    Device.Inject(sim::Fault::Error(0x50));
    EXPECT_EQ(Printer.Send(Cmd::Beep), 0x50);
    // One command received means that no 6B followed it.
    EXPECT_EQ(Device.Received().size(), 1u);
}

TEST_F(CommandPath, TakesTheShortestAnswersForWhatTheyAre)
{
    ConnectDevice();
    Printer.RequestErrorDescription = false;
    // The code alone, without an error byte, is too short to be an answer.
    Device.ScriptRaw(0x13, "13"_hex);
    EXPECT_EQ(Printer.Send(Cmd::Beep), DriverCode::InvalidAnswerLength);
    // Two bytes answer a two-byte code here: FF and then the error, without the second code byte.
    Device.ScriptRaw(0xFF01, "FF 37"_hex);
    EXPECT_EQ(Printer.Send(Cmd::FNGetStatus), 0x37);

    // The trace sets a two-byte code apart from the error byte and the data.
    Device.ScriptRaw(0xFF3F, "FF 3F 00 05 00"_hex);
    EXPECT_EQ(Printer.Send(Cmd::FNGetUnconfirmedDocCount), 0);
    // The length 05 covers the code, the error byte and the data, and the check byte is 05 ^ FF ^
    // 3F ^ 00 ^ 05 ^ 00 = C0.
    EXPECT_EQ(Printer.ECROutput, L"02 | 05 | FF | 3F | 00 | 05 00 | C0");
}

TEST_F(CommandPath, TakesOnlyTheCommandsOwnAnswerAndLeavesTheStateAsItWas)
{
    ConnectDevice();
    Printer.RequestErrorDescription = false;
    // The answers carry a wrong first byte, a wrong second byte, or FF 00. The short form FF 37 is
    // accepted above because it reports an error, but FF 00 would claim success without naming its
    // command.
    const struct
    {
        Cmd Sent;
        sim::Code Code;
        sim::Octets Answer;
    } cases[] = {
        {Cmd::FNGetStatus, 0xFF01, "10 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00"_hex},
        {Cmd::FNGetStatus, 0xFF01, "FF 02 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"_hex},
        {Cmd::FNGetStatus, 0xFF01, "FF 00"_hex},
        {Cmd::GetShortECRStatus, 0x10, "11 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00"_hex},
        {Cmd::GetShortECRStatus, 0x10, "FE 00"_hex},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(sim::ToHex(row.Answer));
        Device.ClearRecord();
        Device.ScriptRaw(row.Code, row.Answer);
        // Values that a wrongly accepted answer could overwrite.
        Printer.OperatorNumber = 29;
        Printer.FNLifeState = 5;

        EXPECT_EQ(Printer.Send(row.Sent), DriverCode::NoConnection);
        EXPECT_EQ(Printer.ResultCodeDescription, L"Нет связи");
        EXPECT_EQ(Printer.OperatorNumber, 29);
        EXPECT_EQ(Printer.FNLifeState, 5);
        // The mismatch is reported at once: the command is not repeated and no error text is asked
        // for.
        EXPECT_EQ(Device.Received().size(), 1u);
    }

    // The host's own bytes take whatever answers them.
    Device.ScriptRaw(0xFF01, "99 00 07"_hex);
    Printer.BinaryConversion = 1;
    Printer.TransferBytes = ToAnsi(L"FF 01 1E 00 00 00");
    EXPECT_TRUE(Succeeds(ExchangeBytes));
    EXPECT_EQ(FromAnsi(Printer.TransferBytes), L"99 00 07");

    // But not the driver's own request for the text of their error.
    Printer.RequestErrorDescription = true;
    Device.Inject(sim::Fault::Error(0x73), {.On = 0x13});
    // A well-formed status answer to the wrong question. Taking it would overwrite FNLifeState, so
    // the request counts as failed and the host still gets 0x73.
    Device.ScriptRaw(0x6B, "FF 01 00 07"_hex + sim::Octets(29, 0));
    Printer.FNLifeState = 5;
    Printer.TransferBytes = ToAnsi(L"13 1E 00 00 00");
    EXPECT_EQ(ExchangeBytes(Printer), 0x73);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Ошибка запроса описания ошибки");
    EXPECT_EQ(Printer.FNLifeState, 5);
}

TEST_F(CommandPath, SendsNothingThatItMustNot)
{
    ConnectDevice();
    // 251 bytes of data with the code and the four bytes after it make 256, one more than the
    // length byte can hold.
    EXPECT_LT(Printer.Send(Printer.Command(Cmd::Beep).Data(Bytes(251))), 0);
    EXPECT_TRUE(
        Rejects([](TFiscalPrinter& p) { return p.Send(p.Command(Cmd::Beep).Payload(Bytes(251), L"Text")); }, L"Text"));
    // While this flag is set, even a command that would fit is refused before it reaches the
    // device.
    Printer.UpdatingFirmware = true;
    EXPECT_EQ(Printer.Send(Cmd::Beep), DriverCode::FirmwareUpdateRunning);
    EXPECT_TRUE(Device.Received().empty());
}

TEST_F(CommandPath, ACommandThatNoFrameCouldCarryIsRefusedBeforeTheDeviceIsAsked)
{
    // The standard protocol's length byte would wrap. Neither identification nor the hooks run first.
    EXPECT_EQ(Printer.Send(Printer.Command(Cmd::PrintString).Data(Bytes(251, 'A'))), DriverCode::Unknown);
    EXPECT_THAT(Printer.ResultCodeDescription, HasSubstr(L"256"));
    // The lower-level call makes the same check, so going round Send does not avoid it.
    EXPECT_EQ(Printer.SimpleSendCommand(Printer.Command(Cmd::PrintString).Data(Bytes(251, 'A'))), DriverCode::Unknown);
    EXPECT_TRUE(Device.Received().empty()) << Device.Trace();
    // 1 + 4 + 250 = 255, the longest command that the length byte can describe. It also opens the
    // connection that the next part needs.
    EXPECT_TRUE(Succeeds([](TFiscalPrinter& p) { return p.Send(p.Command(Cmd::PrintString).Data(Bytes(250, 'A'))); }));

    // The setting changes the protocol only with the next connection. The link is no worse for the refusal.
    Printer.ConnectionParams.ProtocolType = ProtocolTypes::Numbered;
    Device.ClearRecord();
    EXPECT_EQ(Printer.Send(Printer.Command(Cmd::PrintString).Data(Bytes(251, 'A'))), DriverCode::Unknown);
    EXPECT_TRUE(Device.Received().empty()) << Device.Trace();
    // The refusal comes before any traffic, so there is no reason to drop the link.
    EXPECT_TRUE(Printer.IsConnected());
    EXPECT_TRUE(Get_Connected(Printer));
}

TEST_F(CommandPath, HidesAnAuthorisationKeyInEveryFraming)
{
    for (const auto& [protocol, plain] : {std::pair{0, 0}, {1, 0}, {0, 1}})
    {
        Printer.ConnectionParams.ProtocolType = protocol;
        Printer.ConnectionParams.PlainTransferMode = plain;
        // Framing settings take effect on connecting, so the old connection has to go first.
        ASSERT_TRUE(Succeeds(Disconnect));
        // A bare command leaves out the four bytes 1E 00 00 00, so the key follows the code
        // directly. The trace stops after FE E9 and shows neither the key nor a check byte.
        Printer.Send(Printer.BareCommand(Cmd::WriteAuthKey).Data(Bytes(20, 0xAB)));
        EXPECT_THAT(Printer.ECRInput, EndsWith(L"FE E9 "));
        EXPECT_THAT(Printer.ECRInput, Not(HasSubstr(L"AB")));
    }
}

TEST_F(CommandPath, TheTableOfTimeoutsYieldsToAKnownModelAndAllToTheOverride)
{
    // The engine has read the table beside the programs, which a settings test of another program may be keeping.
    Printer.Commands.TimeoutsUsing = 0;
    Printer.CommandTimeout = 1234;
    // Puts 1234 into the whole table. It counts before the model is known, gives way to the
    // built-in timeout once connected, and counts again when TimeoutsUsing is 1. UseCommandTimeout
    // outranks both.
    ASSERT_TRUE(Succeeds(SetAllCommandsParams));
    EXPECT_EQ(Printer.GetCmdTimeout(Cmd::Beep), 1234);
    ConnectDevice();
    EXPECT_EQ(Printer.GetCmdTimeout(Cmd::Beep), GetCommandTimeout(Cmd::Beep));
    Printer.Commands.TimeoutsUsing = 1;
    EXPECT_EQ(Printer.GetCmdTimeout(Cmd::Beep), 1234);
    Printer.UseCommandTimeout = true;
    Printer.CommandTimeout = 77;
    EXPECT_EQ(Printer.GetCmdTimeout(Cmd::Beep), 77);

    // Indexes run from 0, so the count itself is one past the last.
    Printer.CommandIndex = Get_CommandCount(Printer);
    EXPECT_TRUE(Rejects(GetCommandParams, L"CommandIndex"));
}

TEST_F(CommandPath, ATableOfTimeoutsThatCannotBeSavedIsAFailureAndLeavesTheOldFile)
{
    // The settings pages' tests save the table there too.
    const test::MachineLock turn(L"Timeouts.cfg");
    const std::wstring path = test::TimeoutsFileTurn::Path();
    // Checked before the clean-up is armed, so that a file which was already there is not deleted
    // by this test.
    ASSERT_FALSE(FileExists(path)) << "the engine would have read it";
    const ScopeExit removeFile([] { test::TimeoutsFileTurn::Remove(); });
    ASSERT_TRUE(Succeeds(SaveCommandParams));
    const Bytes saved = ReadFileData(path);

    // The table must differ from the saved one, or a file that was overwritten would look the same
    // as one left alone.
    Printer.CommandTimeout = 1234;
    ASSERT_TRUE(Succeeds(SetAllCommandsParams));
    {
        // Another program has the file open, and does not let it be replaced.
        const HANDLE held =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // The handle closes at the end of this block, before the file is compared and later
        // removed.
        const ScopeExit close([&] { CloseHandle(held); });
        EXPECT_EQ(Printer.Run(SaveCommandParams), DriverCode::Unknown);
        EXPECT_THAT(Printer.ResultCodeDescription, HasSubstr(L"Timeouts.cfg"));
    }
    EXPECT_EQ(ReadFileData(path), saved);
    // The pattern matches the file's name with any ending, so a temporary file named after it
    // would make the count 2.
    EXPECT_EQ(FindFiles(path + L"*").size(), 1u) << "a draft was left behind";
}

class Arguments : public EngineTest
{
protected:
    Bytes AmountField(Currency amount)
    {
        // Cuts off the one-byte command code, which leaves the five bytes of the amount.
        return ToBytes(Slice(Printer.BareCommand(Cmd::Beep).Amount(NamedAmount{amount, L"Price"}), 1));
    }
};

TEST_F(Arguments, AnAmountGoesInTheDevicesUnitOrNotAtAll)
{
    // The unit comes from the device, not from this property: with it false, 0.005 roubles still
    // goes as kopecks, rounded up to 1.
    Printer.PointPosition = false;
    EXPECT_EQ(AmountField(0.005_rub), "01 00 00 00 00"_hex);
    // A negative amount is sent in two's complement: -100 kopecks end in 9C.
    EXPECT_EQ(AmountField(-1_rub), "9C FF FF FF FF"_hex);
    EXPECT_EQ(AmountField(Currency::FromKopecks(0xFF'FFFF'FFFE)), "FE FF FF FF FF"_hex);
    // Five bytes of FF mark an amount that is not enabled, so that value is refused as an amount;
    // the others are too large or too small for five bytes.
    for (const std::int64_t kopecks : {0xFF'FFFF'FFFF, 0x100'0000'0001, -0x80'0000'0001})
        EXPECT_EQ(FailureOf([&] { AmountField(Currency::FromKopecks(kopecks)); }), InvalidPropText(L"Price"));

    // A device without kopecks takes whole roubles, so 12.5 is rounded to 13, or 0D. The new unit
    // is learned on the next connection, hence the disconnect.
    Device.Change([](sim::Device& device) { device.PointPosition = false; });
    ASSERT_TRUE(Succeeds(Disconnect));
    EXPECT_EQ(AmountField(12.5_rub), "0D 00 00 00 00"_hex);
}

TEST_F(Arguments, AnAmountThatIsNotEnabledIsLeftToTheDevice)
{
    // Invalid on purpose: it passes unchecked as five bytes of FF until TaxValue3Enabled is set,
    // and is then refused.
    Printer.TaxValue3 = -1_rub;
    EXPECT_EQ(ToBytes(Printer.BareCommand(Cmd::Beep).Amount(GetOptionalTaxValue(Printer, 3))),
              "13 | FF FF FF FF FF"_hex);
    Printer.TaxValue3Enabled = true;
    EXPECT_EQ(FailureOf([&] { GetOptionalTaxValue(Printer, 3); }), InvalidPropText(L"TaxValue3"));
}

TEST_F(Arguments, FractionsAreRoundedAndBounded)
{
    Printer.Quantity = 1.0005;
    Printer.DiscountOnCheck = -12.345;
    // Halves are rounded away from zero. 1.0005 in thousandths is 1000.5, sent as 1001 (03E9); in
    // millionths it is exactly 1000500 (0F4434). The discount of -1234.5 hundredths becomes -1235
    // (FB2D).
    EXPECT_EQ(GetQuantity(Printer), "E9 03 00 00 00"_hex);
    EXPECT_EQ(GetQuantity6(Printer), "34 44 0F 00 00 00"_hex);
    EXPECT_EQ(GetDiscountOnCheck(Printer), "2D FB"_hex);
    // NaN is neither below the lower bound nor above the upper one, so a check that only looks for
    // values outside the range would let it through.
    for (const double quantity : {-0.001, 200'000'000.0001, double{NAN}})
    {
        Printer.Quantity = quantity;
        EXPECT_EQ(FailureOf([&] { GetQuantity6(Printer); }), InvalidPropText(L"Quantity"));
    }
}

TEST_F(Arguments, ATaxpayerNumberHasThreeForms)
{
    Printer.INN = L"1234567890";
    // The same number as a six-byte integer, low byte first, as twelve packed decimal digits, and
    // as twelve characters. The last two are filled with zeros on the left.
    EXPECT_EQ(GetINN(Printer), "D2 02 96 49 00 00"_hex);
    EXPECT_EQ(GetINNBCD(Printer), "00 12 34 56 78 90"_hex);
    EXPECT_EQ(FromAnsi(GetINNAsStr(Printer)), L"001234567890");
    Printer.INN = L"12345x";
    EXPECT_EQ(FailureOf([&] { GetINN(Printer); }), InvalidPropText(L"INN"));
}

TEST_F(Arguments, ALongTextRunsOnExceptOnTheOldestFamily)
{
    // The third argument is a least length: short text is filled with zeros up to it, while 50
    // bytes pass a width of 40 uncut. 300 bytes are cut to 233.
    EXPECT_EQ(GetStr(Printer, "41"_hex, 3, 20), "41 00 00"_hex);
    EXPECT_EQ(GetStr(Printer, Bytes(50), 40, 20).size(), 50u);
    EXPECT_EQ(GetStr(Printer, Bytes(300), 40, 20).size(), 233u);
    // For this model the width is also the upper limit, so the same 50 bytes are cut to 40.
    Printer.Model = 1;
    EXPECT_EQ(GetStr(Printer, Bytes(50), 40, 20).size(), 40u);
}

} // namespace
} // namespace tovex::test
