// A logical device of 1C's fiscal-registrar interface, and the list of such devices that one 1C driver object serves.
//
// Every device of a list reaches the register through the list's one main driver object, by its automation members,
// one call after another. A device keeps its own settings and writes them, and its password, into the shared object
// before it works, since whatever another device left there is still in force.
#pragma once

#include "foundation/logger.h"
#include "foundation/params_1c.h"
#include "foundation/xml_attributes.h"
#include "onec/device/device_params.h"
#include "platform/com.h"
#include "platform/date_time.h"
#include "typelib/driver.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tovex
{

class TDevices1C;
struct CloudSettings;
struct TPositions1C;
struct TFiscalString;
struct TFiscalString22;
struct TFiscalLine22;
struct TPayments;
struct TProcessedCheck;

// The device's mode bytes and the printer's sub-modes, as the status requests report them.
namespace Mode1C
{
enum : int
{
    DataOutput = 1,
    ShiftOpen = 2,
    ShiftExpired = 3,
    ShiftClosed = 4,
    LockedByTaxPassword = 5,
    DocumentOpen = 8,
    TechnologicalReset = 9,
    TestRun = 10,
    PrintingFullReport = 11,
    PrintingEklzReport = 12,
    SlipOpen = 13,
    SlipPrinting = 14,
};
} // namespace Mode1C

namespace Submode1C
{
enum : int
{
    PaperPresent = 0,
    NoPaper = 1,
    PaperRanOut = 2,
    AwaitingContinue = 3,
    PrintingReport = 4,
    Printing = 5,
};
} // namespace Submode1C

// The state of a non-fiscal document in mode 8.
inline constexpr int NonFiscalDocumentState = 4;

// The result code of 1C's own "no paper" and "previous document unfinished".
inline constexpr int PrintingBlockedCode = 107;

// A printing command of the main object, run by PrintAndWait.
class TDevice1C;
using DeviceCommand = int (TDevice1C::*)() const;

// What GetCurrentStatus answers.
struct TCurrentStatus1C
{
    int CheckNumber = 0;
    int SessionNumber = 0;
    int SessionState = 0; // 1 closed, 2 open, 3 open for more than 24 hours
    std::wstring StatusParameters;
};

// The cashier of an operation of interface 2.2.
struct TInputParametersRec
{
    std::wstring CashierName;
    std::wstring CashierVATIN;
};

// Reads 1C's "InputParameters" document; both attributes are required.
TInputParametersRec ParseInputParameters(std::wstring_view xml);

// What the shift operations and the report of settlements of interface 2.2 tell 1C.
struct TOpenSessionOutputParamsRec
{
    bool OFDTimeout = false; // the OFD has not answered in time
};

struct TCloseSessionOutputParamsRec
{
    int NumberOfChecks = 0;
    int NumberOfDocuments = 0;
    int BacklogDocumentsCounter = 0; // documents not yet sent to the OFD
    int BacklogDocumentFirstNumber = 0;
    DateTime BacklogDocumentFirstDateTime;
    bool OFDTimeout = false;
};

// The "OutputParameters" documents.
std::wstring EncodeOutputParametersOpenSession22(const TOpenSessionOutputParamsRec& record);
std::wstring EncodeOutputParametersCloseSession22(const TCloseSessionOutputParamsRec& record);

class TDevice1C
{
public:
    // Only a list makes devices, so that every device has a main object to reach.
    explicit TDevice1C(TDevices1C& owner);
    // Disconnects the main object that the whole list shares.
    virtual ~TDevice1C();
    TDevice1C(const TDevice1C&) = delete;
    TDevice1C& operator=(const TDevice1C&) = delete;

    int GetID() const { return FID; }
    std::wstring GetName() const;
    // Its log lines bear the name of its class, also those of the steps that the interfaces share.
    TLogger Log() const { return TLogger(FLogName); }
    TDevices1C& GetOwner() const { return FOwner; }
    const DriverClient& GetDriver() const;
    TDeviceParams17& Params() { return FParams; }
    const TDeviceParams17& Params() const { return FParams; }

    // The port lock of the main object. UnlockPort keeps it while this device has a document open.
    void LockPort() const;
    void UnlockPort() const;

    // Both write the administrator password; only the first marks that it was written, for the text of error 79.
    void SetAdminPassword();
    void SetUserPassword() const;

    // Raise EDriverError unless the code is 0.
    void Check(int code, std::wstring_view text = {}) const;
    static void CheckCustom(int code, std::wstring_view description, std::wstring_view context = {});
    std::wstring GetResultCodeDescription(int code) const;

    // The result of the short status request, untested.
    int GetStatus() const;
    bool IsPrinterRecOpened() const;
    bool IsSessionOpened() const;
    void CheckReceiptOpened() const;
    void CheckReceiptClosed() const;
    void CheckPrinterRecOpened() const;

    // Runs a printing command. With retry, or on a model that needs it, a busy printer (80, 75) is asked again at
    // once; otherwise the command runs once and the device waits until it has printed.
    void PrintAndWait(DeviceCommand command, bool retry = false);
    bool CapBrunvel() const;
    bool CapCut() const;

    int DrvSale() const;
    int DrvReturnSale() const;
    int DrvCharge() const;
    int DrvDiscount() const;
    int DrvCloseCheck() const;
    int DrvCashIncome() const;
    int DrvCashOutcome() const;
    int DrvSysAdminCancelCheck() const;
    int DrvPrintDocumentTitle() const;
    int DrvPrintXReport() const;
    int DrvPrintZReport() const;
    int DrvOpenShift() const;
    int DrvPrintString() const;
    int DrvFinishDocument() const;
    int DrvFNCloseShift() const;

    // Settings.
    void SetParam(std::wstring_view name, const Variant& value);
    void SetParams(const T1CDriverParams& params);
    void ApplyDeviceParams() const;
    void Assign(const TDevice1C& source);
    void ProgramPayNames();
    // Clears the device's setting that prints at the closing of a receipt; a refusal is only logged.
    void ProgramPrintCloseCheck();

    // Connection.
    void Open(const Variant& valuesArray);
    void Open2();
    void Open3();
    void CheckStatus() const;
    void Close();
    void Disconnect() const;
    std::wstring DeviceTest(const Variant& valuesArray);
    std::wstring DeviceTest2();
    // Returns the description; the logo's height in lines goes to logoSize.
    std::wstring LoadLogo(const Variant& valuesArray, std::wstring_view fileName, bool center, int& logoSize);

    // Reports, shift and service operations.
    void PrintXReport();
    void PrintZReport();
    void OpenSession() const;
    void OpenShift();
    void CloseShift17(std::wstring_view cashierName, int& sessionNumber, int& documentNumber);
    void OpenCashDrawer(int drawerNumber) const;
    void CheckPrintingStatus() const;
    void ContinuePrinting() const;
    // Leaves in place what the mode does not set.
    void GetCurrentStatus(TCurrentStatus1C& status);
    std::wstring DeviceControl(std::wstring_view command) const;
    int GetLineLength();
    void PrintBarCode(std::wstring_view barcodeType, std::wstring_view barcode);

    // Tables and model.
    int CorrectTableNumber(int table) const;
    std::wstring ReadTableStr(int table, int row, int field) const;
    int ReadTableInt(int table, int row, int field) const;
    void WriteTableInt(int table, int row, int field, int value) const;
    int GetModelID() const;
    std::wstring GetFFDVersion();
    void ReadDepartments();
    int GetBPOVersion() const;
    void SetCashierVATIN(std::wstring_view vatin) const;
    void SetSenderEmail(std::wstring_view email) const;
    void WaitForConnect() const;
    void RebootECR() const;

    // The receipt path's utilities.
    void SetCashierPassword(std::wstring_view cashierName);
    void WaitForPrinting() const;
    void ReadTaxNames();
    void SendStrTag(int tag, std::wstring_view text) const;
    void SendStrTagOperation(int tag, std::wstring_view text) const;
    void AddStrTag(int tag, std::wstring_view text) const;
    void PrintStringWithWrap(std::wstring_view text);
    // Characters of a printed line; 40 for a device that was never connected and so has no line length.
    std::size_t PrintedLineLength() const;
    void PrintPair(std::wstring_view left, std::wstring_view right);
    // A field of the device's tables that a document changed for itself, and the value to put back there.
    struct TSettingToRestore
    {
        int Table = 0;
        int Row = 0;
        int Field = 0;
        int Value = 0;
        std::wstring_view Name; // for the log: "printing option"
    };
    using TSettingsToRestore = std::vector<TSettingToRestore>;
    // An electronic receipt goes to the customer only: the device prints nothing until RestoreSettings puts back the
    // setting, which is added to restore before it is changed.
    void SwitchPrintingOff(TSettingsToRestore& restore) const;
    // Puts back what a document changed for itself, the latest change first, and whatever an earlier document of this
    // device still owes the register. A write that fails is logged and made once more after reconnecting; what still
    // cannot be written is kept, and tried again when the device is next selected for an operation. It never raises:
    // the document's own outcome is what counts.
    void RestoreSettings(const TSettingsToRestore& restore = {}) const;
    // Disconnects the main object and connects it again; false, logged, when the register does not answer.
    bool Reconnect() const;
    std::wstring GetXMLStatusParameters() const;

    // The device state that the receipt operations move through.
    int FFFDVersion = 0;
    int fRecType = 0;
    int FLineLength = 0;
    bool FSessionRegOpened = false;
    bool FIsOpenedCheck = false;
    bool FIsFiscalCheck = false;
    bool FIsReturnCheck = false;
    bool FCapGetShortECRStatus = false;
    bool FPayProgrammed = false;
    bool FPrintCloseCheck = false; // ProgramPrintCloseCheck ran since the settings were applied
    bool FCapOpenCheck = false;
    bool FPrintLogo = false;
    int FNonFiscalCheckNumber = 0;
    int FUserPassword = 0;
    int FLogoSize = 0;
    std::wstring FSerialNumber;
    std::wstring FAddressSiteInspections;
    std::wstring FSenderEmail;
    TTaxNames FTaxNames;
    bool FUseAdminPassword = false;
    std::wstring FStringForPrinting;
    T1CTax FTax{};
    bool FOldKKT = false;
    std::array<std::wstring, 17> FDepartments; // at 1 to 16

    // Receipts and non-fiscal documents of interfaces 1.0 and 1.1, built call by call; the cancel serves the later
    // interfaces too. The numbers given back are those of the receipt and the shift just opened.
    void OpenCheck(bool fiscal, bool isReturn, bool cancel, int& checkNumber, int& sessionNumber, bool title);
    // Quantity, price and amount as 1C gives them; a line whose price times quantity misses the amount is balanced
    // by a charge or discount of the difference.
    void PrintFiscalString(std::wstring_view name, double quantity, double price, double amount, int department,
                           float taxRate);
    void PrintFiscalString2(std::wstring_view name, double quantity, double price, double amount, int department,
                            const std::array<int, 4>& taxes);
    // The tax group 1 to 4 of a rate in percent, 0 for a rate of 0; raises -9 for a rate that the device lacks.
    int CheckTaxOld(double rate) const;
    void PrintNonFiscalString(std::wstring_view text);
    void PrintText(std::wstring_view text, bool wrap);
    // Each prints the line and answers true only for a line that begins with its tag.
    bool PrintDiscount(std::wstring_view text);
    bool PrintCharge(std::wstring_view text);
    void CloseCheck(double cash, double payment2, double payment3, double payment4, double discount, bool finish);
    void CancelCheck();
    // Clears the document state and leaves the port lock to its caller.
    void CancelAnyCheck();
    void CancelReceipt();
    // A positive amount (or 0) is a cash-in, a negative one a cash-out of its absolute value.
    void CashInOutcome(double amount);
    void CashInOutcome22(double amount, std::wstring_view inputParameters);

    // Shifts, the report of settlements and text documents of interfaces 1.7 and 2.2. The 2.2 operations read their
    // cashier from an "InputParameters" document and return the "OutputParameters" one. OpenShiftFN gives the number
    // of the shift it opened, CloseShiftFN the number of the shift it closed.
    void OpenShiftFN(std::wstring_view cashierName, int& sessionNumber, int& documentNumber);
    void CloseShiftFN(int& sessionNumber, int& documentNumber);
    std::wstring OpenShiftFN22(std::wstring_view inputParameters, int& sessionNumber, int& documentNumber);
    std::wstring CloseShiftFN22(std::wstring_view inputParameters, int& sessionNumber, int& documentNumber);
    void ReportCurrentStatusOfSettelements();
    std::wstring ReportCurrentStatusOfSettelements22(std::wstring_view inputParameters);
    // A package of text lines and barcodes, printed as a non-fiscal document.
    void PrintTextDocument(std::wstring_view package);
    // Each on a fresh connection with this device's settings, which it leaves disconnected.
    void PrintTaxReport();
    void PrintDepartmentReport();
    int DrvFNBuildCalculationStateReport() const;
    int DrvPrintTaxReport() const;
    int DrvPrintDepartmentReport() const;

    // The receipt of interfaces 1.7 and 2.2 from 1C's package. A device that lost its storage (2Fh) on the way is
    // restarted and the receipt made once more where it was left open.
    void ProcessCheck(std::wstring_view cashierName, bool electronically, std::wstring_view checkPackage,
                      TProcessedCheck& result);
    // Close the open receipt with the payments of interface 1.7 (cash and three cashless kinds) or 2.2; a receipt
    // that fails to close is cancelled. closingUnanswered tells whether a 2Fh may have closed it all the same.
    void CloseCheckFN(Currency cash, const std::array<Currency, 3>& cashless, int taxType, bool& closingUnanswered);
    void CloseCheckFN22(const TPayments& payments, int taxType, bool& closingUnanswered);
    // The table of KKT parameters of interfaces 1.7 and 2.2, as the "Parameters" document.
    std::wstring GetDataKKT();
    std::wstring GetDataKKT22();
    // The taxation systems of the cloud settings, as GetTaxVariant writes them.
    std::wstring GetODTaxSystems() const;
    // "1.2" or "1.0.5", by the cloud settings.
    std::wstring GetODFFDVersion() const;
    // The cloud account of these settings, which the cloud clients are given anew for every document.
    CloudSettings ODSetParams() const;

    // Registers the register with its storage (1), changes the registration (2) or closes the fiscal mode (3); any
    // other type only reads the document.
    void OperationFN(int operationType, std::wstring_view parametersFiscal);
    void OperationFN22(int operationType, std::wstring_view parametersFiscal);

    // The correction receipts of interfaces 1.7 and 2.2, built by the storage from their totals.
    void ProcessCheckCorrection(std::wstring_view cashierName, std::wstring_view package, TProcessedCheck& result);
    void ProcessCheckCorrection22(std::wstring_view package, TProcessedCheck& result);
    // A line of interface 1.7, split in two operations where no price in kopecks makes the amount.
    void PrintFiscalStringFN2(const TFiscalString& line);
    void PrintFiscalString22(const TFiscalString22& line);
    // Prints the line's text block and registers it as one item operation with its item tags.
    void PrintFiscalLineFN(const TFiscalLine22& line);

    // The document counter of this device's serial number.
    void LoadFromReg();
    void SaveToReg() const;

protected:
    // The name of its log lines: the class's.
    TDevice1C(TDevices1C& owner, std::wstring_view logName);
    // Kyrgyz register or cloud mode: the operation writes the line of its mode and leaves the device alone.
    bool Bypassed(std::wstring_view kgLine, std::wstring_view cloudLine) const;

    // Into the table and row that were chosen before.
    void WriteStorageText(int field, std::wstring_view value) const;
    // The registration's texts in row 1 of the model's storage table: the address, the OFD's name and taxpayer number
    // and the organisation, then what moreFields adds there, and the automat's number when the work mode has it.
    void WriteRegistration(std::wstring_view organization, std::wstring_view address, std::wstring_view ofdName,
                           std::wstring_view ofdInn, int workMode, std::wstring_view automatNumber,
                           const std::function<void()>& moreFields = {}) const;
    // What interfaces 2.2 and 3.x add there: the tax service's site, the place of settlement, the sender's address,
    // and the agent signs on the models that keep them in that table.
    void WriteRegistrationDetails(std::wstring_view taxServiceSite, std::wstring_view place,
                                  std::wstring_view senderEmail, int agentSigns, int modelId) const;

private:
    void ReadFontMetrics(bool withCheckFont);
    void ReadCapabilities();
    void ReadStorageCapability();
    void ReadFontMetricsForTest();
    // Writes a text tag into the main object; false for an empty text, which is not sent.
    bool PutStringTag(int tag, std::wstring_view text) const;
    std::wstring DescribeDevice();
    void PrintReport(std::wstring_view name, DeviceCommand command);
    void ReadOpenedNumbers(int& checkNumber, int& sessionNumber) const;
    void PrintSaleLine(std::wstring_view name, double quantity, double price, double amount, int department,
                       float taxRate, const std::optional<std::array<int, 4>>& taxGroups);
    bool PrintAdjustment(std::wstring_view text, std::wstring_view tag, DeviceCommand command);
    void MoveCash(double amount, const std::optional<std::wstring>& cashierName);
    // In cloud mode an operation of interface 2.2 only logs that it was called.
    bool CloudBypassed(std::wstring_view operation) const;
    void doProcessCheck(std::wstring_view cashierName, bool electronically, std::wstring_view checkPackage,
                        TProcessedCheck& result, bool& closingUnanswered);
    // Cloud mode: the service fiscalises the document, and 1C books it by the numbers that the service reports.
    void doProcessCheckOD(std::wstring_view checkPackage, TProcessedCheck& result) const;
    void doProcessCheckCorrectionOD(std::wstring_view package, TProcessedCheck& result) const;
    // The number and the fiscal sign of the storage's last document.
    void ReadLastDocument(TProcessedCheck& result);
    void SendReceiptData(const TPositions1C& package, int bpoVersion);
    void SendTags(const TPositions1C& package);
    // A refused closing raises the device's description, after the context when there is one.
    void CloseFiscalCheck(const std::array<Currency, 20>& sums, int taxType, std::wstring_view context,
                          bool& closingUnanswered);
    void CheckFiscalLine();
    void ReadCorrectionResult(TProcessedCheck& result) const;
    std::wstring ReadKKTParameters(bool interface22);
    std::wstring ReadAutomatNumber(int table) const;
    void PrintTextLines(const TFiscalLine22& line);
    void DoOperation(const TFiscalLine22& line);
    void BindTags(const TFiscalLine22& line);
    void ReadSettlements(TCloseSessionOutputParamsRec& record, int* sessionNumber) const;
    void PrintRegisterReport(DeviceCommand command);

    TDevices1C& FOwner;
    int FID = 0;
    std::wstring_view FLogName;
    TDeviceParams17 FParams;
    // What the register still holds changed for a document that is over, since it could not be written back. It is
    // what the device owes the register rather than its own state, so the const operations that talk to the register
    // settle it too.
    mutable TSettingsToRestore FSettingsOwed;
};

// Steps made after the register has taken a document, which therefore cannot fail it: the reads of what the host is
// told, and the settings put back. A step that fails or is refused is logged and made once more after reconnecting;
// once the register cannot be reached again, the steps that remain are not tried.
class TStepsAfterDocument
{
public:
    explicit TStepsAfterDocument(const TDevice1C& device) : FDevice(device) {}

    // False when the step could not be made. failure begins its log lines.
    bool Run(std::wstring_view failure, const std::function<void()>& step);

private:
    const TDevice1C& FDevice;
    bool FUnreachable = false;
};

// Holds a device's port lock for one operation and releases it however the operation ends.
class TPortLock
{
public:
    enum Release
    {
        Unlock,
        ThenDisconnect, // a device test leaves the main object disconnected
    };

    explicit TPortLock(const TDevice1C& device, Release release = Unlock);
    ~TPortLock();
    TPortLock(const TPortLock&) = delete;
    TPortLock& operator=(const TPortLock&) = delete;

private:
    const TDevice1C& FDevice;
    Release FRelease;
};

class TDevices1C
{
public:
    explicit TDevices1C(DriverClient driver) : FDriver(std::move(driver)) {}
    ~TDevices1C() { Clear(); }
    TDevices1C(const TDevices1C&) = delete;
    TDevices1C& operator=(const TDevices1C&) = delete;

    // The 1C interface that the driver object serves: 21 for 1.7, 22 for 2.2, 32 for 3.x.
    int FBPOVersion = 0;

    const DriverClient& Driver() const { return FDriver; }

    // A new device with the smallest free identifier.
    template <class Device = TDevice1C>
    Device& Add()
    {
        auto device = std::make_unique<Device>(*this);
        Device& added = *device;
        FList.push_back(std::move(device));
        return added;
    }
    // Frees a device of this list.
    void Remove(const TDevice1C& device);
    void Clear();

    std::size_t GetCount() const { return FList.size(); }
    TDevice1C& GetItem(std::size_t index) const { return *FList.at(index); }
    TDevice1C* ItemByID(int id) const;
    int GetFreeID() const;
    bool IsFreeID(int id) const { return ItemByID(id) == nullptr; }

private:
    DriverClient FDriver;
    std::vector<std::unique_ptr<TDevice1C>> FList;
};

// The settings arrays of interface 1.0; an element that a connection needs and cannot read raises -9.
T1CDriverParams ReadValuesArray(const Variant& array);
T1CDriverParams ReadLogoValuesArray(const Variant& array);

// The taxation systems of a mask as 1C lists them: "0,2"; "0" for none. Bits above 5 are not looked at.
std::wstring GetTaxVariant(int mask);

// The speed code of the main object for a speed in bits per second; raises -9 for any other speed.
int SpeedToBaudrate(int speed);

// The number of a password text; raises -9 naming the property.
int CheckGetPassword(std::wstring_view text, std::wstring_view name);

// Texts and bit sets of 1C's documents.
// The shift state of a device mode as 1C knows it: 1 closed, 2 open, 3 open for more than 24 hours.
int SessionStateOf(int mode);
int GetModelType(int modelId);
// A list such as "0,2" or "0 2": bits 0 to 6; an item that is no number counts as 0.
std::uint8_t ParseTaxSystem(std::wstring_view text);
std::uint8_t ParseAgent(std::wstring_view text);
std::wstring EncodeAgentSign(std::uint8_t bits);
std::uint8_t TaxToBin(int taxSystem);
// 2019-05-17T14:30:00
std::wstring DateTimeToXML(DateTime value);

} // namespace tovex
