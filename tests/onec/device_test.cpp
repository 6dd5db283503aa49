#include "device_fixture.h"

#include "foundation/driver_error.h"
#include "onec/packages/values_array.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/fake_clock.h"
#include "support/fake_values_array.h"
#include "support/foundation/captured_log.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;

TEST_F(Device1C, TakesTheSmallestFreeIdentifierAndFindsDevicesByIt)
{
    TDevice1C& first = Devices.Add();
    TDevice1C& second = Devices.Add();
    TDevice1C& third = Devices.Add();
    EXPECT_EQ(third.GetName(), L"3");

    Devices.Remove(first);
    EXPECT_EQ(Devices.GetFreeID(), 1);
    EXPECT_EQ(Devices.ItemByID(1), nullptr);
    EXPECT_EQ(Devices.ItemByID(2), &second);
    EXPECT_EQ(Devices.Add().GetID(), 1);
    EXPECT_EQ(Devices.GetCount(), 3u);
}

TEST_F(Device1C, ConnectsAndReadsWhatTheOperationsNeed)
{
    Device.Change([](sim::Device& device) {
        device.Tables.SetText(6, 2, 2, "НДС 10%");
        device.Tables.SetText(7, 16, 1, "Бакалея");
    });
    TDevice1C& device = Added();
    device.FIsOpenedCheck = true;
    StartLog();
    device.Open3();

    // 576 dots of font 1, twelve dots a character.
    EXPECT_EQ(device.FLineLength, 48);
    EXPECT_FALSE(device.FIsOpenedCheck);
    EXPECT_EQ(device.FFFDVersion, 4);
    EXPECT_EQ(device.FTaxNames[1], L"НДС 10%");
    EXPECT_EQ(device.FDepartments[16], L"Бакалея");
    EXPECT_EQ(device.FSerialNumber, Driver.Get_SerialNumber());
    EXPECT_EQ(device.FNonFiscalCheckNumber, 1);
    const std::vector<std::wstring> log = TakeLog();
    EXPECT_EQ(Calls(log, L"LockPortTimeout"), 1);
    EXPECT_EQ(Calls(log, L"UnlockPort"), 1);
}

TEST_F(Device1C, KeepsThePortLockedWhileItsDocumentIsOpen)
{
    TDevice1C& device = Opened();
    StartLog();
    device.FIsOpenedCheck = true;
    device.LockPort();
    device.UnlockPort();
    EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 0);

    device.FIsOpenedCheck = false;
    device.UnlockPort();
    EXPECT_EQ(Calls(TakeLog(), L"UnlockPort"), 1);
}

TEST_F(Device1C, CancelsAReceiptLeftOpenWhenItConnects)
{
    OpenReceipt();
    Opened();
    EXPECT_FALSE(Device.State().OpenReceipt);
}

