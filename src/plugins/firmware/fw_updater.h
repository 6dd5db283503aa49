// The base of the two firmware updaters. A run goes on a worker thread of its own and never touches the engine that
// started it: it makes a second driver object and drives the device only through that object, as a host would.
#pragma once

#include "devicelink/connection_params.h"
#include "foundation/logger.h"
#include "foundation/notify_thread.h"
#include "integrations/search/device_search.h"
#include "typelib/driver.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace tovex
{

// The re-registration to FFD 1.2 after an update that brings it.
struct TFFDUpdateParams
{
    bool Enabled = false;
    bool Marking = false;
    bool Pawnshop = false;
    bool Insurance = false;
    int WaitForDocumentSendingCompleteMin = 0;
};

enum class TFFDNeedUpdate
{
    None = 0,
    To105 = 1,
    To12 = 2,
};

// Raises unless the image can be read and holds something to write. Both updaters ask before they touch the device.
void CheckFirmwareImage(const std::wstring& fileName);

class TFWUpdater
{
public:
    enum Status
    {
        Idle = 0, // or finished
        Running = 1,
        Failed = 2,
    };

    explicit TFWUpdater(std::wstring_view className) : FClassName(className) {}
    TFWUpdater(const TFWUpdater&) = delete;
    TFWUpdater& operator=(const TFWUpdater&) = delete;
    virtual ~TFWUpdater();

    // Does nothing while a run goes on; otherwise starts one and returns at once.
    void Start(const std::wstring& fileName, int connectionType, const TConnectionParams& params, bool saveTables,
               bool saveCashCounter, const TFFDUpdateParams& ffd);
    // Waits for the run to end, which can take as long as the device call in progress.
    void Stop();
    bool GetStarted() const { return GetStatus() == Running; }

    // Any thread may ask.
    int GetStatus() const;
    std::wstring GetStatusMessage() const;
    // Those at which the device was found again once a run has ended.
    TConnectionParams GetConnectionParams() const;

    // Called on the worker when a run has ended.
    std::function<void(TFWUpdater&)> FOnFinish;
    // The serial ports that the search for the device after a reboot walks.
    TDeviceSearch::PortLister ListPorts = TDeviceSearch::SystemPorts;

protected:
    // The connection type of a serial port, and the baud-rate codes that a run sets.
    static constexpr int ConnectionLocal = 0;
    static constexpr int Baud4800 = 1;
    static constexpr int Baud115200 = 6;

    virtual void Execute() = 0;

    void SetStatusMessage(std::wstring text);
    void SetStatus(int status);

    void CheckStopFlag() const;
    bool StopRequested() const { return FStopFlag; }
    // Heeds the stop flag every 20 ms.
    void Delay(int milliseconds) const;
    void Check(const DriverClient& driver, int resultCode) const;

    // A driver object of this run, set up as the update needs it.
    DriverClient CreateDriver();
    void ParamsToDrv(const DriverClient& driver) const;
    void DrvToParams(const DriverClient& driver);

    int ReadTableInt(const DriverClient& driver, int table, int row, int field) const;
    std::wstring ReadTableStr(const DriverClient& driver, int table, int row, int field) const;
    void WriteTableInt(const DriverClient& driver, int table, int row, int field, int value) const;
    void WriteTableStr(const DriverClient& driver, int table, int row, int field, std::wstring_view value) const;
    static int CorrectTableNumber(const DriverClient& driver, int table);
    int GetModelID(const DriverClient& driver) const;
    int ReadFFDVersion(const DriverClient& driver) const;

    // Print only with FWUpdPrintStatus on.
    static void Feed(const DriverClient& driver, int lines);
    static void PrintText(const DriverClient& driver, std::wstring_view text);
    static void PrintLines(const DriverClient& driver, std::initializer_list<std::wstring_view> lines);

    // As ReadSerialNumberRepaired, with the number read when the result is 0 and empty otherwise.
    static int ReadSerial(std::wstring& serial, const DriverClient& driver);
    void SetBaudrate(int baudRate, const DriverClient& driver) const;
    // Finds the device again after a reboot; an empty serial number takes the first device that answers.
    void DiscoverDevice(std::wstring_view serialNumber, const DriverClient& driver) const;
    // Takes only a port where the serial search found the device, and sets the driver to it.
    bool FindOnSerialPorts(std::wstring_view serialNumber, const DriverClient& driver) const;

    // Reads the FFD version first, and notes a device whose fiscal part does not work.
    void ReadVersionBeforeUpdate(const DriverClient& driver);
    void SaveTables(const DriverClient& driver, std::wstring_view serial);
    void RestoreTables(const DriverClient& driver, std::wstring_view serial);
    void PrintWarning(const DriverClient& driver);
    void PrintSuccess(const DriverClient& driver);

    TFFDNeedUpdate NeedUpdateFFD(const DriverClient& driver);
    void ChangeFFD(const DriverClient& driver, TFFDNeedUpdate need);
    void CheckAndChangeFFD(const DriverClient& driver) { ChangeFFD(driver, NeedUpdateFFD(driver)); }
    void CheckForSendedDocuments(const DriverClient& driver);

    TLogger Logger() const { return TLogger(FClassName); }

    bool FError123 = false;
    int FFDVersionBeforeUpdate = 0;
    TFFDUpdateParams FFFDUpdateParams;
    bool FSaveTables = false;
    bool FSaveCashCounter = false;
    std::wstring FFileName;
    TConnectionParams FConnectionParams;
    int FConnectionType = 0;

private:
    void OnExecute();
    void OnTerminate();

    std::wstring_view FClassName;
    mutable std::mutex FStatusLock; // the worker writes the status and the settings found, the host reads them
    int FStatus = Idle;
    std::wstring FStatusMessage;
    std::atomic<bool> FStopFlag = false;
    bool FError = false;
    TNotifyThread FThread;
};

} // namespace tovex
