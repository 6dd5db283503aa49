// Connecting a device: its settings go into the main object, the register is brought into a state in which it takes
// commands, and the line width, capabilities, serial number and document counter are read.
#include "onec/device/device.h"

#include "foundation/driver_error.h"
#include "onec/packages/error_texts.h"
#include "onec/packages/values_array.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// The storage of the first and later fiscal tables is a model parameter; without it the device is an old one.
constexpr int CapFnParameter = 71;

// An old register answers a remote driver server on this port.
constexpr int DefaultTcpPort = 211;

// Kept as the line width when the driver reports a character width of zero, where dividing would
// be impossible.
constexpr int DefaultLineLength = 40;
// Total time CheckStatus may spend over all its passes. With pauses of 1000 ms, a device that
// keeps printing is polled about thirty times.
constexpr std::int64_t ReadinessLimitMs = 30'000;
constexpr int LongPrintPauseMs = 1000;

// The storage and OFD tables hold the tax service's site and the sender's address.
constexpr int StorageTable = 18;
constexpr int TaxServiceSiteField = 13;
constexpr int SenderEmailField = 15;

// Turns a value that could not be read into an error carrying the parameter's name. The
// dereference relies on RaiseInvalidValue leaving by exception.
template <class Value>
Value Required(std::optional<Value> value, std::wstring_view name)
{
    if (!value)
        RaiseInvalidValue(name);
    return *value;
}

} // namespace

// Positions are the contract with the caller: slots 0 to 4 and 6 to 13 must be readable or the
// call fails with the field's name, slot 5 is not read, and slots 14 to 21 fall back to defaults.
T1CDriverParams ReadValuesArray(const Variant& array)
{
    T1CDriverParams p;
    p.Port = Required(GetIntParamValue(array, 0), L"Port");
    p.Speed = Required(GetIntParamValue(array, 1), L"Speed");
    p.UserPassword = Required(GetStrParamValue(array, 2), L"UserPassword");
    // The parenthesis has always been part of the name that 1C users see.
    p.AdminPassword = Required(GetStrParamValue(array, 3), L"AdminPassword)");
    p.Timeout = Required(GetIntParamValue(array, 4), L"Timeout");
    // Rates start at slot 6 and are named from one, so i = 0 reads slot 6 as Tax1 and i = 3 reads
    // slot 9 as Tax4. The session switch sits in slot 10, so p.Tax cannot grow past four entries
    // without overlapping it.
    for (int i = 0; i < static_cast<int>(p.Tax.size()); ++i)
        p.Tax[i] = Required(GetSingleParamValue(array, 6 + i), Format(L"Tax%d", i + 1));
    p.CloseSession = Required(GetBoolParamValue(array, 10), L"CloseSession");
    p.EnableLog = Required(GetBoolParamValue(array, 11), L"EnableLog");
    p.PayNames[0] = Required(GetStrParamValue(array, 12), L"PayName1");
    p.PayNames[1] = Required(GetStrParamValue(array, 13), L"PayName2");
    // From here on an unreadable value yields a default instead of an error, so shorter arrays are
    // still accepted.
    p.PrintLogo = GetBoolParamValue(array, 14).value_or(false);
    p.LogoSize = GetIntParamValue(array, 15).value_or(0);
    p.ConnectionType = GetIntParamValue(array, 16).value_or(0);
    p.ComputerName = GetStrParamValue(array, 17).value_or(L"");
    p.IPAddress = GetStrParamValue(array, 18).value_or(L"");
    p.TCPPort = GetIntParamValue(array, 19).value_or(DefaultTcpPort);
    p.ProtocolType = GetIntParamValue(array, 20).value_or(0);
    p.BufferStrings = GetBoolParamValue(array, 21).value_or(false);
    return p;
}

// This layout differs from that of ReadValuesArray: slot 3 holds the timeout, not a second
// password, and the connection fields start at 4. The two arrays are therefore not
// interchangeable.
T1CDriverParams ReadLogoValuesArray(const Variant& array)
{
    T1CDriverParams p;
    p.Port = Required(GetIntParamValue(array, 0), L"Port");
    p.Speed = Required(GetIntParamValue(array, 1), L"Speed");
    p.UserPassword = Required(GetStrParamValue(array, 2), L"UserPassword");
    p.Timeout = Required(GetIntParamValue(array, 3), L"Timeout");
    p.ConnectionType = GetIntParamValue(array, 4).value_or(0);
    p.ComputerName = GetStrParamValue(array, 5).value_or(L"");
    p.IPAddress = GetStrParamValue(array, 6).value_or(L"");
    p.TCPPort = GetIntParamValue(array, 7).value_or(DefaultTcpPort);
    p.ProtocolType = GetIntParamValue(array, 8).value_or(0);
    return p;
}

