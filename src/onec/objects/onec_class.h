// The base of the 1C COM classes: the driver object made on the first member that needs it, and the members whose
// calls and log lines are the same in every class.
#pragma once

#include "automation/active_x_control_1c.h"
#include "onec/objects/member_calls_1c.h"

#include <memory>

namespace tovex
{

template <class Interface, class Driver>
class OneCClass : public Control1C<Interface>
{
protected:
    OneCClass(const CLSID& classId, const wchar_t* className)
        : Control1C<Interface>(AutomationClass::Of(classId), className)
    {
    }

    // A failure to make it fails the member that asked, and the next one tries again.
    Driver& GetDriver()
    {
        if (!FDriver)
            FDriver = std::make_unique<Driver>();
        return *FDriver;
    }

    HRESULT VersionMember(BSTR* version)
    {
        return this->SafeCall([&] {
            Emptied(version);
            this->GetLogger().Debug(L"GetVersion");
            const std::wstring text = GetDriver().GetVersion();
            Give(version, text);
            this->GetLogger().Debug(L"%s: %s", L"GetVersion", text);
        });
    }

    HRESULT LastErrorMember(BSTR* description, LONG* code)
    {
        return this->SafeCall([&] {
            Emptied(description);
            this->GetLogger().Debug(L"GetLastError");
            std::wstring text;
            const int result = GetDriver().GetLastError(text);
            Give(description, text);
            Required(code) = result;
            this->GetLogger().Debug(L"%s(ErrorDescription: %s): %d", L"GetLastError", text, result);
        });
    }

    // A member that takes only a device: "name(DeviceID: id)", the operation, "name: result".
    template <class Operation>
    HRESULT DeviceMember(std::wstring_view name, BSTR deviceID, VARIANT_BOOL* result, Operation operation)
    {
        return this->SafeCall([&] {
            const std::wstring_view id = BstrView(deviceID);
            this->GetLogger().Debug(L"%s(DeviceID: %s)", name, id);
            const bool done = (GetDriver().*operation)(id);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"%s: %s", name, BoolText(done));
        });
    }

    HRESULT DeviceControlHexMember(BSTR deviceID, BSTR txData, BSTR* rxData, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            Emptied(rxData);
            const std::wstring_view id = BstrView(deviceID);
            this->GetLogger().Debug(L"DeviceControlHex(%s, Tx: \"%s\")", id, BstrView(txData));
            std::wstring answer;
            const bool done = GetDriver().DeviceControlHex(id, BstrView(txData), answer);
            Give(rxData, answer);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"DeviceControlHex(%s, Rx: \"%s\"): %s", id, answer, BoolText(done));
        });
    }

private:
    std::unique_ptr<Driver> FDriver;
};

} // namespace tovex
