#include "integrations/search/device_search.h"

#include "foundation/device_family.h"
#include "foundation/driver_error.h"
#include "foundation/exchange_params.h"
#include "foundation/logger.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/com.h"
#include "platform/format.h"
#include "typelib/driver.h"

#include <array>

namespace tovex
{

namespace
{

constexpr TLogger Log(L"TSearchPort");

// Baud-rate codes of the driver, in the order in which they are tried: 115200, 4800, 19200, 9600, 38400, 57600,
// 230400, 460800, 921600 and 2400 baud.
constexpr std::array<int, 10> BaudRateOrder{6, 1, 3, 2, 4, 5, 7, 8, 9, 0};
constexpr std::size_t ShortSearchTries = 2;

constexpr std::uint16_t SkippedVendor = 0x0E8D;
constexpr std::uint16_t SkippedProduct = 0x2012;

constexpr int TechResetTimeoutMs = 5000;
constexpr int DefaultAdminPasswordParam = 37;

namespace Answer
{
constexpr int RamError = 116;
constexpr int SoftwareReplaced = 120;
constexpr int FiscalMemoryReplaced = 121;
constexpr int RamRestored = 147;
} // namespace Answer

constexpr std::wstring_view NotFound = Translatable(L"не найдено");
constexpr std::wstring_view Searching = Translatable(L"идет поиск...");

std::atomic<int> LastID = 0;

void CheckCode(const DriverClient& driver, int code)
{
    if (code != 0)
        throw Exception(Format(L"%d, %s", code, driver.Get_ResultCodeDescription()));
}

} // namespace

TSearchPort::TSearchPort(TSearchPorts& owner) : FOwner(owner), FID(++LastID), FDefSysPassword(FactoryAdminPassword) {}

TSearchPort::~TSearchPort()
{
    Stop();
    FThread = {};
}

std::wstring TSearchPort::GetText() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FText;
}

void TSearchPort::SetText(std::wstring text)
{
    const std::scoped_lock lock(FOwner.FLock);
    FText = std::move(text);
}

std::wstring TSearchPort::GetBaudRateText() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FBaudRateText;
}

TSearchPortRec TSearchPort::GetData() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FData;
}

void TSearchPort::SetData(TSearchPortRec data)
{
    const std::scoped_lock lock(FOwner.FLock);
    FData = std::move(data);
}

bool TSearchPort::DeviceFound() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FDeviceFound;
}

int TSearchPort::BaudRate() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FBaudRate;
}

std::wstring TSearchPort::SerialNumber() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FSerialNumber;
}

int TSearchPort::DefSysPassword() const
{
    const std::scoped_lock lock(FOwner.FLock);
    return FDefSysPassword;
}

void TSearchPort::ClearState()
{
    const std::scoped_lock lock(FOwner.FLock);
    FText.clear();
    FBaudRateText.clear();
    FCompleted = false;
    FDeviceFound = false;
    FDefSysPassword = FactoryAdminPassword;
}

void TSearchPort::Start()
{
    FThread = {};
    ClearState();
    FThread = TNotifyThread([this](std::stop_token) { ThreadProc(); });
}

void TSearchPort::ThreadProc()
{
    try
    {
        const ComApartment apartment;
        SearchPort();
    }
    catch (const std::exception& error)
    {
        Log.Error(L"Thread. exception: %s", MessageOf(error));
        SetText(MessageOf(error));
    }
    FCompleted = true;
}

void TSearchPort::SearchPort()
{
    if (!Selected)
        return;
    FStopFlag = false;
    const DriverClient driver = Tovex_create();
    driver.Set_OFDExchangeSuspended(true);
    driver.Set_UpdateFirmwareSuspended(true);
    driver.Set_PluginsEnabled(false);
    DrvCheck(driver, driver.ServerConnect());
    driver.Set_ComNumber(GetData().PortNumber);
    driver.Set_ConnectionType(ConnectionType);

    if (driver.LockPort() != 0)
    {
        SetText(driver.Get_ResultCodeDescription());
        return;
    }
    try
    {
        SetText(GetRes(Searching));
        SearchByBaudRates(driver);
    }
    catch (...)
    {
        driver.UnlockPort();
        throw;
    }
    driver.UnlockPort();
}