TEST_F(Device1C, WritesItsOwnPasswordBeforeItsFirstCommand)
{
    // Another device of the list last used the shared object with a password that the register refuses.
    TDevice1C& stranger = Opened();
    stranger.Params().AdminPassword = 77;
    EXPECT_EQ(CodeOf([&] { stranger.PrintXReport(); }), DeviceCode::WrongPassword);

    TDevice1C& device = Opened();
    device.PrintXReport();
    EXPECT_EQ(Device.Last(0x10), "10 | 1E 00 00 00"_hex);
    EXPECT_EQ(Device.Last(0x40), "40 | 1E 00 00 00"_hex);

    for (const auto& operation : std::initializer_list<std::function<void()>>{
             [&] { device.OpenShift(); },
             [&] {
                 int session = 0, document = 0;
                 device.CloseShift17(L"", session, document);
             },
             [&] { device.OpenShift(); },
             [&] { device.PrintZReport(); },
             [&] { device.PrintBarCode(L"EAN13", L"4601234567893"); },
         })
    {
        Driver.Set_Password(77);
        Device.ClearRecord();
        operation();
        for (const auto& command : Device.Executed())
        {
            if (command.size() >= 5 && command[0] != 0xFF && command[0] != 0xF7)
            {
                EXPECT_EQ(sim::Octets(command.begin() + 1, command.begin() + 5), "1E 00 00 00"_hex)
                    << sim::ToHex(command);
            }
        }
    }
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

TEST_F(Device1C, ExplainsWhatTheRegisterRefused)
{
    TDevice1C& device = Added(77);
    device.ApplyDeviceParams();
    device.SetUserPassword();
    EXPECT_EQ(FailureOf([&] { device.Check(Driver.GetECRStatus()); }), L"Неверный пароль пользователя");
    device.SetAdminPassword();
    EXPECT_EQ(FailureOf([&] { device.Check(Driver.GetECRStatus(), L"Статус"); }),
              L"Статус: Неверный пароль администратора");
    EXPECT_NO_THROW(device.Check(0, L"Статус"));

    // A command refused in the present mode names the mode.
    device.Params().AdminPassword = Administrator;
    device.SetAdminPassword();
    Device.Inject(sim::Fault::Error(0x73), {.On = 0x40});
    const std::wstring refused = FailureOf([&] { device.Check(Driver.PrintReportWithoutCleaning()); });
    EXPECT_THAT(refused, testing::EndsWith(L" (" + Driver.Get_ECRModeDescription() + L")"));
    EXPECT_NE(Driver.Get_ECRModeDescription(), L"");
    EXPECT_EQ(device.GetResultCodeDescription(DriverCode::NoPaper), L"Нет бумаги");
}

TEST_F(Device1C, RefusesAShiftOperationWhileAReceiptIsOpen)
{
    TDevice1C& device = Opened();
    OpenReceipt();
    Device.ClearRecord();

    EXPECT_EQ(FailureOf([&] { device.PrintZReport(); }), L"Чек открыт - операция невозможна");
    EXPECT_EQ(CodeOf([&] { device.CloseShift17(L"", *std::make_unique<int>(), *std::make_unique<int>()); }), 2001);
    EXPECT_EQ(Device.Count(0x41), 0u);
}

TEST_F(Device1C, OpensAndClosesTheShift)
{
    TDevice1C& device = Opened();
    device.OpenSession();
    EXPECT_TRUE(Device.State().Shift.IsOpen);

    int session = -1;
    int document = -1;
    device.CloseShift17(L"Иванов", session, document);
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    // What the main object reports after the report with clearing.
    EXPECT_EQ(session, Driver.Get_SessionNumber());
    EXPECT_EQ(document, Driver.Get_DocumentNumber());
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Иванов");
}

TEST_F(Device1C, LeavesTheDeviceAloneInTheOtherModes)
{
    TDevice1C& device = Opened();
    device.Params().KgKKTEnabled = true;
    device.PrintXReport();
    device.Params().KgKKTEnabled = false;
    device.Params().ODEnabled = true;
    device.OpenSession();
    TCurrentStatus1C status{.CheckNumber = 7};
    device.GetCurrentStatus(status);
    device.Open3();

    EXPECT_EQ(Device.Executed().size(), 0u);
    EXPECT_EQ(status.CheckNumber, 7);
    EXPECT_EQ(status.SessionNumber, 1);
    EXPECT_EQ(status.SessionState, 2);
    EXPECT_THAT(status.StatusParameters, HasSubstr(L"BacklogDocumentsCounter=\"0\""));
    EXPECT_EQ(device.GetLineLength(), 40);
}

TEST_F(Device1C, ReportsTheShiftStateAndTheBacklog)
{
    TDevice1C& device = Opened();
    const struct
    {
        std::optional<sim::Mode> Mode;
        int State;
    } cases[] = {{sim::Mode::ShiftExpired, 3}, {sim::Mode::ShiftOpen, 2}, {std::nullopt, 1}};
    for (const auto& [mode, state] : cases)
    {
        Device.Change([&](sim::Device& d) { d.HeldMode = mode; });
        TCurrentStatus1C status;
        device.GetCurrentStatus(status);
        EXPECT_EQ(status.SessionState, state);
    }
    Device.Change([](sim::Device& d) { d.HeldMode.reset(); });

    TCurrentStatus1C status;
    device.GetCurrentStatus(status);
    EXPECT_EQ(status.CheckNumber, static_cast<int>(Device.State().Storage.Documents.back().Number));
    EXPECT_EQ(status.SessionNumber, Device.State().Shift.Number);
    EXPECT_THAT(status.StatusParameters, HasSubstr(L"<StatusParameters>"));
    EXPECT_THAT(status.StatusParameters, HasSubstr(L"BacklogDocumentsCounter=\"0\""));
}

TEST_F(Device1C, PrintsBarcodesByTheirExactType)
{
    TDevice1C& device = Opened();
    device.PrintBarCode(L"ean13", L"4601234567893");
    EXPECT_THAT(Device.Tape(), HasSubstr("Ошибка печати штрихкода"));

    Device.Inject(sim::Fault::Error(0x37), {.On = 0xC2});
    EXPECT_NO_THROW(device.PrintBarCode(L"EAN13", L"4601234567893"));

    const FakeClock clock;
    for (const auto& [setting, used] : {std::pair{12, 5}, {4, 4}})
    {
        device.Params().QRCodeDotWidth = setting;
        Device.ClearRecord();
        device.PrintBarCode(L"QR", L"t=20240101T1200");
        EXPECT_EQ(device.Params().QRCodeDotWidth, used);
        // Code, password, QR code, 15 bytes from block 0, then parameters 1 to 3.
        const sim::Octets printed = Device.Last(0xDE);
        ASSERT_GE(printed.size(), 12u);
        EXPECT_EQ(sim::Octets(printed.begin(), printed.begin() + 11), "DE | 1E 00 00 00 | 03 | 0F 00 | 00 | 00 00"_hex);
        EXPECT_EQ(printed[11], used);
    }
}

TEST_F(Device1C, WaitsUntilTheRegisterTakesCommands)
{
    TDevice1C& device = Opened();
    Device.Change([](sim::Device& d) { d.HeldMode = sim::Mode::TestRun; });
    device.CheckStatus();
    EXPECT_EQ(Device.Count(0x2B), 1u);

    Device.Change([](sim::Device& d) { d.Paper = sim::Submode::NoPaper; });
    Device.ClearRecord();
    device.CheckStatus();
    EXPECT_EQ(Device.Trace(), "10");
    EXPECT_EQ(CodeOf([&] { device.CheckPrintingStatus(); }), 107);

    const FakeClock clock;
    Device.Change([](sim::Device& d) {
        d.Paper = sim::Submode::Ready;
        d.HeldMode = sim::Mode::PrintingFullReport;
    });
    EXPECT_EQ(FailureOf([&] { device.CheckStatus(); }), L"Таймаут ожидания готовности ФР");
    EXPECT_GE(clock.SleptMilliseconds(), 30'000);
}

TEST_F(Device1C, RepeatsACommandThatFindsThePrinterBusy)
{
    TDevice1C& device = Opened();
    device.SetAdminPassword();
    Device.Inject(sim::Fault::Error(0x50), {.On = 0x40, .Times = 3});
    device.PrintAndWait(&TDevice1C::DrvPrintXReport, true);
    EXPECT_EQ(Device.Count(0x40), 4u);

    // Without the retry a refused command is an error.
    Device.Inject(sim::Fault::Error(0x50), {.On = 0x40});
    EXPECT_EQ(CodeOf([&] { device.PrintAndWait(&TDevice1C::DrvPrintXReport); }), 0x50);
}

TEST_F(Device1C, WritesPaymentNamesThatDiffer)
{
    TDevice1C& device = Opened();
    device.Params().Paynames = {L"КАРТА", L"", L"Сертификат"};
    Device.Change([](sim::Device& d) { d.Tables.SetText(5, 2, 1, "КАРТА"); });
    device.ProgramPayNames();
    EXPECT_EQ(Device.Count(0x1E), 1u);
    EXPECT_EQ(ToText(Device.State().Tables.Cell(5, 4, 1)), "Сертификат");
    EXPECT_TRUE(device.FPayProgrammed);

    Device.ClearRecord();
    device.ProgramPayNames();
    EXPECT_EQ(Device.Executed().size(), 0u);
}

TEST_F(Device1C, ClearsThePrintingFlagOfTheClosingAndOnlyLogsARefusal)
{
    TDevice1C& device = Opened();
    Device.Change([](sim::Device& d) { d.Tables.SetNumber(1, 1, 20, 1); });
    // Another device of the list used the shared object last.
    Driver.Set_Password(77);
    device.ProgramPrintCloseCheck();
    EXPECT_EQ(Device.Last(0x1E), "1E | 1E 00 00 00 | 01 01 00 14 00"_hex);
    EXPECT_EQ(Device.State().Tables.Number(1, 1, 20), 0u);
    EXPECT_TRUE(device.FPrintCloseCheck);

    device.SetParams(ReadValuesArray(SettingsArray()));
    EXPECT_FALSE(device.FPrintCloseCheck);
    const CapturedLog captured;
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x1E, .Times = sim::Forever});
    EXPECT_NO_THROW(device.ProgramPrintCloseCheck());
    EXPECT_TRUE(device.FPrintCloseCheck);
    EXPECT_THAT(captured.Text(),
                HasSubstr(L"[DEBUG] TDevice1C ProgramPringCloseCheck: 51 " + Driver.Get_ResultCodeDescription()));
}