// Leaves the administrator password set, so a caller that goes on with user commands has to call
// SetUserPassword again.
void TDevice1C::ReadFontMetrics(bool withCheckFont)
{
    const DriverClient& driver = GetDriver();
    FLineLength = DefaultLineLength;
    SetAdminPassword();
    // The font is read back after it is set: a configured number of 0 would select no font, so
    // font 1 replaces it.
    driver.Set_FontType(withCheckFont ? FParams.CheckFontNumber : 1);
    if (driver.Get_FontType() == 0)
        driver.Set_FontType(1);
    Check(driver.GetFontMetrics());
    // Integer division drops a partial character: a print width of 400 with characters 12 wide
    // gives 33 per line.
    if (const int charWidth = driver.Get_CharWidth(); charWidth != 0)
        FLineLength = driver.Get_PrintWidth() / charWidth;
}

void TDevice1C::ReadCapabilities()
{
    FCapOpenCheck = GetDriver().Get_CapOpenCheck();
    FCapGetShortECRStatus = GetDriver().Get_CapGetShortECRStatus();
}

// The flag is the inverse of the parameter: a true value means the device is not an old one. Open3
// does not ask and sets the flag to false itself.
void TDevice1C::ReadStorageCapability()
{
    GetDriver().Set_ModelParamNumber(CapFnParameter);
    Check(GetDriver().ReadModelParamValue());
    FOldKKT = !GetDriver().Get_ModelParamValue().AsBool();
}

void TDevice1C::Open(const Variant& valuesArray)
{
    const T1CDriverParams params = ReadValuesArray(valuesArray);
    Log().Debug(L"TCPPort: %d", params.TCPPort);
    SetParams(params);
    // The array of interface 1.0 carries two payment names.
    FParams.Paynames[2].clear();
    Open2();
    // The number is in the driver because Open2 requested the full status.
    StoreSerialNumber(valuesArray, GetDriver().Get_SerialNumber());
}

// The old connection is dropped before new settings are applied, and CheckStatus comes ahead of
// the other device commands because they need a register that is neither printing nor dumping
// data.
void TDevice1C::Open2()
{
    Check(GetDriver().Disconnect());
    ApplyDeviceParams();
    SetUserPassword();
    const TPortLock lock(*this);
    CheckStatus();
    ReadFontMetrics(false);
    ReadCapabilities();
    ReadStorageCapability();
    ProgramPayNames();
    // ReadFontMetrics switched to the administrator password, so the user's is restored before the
    // status request.
    SetUserPassword();
    Check(GetDriver().GetECRStatus());
    FSerialNumber = GetDriver().Get_SerialNumber();
    LoadFromReg();
}

// Works from settings already in FParams. Unlike Open2, it also clears a document left open on the
// register and reads tax names, departments and table fields.
void TDevice1C::Open3()
{
    if (Bypassed(L"Kg KKT Open", L"Orange data Open"))
        return;
    const DriverClient& driver = GetDriver();
    ApplyDeviceParams();
    const TPortLock lock(*this);
    Log().Debug(L"Open3");
    FOldKKT = false;
    Check(driver.Disconnect());
    ApplyDeviceParams();
    SetAdminPassword();
    CheckStatus();
    // Whatever was left open, by this program or another, is closed or cancelled.
    if (driver.Get_ECRMode() == Mode1C::DocumentOpen)
    {
        // The open-document mode covers both kinds, and the sub-status tells them apart: a
        // non-fiscal document is closed, anything else is cancelled.
        if (driver.Get_ECRMode8Status() == NonFiscalDocumentState)
            Check(driver.CloseNonFiscalDocument());
        else
            Check(driver.SysAdminCancelCheck());
    }
    // The flag has to follow the device, since CancelAnyCheck chooses its path by it.
    FIsOpenedCheck = false;
    ReadFontMetrics(true);
    ReadCapabilities();
    ReadTaxNames();
    ReadDepartments();
    SetUserPassword();
    Check(driver.GetECRStatus());
    FSerialNumber = driver.Get_SerialNumber();
    FAddressSiteInspections = ReadTableStr(StorageTable, 1, TaxServiceSiteField);
    FSenderEmail = ReadTableStr(StorageTable, 1, SenderEmailField);
    GetFFDVersion();
    LoadFromReg();
}

