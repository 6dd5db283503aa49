// The settings of the driver. Times are in milliseconds unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <string>

namespace tovex::state
{

// Each scalar has an initializer, so a new object has its switches off, its numbers at 0 and its
// strings empty. Any other default has to be assigned after construction.
struct LinkSettings
{
    int ConnectionType = 0;
    // Unsigned, unlike the other times in this struct: -1 stored here becomes 4294967295, and a
    // test for a value below zero never succeeds.
    std::uint32_t LockTimeout = 0;
    int DelayOnDisconnect = 0;
    bool CheckFMConnection = false;
    bool CheckEJConnection = false;
    bool RequestErrorDescription = false;
    bool UseCommandTimeout = false;
    int CommandIndex = 0;
    bool RecoverError165 = false;
    int MaxRecoverCount = 0;
    int SearchTimeout = 0;
    bool AutoStartSearch = false;

    std::wstring EscapeIP;
    int EscapePort = 0;
    int EscapeTimeout = 0;
    bool CloudCashdeskEnabled = false;
    std::wstring ECRID;
};

struct BehaviourSettings
{
    bool PluginsEnabled = false;
    bool AutoSensorValues = false;
    bool FeedAfterCut = false;
    int FeedLineCount = 0;
    bool WrapStrings = false;
    int ItemNameLength = 0;
    bool CorrectDateTimeOnOpenSession = false;
    int AuthKeyStorageType = 0;
    bool CPLog = false;
    std::wstring CPLogFile;
    // As wide as a pointer in 32-bit and 64-bit builds alike, so that a window handle fits without
    // a narrowing cast.
    std::intptr_t ParentWnd = 0; // the host's window, which owns the dialogs

    std::wstring RegistryParamName;
    int RegistryParamType = 0;
    // Held as text whatever RegistryParamType says, so a numeric value has to be converted where
    // it is used.
    std::wstring RegistryParamValue;
};

struct OFDSettings
{
    bool OFDEnabled = false;
    bool AutoOFDExchange = false;
    bool OFDExchangeSuspended = false;
    bool AutoEoD = false;
    std::wstring OFDServer;
    int OFDPort = 0;
    int OFDPollPeriod = 0; // seconds
    // Not in the unit of the poll period above, so the two cannot be compared as they stand: half
    // a minute is 30000 here and 30 there.
    int OFDReadTimeout = 0;
};

struct FirmwareUpdateSettings
{
    int UpdateFirmwareMethod = 0;
    bool UpdateFirmwareSuspended = false;
    bool FWUpdateSaveCashCounter = false;
    int FWUpdateFFDParams = 0;
    int FWUpdateFFDWaitInterval = 0; // minutes
    // Back to milliseconds after the minutes above: two minutes is 120000 here but 2 in
    // FWUpdateFFDWaitInterval.
    int FWUpdateSearchTimeout = 0;
    int FWUpdDelayAfterReboot = 0;
    int FWUpdDelayBeforeSearch = 0;
    int FWUpdDelayBeforeWrite = 0;
    int FWUpdWriteTimeout = 0;
    bool FWUpdPrintStatus = false;
};

struct LastingLinkSettings
{
    std::uint32_t ConnectionTimeout = 0;
    int CommandRetryCount = 0;
    bool DisconnectOnIdle = false;
    int DisconnectOnIdleTimeout = 0;
    // A zero-based subscript is this value less one, so 0 has to be handled before the
    // subtraction.
    int ModelIndex = 0;          // a row of the model list, counted from 1; 0 goes by the device's answer
    int CurrentProtocolType = 0; // the protocol that the transport driver was created for
    bool ComputerNameChanged = false;
    bool ICSEnabled = false;
    int ICSPollPeriod = 0;
};

struct LastingBehaviourSettings
{
    int CodePage = 0;
    bool TranslationEnabled = false;
    int BinaryConversion = 0;
    int SwapBytesMode = 0;
    int StatusCommand = 0;
    int WaitForPrintingDelay = 0;
    bool AutoOpenSession = false;
    bool PrintJournalBeforeZReport = false;
    bool FWUpdateSaveTables = false;
    // A number keeps no leading zeros, so 0012 and 12 are the same password here.
    int CashControlPassword = 0;
    int ParamsPageIndex = 0;

    bool SaleError = false;
    bool MobilePayEnabled = false;
    int PayDepartment = 0;
    int RealPayDepartment = 0;
    bool CardPayEnabled = false;
    int CardPayType = 0;

    bool CrptCheck = false;
    std::wstring CrptToken;
    std::wstring CrptCdnListUrl;
    std::wstring CrptExchangeCaCertPath;
};

} // namespace tovex::state