TEST_F(Device1C, MapsTheStorageAndOfdTablesOfTheModel)
{
    TDevice1C& device = Opened();
    EXPECT_EQ(device.CorrectTableNumber(17), 17);
    EXPECT_EQ(device.CorrectTableNumber(18), 18);
    device.WriteTableInt(18, 1, 15, 5);
    EXPECT_EQ(device.ReadTableStr(18, 1, 15), L"5");
    EXPECT_EQ(device.GetFFDVersion(), L"1.2");
}

class PortableDevice1C : public Device1C
{
public:
    PortableDevice1C() : Device1C(sim::Profile::Portable()) {}
};

TEST_F(PortableDevice1C, ReadsTheTablesThatTheModelNames)
{
    TDevice1C& device = Opened();
    EXPECT_EQ(device.CorrectTableNumber(18), 14);
    EXPECT_EQ(device.CorrectTableNumber(19), 15);
    EXPECT_EQ(device.FFFDVersion, static_cast<int>(Device.State().Model.Format));
}

TEST_F(Device1C, TakesSettingsByTheirExactNames)
{
    TDevice1C& device = Added();
    const CapturedLog captured;
    device.SetParam(L"port", 5);
    device.SetParam(L"Port", 5);
    device.SetParam(L"EnableLog", L"1");
    device.SetParam(L"CloseSession", L"1");
    device.SetParam(L"AdminPassword", L"29");
    device.SetParam(L"Password", L"31");
    device.SetParam(L"PayName3", L"Бонусы");
    device.SetParam(L"Tax2", 10.0);

    EXPECT_EQ(device.Params().Port, 5);
    EXPECT_TRUE(device.Params().LogEnabled);
    EXPECT_FALSE(device.Params().CloseSession);
    EXPECT_EQ(device.Params().AdminPassword, 29);
    EXPECT_EQ(device.Params().Paynames[2], L"Бонусы");
    EXPECT_EQ(device.FTax[1], 10.0f);
    // The mask ends the line: the time stamps of the log may hold the password's digits too.
    EXPECT_THAT(captured.Text(), HasSubstr(L"SetParam AdminPassword********\r\n"));
    // Whatever the name of a password, no setting here takes it, but the log masks it as well.
    EXPECT_THAT(captured.Text(), HasSubstr(L"SetParam Password********\r\n"));
}

