#include "engine/settings.h"

#include "engine/decoders/status_flags.h"
#include "engine/hooks.h"
#include "engine/operations/connection_settings.h"
#include "engine/operations/log_settings.h"
#include "foundation/cipher.h"
#include "foundation/device_family.h"
#include "foundation/folders.h"
#include "foundation/host.h"
#include "foundation/version.h"

#include <variant>

namespace tovex
{
namespace
{

using State = TDriverState;
using Link = TConnectionParams;

// As the registry has it. The type of a setting is that of its default.
using Value = std::variant<int, bool, std::wstring>;

template <class Type>
using Stored = std::conditional_t<std::is_unsigned_v<Type> && !std::is_same_v<Type, bool>, int, Type>;

struct Binding
{
    Value (*Get)(TFiscalPrinter&);
    void (*Set)(TFiscalPrinter&, const Value&);
};

template <class Type, class Owner>
Type& FieldOf(TFiscalPrinter& printer, Type Owner::*field)
{
    if constexpr (std::is_same_v<Owner, Link>)
        return printer.ConnectionParams.*field;
    else if constexpr (std::is_same_v<Owner, TLogicDevices>)
        return printer.Devices.*field;
    else
        return printer.*field;
}

template <auto Member>
using FieldType = Stored<std::remove_cvref_t<decltype(FieldOf(std::declval<TFiscalPrinter&>(), Member))>>;

template <auto Member>
constexpr Binding Field{
    [](TFiscalPrinter& printer) { return Value(static_cast<FieldType<Member>>(FieldOf(printer, Member))); },
    [](TFiscalPrinter& printer, const Value& value) { FieldOf(printer, Member) = std::get<FieldType<Member>>(value); },
};

template <auto Getter, auto Setter>
constexpr Binding Accessors{
    [](TFiscalPrinter& printer) { return Value(Getter(printer)); },
    [](TFiscalPrinter& printer, const Value& value) { Setter(printer, std::get<decltype(Getter(printer))>(value)); },
};

std::wstring GetStoredSbpPassword(TFiscalPrinter& printer)
{
    return EncryptPass(printer.SbpPassword);
}

void SetStoredSbpPassword(TFiscalPrinter& printer, std::wstring_view stored)
{
    printer.SbpPassword = DecryptPass(stored);
}

enum Traits
{
    Kept = 1,   // a load does not reset it first, so it survives its absence from the registry
    Logged = 2, // listed in the log at every load and save; never a password
};

struct Setting
{
    const wchar_t* Name;
    std::variant<int, bool, const wchar_t*, std::wstring (*)()> Default;
    Binding Property;
    int Traits = 0;
};

// In the order of loading and saving.
// clang-format off
constexpr Setting Settings[] = {
    {L"ComLogFile",                   GetDefaultLogFileName, Accessors<Get_ComLogFile, Set_ComLogFile>, Logged},
    {L"LogOn",                        false,                 Accessors<Get_LogOn, Set_LogOn>, Logged},
    {L"BaudRate",                     1,                     Accessors<Get_BaudRate, Set_BaudRate>, Logged},
    {L"ComNumber",                    1,                     Field<&Link::ComNumber>, Logged},
    {L"ProtocolType",                 0,                     Accessors<Get_ProtocolType, Set_ProtocolType>, Kept},
    {L"Timeout",                      3000,                  Field<&Link::Timeout>, Logged},
    {L"PlainTransferMode",            0,                     Field<&Link::PlainTransferMode>, Logged},
    {L"TLSMode",                      0,                     Field<&Link::TLSMode>, Logged},
    {L"ConnectionTimeout",            0,                     Field<&State::ConnectionTimeout>, Logged},
    {L"TCPConnectionTimeout",         10000,                 Field<&Link::TCPConnectionTimeout>, Logged},
    {L"SyncTimeout",                  0,                     Field<&Link::SyncTimeout>, Logged},
    {L"ComputerName",                 GetCompName,           Accessors<Get_ComputerName, Set_ComputerName>, Logged},
    {L"CurrentDevice",                0,                     Field<&TLogicDevices::LDIndex>, Logged},
    {L"LockTimeout",                  10000,                 Field<&State::LockTimeout>, Kept | Logged},
    {L"TCPPort",                      7778,                  Field<&Link::TCPPort>, Logged},
    {L"IPAddress",                    L"192.168.137.111",    Accessors<Get_IPAddress, Set_IPAddress>, Logged},
    {L"UseIPAddress",                 true,                  Field<&Link::UseIPAddress>, Logged},
    {L"ConnectionType",               0,                     Field<&State::ConnectionType>, Logged},
    {L"EscapeIP",                     L"127.0.0.1",          Field<&State::EscapeIP>, Kept | Logged},
    {L"EscapePort",                   1000,                  Field<&State::EscapePort>, Kept | Logged},
    {L"EscapeTimeout",                1000,                  Field<&State::EscapeTimeout>, Kept | Logged},
    {L"SysAdminPassword",             FactoryAdminPassword,  Field<&State::SysAdminPassword>, Kept},
    {L"CardPayType",                  2,                     Field<&State::CardPayType>, Logged},
    {L"CardPayEnabled",               false,                 Field<&State::CardPayEnabled>, Logged},
    {L"LogCommands",                  false,                 Accessors<Get_LogCommands, Set_LogCommands>, Logged},
    {L"LogMethods",                   false,                 Accessors<Get_LogMethods, Set_LogMethods>, Logged},
    {L"SaleError",                    false,                 Field<&State::SaleError>, Kept | Logged},
    {L"MobilePayEnabled",             false,                 Field<&State::MobilePayEnabled>, Logged},
    {L"PayDepartment",                15,                    Field<&State::PayDepartment>, Logged},
    {L"ParamsPageIndex",              0,                     Field<&State::ParamsPageIndex>, Logged},
    {L"RealPayDepartment",            1,                     Field<&State::RealPayDepartment>, Logged},
    {L"WaitForPrintingDelay",         300,                   Field<&State::WaitForPrintingDelay>, Logged},
    {L"BufferingType",                0,                     Field<&Link::BufferingType>, Kept | Logged},
    {L"CommandRetryCount",            3,                     Accessors<Get_CommandRetryCount, Set_CommandRetryCount>},
    {L"FeedAfterCut",                 false,                 Field<&State::FeedAfterCut>, Logged},
    {L"FeedLineCount",                3,                     Field<&State::FeedLineCount>, Logged},
    {L"StatusCommand",                0,                     Field<&State::StatusCommand>, Logged},
    {L"MaxAnsCount",                  4,                     Accessors<Get_MaxAnswerReadCount, Set_MaxAnswerReadCount>, Kept | Logged},
    {L"LogMaxFileSize",               10,                    Accessors<Get_LogMaxFileSize, Set_LogMaxFileSize>, Logged},
    {L"LogMaxFileCount",              10,                    Accessors<Get_LogMaxFileCount, Set_LogMaxFileCount>, Logged},
    {L"CodePage",                     1,                     Field<&State::CodePage>, Logged},
    {L"PrintJournalBeforeZReport",    false,                 Field<&State::PrintJournalBeforeZReport>, Logged},
    {L"TranslationEnabled",           false,                 Field<&State::TranslationEnabled>, Logged},
    {L"ModelIndex",                   0,                     Field<&State::ModelIndex>, Kept},
    {L"AdjustRITimeout",              false,                 Field<&Link::AdjustRITimeout>, Logged},
    {L"ReconnectPort",                false,                 Field<&Link::ReconnectPort>, Logged},
    {L"DoNotSendENQ",                 false,                 Field<&Link::DoNotSendENQ>, Logged},
    {L"SwapBytesMode",                3,                     Field<&State::SwapBytesMode>},
    {L"AutoSensorValues",             true,                  Field<&State::AutoSensorValues>},
    {L"AutoStartSearch",              false,                 Field<&State::AutoStartSearch>},
    {L"SearchTimeout",                200,                   Field<&State::SearchTimeout>},
    {L"MaxCmdCount",                  5,                     Accessors<Get_MaxCommandSendCount, Set_MaxCommandSendCount>, Kept},
    {L"RequestErrorDescription",      true,                  Field<&State::RequestErrorDescription>},
    {L"OFDEnabled",                   false,                 Field<&State::OFDEnabled>},
    {L"AutoOFDExchange",              true,                  Field<&State::AutoOFDExchange>, Kept},
    {L"OFDPollPeriod",                30,                    Field<&State::OFDPollPeriod>},
    {L"OFDPort",                      19082,                 Field<&State::OFDPort>},
    {L"OFDServer",                    L"ofd.invalid",        Field<&State::OFDServer>},
    {L"AutoOpenSession",              true,                  Field<&State::AutoOpenSession>},
    {L"ICSEnabled",                   false,                 Field<&State::ICSEnabled>},
    {L"ICSPollPeriod",                60,                    Field<&State::ICSPollPeriod>},
    {L"OFDReadTimeout",               10000,                 Field<&State::OFDReadTimeout>},
    {L"DelayOnDisconnect",            300,                   Field<&State::DelayOnDisconnect>, Kept},
    {L"WrapStrings",                  true,                  Field<&State::WrapStrings>, Kept},
    {L"AuthKeyStorageType",           0,                     Field<&State::AuthKeyStorageType>},
    {L"ItemNameLength",               0,                     Field<&State::ItemNameLength>},
    {L"FWUpdateFFDParams",            2,                     Field<&State::FWUpdateFFDParams>},
    {L"FWUpdateFFDWaitInterval",      3,                     Field<&State::FWUpdateFFDWaitInterval>},
    {L"FWUpdateSearchTimeout",        30000,                 Field<&State::FWUpdateSearchTimeout>},
    {L"FWUpdDelayAfterReboot",        10000,                 Field<&State::FWUpdDelayAfterReboot>},
    {L"FWUpdDelayBeforeSearch",       30000,                 Field<&State::FWUpdDelayBeforeSearch>},
    {L"FWUpdDelayBeforeWrite",        3000,                  Field<&State::FWUpdDelayBeforeWrite>},
    {L"FWUpdWriteTimeout",            20000,                 Field<&State::FWUpdWriteTimeout>},
    {L"FWUpdPrintStatus",             true,                  Field<&State::FWUpdPrintStatus>},
    {L"MCScannerAutoSendMCStatus",    false,                 Field<&State::MCScannerAutoSendMCStatus>, Kept},
    {L"MCScannerComNumber",           1,                     Field<&State::MCScannerComNumber>, Kept},
    {L"TolMarServerURL",              L"https://",           Field<&State::TolMarServerURL>, Kept},
    {L"TolMarUseQRDisplay",           false,                 Field<&State::TolMarUseQRDisplay>, Kept},
    {L"QRDisplayPortNumber",          1,                     Field<&State::QRDisplayPortNumber>, Kept},
    {L"TolMarCashRegisterCode",       L"",                   Field<&State::TolMarCashRegisterCode>, Kept},
    {L"Tolmar_Sbp_Login",             L"",                   Field<&State::SbpLogin>, Kept},
    {L"Tolmar_Sbp_Password",          L"",                   Accessors<GetStoredSbpPassword, SetStoredSbpPassword>, Kept},
    {L"Tolmar_Sbp_INN",               L"",                   Field<&State::SbpINN>, Kept},
    {L"CorrectDateTimeOnOpenSession", false,                 Field<&State::CorrectDateTimeOnOpenSession>},
    {L"FWUpdateSaveCashCounter",      false,                 Field<&State::FWUpdateSaveCashCounter>, Kept},
    {L"DisconnectOnIdle",             false,                 Field<&State::DisconnectOnIdle>},
    {L"DisconnectOnIdleTimeout",      2000,                  Field<&State::DisconnectOnIdleTimeout>},
};
// clang-format on

Value DefaultOf(const Setting& setting)
{
    return std::visit(
        [](auto value) -> Value {
            if constexpr (std::is_invocable_v<decltype(value)>)
                return value();
            else
                return value;
        },
        setting.Default);
}

std::optional<Value> Read(const RegistryKey& key, const Setting& setting)
{
    if (std::holds_alternative<int>(setting.Default))
        return key.ReadInteger(setting.Name);
    if (std::holds_alternative<bool>(setting.Default))
        return key.ReadBool(setting.Name);
    return key.ReadString(setting.Name);
}

void Write(RegistryKey& key, const Setting& setting, const Value& value)
{
    if (const auto* text = std::get_if<std::wstring>(&value))
        key.WriteString(setting.Name, *text);
    else if (const auto* flag = std::get_if<bool>(&value))
        key.WriteBool(setting.Name, *flag);
    else
        key.WriteInteger(setting.Name, std::get<int>(value));
}

void ResetUnstoredSettings(TDriverState& state)
{
    state.CheckFMConnection = true;
    state.CheckEJConnection = false;
    state.UpdateFirmwareSuspended = false;
    state.MCOSUSign = false;
}

void SetDriverIdentity(TDriverState& state)
{
    const VersionInfo version = GetLibraryVersion();
    state.DriverMajorVersion = state.FileVersionMS = version.Major;
    state.DriverMinorVersion = state.FileVersionLS = version.Minor;
    state.DriverRelease = version.Release;
    state.DriverBuild = version.Build;
    state.DriverVersion = GetFileVersionInfoStr();
}

void SetDefaultArguments(TDriverState& state)
{
    state.Password = FactoryAdminPassword;
    state.TableNumber = state.RowNumber = state.FieldNumber = 1;
    state.FirstSessionNumber = state.LastSessionNumber = 1;
    state.FirstSession = {.Day = 1, .Month = 10, .Year = 1};
    state.LastSession = {.Day = 1, .Month = 10, .Year = 10};
    state.ReportType = state.TypeOfSumOfEntriesFM = true;
    state.FirstLineNumber = state.LastLineNumber = 1;
    state.UseReceiptRibbon = state.UseJournalRibbon = true;
    state.StringQuantity = 12;
    state.CenterImage = true;
    state.BarCode = L"0";
    Set_SlipStringInterval(state, 24);
    state.IntervalValue = 24;
    state.IntervalNumber = 1;
    state.DeviceCode = 6;
    state.RunningPeriod = 1;
    state.TolMarProcessingID = 1;
    state.FWUpdateSaveTables = true;
    state.PluginsEnabled = true;
}

// What a host reads before the device has been asked.
void SetDefaultStatus(TDriverState& state)
{
    state.INN = L"0";
    state.FMSoftVersion = state.ECRSoftVersion = L"0.0";
    state.LogicalNumber = 1;
    state.TypeOfLastEntryFM = true;
    state.TypeOfLastEntryFMEx = 1;
    state.LastKPK = {.Day = 1, .Month = 10, .Year = 1};
    SetFMFlags(state, 1);
}

} // namespace

void InitializeProps(TFiscalPrinter& printer)
{
    SetDriverIdentity(printer);
    SetDefaultArguments(printer);
    SetDefaultStatus(printer);
    ResetUnstoredSettings(printer);
    for (const Setting& setting : Settings)
        setting.Property.Set(printer, DefaultOf(setting));
    printer.ClearResult();
}

void SetDefParams(TFiscalPrinter& printer)
{
    ResetUnstoredSettings(printer);
    for (const Setting& setting : Settings)
        if (!(setting.Traits & Kept))
            setting.Property.Set(printer, DefaultOf(setting));
    if (ICashControl* feed = printer.ExistingCashControl())
        feed->SetDefParams();
}

void LoadRegParams(TFiscalPrinter& printer, const RegistryKey& key)
{
    for (const Setting& setting : Settings)
        if (const auto value = Read(key, setting))
            setting.Property.Set(printer, *value);
}

void SaveRegParams(TFiscalPrinter& printer, RegistryKey& key)
{
    for (const Setting& setting : Settings)
        Write(key, setting, setting.Property.Get(printer));
}

void WriteLogParameters(TFiscalPrinter& printer)
{
    GlobalLogger().Debug(L"CommandRetryCount=%d", printer.CommandRetryCount);
    for (const Setting& setting : Settings)
    {
        if (!(setting.Traits & Logged))
            continue;
        const std::wstring_view name = setting.Name;
        std::visit(
            [&](const auto& value) {
                GlobalLogger().Debug(L"%s=%s", name == L"CurrentDevice" ? L"LDIndex" : name, value);
            },
            setting.Property.Get(printer));
    }
}

} // namespace tovex
