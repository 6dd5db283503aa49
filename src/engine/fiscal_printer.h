// The engine behind one driver object: its state, and the one road by which commands reach the device.
//
// The device's operations are not here. They are functions over this core, in operations/, and read like the commands
// that they send:
//
//     int CashIncome(TFiscalPrinter& printer)
//     {
//         return printer.Send(printer.Command(Cmd::CashIncome).Amount(GetSumm1(printer)));
//     }
//
// The host's thread calls everything; the only other thread, that of the OFD exchange, keeps to the engine's lock.
#pragma once

#include "devicelink/connection_params.h"
#include "devicelink/logic_devices.h"
#include "devicelink/printer_commands.h"
#include "engine/command_builder.h"
#include "engine/driver_state.h"
#include "engine/field_cache.h"
#include "engine/receipt_database.h"
#include "foundation/driver_error.h"
#include "foundation/logger.h"

#include <atomic>
#include <functional>
#include <memory>

namespace tovex
{

class ICashControl;
class IMarkingScanner;
class IPrinterDriver;
class TDriverPlugins;
class TFiscalPrinter;
class TPrinterModel;
class TPrinterModels;
struct TCommandRec;

// What the rooms above add to an engine. Each is asked once, on first use; an engine runs without them too.
struct EngineExtensions
{
    std::function<ICashControl&(TFiscalPrinter&)> GetFeed;
    std::function<void(TFiscalPrinter&, TDriverPlugins&)> AddPlugins;
    ReceiptJournal Journal;
    std::shared_ptr<IMarkingScanner> Scanner;
};

struct Snapshot
{
    RestorableState State;
    int Connection = 0; // the one on which it was taken
};

class TFiscalPrinter final : public TDriverState
{
public:
    // Holds the engine's lock, which its thread may take again. Commands sent meanwhile are not interleaved with the
    // OFD exchange.
    class Lock
    {
    public:
        explicit Lock(TFiscalPrinter& printer);
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();

    private:
        TFiscalPrinter& FPrinter;
    };

    // Has every default, and has touched neither the settings in the registry nor a device.
    explicit TFiscalPrinter(EngineExtensions extensions = {});
    TFiscalPrinter(const TFiscalPrinter&) = delete;
    TFiscalPrinter& operator=(const TFiscalPrinter&) = delete;
    ~TFiscalPrinter();

    // The edge of an operation: what it raises becomes the result.
    template <class Operation>
    int Run(Operation&& operation)
    {
        try
        {
            return operation(*this);
        }
        catch (const std::exception& error)
        {
            return HandleException(error);
        }
    }

    // These set ResultCode and its description, and return the code.
    int SetResult(int code, std::wstring description);
    int SetResult(int driverCode) { return SetResult(driverCode, ResultText(driverCode)); }
    int ClearResult() { return SetResult(DriverCode::Success); }
    int NotSupported() { return SetResult(DriverCode::NotSupported); }
    int InvalidParam(std::wstring_view name) { return SetResult(DriverCode::InvalidProperty, InvalidPropText(name)); }
    int HandleException(const std::exception& error);

    // Raises a failed result with the present description, to end a chain of commands.
    void Check(int code) const;

    // A command's code and password, ready for its fields; BareCommand has no password.
    CommandBuilder Command(Cmd code) { return Command(code, Password); }
    CommandBuilder Command(Cmd code, std::int64_t password) { return std::move(BareCommand(code).DWord(password)); }
    CommandBuilder BareCommand(Cmd code) { return {*this, code}; }

    // Sends a command with all that belongs to it: identification, hooks, repeats, decoding and the error's text.
    // Every failure comes back as the result.
    int Send(ByteView command);
    int Send(Cmd code) { return Send(Command(code)); }
    // One decoded exchange, without identification, hooks or repeats.
    int SimpleSendCommand(ByteView command);
    // One exchange that leaves the state alone, and raises. The caller holds the lock.
    void SendCmd2(TCommandRec& record);

    // In milliseconds.
    int GetCmdTimeout(Cmd code);

    // The transport driver is made on first use from the settings of that moment, and lasts until it is dropped.
    // Hold the lock while using it.
    IPrinterDriver& GetDriver();
    bool HasDriver();
    void DropDriver();
    void OpenPort();
    void ClosePort();