TEST_F(Device1C, RefusesSettingsOfInterface10ThatCannotWork)
{
    TDevice1C& device = Added();
    T1CDriverParams params{.UserPassword = L"1", .AdminPassword = L"30", .ConnectionType = 6};
    EXPECT_NO_THROW(device.SetParams(params));

    const struct
    {
        void (*Spoil)(T1CDriverParams&);
        std::wstring Failure;
    } cases[] = {
        {[](T1CDriverParams& p) { p.ConnectionType = 7; }, L"Некорректное значение параметра \"ConnectionType\""},
        {[](T1CDriverParams& p) { p.TCPPort = -1; }, L"Некорректное значение параметра \"TCPPort\""},
        {[](T1CDriverParams& p) { p.AdminPassword.clear(); }, L"Некорректное значение в свойстве \"AdminPassword\""},
        {[](T1CDriverParams& p) { p.PrintLogo = true; }, L"Недопустимое значение размера логотипа"},
    };
    for (const auto& [spoil, failure] : cases)
    {
        T1CDriverParams spoilt = params;
        spoil(spoilt);
        EXPECT_EQ(FailureOf([&] { device.SetParams(spoilt); }), failure);
    }

    device.Params().Baudrate = 14400;
    Driver.Set_ComNumber(3);
    EXPECT_EQ(FailureOf([&] { device.ApplyDeviceParams(); }), L"Некорректное значение параметра \"Speed\"");
    EXPECT_EQ(Driver.Get_ComNumber(), 3);
}

