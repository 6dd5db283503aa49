// How a device's settings get into its record, and from there into the main object.
#include "onec/device/device.h"

#include "automation/secret_text.h"
#include "foundation/driver_error.h"
#include "onec/packages/error_texts.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

constexpr int SpeedsInBits[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};

constexpr int LastConnectionType = 6;
constexpr int LargestLogo = 1200;

// Table 5 holds a name for each payment type; type 1 is cash, so the three names of 1C go into rows 2 to 4.
constexpr int PaymentTypesTable = 5;
constexpr int PaymentNameField = 1;

// Table 1 row 1 field 20: the printing at the closing of a receipt.
constexpr int CloseCheckPrintingTable = 1;
constexpr int CloseCheckPrintingField = 20;

} // namespace

bool SwitchedOn(std::wstring_view text)
{
    return SameText(text, L"True") || text == L"1";
}

int SpeedToBaudrate(int speed)
{
    for (int code = 0; code < static_cast<int>(std::size(SpeedsInBits)); ++code)
        if (SpeedsInBits[code] == speed)
            return code;
    RaiseInvalidParameter(L"Speed");
}

int CheckGetPassword(std::wstring_view text, std::wstring_view name)
{
    if (const auto number = TryStrToInt(text))
        return *number;
    RaiseError(DriverCode::InvalidProperty, Format(Text1C::InvalidPropertyFormat, name));
}

void TDevice1C::SetParam(std::wstring_view name, const Variant& value)
{
    const std::wstring text = value.AsText();
    // 1C's settings form sends the operator's password too, though no setting here takes it.
    Log().Debug(L"SetParam %s%s", name, LoggedValue(name, text));

    TDeviceParams17& p = FParams;
    if (name == L"ConnectionType")
        p.ConnectionType = value.AsInteger();
    if (name == L"ProtocolType")
        p.ProtocolType = value.AsInteger();
    if (name == L"Port")
        p.Port = value.AsInteger();
    if (name == L"Baudrate")
        p.Baudrate = value.AsInteger();
    if (name == L"Timeout")
        p.Timeout = value.AsInteger();
    if (name == L"IPAddress")
        p.IPAddress = text;
    if (name == L"ComputerName")
        p.ComputerName = text;
    if (name == L"TCPPort")
        p.TCPPort = value.AsInteger();
    if (name == L"IncludeUncheckedMarkingCode")
        p.IncludeUncheckedMarkingCode = value.AsBool();
    if (name == L"AdminPassword")
        p.AdminPassword = value.AsInteger();
    if (name == L"EnableLog")
        p.LogEnabled = SwitchedOn(text);
    if (name == L"LogFileName")
    {
        Log().Debug(L"LogFName = %s", text);
        p.LogFileName = text;
    }
    // Only "True" switches it on: 1C has always sent this one as a word.
    if (name == L"CloseSession")
        p.CloseSession = SameText(text, L"True");
    for (int i = 0; i < static_cast<int>(p.Paynames.size()); ++i)
        if (name == Format(L"PayName%d", i + 1))
            p.Paynames[i] = text;
    for (int i = 0; i < static_cast<int>(FTax.size()); ++i)
        if (name == Format(L"Tax%d", i + 1))
            FTax[i] = static_cast<float>(value.AsDouble());
    if (name == L"BarcodeFirstLine")
        p.BarcodeFirstLine = value.AsInteger();
    if (name == L"QRCodeHeight")
        p.QRCodeHeight = value.AsInteger();
}

void TDevice1C::SetParams(const T1CDriverParams& params)
{
    if (params.ConnectionType < 0 || params.ConnectionType > LastConnectionType)
        RaiseInvalidParameter(L"ConnectionType");
    if (params.TCPPort < 0)
        RaiseInvalidParameter(L"TCPPort");

    FParams.Port = params.Port;
    FParams.Baudrate = params.Speed;
    FParams.Timeout = params.Timeout;
    FParams.IPAddress = params.IPAddress;
    FParams.TCPPort = params.TCPPort;
    FParams.LogEnabled = params.EnableLog;
    FUserPassword = CheckGetPassword(params.UserPassword, L"UserPassword");
    FParams.AdminPassword = CheckGetPassword(params.AdminPassword, L"AdminPassword");
    FParams.CloseSession = params.CloseSession;
    FTax = params.Tax;
    FParams.Paynames = params.PayNames;
    FSerialNumber = params.SerialNumber;
    FPrintLogo = params.PrintLogo;
    FLogoSize = params.LogoSize;
    FParams.ConnectionType = params.ConnectionType;
    FParams.ProtocolType = params.ProtocolType;
    FPrintCloseCheck = false;
    // The next connection writes the payment names again.
    FPayProgrammed = false;
    FParams.BarcodeFirstLine = params.BarcodeFirstLine;
    FParams.QRCodeHeight = params.QRCodeHeight;
    if (FPrintLogo && (FLogoSize < 1 || FLogoSize > LargestLogo))
        RaiseError(DriverCode::InvalidProperty, GetRes(Text1C::InvalidLogoSize));
}

