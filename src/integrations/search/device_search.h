// Finds registers on the serial ports of this computer. Every selected port is probed at once, each by a thread of
// its own that drives a main driver object of its own, created through COM, and tries a fixed list of baud rates until
// a device answers the device-type request.
#pragma once

#include "devicelink/serial_enum.h"
#include "foundation/notify_thread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tovex
{

class DriverClient;
class TSearchPorts;

struct TSearchPortRec
{
    std::wstring PortName; // COM3
    std::wstring FriendlyName;
    int PortNumber = 0;
};

// One port's search and its outcome. The texts and the data are read and written under the list's lock; so are the
// results, which the worker writes before it sets the completed flag.
class TSearchPort
{
public:
    // Joins the owner's list, with an identifier unique in the process.
    explicit TSearchPort(TSearchPorts& owner);
    TSearchPort(const TSearchPort&) = delete;
    TSearchPort& operator=(const TSearchPort&) = delete;
    // Waits for the thread.
    ~TSearchPort();

    // Waits for the previous run's thread before the entry is cleared.
    void Start();
    // Takes effect before the next baud rate; the try in progress runs to its time-out.
    void Stop() { FStopFlag = true; }
    void ClearState();

    int ID() const { return FID; }
    bool Completed() const { return FCompleted; }

    std::wstring GetText() const;
    std::wstring GetBaudRateText() const;
    TSearchPortRec GetData() const;
    void SetData(TSearchPortRec data);

    bool DeviceFound() const;
    int BaudRate() const;
    std::wstring SerialNumber() const;
    int DefSysPassword() const;

    // These are set before a start.
    bool Selected = true;
    bool DoTechReset = false;
    bool ShortSearch = false; // only the first two baud rates
    bool NoBaudrate = false;  // only the first one
    int ConnectionType = 0;   // of the thread's driver object: a local serial port

private:
    friend class TDeviceSearch;

    void ThreadProc();
    void SearchPort();
    void SearchByBaudRates(const DriverClient& driver);
    void Found(const DriverClient& driver);
    void TechReset(const DriverClient& driver);
    void SetText(std::wstring text);

    TSearchPorts& FOwner;
    const int FID;
    std::atomic<bool> FStopFlag = false;
    std::atomic<bool> FCompleted = false;
    std::wstring FText;
    std::wstring FBaudRateText;
    TSearchPortRec FData;
    bool FDeviceFound = false;
    int FBaudRate = 0;
    std::wstring FSerialNumber;
    int FDefSysPassword = 0;
    TNotifyThread FThread;
};

// The entries, which it owns, and the lock that guards their texts and every walk of the list.
class TSearchPorts
{
public:
    void Lock() { FLock.lock(); }
    void Unlock() { FLock.unlock(); }

    std::size_t Count() const { return FList.size(); }
    TSearchPort& Items(std::size_t index) { return *FList.at(index); }
    TSearchPort* ItemByID(int id);

    void Clear() { FList.clear(); }
    TSearchPort& Add() { return *FList.emplace_back(std::make_unique<TSearchPort>(*this)); }

private:
    friend class TSearchPort;
    friend class TDeviceSearch;

    std::recursive_mutex FLock;
    std::vector<std::unique_ptr<TSearchPort>> FList;
};

// Reads the serial number. A device that answers that it has lost its memory, as a firmware update leaves it, is
// brought back into service first: the technological reset, then today's date and the time, and the number is read
// again. A step runs only when those before it succeeded; the result is the device's last answer.
int ReadSerialNumberRepaired(const DriverClient& driver);

class TDeviceSearch
{
public:
    // The system's device setup, or what stands in for it where it lists nothing.
    using PortLister = std::function<TSerialPorts()>;
    static TSerialPorts SystemPorts();

    // Lists the serial ports, less those of USB devices that are never registers.
    TDeviceSearch(bool doTechReset, bool shortSearch, PortLister listPorts = SystemPorts);

    void Start();
    // Returns at once.
    void Stop();
    // True for a search without ports.
    bool GetCompleted();

    TSearchPorts& Ports() { return FPorts; }

private:
    void UpdatePorts();

    bool FDoTechReset;
    bool FShortSearch;
    PortLister FListPorts;
    TSearchPorts FPorts;
};

} // namespace tovex
