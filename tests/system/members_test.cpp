/*
 * Holds the main object's members to the catalogue of members and to fixed tables of values.
 * Script calls them by name through IDispatch, as a scripting host does, while Driver calls them
 * through the typed interface; some tests go below both, to the raw interface, to see exact bits,
 * failure codes and error objects. Tests that walk the whole catalogue depend on its order and
 * types matching the interface. Several end by checking that the simulated device saw no
 * connection, because reading and writing properties must not open one.
 */
#include "foundation/register_names.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/late_bound.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/catalogue.h"
#include "typelib/identifiers.h"
#include "typelib/main_interface.h"

#include <gmock/gmock.h>

#include <set>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

class Members : public testing::Test, public DriverRig
{
public:
    LateBound Script{&Driver.Dispatch()};
};

// Another view of a property that is tried itself, a constant, or a property that checks or acts on what is written.
const std::set<std::wstring_view> NotPlainValues = {L"ECRDate",
                                                    L"ECRTime",
                                                    L"TimeStr",
                                                    L"TransferByte",
                                                    L"ValueOfFieldInteger",
                                                    L"LineData2",
                                                    L"LineDataHex",
                                                    L"BarcodeHex",
                                                    L"TLVDataHex",
                                                    L"TagValueBinHex",
                                                    L"SlipStringIntervals",
                                                    L"LogOn",
                                                    L"ComLogOnlyErrors",
                                                    L"LogCommands",
                                                    L"LogMethods",
                                                    L"LogFileMaxSize",
                                                    L"BaudRate",
                                                    L"ProtocolType",
                                                    L"ccProtocol",
                                                    L"Connected",
                                                    L"SaveSettingsType",
                                                    L"ComLogFile",
                                                    L"OFDEnabled",
                                                    L"DisconnectOnIdle"};

