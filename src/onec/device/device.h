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
#include <memory>
#include <vector>

namespace tovex
{

class TDevices1C;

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
    void SetPayName(int index, std::wstring_view name);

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
    void ProgramPrintCloseCheck();

    // Tables and model.
    int CorrectTableNumber(int table) const;
    std::wstring ReadTableStr(int table, int row, int field) const;
    int ReadTableInt(int table, int row, int field) const;
    void WriteTableInt(int table, int row, int field, int value) const;
    int GetModelID() const;
    std::wstring GetFFDVersion();
    void ReadDepartments();
    int GetBPOVersion() const;
    static bool CapNonFiscalDocument() { return false; }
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
    void PrintPair(std::wstring_view left, std::wstring_view right);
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
    bool FCapOpenCheck = false;
    bool FPrintLogo = false;
    bool FTaxProgrammed = false;
    bool FPrintCloseCheck = false;
    int FNonFiscalCheckNumber = 0;
    int FUserPassword = 0;
    int FLogoSize = 0;
    std::wstring FSerialNumber;
    std::wstring FAddressSiteInspections;
    std::wstring FSenderEmail;
    TTaxNames FTaxNames;
    bool FUseIPAddress = false;
    bool FUseAdminPassword = false;
    bool FBufferStrings = false;
    std::wstring FStringForPrinting;
    int FTaxCount = 0;
    T1CTax FTax{};
    bool FOldKKT = false;
    std::array<std::wstring, 17> FDepartments; // at 1 to 16

    // The document counter of this device's serial number.
    void LoadFromReg();
    void SaveToReg() const;

protected:
    // The name of its log lines: the class's.
    TDevice1C(TDevices1C& owner, std::wstring_view logName);
    TLogger Log() const { return TLogger(FLogName); }
    // Kyrgyz register or cloud mode: the operation writes the line of its mode and leaves the device alone.
    bool Bypassed(std::wstring_view kgLine, std::wstring_view cloudLine) const;

private:
    void ReadFontMetrics(bool withCheckFont);
    void ReadCapabilities();
    void ReadStorageCapability();
    void ReadFontMetricsForTest();
    // Writes a text tag into the main object; false for an empty text, which is not sent.
    bool PutStringTag(int tag, std::wstring_view text) const;
    std::wstring DescribeDevice();
    void PrintReport(std::wstring_view name, DeviceCommand command);
    int OpenDeviceConnection() const;

    TDevices1C& FOwner;
    int FID = 0;
    std::wstring_view FLogName;
    TDeviceParams17 FParams;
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
int GetModelType(int modelId);
// A list such as "0,2" or "0 2": bits 0 to 6; an item that is no number counts as 0.
std::uint8_t ParseTaxSystem(std::wstring_view text);
std::uint8_t ParseAgent(std::wstring_view text);
std::wstring EncodeAgentSign(std::uint8_t bits);
std::wstring Bool1C(bool value);
std::uint8_t TaxToBin(int taxSystem);
// 2019-05-17T14:30:00
std::wstring DateTimeToXML(DateTime value);

} // namespace tovex