void TSearchPort::SearchByBaudRates(const DriverClient& driver)
{
    for (std::size_t i = 0; i < BaudRateOrder.size(); ++i)
    {
        if (FStopFlag || (ShortSearch && i == ShortSearchTries) || (NoBaudrate && i == 1))
            throw Exception(std::wstring(NotFound));

        const int code = BaudRateOrder[i];
        driver.Set_BaudRate(code);
        {
            const std::scoped_lock lock(FOwner.FLock);
            FBaudRate = code;
            FBaudRateText = BaudRateToStr(code);
        }
        driver.Disconnect();
        driver.Set_Timeout(driver.Get_SearchTimeout());
        const int result = driver.GetDeviceMetrics();
        if (result == 0)
        {
            Found(driver);
            return;
        }
        if (result != DriverCode::NoConnection)
        {
            Log.Error(L"SearchByBaudRates.err");
            SetText(Format(L"%d: %s", result, driver.Get_ResultCodeDescription()));
            return;
        }
    }
    SetText(GetRes(NotFound));
}

int ReadSerialNumberRepaired(const DriverClient& driver)
{
    int result = driver.ReadSerialNumber();
    if (result != Answer::RamError && result != Answer::SoftwareReplaced && result != Answer::FiscalMemoryReplaced)
        return result;
    result = driver.ResetSettings();
    if (result == Answer::RamRestored)
        result = driver.ResetSettings();
    const DateTime now = Now();
    if (result == 0)
    {
        driver.Set_Date(now.DateOnly());
        result = driver.SetDate();
    }
    if (result == 0)
    {
        driver.Set_Date(now.DateOnly());
        result = driver.ConfirmDate();
    }
    if (result == 0)
    {
        driver.Set_Time(now.TimeOnly());
        result = driver.SetTime();
    }
    if (result == 0)
        result = driver.ReadSerialNumber();
    return result;
}

void TSearchPort::TechReset(const DriverClient& driver)
{
    driver.Set_Timeout(TechResetTimeoutMs);
    CheckCode(driver, ReadSerialNumberRepaired(driver));
}

void TSearchPort::Found(const DriverClient& driver)
{
    {
        const std::scoped_lock lock(FOwner.FLock);
        FSerialNumber.clear();
    }
    Log.Debug(L"DoTechReset%s", DoTechReset ? L"1" : L"0");
    if (DoTechReset)
    {
        // A failing repair never cancels the find.
        try
        {
            TechReset(driver);
        }
        catch (const std::exception& error)
        {
            Log.Error(L"Error: %s", MessageOf(error));
        }
        const std::wstring serialNumber = driver.Get_SerialNumber();
        const std::scoped_lock lock(FOwner.FLock);
        FSerialNumber = serialNumber;
    }
    {
        const std::scoped_lock lock(FOwner.FLock);
        FDeviceFound = true;
    }
    driver.Set_ModelParamNumber(DefaultAdminPasswordParam);
    driver.ReadModelParamValue();
    Log.Debug(L"SearchByBaudRates.found");
    const std::wstring description = driver.Get_UDescription();
    const int password = driver.Get_ModelParamValue().AsInteger();
    const std::scoped_lock lock(FOwner.FLock);
    FText = description;
    FDefSysPassword = password;
}

TSearchPort* TSearchPorts::ItemByID(int id)
{
    for (const auto& entry : FList)
        if (entry->ID() == id)
            return entry.get();
    return nullptr;
}

TSerialPorts TDeviceSearch::SystemPorts()
{
    TSerialPorts ports;
    EnumPorts(ports);
    return ports;
}

TDeviceSearch::TDeviceSearch(bool doTechReset, bool shortSearch, PortLister listPorts)
    : FDoTechReset(doTechReset), FShortSearch(shortSearch), FListPorts(std::move(listPorts))
{
    UpdatePorts();
}

void TDeviceSearch::UpdatePorts()
{
    const std::scoped_lock lock(FPorts.FLock);
    const TSerialPorts ports = FListPorts();
    FPorts.Clear();
    for (const TSerialPortRec& port : ports)
    {
        if (port.vid() == SkippedVendor || port.pid() == SkippedProduct || port.ComNumber < 0)
            continue;
        TSearchPort& entry = FPorts.Add();
        entry.DoTechReset = FDoTechReset;
        entry.ShortSearch = FShortSearch;
        entry.SetData({port.Name, port.FriendlyName, port.ComNumber});
        entry.SetText(port.FriendlyName);
    }
}

void TDeviceSearch::Start()
{
    Stop();
    for (std::size_t i = 0; i < FPorts.Count(); ++i)
        FPorts.Items(i).Start();
}

void TDeviceSearch::Stop()
{
    for (std::size_t i = 0; i < FPorts.Count(); ++i)
        FPorts.Items(i).Stop();
}

bool TDeviceSearch::GetCompleted()
{
    for (std::size_t i = 0; i < FPorts.Count(); ++i)
        if (!FPorts.Items(i).Completed())
            return false;
    return true;
}

} // namespace tovex