// Differs from the values of the neighbouring rows, and fits the narrowest field.
Variant SampleFor(const MemberInfo& member, int round)
{
    // The row is worked out from the address, so member must be an element of MainMembers itself
    // and not a copy. The number runs from 2 to 252, which fits a byte: row 0 gives 2 in round 0,
    // and row 249 gives 252 in round 1. The round shifts it by one, so every value changes and
    // every boolean flips.
    const int number = 2 + static_cast<int>(&member - MainMembers.data()) % 250 + round;
    switch (member.Type)
    {
    case VT_BOOL:
        return number % 2 == 0;
    case VT_CY:
        // Currency counts ten-thousandths, so 2 gives 20002 units, or 2.0002, and all four
        // decimals have to survive.
        return Currency::FromUnits(number * 10'001);
    case VT_R8:
        // An eighth is exact in binary, so the comparison as text is not upset by rounding.
        return number + 0.125;
    case VT_DATE:
        return DateTime::FromDays(40'000 + number);
    case VT_BSTR:
        return Format(L"Чек %s %d", member.EngName, round);
    default:
        return number;
    }
}

TEST_F(Members, EveryWritablePropertyKeepsAValueOfItsOwn)
{
    std::vector<const MemberInfo*> properties;
    for (const MemberInfo& member : MainMembers)
    {
        if (member.Access == MemberAccess::ReadWrite && !NotPlainValues.contains(member.EngName))
            properties.push_back(&member);
    }
    // Guards against a catalogue or a filter that leaves the loops below with little to check.
    ASSERT_GT(properties.size(), 500u);

    for (const int round : {0, 1})
    {
        // All are written before the first is read back. Two properties that shared one place
        // would then show the later value in both. The second round shows that each value is
        // replaced and not merely kept from the first.
        for (const MemberInfo* member : properties)
            Script.Put(member->EngName, SampleFor(*member, round));
        for (const MemberInfo* member : properties)
        {
            const Variant value = Script.Call(member->EngName);
            const Variant expected = SampleFor(*member, round);
            // The type is compared too, since equal text would hide a number that came back as a
            // string.
            EXPECT_EQ(value.vt, expected.vt) << ToUtf8(member->EngName);
            EXPECT_EQ(value.AsText(), expected.AsText()) << ToUtf8(member->EngName);
        }
    }
    EXPECT_EQ(Server.ConnectionCount(), 0);
}

TEST_F(Members, EveryReadOnlyPropertyAnswersInItsTypeAndRefusesAWrite)
{
    // NameCashRegEx names only the extended registers, from 4096 on.
    Driver.Set_RegisterNumber(4096);
    for (const MemberInfo& member : MainMembers)
    {
        if (member.Access != MemberAccess::Read)
            continue;
        SCOPED_TRACE(ToUtf8(member.EngName));
        const Variant value = Script.Call(member.EngName);
        // The dispatcher is free to hand an int over as a long.
        EXPECT_TRUE(value.vt == member.Type || member.Type == VT_VARIANT || member.Type == VT_INT);
        // The value 1 could be converted for nearly any type, so the refusal is about access.
        EXPECT_THROW(Script.Put(member.EngName, 1), EOleSysError);
    }
}

TEST_F(Members, SomePropertiesReadBackOtherwiseThanWritten)
{
    // The rows run in order on one object, and some lean on the row before: TagValueVLN "abc" is
    // no number and leaves the bytes of 258, and a MaxCommandSendCount of 0 leaves the 5. Narrow
    // fields keep the low bits: 300 reads as 44 in a byte, and 70000 as 4464 in 16 bits. The year
    // of a session date is a byte counted from 2000, so 1999 comes back as 2255 and 2256 as 2000.
    // Hex text is read up to the first pair that is not hex.
    const struct
    {
        const wchar_t* Written;
        Variant Value;
        const wchar_t* Read;
        Variant Expected;
    } cases[] = {
        {L"CopyType", 300, L"CopyType", 44},
        {L"TextFont", -1, L"TextFont", 255},
        {L"BarcodeType", 300, L"BarcodeType", 44},
        {L"CheckingType", 258, L"CheckingType", 2},
        {L"SessionNumber", 70'000, L"SessionNumber", 4464},
        {L"WareCode", 65'537, L"WareCode", 1},
        {L"SCPassword", -1, L"SCPassword", -1},
        {L"ParentWnd", -1, L"ParentWnd", -1},
        {L"SlipDocumentWidth", 70'000, L"SlipDocumentWidth", 70'000},
        {L"Price", 1.2345_rub, L"Price", 1.2345_rub},
        {L"KSAInfo", L"я中", L"KSAInfo", L"я?"},
        {L"Date", EncodeDate(2024, 2, 29), L"ECRDate", EncodeDate(2024, 2, 29)},
        {L"TimeStr", L"13:05:09", L"ECRTime", EncodeTime(13, 5, 9)},
        {L"Time", EncodeTime(7, 8, 9), L"TimeStr", L"07:08:09"},
        {L"DocumentNumber", 77, L"OpenDocumentNumber", 77},
        {L"TransferByte", L"ab", L"TransferBytes", L"ab"},
        {L"FirstSessionDate", EncodeDateTime({2019, 3, 15, 14, 30}), L"FirstSessionDate", EncodeDate(2019, 3, 15)},
        {L"LastSessionDate", EncodeDate(1999, 3, 15), L"LastSessionDate", EncodeDate(2255, 3, 15)},
        {L"LastSessionDate", EncodeDate(2256, 3, 15), L"LastSessionDate", EncodeDate(2000, 3, 15)},
        {L"NewPasswordTI", -5, L"NewPasswordTI", -5},
        {L"ConnectionTimeout", -1, L"ConnectionTimeout", -1},
        {L"ValueOfFieldString", L"12abc", L"ValueOfFieldInteger", 12},
        {L"ValueOfFieldString", L" -5", L"ValueOfFieldInteger", -5},
        {L"ValueOfFieldString", L"$1F", L"ValueOfFieldInteger", 31},
        {L"ValueOfFieldString", L"4294967297", L"ValueOfFieldInteger", 1},
        {L"ValueOfFieldString", L"", L"ValueOfFieldInteger", 0},
        {L"ValueOfFieldInteger", -7, L"ValueOfFieldString", L"-7"},
        {L"INN", L"2147483647", L"INNAsInteger", 2'147'483'647},
        {L"INN", L"2147483648", L"INNAsInteger", 0},
        {L"FiscalSign", -1, L"FiscalSignAsString", L"4294967295"},
        {L"Summ3", -0.01_rub, L"Summ3AsString", L"-0.01"},
        {L"LineData2", L"1;2;300", L"LineDataHex", L"01 02 2C"},
        {L"LineDataHex", L"ff00", L"LineData2", L"255;0"},
        {L"BarcodeHex", L"313233", L"BarCode", L"123"},
        {L"TLVDataHex", L"0a ZZ 0B", L"TLVDataHex", L"0A"},
        {L"TagValueVLN", L"258", L"TagValueBinHex", L"02 01 00 00 00 00 00 00"},
        {L"TagValueVLN", L"abc", L"TagValueBinHex", L"02 01 00 00 00 00 00 00"},
        {L"TagValueVLN", L"-1", L"TagValueBinHex", L"FF FF FF FF FF FF FF FF"},
        {L"TagValueVLN", L"12345", L"TagValueVLN", L"12345"},
        {L"TLVDataHex", L"01020a", L"TLVDataHex", L"01 02 0A"},
        {L"SlipStringInterval", 300, L"SlipStringIntervals", std::wstring(199, 44)},
        {L"SlipStringIntervals", L"AB", L"SlipStringIntervals", L"AB" + std::wstring(197, 44)},
        {L"SlipStringIntervals", std::wstring(250, L'x'), L"SlipStringIntervals", std::wstring(199, L'x')},
        {L"TLVDataHex", L"", L"TLVDataHex", L""},
        {L"MaxAnswerReadCount", 0, L"MaxAnswerReadCount", 1},
        {L"MaxCommandSendCount", 5, L"MaxCommandSendCount", 5},
        {L"MaxCommandSendCount", 0, L"MaxCommandSendCount", 5},
        {L"MaxENQSendCount", 0, L"MaxENQSendCount", 0},
        {L"NakCount", 0, L"NakCount", 0},
        {L"LDProtocolType", 2, L"LDProtocolType", 2},
        {L"ComLogOnlyErrors", true, L"ComLogOnlyErrors", false},
        {L"LogMethods", true, L"LogMethods", false},
        {L"LogOn", false, L"LogOn", true},
        {L"LogCommands", true, L"LogCommands", false},
        {L"LogFileMaxSize", 1000, L"LogFileMaxSize", 0},
    };
    for (const auto& each : cases)
    {
        Script.Put(each.Written, each.Value);
        // Compared as text, because the property read may have another type than the one written.
        EXPECT_EQ(Script.Call(each.Read).AsText(), each.Expected.AsText()) << ToUtf8(each.Written);
    }
}

TEST_F(Members, AFreshObjectReadsTheValuesItStartsWith)
{
    // Nothing may be written to the object before this table is read, or it would no longer show
    // starting values.
    const std::pair<const wchar_t*, Variant> cases[] = {
        {L"FirstSessionDate", EncodeDate(2001, 10, 1)},
        {L"LastSessionDate", EncodeDate(2010, 10, 1)},
        {L"LastKPKDate", EncodeDate(2001, 10, 1)},
        {L"LastKPKTime", DateTime()},
        {L"LastKPKNumber", 0},
        {L"WaitPrintingTime", 0},
        {L"OperationCode", 0},
        {L"StringQuantity", 12},
        {L"TypeOfLastEntryFM", true},
        {L"ReportType", true},
        {L"TypeOfSumOfEntriesFM", true},
        {L"UseReceiptRibbon", true},
        {L"UseJournalRibbon", true},
        {L"RunningPeriod", 1},
        {L"TableNumber", 1},
        {L"RowNumber", 1},
        {L"LogicalNumber", 1},
        {L"PortNumber", 0},
        {L"SessionNumber", 0},
        {L"OpenDocumentNumber", 0},
        {L"ResultCode", 0},
        {L"ResultCodeDescription", L"Ошибок нет"},
        {L"TagValueVLN", L""},
        {L"ICSEnabled", false},
        {L"ICSPollPeriod", 60},
        {L"ServerVersion", L""},
        {L"PortLocked", false},
        {L"IsClearUnfiscalInfo", false},
        {L"CopyType", 0},
    };
    for (const auto& [name, expected] : cases)
    {
        const Variant value = Script.Call(name);
        EXPECT_EQ(value.vt, expected.vt) << ToUtf8(name);
        EXPECT_EQ(value.AsText(), expected.AsText()) << ToUtf8(name);
    }
    EXPECT_EQ(Driver.Get_DriverVersion(),
              Format(L"%u.%u.%u.%u", Driver.Get_DriverMajorVersion(), Driver.Get_DriverMinorVersion(),
                     Driver.Get_DriverRelease(), Driver.Get_DriverBuild()));
    // Here these two are the plain major and minor numbers, not the packed pairs that a Windows
    // version resource keeps under similar names.
    EXPECT_EQ(Driver.Get_FileVersionMS(), Driver.Get_DriverMajorVersion());
    EXPECT_EQ(Driver.Get_FileVersionLS(), Driver.Get_DriverMinorVersion());
    EXPECT_EQ(Driver.LockPort(), 0);
    EXPECT_EQ(Server.ConnectionCount(), 0);
}

TEST_F(Members, SomeMembersLeaveTheLastResultAlone)
{
    // A new object has one logical device, number 1.
    EXPECT_EQ(Driver.GetFreeLDNumber(), 2);
    // The numbers are now 1 to 4. Deleting 3 leaves a gap, and the lowest free number is the gap,
    // not 5.
    for (int added = 0; added < 3; ++added)
        ASSERT_EQ(Driver.AddLD(), 0);
    Driver.Set_LDNumber(3);
    ASSERT_EQ(Driver.DeleteLD(), 0);

    // An index that cannot exist leaves a known failure, -9, as the last result. The calls below
    // succeed or answer, and must not replace it.
    Driver.Set_CommandIndex(-1);
    ASSERT_EQ(Driver.GetCommandParams(), -9);
    const std::wstring refusal = Driver.Get_ResultCodeDescription();
    Driver.Set_MethodName(L"Beep");
    Driver.Set_PropertyName(L"Beep");
    Driver.SetFieldSize(4);

    EXPECT_EQ(Driver.FNBeginFiscalization(), 0);
    EXPECT_EQ(Driver.FNFiscalization(), 0);
    EXPECT_EQ(Driver.JournalGetRow(), 0);
    EXPECT_EQ(Driver.GetFreeLDNumber(), 3);
    // Both names were set to Beep, which is a method and not a property.
    EXPECT_TRUE(Driver.MethodSupported());
    EXPECT_FALSE(Driver.PropertySupported());
    EXPECT_EQ(Driver.Get_ResultCode(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), refusal);

    for (const int number : {1, 2, 4})
    {
        Driver.Set_LDNumber(number);
        ASSERT_EQ(Driver.DeleteLD(), 0);
    }
    // With the last device gone, numbering starts from 1 again.
    EXPECT_EQ(Driver.Get_LDCount(), 0);
    EXPECT_EQ(Driver.GetFreeLDNumber(), 1);
}

TEST_F(Members, TheSettingsDialogHoldsTheExchangeOnlyWhileItIsOpen)
{
    // Both values are tried, because a dialog that always left the exchange running, or always
    // left it suspended, would pass with one of them.
    for (const bool suspended : {true, false})
    {
        // Leaves a failure as the last result, so the 0 checked below can only come from
        // ShowProperties.
        Driver.Set_CommandIndex(-1);
        Driver.GetCommandParams();
        Driver.Set_OFDExchangeSuspended(suspended);
        {
            // The frame is modal; the user closes it.
            const Robot robot([] {
                // The robot has to exist before ShowProperties, which returns only once the frame
                // is closed. The message is posted, not sent, so the robot does not wait for the
                // frame to handle it.
                const HWND frame = AwaitWindowWith(L"Проверка связи");
                ASSERT_NE(frame, nullptr);
                PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            });
            EXPECT_EQ(Driver.ShowProperties(), 0);
        }
        EXPECT_EQ(Driver.Get_ResultCode(), 0);
        EXPECT_EQ(Driver.Get_OFDExchangeSuspended(), suspended);
    }
}

TEST_F(Members, TrueReadsAsMinusOneUnlessThePropertyKeepsItsBits)
{
    // Called on the interface itself, since the exact VARIANT_BOOL matters here and not just
    // whether it is zero.
    ITovex51& object = Driver.Object();
    VARIANT_BOOL value = 0;
    // 2 is neither of COM's two booleans; it counts as true and reads back as -1.
    object.Set_CutType(2);
    object.Get_CutType(&value);
    EXPECT_EQ(value, -1);

    // This one gives back exactly the bits that were written, so 1 stays 1.
    for (const VARIANT_BOOL written : {1, 0, -1})
    {
        object.Set_AddTaxesEnabled(written);
        object.Get_AddTaxesEnabled(&value);
        EXPECT_EQ(value, written);
    }

    using Accessors = std::pair<HRESULT (ITovex51::*)(VARIANT_BOOL), HRESULT (ITovex51::*)(VARIANT_BOOL*)>;
    // Every property is written as 1: an expected 1 marks one that keeps its bits, and -1 one that
    // turns them into VARIANT_TRUE.
    const std::pair<Accessors, VARIANT_BOOL> cases[] = {
        {{&ITovex51::Set_OFDEnabled, &ITovex51::Get_OFDEnabled}, 1},
        {{&ITovex51::Set_TolMarUseQRDisplay, &ITovex51::Get_TolMarUseQRDisplay}, 1},
        {{&ITovex51::Set_EncryptionDataHeaderFlag, &ITovex51::Get_EncryptionDataHeaderFlag}, 1},
        {{&ITovex51::Set_EncryptionDataHeaderType, &ITovex51::Get_EncryptionDataHeaderType}, 1},
        {{&ITovex51::Set_OFDTicketReceived, &ITovex51::Get_OFDTicketReceived}, -1},
        {{&ITovex51::Set_TaxValue3Enabled, &ITovex51::Get_TaxValue3Enabled}, -1},
        {{&ITovex51::Set_ICSEnabled, &ITovex51::Get_ICSEnabled}, -1},
        {{&ITovex51::Set_IsClearUnfiscalInfo, &ITovex51::Get_IsClearUnfiscalInfo}, -1},
    };
    for (const auto& [accessors, expected] : cases)
    {
        // Cleared each time, so a getter that writes nothing cannot pass on the answer of the
        // property before.
        value = 0;
        (object.*accessors.first)(1);
        (object.*accessors.second)(&value);
        EXPECT_EQ(value, expected);
    }
}

TEST_F(Members, FourMethodsDescribeATableField)
{
    // A value other than zero makes the field a string, which FieldType reports as true.
    Script.Call(L"SetIsString", {5});
    Driver.SetFieldSize(4);
    Driver.SetFieldMinValue(1);
    Driver.SetFieldMaxValue(10);

    EXPECT_TRUE(Driver.Get_FieldType());
    EXPECT_EQ(Driver.Get_FieldSize(), 4);
    EXPECT_EQ(Driver.Get_MINValueOfField(), 1);
    EXPECT_EQ(Driver.Get_MAXValueOfField(), 10);
}

TEST_F(Members, AHostAsksWhichMembersExist)
{
    // Sets one name for both questions and returns the two answers, method first. A name counts in
    // either language and in any case; an empty one is neither.
    const auto supported = [&](const wchar_t* name) {
        Driver.Set_MethodName(name);
        Driver.Set_PropertyName(name);
        return std::pair(Driver.MethodSupported(), Driver.PropertySupported());
    };
    EXPECT_EQ(supported(L"beep"), std::pair(true, false));
    EXPECT_EQ(supported(L"ГУДОК"), std::pair(true, false));
    EXPECT_EQ(supported(L"цена"), std::pair(false, true));
    EXPECT_EQ(supported(L"ArrayNumbers"), std::pair(false, true));
    EXPECT_EQ(supported(L"Teleport"), std::pair(false, false));
    EXPECT_EQ(supported(L""), std::pair(false, false));
}

TEST_F(Members, AModelParameterComesAsAVariantOfItsOwnType)
{
    constexpr int ModelName = 33;
    constexpr int ModelId = 32;
    // Before the first successful read the value has no type at all.
    EXPECT_EQ(Driver.Get_ModelParamValue().vt, VT_EMPTY);

    for (const auto& [number, type] : {std::pair(ModelName, VT_BSTR), std::pair(ModelId, VT_I4)})
    {
        Driver.Set_ModelParamNumber(number);
        ASSERT_EQ(Driver.ReadModelParamValue(), 0);
        EXPECT_EQ(Driver.Get_ModelParamValue().vt, type);
    }
}

TEST_F(Members, OnlyAMethodWithAResultCodeSurvivesASilentDevice)
{
    // No device can be reached on port 0, so whatever needs the device fails to connect.
    Driver.Set_TCPPort(0);

    EXPECT_EQ(Driver.GetECRStatus(), -1);
    // What this method returns is not a result code, so it can report the failure only by failing
    // the call, with the same text as the last result.
    EXPECT_EQ(FailureOf([&] { Driver.GetSummFactor(); }), Driver.Get_ResultCodeDescription());

    // Cleared so that the -1 below must come from setting Connected, which records the failure
    // instead of raising it.
    Driver.ClearResult();
    EXPECT_NO_THROW(Driver.Set_Connected(true));
    EXPECT_EQ(Driver.Get_ResultCode(), -1);
    EXPECT_FALSE(Driver.Get_Connected());
}

TEST_F(Members, ACommandCarriesThePasswordAndARefusalIsItsResultCode)
{
    ASSERT_EQ(Driver.Connect(), 0);
    // The password travels as four bytes, lowest first: 30 is 1E 00 00 00, and 0x01020304 below
    // goes out as 04 03 02 01.
    EXPECT_EQ(Device.Last(0x11), "11 | 1E 00 00 00"_hex);

    Driver.Set_Password(0x01020304);
    const int code = Driver.GetECRStatus();

    EXPECT_EQ(Device.Last(0x11), "11 | 04 03 02 01"_hex);
    EXPECT_EQ(code, 0x4F);
    EXPECT_EQ(Driver.Get_ResultCode(), code);
    // DrvCheck goes by the code it is given: 0 passes although the last result is still 4Fh.
    EXPECT_NO_THROW(DrvCheck(Driver, 0));
    EXPECT_EQ(FailureOf([&] { DrvCheck(Driver, code); }), Driver.Get_ResultCodeDescription());
}

TEST_F(Members, ARaisingPropertyFailsTheCallAndDescribesTheFailure)
{
    // The setter takes the bad value, and the refusal comes only on reading.
    Driver.Set_BaudRate(12);
    // A marker: a failed getter must leave the caller's variable alone.
    LONG value = 99;
    EXPECT_EQ(Driver.Object().Get_BaudRate(&value), E_UNEXPECTED);
    EXPECT_EQ(value, 99);

    ComPtr<IErrorInfo> error;
    // GetErrorInfo hands over the calling thread's error object and clears it, so it has to be
    // asked right after the failed call.
    ASSERT_EQ(GetErrorInfo(0, error.Put()), S_OK);
    Bstr source;
    GUID interfaceId{};
    error->GetSource(source.Put());
    error->GetGUID(&interfaceId);
    EXPECT_EQ(source.Text(), L"Addin.Tovex");
    EXPECT_TRUE(interfaceId == IID_ITovex51);

    EXPECT_EQ(FailureOf([&] { Script.Call(L"BaudRate"); }), L"Неверное значение свойства BaudRate.");
    // A raised failure travels with the call and does not become the driver's last result.
    EXPECT_EQ(Driver.Get_ResultCode(), 0);

    Driver.Set_Time(EncodeTime(1, 2, 3));
    EXPECT_THROW(Driver.Set_TimeStr(L"noon"), EOleSysError);
    // The refused text did not disturb the time that was already set.
    EXPECT_EQ(Driver.Get_Time(), EncodeTime(1, 2, 3));

    // Unlike BaudRate, ProtocolType checks the value on writing, so the old one stays.
    Driver.Set_ProtocolType(0);
    EXPECT_EQ(FailureOf([&] { Driver.Set_ProtocolType(2); }), L"Неверное значение свойства ProtocolType.");
    EXPECT_EQ(Driver.Get_ProtocolType(), 0);
}

TEST_F(Members, AnExtendedCashRegisterThatTheModelDoesNotHaveFailsTheCall)
{
    // The model looks a register up under 3000 plus its number, so the messages name 3000 and
    // 7523. 4523 is just past the last register of the model; 4522, tried at the end, still has a
    // name.
    for (const int number : {0, 4523})
    {
        Driver.Set_RegisterNumber(number);
        Bstr name;
        EXPECT_EQ(Driver.Object().Get_NameCashRegEx(name.Put()), E_UNEXPECTED);
        EXPECT_EQ(name.Text(), L"");
        ComPtr<IErrorInfo> error;
        ASSERT_EQ(GetErrorInfo(0, error.Put()), S_OK);
        Bstr description;
        error->GetDescription(description.Put());
        EXPECT_EQ(description.Text(), Format(L"Invalid parameter ID, %d", 3000 + number));
        EXPECT_EQ(FailureOf([&] { Script.Call(L"NameCashRegEx"); }), description.Text());
    }
    Driver.Set_RegisterNumber(4522);
    EXPECT_EQ(Driver.Get_NameCashRegEx(), GetCashRegisterName(4522, true));
}

TEST_F(Members, TheStorageOfSettingsIsOneForTheWholeProcess)
{
    EXPECT_EQ(Driver.Get_SaveSettingsType(), 1);
    Driver.Set_SaveSettingsType(0);
    // A new object sees the change at once, so the setting belongs to the process and not to the
    // object that set it.
    EXPECT_EQ(Tovex_create().Get_SaveSettingsType(), 0);
    // Puts back the value that the first check expects; otherwise it would stay changed for other
    // tests in the same process.
    Driver.Set_SaveSettingsType(1);
    EXPECT_EQ(Tovex_create().Get_SaveSettingsType(), 1);
}

TEST_F(Members, ANullResultPointerFailsEveryMemberBeforeItActs)
{
    // The methods of IUnknown (3) and IDispatch (4) come first in the table of functions.
    constexpr int DispatchSlots = 7;
    using Getter = HRESULT (*)(ITovex51*, void*);
    ITovex51& object = Driver.Object();
    // A COM object begins with a pointer to its table of functions. From here slot moves in step
    // with the catalogue, so a row that is missing or out of order there would send the calls
    // after it to the wrong members.
    const Getter* slot = *reinterpret_cast<const Getter* const*>(&object) + DispatchSlots;

    for (const MemberInfo& member : MainMembers)
    {
        // A member without a result has no pointer to be null. It is not called, but its slot
        // still has to be stepped over.
        if (member.Type != VT_VOID)
        {
            EXPECT_EQ((*slot)(&object, nullptr), E_POINTER) << ToUtf8(member.EngName);
        }
        // A writable property fills two slots, the getter and then the setter; the rest fill one.
        slot += member.Access == MemberAccess::ReadWrite ? 2 : 1;
    }
    // Even the methods that talk to the device turned the null down before connecting.
    EXPECT_EQ(Server.ConnectionCount(), 0);
}

TEST_F(Members, OddArgumentsAreTakenOrRefusedWithoutHarm)
{
    // The length is given outright, as the constructor would otherwise stop at the zero. A BSTR
    // carries its length, so all three characters must come back.
    const std::wstring withZero(L"a\0b", 3);
    Driver.Set_StringForPrinting(withZero);
    Driver.Set_LineData(withZero);
    EXPECT_EQ(Driver.Get_StringForPrinting(), withZero);
    EXPECT_EQ(Driver.Get_LineData(), withZero);

    // In COM a null BSTR stands for an empty string.
    EXPECT_EQ(Driver.Object().Set_StringForPrinting(nullptr), S_OK);
    EXPECT_EQ(Driver.Get_StringForPrinting(), L"");

    // Text that holds a number is converted, while words and a number beyond 32 bits are refused.
    // The 3 must outlast the refusals that follow.
    Script.Put(L"Department", L"3");
    EXPECT_THROW(Script.Put(L"Department", L"three"), EOleSysError);
    EXPECT_THROW(Script.Put(L"Department", 1e10), EOleSysError);
    EXPECT_THROW(Script.Call(L"Teleport"), EOleSysError);
    EXPECT_EQ(Driver.Get_Department(), 3);

    // With the log on, each value must also be written out as text, though none of them is a date
    // that the calendar has.
    StartLog();
    for (const double days : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()})
    {
        EXPECT_EQ(Driver.Object().Set_FirstSessionDate(days), S_OK);
        EXPECT_EQ(Driver.Object().Set_Quantity(days), S_OK);
    }
}

} // namespace
} // namespace tovex::test
