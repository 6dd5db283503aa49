#include "engine/operations/parameters.h"

#include "devicelink/storage_type.h"
#include "engine/arguments.h"
#include "engine/hooks.h"
#include "engine/settings.h"
#include "foundation/common_texts.h"
#include "foundation/device_messages.h"
#include "foundation/folders.h"
#include "foundation/named_locks.h"
#include "foundation/version.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

enum RegistryParamType
{
    IntegerParam = 1,
    TextParam = 2,
    BooleanParam = 3,
};

// Keeps the engines of all processes from loading and saving at the same time.
class GlobalLock
{
public:
    GlobalLock() { FMutex.Lock(); }
    ~GlobalLock() { FMutex.Unlock(); }

private:
    TMutex FMutex{L"FiscalPrinterRegistryLock"};
};

struct HostSnapshot
{
    std::optional<Snapshot> Saved;
};

struct RegistryPlace
{
    std::wstring Key;
    std::wstring Value;
};

RegistryRoot SettingsRoot()
{
    return GetRegRootKey(GetStorageType());
}

// Logs the step's failure, and returns it.
template <class Step>
std::exception_ptr Attempt(std::wstring_view failure, Step step)
{
    try
    {
        step();
        return nullptr;
    }
    catch (const std::exception& error)
    {
        TFiscalPrinter::Logger().Error(GetRes(failure), error);
        return std::current_exception();
    }
}

void LoadDrvParams(TFiscalPrinter& printer)
{
    // Until the stored values are back, the OFD thread must not connect with the defaults.
    const TFiscalPrinter::Lock lock(printer);
    SetDefParams(printer);
    Attempt(ParamsReadErrorPrefix, [&] {
        if (const auto key = RegistryKey::Open(SettingsRoot(), DriverKeyPath(L"Param")))
            LoadRegParams(printer, *key);
        if (ICashControl* feed = printer.ExistingCashControl())
            feed->LoadParams();
    });
    printer.ReviewOFDExchange();
}

void SaveDrvParams(TFiscalPrinter& printer)
{
    RegistryKey key = RegistryKey::Create(SettingsRoot(), DriverKeyPath(L"Param"));
    SaveRegParams(printer, key);
    // The feed's settings are saved with the driver's, also before the feed has been needed.
    if (ICashControl* feed = printer.GetCashControl())
        feed->SaveParams();
}

void WriteLogStart(TFiscalPrinter& printer)
{
    const std::wstring rule(60, L'-');
    printer.Logger().Debug(rule);
    printer.Logger().Debug(L"LOG START");
    printer.Logger().Debug(L"Товекс. Версия файла: %s", printer.DriverVersion);
    printer.Logger().Debug(rule);
    WriteLogParameters(printer);
}

// Of any other type nothing would be written or read, and yet the call would succeed.
int GetRegistryParamType(const TDriverState& s)
{
    return CheckIntProp(s.RegistryParamType, IntegerParam, BooleanParam, L"RegistryParamType");
}

RegistryPlace SplitRegPath(const std::wstring& path)
{
    const std::size_t last = path.rfind(L'\\');
    const bool hasKey = last != path.npos;
    return {DriverKeyPath() + L"\\" + (hasKey ? path.substr(0, last) : L""), hasKey ? path.substr(last + 1) : L""};
}

void WriteValue(const RegistryPlace& place, int type, const std::wstring& value)
{
    RegistryKey key = RegistryKey::Create(SettingsRoot(), place.Key);
    if (type == IntegerParam)
        key.WriteInteger(place.Value, StrToInt(value));
    else if (type == TextParam)
        key.WriteString(place.Value, value);
    else if (type == BooleanParam)
        key.WriteBool(place.Value, value == L"true");
}

} // namespace

int ReadParams(TFiscalPrinter& printer)
{
    const GlobalLock lock;
    LoadDrvParams(printer);
    Attempt(Translatable(L"Ошибка чтения устройств из реестра: "), [&] { printer.Devices.Load(GetStorageType()); });
    return printer.ClearResult();
}

int LoadParams(TFiscalPrinter& printer)
{
    ReadParams(printer);
    WriteLogStart(printer);
    printer.Owned<TTranslation>().Load();
    return printer.ClearResult();
}

int SaveParams(TFiscalPrinter& printer)
{
    const GlobalLock lock;
    const std::exception_ptr failures[] = {
        Attempt(ParamsWriteErrorPrefix, [&] { SaveDrvParams(printer); }),
        Attempt(Translatable(L"Ошибка записи устройств в реестр: "), [&] { printer.Devices.Save(GetStorageType()); }),
    };
    WriteLogParameters(printer);
    printer.GetPlugins().SaveParams();
    printer.Owned<TTranslation>().Save();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    return printer.ClearResult();
}

int LoadCashControlParams(TFiscalPrinter& printer)
{
    const GlobalLock lock;
    if (ICashControl* feed = printer.GetCashControl())
        feed->LoadParams();
    return printer.ClearResult();
}

int ReadRegistryParam(TFiscalPrinter& printer)
{
    GetRegistryParamType(printer);
    const RegistryPlace place = SplitRegPath(printer.RegistryParamName);
    const auto key = RegistryKey::Open(SettingsRoot(), place.Key);
    if (!key || !key->ValueExists(place.Value))
        throw Exception(Format(L"registry value not found: %s\\%s", place.Key, place.Value));
    if (printer.RegistryParamType == IntegerParam)
        printer.RegistryParamValue = IntToStr(GetValue(key->ReadInteger(place.Value)));
    else if (printer.RegistryParamType == TextParam)
        printer.RegistryParamValue = GetValue(key->ReadString(place.Value));
    else if (printer.RegistryParamType == BooleanParam)
        printer.RegistryParamValue = GetValue(key->ReadBool(place.Value)) ? L"true" : L"false";
    return printer.ClearResult();
}

int WriteRegistryParam(TFiscalPrinter& printer)
{
    if (const auto failure = Attempt(ParamsWriteErrorPrefix, [&] {
            WriteValue(SplitRegPath(printer.RegistryParamName), GetRegistryParamType(printer),
                       printer.RegistryParamValue);
        }))
        std::rethrow_exception(failure);
    LoadDrvParams(printer);
    printer.GetPlugins().LoadParams();
    return printer.ClearResult();
}

int Get_SaveSettingsType(TFiscalPrinter&)
{
    return GetStorageType();
}

void Set_SaveSettingsType(TFiscalPrinter&, int value)
{
    SetStorageType(value);
}

int SaveState(TFiscalPrinter& printer)
{
    printer.Owned<HostSnapshot>().Saved = printer.TakeSnapshot();
    return DriverCode::Success;
}

int RestoreState(TFiscalPrinter& printer)
{
    // With nothing saved there is nothing to go back to; an empty state would wipe the password and the settings.
    if (const auto& saved = printer.Owned<HostSnapshot>().Saved)
        printer.Restore(*saved);
    return DriverCode::Success;
}

} // namespace tovex
