// The base of the 1C COM classes: the driver object made on the first member that needs it, and the members whose
// calls and log lines are the same in every class.
#pragma once

#include "automation/active_x_control_1c.h"
#include "onec/objects/member_calls_1c.h"
#include "platform/format.h"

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

    HRESULT LineLengthMember(BSTR deviceID, LONG* lineLength, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            this->GetLogger().Debug(L"GetLineLength(DeviceID: %s)", BstrView(deviceID));
            int length = Required(lineLength);
            const bool done = GetDriver().GetLineLength(BstrView(deviceID), length);
            *lineLength = length;
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"GetLineLength(LineLength: %d): %s", length, BoolText(done));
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

    // These three run inside the member's SafeCall and give its result.
    VARIANT_BOOL OpenCheckMember(BSTR deviceID, VARIANT_BOOL isFiscalCheck, VARIANT_BOOL isReturnCheck,
                                 VARIANT_BOOL cancelOpenedCheck, LONG* checkNumber, LONG* sessionNumber)
    {
        const std::wstring_view id = BstrView(deviceID);
        const bool fiscal = isFiscalCheck != VARIANT_FALSE;
        const bool isReturn = isReturnCheck != VARIANT_FALSE;
        const bool cancel = cancelOpenedCheck != VARIANT_FALSE;
        this->GetLogger().Debug(L"%s(DeviceID: %s, IsFiscalCheck: %s, IsReturnCheck: %s,CancelOpenedCheck: %s)",
                                L"OpenCheck", id, BoolText(fiscal), BoolText(isReturn), BoolText(cancel));
        int check = Required(checkNumber);
        int session = Required(sessionNumber);
        const bool done = GetDriver().OpenCheck(id, fiscal, isReturn, cancel, check, session);
        *checkNumber = check;
        *sessionNumber = session;
        this->GetLogger().Debug(L"%s(CheckNumber: %d; SessionNumber: %d): %s", L"OpenCheck", check, session,
                                BoolText(done));
        return ComBool(done);
    }

    VARIANT_BOOL PrintFiscalStringMember(BSTR deviceID, BSTR name, double quantity, double price, double amount,
                                         LONG department, double tax)
    {
        const std::wstring_view id = BstrView(deviceID);
        this->GetLogger().Debug(
            L"%s(DeviceID: %s, Name: %s, Quantity: %.3f, Price: %.2f,Amount: %.2f, Department: %d, Tax: %.2f)",
            L"PrintFiscalString", id, BstrView(name), quantity, price, amount, department, tax);
        const bool done = GetDriver().PrintFiscalString(id, BstrView(name), quantity, price, amount, department,
                                                        static_cast<float>(tax));
        this->GetLogger().Debug(L"%s: %s", L"PrintFiscalString", BoolText(done));
        return ComBool(done);
    }

    // With the codes, each character of the text is also logged as its four hexadecimal digits.
    VARIANT_BOOL PrintNonFiscalStringMember(BSTR deviceID, BSTR textString, bool withCodes)
    {
        const std::wstring_view id = BstrView(deviceID);
        const std::wstring_view text = BstrView(textString);
        this->GetLogger().Debug(L"%s(DeviceID: %s, TextString: %s)", L"PrintNonFiscalString", id, text);
        const bool done = GetDriver().PrintNonFiscalString(id, text);
        if (withCodes)
        {
            std::wstring codes = L"PrintText2 ";
            for (const wchar_t character : text)
                codes += Format(L"%.4x ", static_cast<int>(character));
            this->GetLogger().Debug(codes);
        }
        this->GetLogger().Debug(L"%s: %s", L"PrintNonFiscalString", BoolText(done));
        return ComBool(done);
    }

private:
    std::unique_ptr<Driver> FDriver;
};

} // namespace tovex
