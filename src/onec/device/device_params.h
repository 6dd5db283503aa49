// The settings of one 1C logical device: how to reach the register, its administrator password, printing options,
// the cloud account, and the two switches that send an operation elsewhere than to the register.
#pragma once

#include "foundation/params_1c.h"

#include <string>
#include <string_view>

namespace tovex
{

// Every field starts as zero, false or empty; the defaults are those that 1C sends.
struct TDeviceParams17
{
    int ConnectionType = 0;
    int ProtocolType = 0;
    int Port = 0;
    int Baudrate = 0; // bits per second
    int Timeout = 0;  // milliseconds, also for the TCP connection
    std::wstring IPAddress;
    std::wstring ComputerName;
    int TCPPort = 0;
    int AdminPassword = 0;
    bool LogEnabled = false;
    std::wstring LogFileName;
    bool CloseSession = false;
    T1CPayNames Paynames; // of payment types 2 to 4
    int BarcodeFirstLine = 0;
    int QRCodeHeight = 0;
    bool EnablePaymentSignPrint = false;
    int QRCodeDotWidth = 0;
    bool IncludeUncheckedMarkingCode = false;
    bool ODEnabled = false; // receipts go to the cloud service
    std::wstring ODServerURL;
    std::wstring ODINN;
    std::wstring ODGroup;
    std::wstring ODCertFileName;
    std::wstring ODKeyFileName;
    std::wstring ODSignKeyFileName;
    std::wstring ODKeyName;
    int ODRetryCount = 0;
    int ODRetryTimeout = 0; // seconds
    int ItemNameLength = 0; // 0 keeps the whole name
    int CheckFontNumber = 0;
    int ODFFDVersion = 0; // 2 is FFD 1.05, 4 is FFD 1.2
    bool ODTaxOSN = false;
    bool ODTaxUSND = false;
    bool ODTaxUSNDMR = false;
    bool ODTaxENVD = false;
    bool ODTaxESN = false;
    bool ODTaxPSN = false;
    bool EnableNonFiscalHeader = false;
    bool EnableNonFiscalFooter = false;
    int FormatVersion = 0;
    bool DisablePrintReports = false;
    bool CheckClock = false;
    bool ODKKTRetailDelivery = false;
    std::wstring ODKKTSerialNumber;
    std::wstring ODKKTRNM;
    std::wstring ODKKTFNSerialNumber;
    bool ODIsOffline = false;
    bool ODIsEncrypted = false;
    bool ODIsService = false;
    bool ODIsExcisable = false;
    bool ODIsGambling = false;
    bool ODIsLottery = false;
    bool ODBSOSing = false;
    bool ODIsOnline = false;
    bool ODIsAutomaticPrinter = false;
    bool ODIsAutomatic = false;
    bool ODIsMarking = false;
    bool ODIsPawnshop = false;
    bool ODIsAssurance = false;
    std::wstring ODAutomaticNumber;
    std::wstring ODSaleAddress;
    std::wstring ODSaleLocation;
    bool KgKKTEnabled = false; // operations only log that they were called
    std::wstring KgKKTUrl;
    bool UseRepeatDocument = false;

    bool operator==(const TDeviceParams17&) const = default;
};

// How 1C's settings forms send a switch that is read as text: on for "True" in any letter case or "1", off for
// anything else.
bool SwitchedOn(std::wstring_view text);

} // namespace tovex
