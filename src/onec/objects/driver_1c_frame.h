// What every 1C driver object does around its devices: a list of logical devices over one main driver object of its
// own, the selection of the device that a call names, and the last result that 1C reads with GetLastError.
//
// Selecting a device writes its connection settings into the shared main object, since another device may have
// changed them. A failure never leaves the object: the method answers false and keeps the code and text.
#pragma once

#include "foundation/logger.h"
#include "onec/device/device.h"

#include <functional>
#include <string>
#include <string_view>

namespace tovex
{

class TDriver1CFrame
{
public:
    virtual ~TDriver1CFrame() = default;
    TDriver1CFrame(const TDriver1CFrame&) = delete;
    TDriver1CFrame& operator=(const TDriver1CFrame&) = delete;

    std::wstring GetVersion();
    // The code; the description reads "%.2xh, %s".
    int GetLastError(std::wstring& errorDescription) const;
    // Closes the device and frees it; a device that fails to close stays, and stays selected.
    bool Close(std::wstring_view deviceID);

protected:
    // Creates the main driver object through COM; COM must be initialised on the calling thread. The logger is
    // named after the class; the line that records a caught exception has the level given (interface 3.x writes it
    // as an error).
    explicit TDriver1CFrame(std::wstring_view className, LogLevel exceptionLevel = LogLevel::Debug);

    const TLogger& Logger() const { return FLogger; }
    TDevices1C& Devices() { return FDevices; }
    const TDevices1C& Devices() const { return FDevices; }
    TDevice1C* SelectedDevice() const { return FDevice; }

    // The selected device; a new one with empty settings when none is.
    TDevice1C& GetDevice();
    // Raises -9 for an identifier that is no number or names no device.
    void SelectDevice(std::wstring_view deviceID);
    // Frees a device of the list; when it is the selected one, nothing stays selected.
    void Free(TDevice1C& device);
    // Opens a new device and selects it; one that fails to open or to be selected is freed.
    bool OpenDevice(std::wstring& deviceID, const std::function<void(TDevice1C&)>& open,
                    std::wstring_view failureLine = {});

    void ClearError();
    void SetError(int code, std::wstring_view text);
    std::wstring GetAdditionalDescription() const;
    // Runs the work; an exception is recorded as the last result and gives false. A failure line goes to the log
    // at ERROR level before the record.
    template <class Work>
    bool Capture(Work&& work, std::wstring_view failureLine = {})
    {
        try
        {
            work();
            return true;
        }
        catch (...)
        {
            if (!failureLine.empty())
                FLogger.Error(failureLine);
            HandleException();
            return false;
        }
    }
    // The same on the device that the identifier names.
    template <class Work>
    bool OnDevice(std::wstring_view deviceID, Work&& work, std::wstring_view failureLine = {})
    {
        return Capture(
            [&] {
                SelectDevice(deviceID);
                work(*FDevice);
            },
            failureLine);
    }

private:
    void HandleException();

    TLogger FLogger;
    LogLevel FExceptionLevel;
    TDevices1C FDevices;
    TDevice1C* FDevice = nullptr;
    int FResultCode = 0;
    std::wstring FResultDescription;
};

} // namespace tovex
