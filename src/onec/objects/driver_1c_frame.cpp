#include "onec/objects/driver_1c_frame.h"

#include "foundation/driver_error.h"
#include "foundation/version.h"
#include "onec/packages/error_texts.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace tovex
{

TDriver1CFrame::TDriver1CFrame(std::wstring_view className, LogLevel exceptionLevel)
    : FLogger(className), FExceptionLevel(exceptionLevel), FDevices(Tovex_create())
{
}

std::wstring TDriver1CFrame::GetVersion()
{
    ClearError();
    return GetFileVersionInfoStr();
}

int TDriver1CFrame::GetLastError(std::wstring& errorDescription) const
{
    errorDescription = GetAdditionalDescription();
    FLogger.Debug(L"GetLastError %s", errorDescription);
    return FResultCode;
}

bool TDriver1CFrame::Close(std::wstring_view deviceID)
{
    ClearError();
    return OnDevice(deviceID, [&](TDevice1C& device) {
        device.Close();
        Free(device);
    });
}

std::wstring TDriver1CFrame::GetAdditionalDescription() const
{
    // A negative code shows as its 32-bit two's complement.
    return Format(L"%.2xh, %s", FResultCode, FResultDescription);
}

void TDriver1CFrame::ClearError()
{
    FResultCode = 0;
    FResultDescription = L"Ошибок нет";
}

void TDriver1CFrame::SetError(int code, std::wstring_view text)
{
    FResultCode = code;
    FResultDescription = text;
}

void TDriver1CFrame::HandleException()
{
    try
    {
        throw;
    }
    catch (const EDriverError& error)
    {
        FResultCode = error.ErrorCode();
        FResultDescription = error.Message();
    }
    catch (const std::exception& error)
    {
        FResultCode = DriverCode::Unknown;
        FResultDescription = MessageOf(error);
    }
    if (FExceptionLevel == LogLevel::Error)
        FLogger.Error(L"HandleException: %d, %s", FResultCode, FResultDescription);
    else
        FLogger.Debug(L"HandleException: %d, %s", FResultCode, FResultDescription);
}

TDevice1C& TDriver1CFrame::GetDevice()
{
    if (FDevice == nullptr)
        FDevice = &FDevices.Add();
    return *FDevice;
}

void TDriver1CFrame::SelectDevice(std::wstring_view deviceID)
{
    const std::optional<std::int32_t> id = TryStrToInt(deviceID);
    if (!id)
        RaiseInvalidParameter(L"DeviceID");
    TDevice1C* device = FDevices.ItemByID(*id);
    if (device == nullptr)
        RaiseError(DriverCode::InvalidProperty, GetRes(Text1C::DeviceNotConnected));
    if (FDevice != nullptr && FDevice != device)
        FDevice->Disconnect();
    FDevice = device;
    FDevice->ApplyDeviceParams();
    // A setting that an earlier document could not put back goes back before the device does anything else.
    FDevice->RestoreSettings();
}

void TDriver1CFrame::Free(TDevice1C& device)
{
    if (FDevice == &device)
        FDevice = nullptr;
    FDevices.Remove(device);
}

bool TDriver1CFrame::OpenDevice(std::wstring& deviceID, const std::function<void(TDevice1C&)>& open,
                                std::wstring_view failureLine)
{
    TDevice1C* device = nullptr;
    return Capture(
        [&] {
            try
            {
                device = &FDevices.Add();
                open(*device);
                deviceID = std::to_wstring(device->GetID());
                SelectDevice(deviceID);
            }
            catch (...)
            {
                if (device != nullptr)
                    Free(*device);
                throw;
            }
        },
        failureLine);
}

} // namespace tovex