void TDevice1C::ApplyDeviceParams() const
{
    // Worked out first, so that a speed that has no code changes nothing.
    const int speedCode = SpeedToBaudrate(FParams.Baudrate);
    Log().Debug(L"Baudrate =%d", speedCode);
    Log().Debug(L"ApplyDeviceParams11");
    const DriverClient& driver = GetDriver();
    driver.Set_ConnectionType(FParams.ConnectionType);
    driver.Set_ProtocolType(FParams.ProtocolType);
    driver.Set_ComNumber(FParams.Port);
    driver.Set_BaudRate(speedCode);
    driver.Set_Timeout(FParams.Timeout);
    driver.Set_IPAddress(FParams.IPAddress);
    driver.Set_TCPPort(FParams.TCPPort);
    driver.Set_TCPConnectionTimeout(FParams.Timeout);
    driver.Set_UseIPAddress(!FParams.IPAddress.empty());
    driver.Set_ComputerName(FParams.ComputerName);
}

void TDevice1C::Assign(const TDevice1C& source)
{
    FIsOpenedCheck = source.FIsOpenedCheck;
    FIsFiscalCheck = source.FIsFiscalCheck;
    FIsReturnCheck = source.FIsReturnCheck;
    FCapGetShortECRStatus = source.FCapGetShortECRStatus;
    FCapOpenCheck = source.FCapOpenCheck;
    FPayProgrammed = source.FPayProgrammed;
    FPrintCloseCheck = source.FPrintCloseCheck;
    FPrintLogo = source.FPrintLogo;
    FLogoSize = source.FLogoSize;
    FLineLength = source.FLineLength;
    FNonFiscalCheckNumber = source.FNonFiscalCheckNumber;
    FUserPassword = source.FUserPassword;
    FSerialNumber = source.FSerialNumber;
    FTax = source.FTax;

    const TDeviceParams17& from = source.FParams;
    FParams.CloseSession = from.CloseSession;
    FParams.AdminPassword = from.AdminPassword;
    FParams.Paynames = from.Paynames;
    FParams.Timeout = from.Timeout;
    FParams.Port = from.Port;
    FParams.Baudrate = from.Baudrate;
    FParams.TCPPort = from.TCPPort;
    FParams.IPAddress = from.IPAddress;
    FParams.ComputerName = from.ComputerName;
    FParams.ConnectionType = from.ConnectionType;
    FParams.ProtocolType = from.ProtocolType;
    FParams.BarcodeFirstLine = from.BarcodeFirstLine;
    FParams.QRCodeHeight = from.QRCodeHeight;
    FParams.QRCodeDotWidth = from.QRCodeDotWidth;
    FParams.IncludeUncheckedMarkingCode = from.IncludeUncheckedMarkingCode;
}

void TDevice1C::ProgramPayNames()
{
    if (FPayProgrammed)
        return;
    SetAdminPassword();
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(PaymentTypesTable);
    for (int i = 0; i < static_cast<int>(FParams.Paynames.size()); ++i)
    {
        const std::wstring& name = FParams.Paynames[i];
        if (name.empty())
            continue;
        driver.Set_RowNumber(i + 2);
        driver.Set_FieldNumber(PaymentNameField);
        Check(driver.ReadTable());
        if (driver.Get_ValueOfFieldString() == name)
            continue;
        driver.Set_TableNumber(PaymentTypesTable);
        driver.Set_RowNumber(i + 2);
        driver.Set_FieldNumber(PaymentNameField);
        driver.Set_ValueOfFieldString(name);
        Check(driver.WriteTable());
    }
    FPayProgrammed = true;
}

void TDevice1C::ProgramPrintCloseCheck()
{
    SetAdminPassword();
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(CloseCheckPrintingTable);
    driver.Set_RowNumber(1);
    driver.Set_FieldNumber(CloseCheckPrintingField);
    driver.Set_ValueOfFieldInteger(0);
    // The line is spelt as support staff know it.
    if (const int result = driver.WriteTable())
        Log().Debug(L"ProgramPringCloseCheck: %d %s", result, driver.Get_ResultCodeDescription());
    FPrintCloseCheck = true;
}

} // namespace tovex