    // Whether the device answered the last exchange.
    bool IsConnected() const { return FConnected; }
    void ChangeConnected(bool connected) { FConnected = connected; }
    // Stops the OFD exchange and drops the transport driver.
    void CloseLink();
    // Forgets all that was learned about the device, so that the next command asks again.
    void ForgetDevice();

    // These ask the device once per connection, and raise when it fails.
    const TPrinterModel& GetPrinterModel();
    int GetUModelValue();
    // The model as far as it is known, without asking.
    TPrinterModel& CurrentModel();
    // Whether the device's protocol, as far as it is known, has at least this version.
    bool ProtocolAtLeast(int major, int minor) const;

    // Whether the OFD exchange may run. When its settings change, ReviewOFDExchange ends one that no longer may.
    bool OFDExchangeAllowed() const;
    void ReviewOFDExchange();

    Snapshot TakeSnapshot() const { return {*this, FConnection}; }
    void Restore(Snapshot snapshot);

    // The engine's one object of a class, made on first use, from the engine where the class takes one. Topics keep
    // here what must last between their operations, so that the core need not know them.
    template <class Part>
    Part& Owned()
    {
        static constinit char key = 0;
        if (void* part = FindOwned(&key))
            return *static_cast<Part*>(part);
        if constexpr (!std::is_aggregate_v<Part> && std::is_constructible_v<Part, TFiscalPrinter&>)
            return *static_cast<Part*>(AddOwned(&key, std::make_shared<Part>(*this)));
        else
            return *static_cast<Part*>(AddOwned(&key, std::make_shared<Part>()));
    }

    const TPrinterModels& GetModels();
    TDriverPlugins& GetPlugins();
    // Null in an engine without a monitoring feed.
    ICashControl* GetCashControl();
    // The feed only if it has been made. It reads its settings as it is made, so only one made before needs them reset
    // or read again; the parameter save makes it, since its settings are saved whether or not it has been used.
    ICashControl* ExistingCashControl() const;
    // Null in an engine without a marking-code scanner.
    IMarkingScanner* GetScanner() const;
    // Empty in an engine without a receipt journal.
    const ReceiptJournal& GetJournal() const;

    static constexpr TLogger Logger() { return TLogger(L"TFiscalPrinter"); }

    TConnectionParams ConnectionParams;
    TLogicDevices Devices;
    TPrinterCommands Commands = CreateCommands();
    FieldCache CachedFields;
    // Set by the firmware updater, from any thread. Meanwhile every command is refused.
    std::atomic<bool> UpdatingFirmware = false;

private:
    struct Parts;

    int DoSend(ByteView command);
    int ProtocolInUse() const;
    void RequestErrorText(int error);
    int SendCommand(ByteView command);
    TCommandRec StartCommand(ByteView command);
    int Exchange(TCommandRec& record);
    int SendCmd(TCommandRec& record);
    int DecodeOutput(ByteView command, ByteView answer);
    void RecordTraffic(const TCommandRec& record, int result);
    void BeforeCommand(Cmd code);
    void AfterCommand(Cmd code);

    void IdentifyModel();
    void GetExDeviceMetrics();

    bool HoldsLock() const;
    void OFDStopPoll();
    void OnDisconnectTimer();

    void* FindOwned(const void* key) const;
    void* AddOwned(const void* key, std::shared_ptr<void> part);

    std::unique_ptr<Parts> FParts;
    bool FConnected = false;
    int FConnection = 0; // counts disconnections
};

// Puts the restorable state back when the scope ends, so that the commands sent meanwhile leave no trace for the host.
class StateKeeper
{
public:
    explicit StateKeeper(TFiscalPrinter& printer) : FPrinter(printer), FSnapshot(printer.TakeSnapshot()) {}
    StateKeeper(const StateKeeper&) = delete;
    StateKeeper& operator=(const StateKeeper&) = delete;
    ~StateKeeper() { FPrinter.Restore(std::move(FSnapshot)); }

private:
    TFiscalPrinter& FPrinter;
    Snapshot FSnapshot;
};

} // namespace tovex
