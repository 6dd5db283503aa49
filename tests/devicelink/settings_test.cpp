#include "devicelink/connection_params.h"
#include "devicelink/logic_devices.h"
#include "devicelink/printer_commands.h"
#include "devicelink/storage_type.h"
#include "foundation/device_family.h"
#include "foundation/folders.h"
#include "platform/files.h"
#include "support/checks.h"
#include "support/sandbox.h"

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int ForUser = 1;

RegistryKey DevicesKey(const std::wstring& subKey = {})
{
    return RegistryKey::Create(RegistryRoot::CurrentUser, LR"(SOFTWARE\Zenmar\Tovex\Logical Devices)" + subKey);
}

TLogicDevices Loaded()
{
    TLogicDevices devices;
    devices.Load(ForUser);
    return devices;
}

std::vector<int> Numbers(TLogicDevices devices)
{
    std::vector<int> numbers;
    for (devices.LDIndex = 0; devices.LDIndex < devices.GetCount(); ++devices.LDIndex)
    {
        devices.EnumLD();
        numbers.push_back(devices.LDNumber);
    }
    return numbers;
}

void Delete(TLogicDevices& devices, int number)
{
    devices.LDNumber = number;
    devices.DeleteLD();
}

TEST(LogicDevices, EmptyRegistryGivesOneActiveDevice)
{
    const TLogicDevices devices = Loaded();

    EXPECT_EQ(devices.GetCount(), 1);
    EXPECT_EQ(devices.LDName, L"Устройство №1");
    EXPECT_EQ(devices.ActiveLDNumber, 1);
    EXPECT_EQ(devices.LDTCPPort, 1002);
    EXPECT_EQ(std::tie(devices.LD1CUserPassword, devices.LD1CAdminPassword, devices.LD1CNonFiscalCheckNumber,
                       devices.LD1CLineLength),
              std::tuple(FactoryOperatorPassword, FactoryAdminPassword, 1, 40));
    EXPECT_THAT(devices.LD1CPayNames, ElementsAre(L"ПЛАТ. КАРТОЙ", L"КРЕДИТОМ", L""));
}

TEST(LogicDevices, TheFieldsOf1CLastAsLongAsTheList)
{
    TLogicDevices devices = Loaded();
    devices.LD1CLineLength = 32;
    devices.LD1CPayNames[2] = L"ТАРОЙ";
    devices.LD1CTax = {20, 10, 0, 0};
    devices.SetParamLD();
    devices.LD1CLineLength = 0;
    devices.GetParamLD();
    EXPECT_EQ(devices.LD1CLineLength, 32);
    EXPECT_EQ(devices.LD1CPayNames[2], L"ТАРОЙ");
    EXPECT_EQ(devices.LD1CTax[0], 20.0f);

    devices.Save(ForUser);
    EXPECT_EQ(Loaded().LD1CLineLength, 40);
}

TEST(LogicDevices, SavedFieldsAndTheSelectionComeBack)
{
    TLogicDevices devices = Loaded();
    devices.LDName = L"Касса";
    devices.LDBaudRate = 6;
    devices.LDUseIPAddress = true;
    devices.AddLD();
    devices.Save(ForUser);

    const TLogicDevices loaded = Loaded();

    EXPECT_EQ(DevicesKey(L"\\1").ReadInteger(L"Baudrate"), 6);
    EXPECT_EQ(std::tie(loaded.LDName, loaded.LDBaudRate, loaded.LDUseIPAddress), std::tuple(L"Касса", 6, true));
    EXPECT_EQ(std::tie(loaded.LDIndex, loaded.ActiveLDNumber), std::tuple(1, 2));
}

TEST(LogicDevices, DeletedDevicesStayDeletedAndTheirNumbersAreReused)
{
    DevicesKey(L"\\7").WriteInteger(L"Number", 5);
    DevicesKey(L"\\A").WriteInteger(L"Number", 5);
    TLogicDevices devices = Loaded();
    devices.AddLD();
    devices.AddLD();
    EXPECT_THAT(Numbers(devices), ElementsAre(1, 2, 3, 5));

    Delete(devices, 1);
    EXPECT_EQ(devices.ActiveLDNumber, 0);
    devices.Save(ForUser);
    EXPECT_THAT(DevicesKey().KeyNames(), ElementsAre(L"0", L"1", L"2"));
    Delete(devices, 3);
    EXPECT_THAT(Numbers(Loaded()), ElementsAre(2, 5));

    devices.AddLD();
    EXPECT_EQ(std::tie(devices.LDIndex, devices.LDNumber), std::tuple(0, 1));
}

TEST(LogicDevices, ValueOfTheWrongTypeRaisesAndStillLeavesADeviceSelected)
{
    DevicesKey(L"\\0").WriteString(L"Name", L"Касса");
    DevicesKey(L"\\0").WriteString(L"Timeout", L"long");
    DevicesKey(L"\\1").WriteString(L"Name", L"Склад");
    TLogicDevices devices;

    EXPECT_THROW(devices.Load(ForUser), EOSError);
    EXPECT_EQ(devices.LDName, L"Касса");
    EXPECT_EQ(devices.ActiveLDNumber, 1);

    // Nothing that could not be read is lost by the next save.
    devices.Save(ForUser);
    EXPECT_THAT(DevicesKey().KeyNames(), ElementsAre(L"0", L"1"));
    EXPECT_EQ(DevicesKey(L"\\1").ReadString(L"Name"), L"Склад");
}