// Each pass asks for a fresh status, then either returns, raises an error or acts and starts over.
// A continue inside the nested switches restarts the for loop, so no action is assumed to have
// worked until the next status shows it.
void TDevice1C::CheckStatus() const
{
    const DriverClient& driver = GetDriver();
    const std::int64_t start = TickCount();
    for (;;)
    {
        // Tested on every pass, so a device that accepts an interrupt but never leaves its mode
        // also ends here, not only one that prints for too long.
        if (TickCount() - start > ReadinessLimitMs)
            throw Exception(L"Таймаут ожидания готовности ФР");
        Check(GetStatus());
        switch (driver.Get_ECRAdvancedMode())
        {
        case Submode1C::PaperPresent:
            switch (driver.Get_ECRMode())
            {
            case Mode1C::DataOutput:
                Check(driver.InterruptDataStream());
                continue;
            // Waiting would not clear this state or the next one, so both fail at once. Neither
            // case has a break: RaiseError must not return, or control would fall into the
            // following case.
            case Mode1C::LockedByTaxPassword:
                RaiseError(Mode1C::LockedByTaxPassword, GetRes(Text1C::LockedByTaxPassword));
            case Mode1C::TechnologicalReset:
                RaiseError(Mode1C::TechnologicalReset, GetRes(Text1C::TechnologicalReset));
            case Mode1C::TestRun:
                Check(driver.InterruptTest());
                continue;
            case Mode1C::PrintingFullReport:
            case Mode1C::PrintingEklzReport:
                SleepFor(LongPrintPauseMs);
                continue;
            // Other modes count as ready, an open document included; Open3 deals with that one
            // after this call.
            default:
                return;
            }
        // Printing that was suspended resumes only on this command, so sleeping here would just
        // use up the time limit.
        case Submode1C::AwaitingContinue:
            Check(driver.ContinuePrint());
            continue;
        case Submode1C::PrintingReport:
        case Submode1C::Printing:
            SleepFor(LongPrintPauseMs);
            continue;
        default:
            // Without paper the device still takes commands; the operation will say what it lacks.
            return;
        }
    }
}

// The result of Disconnect is not passed to Check, so a failed disconnect does not make closing
// fail.
void TDevice1C::Close()
{
    if (Bypassed(L"KgKKT Close", L"Orange data Close"))
        return;
    SetAdminPassword();
    GetDriver().Disconnect();
}

void TDevice1C::Disconnect() const
{
    if (!FParams.KgKKTEnabled && !FParams.ODEnabled)
        GetDriver().Disconnect();
}

// Expects the caller to have applied the settings, set a password and taken the port lock. It
// leaves the full status in the driver, from which DeviceTest then takes the serial number.
std::wstring TDevice1C::DescribeDevice()
{
    const DriverClient& driver = GetDriver();
    CheckStatus();
    Check(driver.GetDeviceMetrics());
    // The name comes from the metrics and the number from the status, so the text is built in two
    // steps: a name ABC and a number 00123 give "ABC № 00123".
    std::wstring description = Format(L"%s №", Trim(driver.Get_UDescription()));
    Check(driver.GetECRStatus());
    return Format(L"%s %s", description, driver.Get_SerialNumber());
}

std::wstring TDevice1C::DeviceTest(const Variant& valuesArray)
{
    SetParams(ReadValuesArray(valuesArray));
    Check(GetDriver().Disconnect());
    ApplyDeviceParams();
    SetUserPassword();
    // The lock also drops the connection on leaving, whether the test succeeds or throws.
    const TPortLock lock(*this, TPortLock::ThenDisconnect);
    const std::wstring description = DescribeDevice();
    StoreSerialNumber(valuesArray, GetDriver().Get_SerialNumber());
    ReadFontMetricsForTest();
    return description;
}

std::wstring TDevice1C::DeviceTest2()
{
    if (Bypassed(L"KgKKT DeviceTest2", L"Orange data DeviceTest2"))
        return L"OK";
    Check(GetDriver().Disconnect());
    ApplyDeviceParams();
    SetAdminPassword();
    const TPortLock lock(*this, TPortLock::ThenDisconnect);
    const std::wstring description = DescribeDevice();
    ReadFontMetricsForTest();
    return description;
}

// Unlike ReadFontMetrics, this leaves FLineLength alone: the test only needs the command to
// succeed.
void TDevice1C::ReadFontMetricsForTest()
{
    SetAdminPassword();
    GetDriver().Set_FontType(1);
    Check(GetDriver().GetFontMetrics());
}

std::wstring TDevice1C::LoadLogo(const Variant& valuesArray, std::wstring_view fileName, bool center, int& logoSize)
{
    T1CDriverParams params = ReadLogoValuesArray(valuesArray);
    // The logo array has no administrator password: the logo is loaded with the user's.
    params.AdminPassword = params.UserPassword;
    SetParams(params);
    const DriverClient& driver = GetDriver();
    Check(driver.Disconnect());
    ApplyDeviceParams();
    SetUserPassword();
    const TPortLock lock(*this, TPortLock::ThenDisconnect);
    driver.Set_FileName(fileName);
    driver.Set_CenterImage(center);
    Check(driver.LoadImage());
    logoSize = driver.Get_LastLineNumber() - driver.Get_FirstLineNumber() + 1;
    return std::wstring(Text1C::LogoLoaded);
}

} // namespace tovex