// A black picture of 8 by 3 dots, one bit a dot.
Bytes SmallLogo()
{
    const auto le = [](Bytes& bytes, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<Byte>(value >> (8 * i)));
    };
    constexpr int Rows = 3;
    Bytes file = {'B', 'M'};
    le(file, 14 + 40 + 8 + 4 * Rows, 4);
    le(file, 0, 4);
    le(file, 14 + 40 + 8, 4);
    for (const auto& [value, size] : {std::pair{40u, 4},
                                      {8u, 4},
                                      {3u, 4},
                                      {1u, 2},
                                      {1u, 2},
                                      {0u, 4},
                                      {4u * Rows, 4},
                                      {2835u, 4},
                                      {2835u, 4},
                                      {2u, 4},
                                      {0u, 4}})
        le(file, value, size);
    le(file, 0x00000000, 4); // colour 0 is black
    le(file, 0x00FFFFFF, 4);
    for (int row = 0; row < Rows; ++row)
        le(file, 0, 4);
    return file;
}

TEST_F(Device1C, LoadsALogoWithTheUserPasswordOfItsArray)
{
    TDevice1C& device = Added();
    const std::wstring logo = ScratchPath(L"logo.bmp");
    WriteFileData(logo, SmallLogo());
    const Variant array = MakeValuesArray(
        {1, 115200, L"30", 30'000, TcpSocketConnection, L"", L"127.0.0.1", static_cast<int>(Server.Port()), 0});
    StartLog();
    int logoSize = 0;
    EXPECT_EQ(device.LoadLogo(array, logo, true, logoSize), L"Загрузка выполнена успешно");
    EXPECT_EQ(logoSize, 3);
    EXPECT_EQ(device.Params().AdminPassword, 30);
    EXPECT_GT(Device.Count(0xC0) + Device.Count(0xC4) + Device.Count(0x4E), 0u) << Device.Trace();
    const std::vector<std::wstring> log = TakeLog();
    EXPECT_EQ(Calls(log, L"UnlockPort"), 1);
    EXPECT_EQ(Calls(log, L"Disconnect"), 2);
}

TEST_F(Device1C, NamesTheFirstRequiredElementThatCannotBeRead)
{
    std::vector<Variant> elements = {1, 115200, L"1", L"30", 1000, L"", 20.0, 10.0, 0.0, 0.0, false, false, L"", L""};
    EXPECT_EQ(ReadValuesArray(MakeValuesArray(elements)).TCPPort, 211);

    elements[3] = Variant();
    elements[3].vt = VT_ERROR;
    EXPECT_EQ(FailureOf([&] { ReadValuesArray(MakeValuesArray(elements)); }),
              L"Не удается прочитать параметр из массива значений, \"AdminPassword)\"");
}

TEST(Converters1C, ReadAndWrite1CsTextsAndBitSets)
{
    for (const auto& [mask, text] : std::initializer_list<std::pair<int, std::wstring_view>>{
             {0, L"0"}, {1, L"0"}, {5, L"0,2"}, {63, L"0,1,2,3,4,5"}, {64, L""}})
        EXPECT_EQ(GetTaxVariant(mask), text) << mask;
    for (const auto& [text, bits] : std::initializer_list<std::pair<std::wstring_view, int>>{{L"0,2", 5},
                                                                                             {L"abc", 1},
                                                                                             {L"7,9", 0},
                                                                                             {L"", 0},
                                                                                             {L"1 3", 10},
                                                                                             {L"\"4\",6", 80},
                                                                                             {L"1 ,2", 6},
                                                                                             {L" 2 , 3 ", 12},
                                                                                             {L"1,", 3},
                                                                                             {L"1,,2", 7}})
        EXPECT_EQ(ParseTaxSystem(text), bits) << ToUtf8(text);
    EXPECT_EQ(EncodeAgentSign(5), L"0,2");
    EXPECT_EQ(EncodeAgentSign(0), L"");
    EXPECT_FALSE(IsTrue(L"FALSE") || IsTrue(L"0") || IsTrue(L""));
    EXPECT_TRUE(IsTrue(L"no"));
    EXPECT_EQ(GetModelType(37), 0);
    EXPECT_EQ(GetModelType(38), 1);
    EXPECT_EQ(GetModelType(152), 3);
    EXPECT_EQ(TaxToBin(3), 8);
    EXPECT_EQ(TaxToBin(7), 0);
    EXPECT_EQ(TaxToBin(-1), 0);
    EXPECT_EQ(DateTimeToXML(EncodeDate(2020, 1, 1)), L"2020-01-01T00:00:00");
    EXPECT_EQ(DateTimeToXML(EncodeDateTime({2019, 5, 17, 14, 30, 5})), L"2019-05-17T14:30:05");
    EXPECT_EQ(SpeedToBaudrate(2400), 0);
    EXPECT_EQ(SpeedToBaudrate(921600), 9);
}

TEST_F(Device1C, PrintsLongLinesInPiecesOfTheLineWidth)
{
    TDevice1C& device = Added();
    // Never connected, so no width is known: a wrapped line still ends.
    device.ApplyDeviceParams();
    device.SetAdminPassword();
    device.PrintStringWithWrap(std::wstring(50, L'x'));
    EXPECT_EQ(Device.Tape(), std::string(40, 'x') + "\n" + std::string(10, 'x') + "\n");

    device.FLineLength = 20;
    Device.TearOffTape();
    device.PrintPair(L"ИТОГ", L"100.00");
    device.PrintPair(L"Очень длинное название", L"1.00");
    EXPECT_EQ(Device.Tape(), "ИТОГ          100.00\nОчень длинное назван\nие 1.00\n");
}

TEST_F(Device1C, SendsTextTagsOnlyWhenThereIsAText)
{
    TDevice1C& device = Opened();
    device.SendStrTag(1008, L"");
    device.SetCashierVATIN(L"");
    EXPECT_EQ(Device.Executed().size(), 0u);

    EXPECT_THAT(FailureOf([&] { device.SetSenderEmail(L""); }), HasSubstr(L"Ошибка передачи тега 1117"));
}

TEST_F(Device1C, ConnectsWithTheValuesArrayOfInterface10)
{
    const Variant array = SettingsArray(L"КАРТА", L"Кредит");
    TDevice1C& device = Devices.Add();
    device.Open(array);

    EXPECT_EQ(GetStrParamValue(array, 5), Driver.Get_SerialNumber());
    EXPECT_EQ(ToText(Device.State().Tables.Cell(5, 2, 1)), "КАРТА");
    EXPECT_EQ(ToText(Device.State().Tables.Cell(5, 3, 1)), "Кредит");
    EXPECT_EQ(device.FLineLength, 48);
    EXPECT_EQ(device.FTax[1], 10.0f);
    EXPECT_FALSE(device.FOldKKT);
}

TEST_F(Device1C, TestsTheDeviceAndLeavesItDisconnected)
{
    const Variant array = SettingsArray();
    TDevice1C& device = Devices.Add();
    StartLog();
    const std::wstring description = device.DeviceTest(array);

    EXPECT_EQ(description, Trim(Driver.Get_UDescription()) + L" № " + Driver.Get_SerialNumber());
    EXPECT_THAT(description, testing::StartsWith(L"ККТ-СИМУЛЯТОР № "));
    EXPECT_EQ(GetStrParamValue(array, 5), Driver.Get_SerialNumber());
    EXPECT_EQ(Device.Count(0x26), 1u);
    const std::vector<std::wstring> log = TakeLog();
    const auto last = [&](std::wstring_view member) {
        return std::ranges::find_if(log.rbegin(), log.rend(), [&](const std::wstring& line) {
            return line.ends_with(L"TTovex " + std::wstring(member));
        });
    };
    // The port is released and then the object disconnected, also when the test fails.
    ASSERT_NE(last(L"UnlockPort"), log.rend());
    EXPECT_LT(last(L"Disconnect"), last(L"UnlockPort"));
}

TEST_F(Device1C, SharesTheDocumentCounterOfTheSerialNumber)
{
    TDevice1C& first = Opened();
    EXPECT_EQ(first.FNonFiscalCheckNumber, 1);
    first.FNonFiscalCheckNumber = 12;
    first.SaveToReg();

    EXPECT_EQ(Opened().FNonFiscalCheckNumber, 12);
}

TEST_F(Device1C, OpensTheDrawerAndContinuesAfterThePaperRanOut)
{
    TDevice1C& device = Opened();
    device.OpenCashDrawer(1);
    EXPECT_EQ(Device.Last(0x28), "28 | 1E 00 00 00 | 01"_hex);

    Device.Change([](sim::Device& d) { d.Paper = sim::Submode::AwaitingContinue; });
    EXPECT_EQ(FailureOf([&] { device.CheckPrintingStatus(); }), L"Печать предыдущего документа не завершена");
    device.ContinuePrinting();
    EXPECT_EQ(Device.Count(0xB0), 1u);
    EXPECT_NO_THROW(device.CheckPrintingStatus());
}

TEST_F(Device1C, MeasuresTheLineWithTheReceiptFont)
{
    TDevice1C& device = Opened();
    device.Params().CheckFontNumber = 2;
    EXPECT_EQ(device.GetLineLength(), 24);
    EXPECT_EQ(Device.Last(0x26), "26 | 1E 00 00 00 | 02"_hex);

    Device.Script(0x26, "40 02 00 00 07"_hex);
    EXPECT_EQ(device.GetLineLength(), 0);
    EXPECT_EQ(device.FLineLength, 48);
}

TEST_F(Device1C, OnlyLogsAPrintingFailureOfAFiscalisedDocument)
{
    TDevice1C& device = Opened();
    const CapturedLog captured;
    Device.ScriptRaw(0x10, "10 7B"_hex);
    EXPECT_NO_THROW(device.WaitForPrinting());
    Device.Unscript(0x10);
    EXPECT_THAT(captured.Text(), HasSubstr(L"[ERROR] TDevice1C Wait for printing error, ignore: "));
}

} // namespace
} // namespace tovex::test