TEST(LogicDevices, BadFieldIsNamedAndChangesNothing)
{
    const std::tuple<int LogicDeviceFields::*, int, const wchar_t*> cases[] = {
        {&TLogicDevices::LDBaudRate, 10, L"LDBaudRate"},
        {&TLogicDevices::LDComNumber, 257, L"LDComNumber"},
        {&TLogicDevices::LDConnectionType, 8, L"LDConnectionType"},
        {&TLogicDevices::LDTCPPort, -1, L"LDTCPPort"},
        {&TLogicDevices::LDNumber, 2, L"LDNumber"},
    };
    for (const auto& [field, value, name] : cases)
    {
        TLogicDevices devices = Loaded();
        devices.*field = value;
        EXPECT_THAT(FailureOf([&] { devices.SetParamLD(); }), HasSubstr(name));
        EXPECT_NE(devices.ItemByNumber(1)->*field, value);
    }

    TLogicDevices devices;
    for (int i = 0; i < 256; ++i)
        devices.AddLD();
    EXPECT_THAT(FailureOf([&] { devices.AddLD(); }), HasSubstr(L"больше 256"));
}

TEST(ConnectionParams, TakeOverAllButTheRetriesAndTls)
{
    const TConnectionParams source{.Timeout = 150,
                                   .CommandRetryCount = 9,
                                   .ENQSent = true,
                                   .ComputerName = L"kassa",
                                   .UseIPAddress = true,
                                   .IPAddress = L"10.0.0.5",
                                   .TLSMode = 1};
    TConnectionParams params{.CommandRetryCount = 2, .ComputerName = L"other"};

    params.Assign(source);

    EXPECT_EQ(std::tie(params.Timeout, params.ENQSent, params.ComputerName, params.GetHost()),
              std::tuple(150, true, L"kassa", L"10.0.0.5"));
    EXPECT_EQ(std::tie(params.CommandRetryCount, params.TLSMode), std::tuple(2, 0));
    params.UseIPAddress = false;
    EXPECT_EQ(params.GetHost(), L"kassa");
}

TEST(StorageType, FileOfAllUsersHoldsAndABadOneGivesTheDefault)
{
    EXPECT_EQ(LoadStorageType(), 1);
    SaveStorageType(2);
    EXPECT_THAT(ReadTextFile(GetUserKalvorPath() + L"\\Tovex.xml"), HasSubstr(L"<StorageType>2</StorageType>"));
    EXPECT_EQ(LoadStorageType(), 2);

    const std::pair<const wchar_t*, int> cases[] = {
        {L"<Root><StorageType>0</StorageType></Root>", 0},
        {L"<Root><StorageType>abc</StorageType></Root>", 1},
        {L"<Other><StorageType>0</StorageType></Other>", 1},
        {L"<Root", 1},
    };
    for (const auto& [text, expected] : cases)
    {
        WriteTextFile(GetCommonKalvorPath() + L"\\Tovex.xml", text);
        EXPECT_EQ(LoadStorageType(), expected) << text;
    }
}

TEST(CommandTable, KeepsItsRowsInTheOrderThatHostsKnow)
{
    const TPrinterCommands commands = CreateCommands();

    ASSERT_EQ(commands.Items.size(), 202u);
    for (const auto& [row, code] : {std::pair{0, 1}, {132, 0xE0}, {133, 0xD1}, {138, 0xFE}, {139, 0xFD}, {201, 0xFF75}})
        EXPECT_EQ(CodeOf(commands.Items[row].Code), code);
    EXPECT_EQ(commands.ItemByCode(Cmd{0x44}), nullptr);
}

TEST(CommandTable, FileOverridesOnlyTheRowsThatItHas)
{
    const std::wstring path = ScratchPath(L"Timeouts.cfg");
    WriteTextFile(path, L"[0D]\r\nTimeout=7\r\n[FF30]\r\nTimeout=8\r\n[FC]\r\nTimeout=soon\r\n[44]\r\nTimeout=9\r\n");
    TPrinterCommands commands = CreateCommands();
    commands.SetTimeout(5000);
    commands.TimeoutsUsing = 1;

    commands.LoadFromFile(path);
    EXPECT_EQ(commands.TimeoutsUsing, 0);
    commands.TimeoutsUsing = 1;
    commands.SaveToFile(path);
    TPrinterCommands loaded = CreateCommands();
    loaded.LoadFromFile(path);

    for (const auto& [code, timeout] : {std::pair{0x0D, 7}, {0xFF30, 8}, {0xFC, 5000}})
        EXPECT_EQ(loaded.ItemByCode(static_cast<Cmd>(code))->Timeout, timeout);
    EXPECT_EQ(loaded.TimeoutsUsing, 1);
    EXPECT_THAT(ReadTextFile(path), testing::Not(HasSubstr(L"[44]")));
}

} // namespace
} // namespace tovex::test
