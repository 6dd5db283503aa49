// The base of the 1C COM classes: the driver object made on the first member that needs it, and the members whose
// calls and log lines are the same in every class.
#pragma once

#include "automation/active_x_control_1c.h"
#include "foundation/translation.h"
#include "onec/objects/member_calls_1c.h"
#include "platform/format.h"

#include <memory>

namespace tovex
{

// What GetDescription tells 1C about a driver.
struct DriverDescription1C
{
    std::wstring_view Name;
    std::wstring_view Description;
    std::wstring_view EquipmentType;
    int InterfaceRevision = 0;
};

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

    // Answered here, without the driver object and so without a main driver object; nothing is logged.
    HRESULT DescriptionMember(const DriverDescription1C& driver, BSTR* name, BSTR* description, BSTR* equipmentType,
                              LONG* interfaceRevision, VARIANT_BOOL* integrationLibrary,
                              VARIANT_BOOL* mainDriverInstalled, BSTR* downloadURL, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            for (BSTR* text : {name, description, equipmentType, downloadURL})
                Emptied(text);
            Required(result) = VARIANT_TRUE;
            Give(name, driver.Name);
            Give(description, driver.Description);
            Give(equipmentType, driver.EquipmentType);
            Required(interfaceRevision) = driver.InterfaceRevision;
            Required(integrationLibrary) = VARIANT_TRUE;
            Required(mainDriverInstalled) = VARIANT_TRUE;
            Give(downloadURL, DriverDownloadURL);
        });
    }

    // The language of every text of the process from now on; it makes no driver object.
    HRESULT LangMember(LONG langID)
    {
        return this->SafeCall([&] { SetCustomTranslationLanguage(langID == 0 ? L"RU" : L"EN"); });
    }

    HRESULT ParametersMember(BSTR* tableParameters, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            Emptied(tableParameters);
            this->GetLogger().Debug(L"GetParameters");
            std::wstring text;
            const bool done = GetDriver().GetParameters(text);
            Give(tableParameters, text);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"GetParameters(TableParameters: %s): %s", text, BoolToStr(done));
        });
    }

    // The value of a secret setting is masked in the log, an empty one too.
    HRESULT SetParameterMember(BSTR name, VARIANT value, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            const std::wstring_view key = BstrView(name);
            const Variant& setting = static_cast<const Variant&>(value);
            this->GetLogger().Debug(L"SetParameter(%s, %s)", key,
                                    MentionsSecret(key) ? std::wstring(ValueMask) : setting.AsText());
            const bool done = GetDriver().SetParameter(key, setting);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"SetParameter: %s", BoolToStr(done));
        });
    }

    // What the caller's variable held is not read, so the entry line is always "Open()".
    HRESULT OpenMember(BSTR* deviceID, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            Emptied(deviceID);
            this->GetLogger().Debug(L"Open(%s)", L"");
            std::wstring id;
            const bool done = GetDriver().Open(id);
            Give(deviceID, id);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"Open: %s", BoolToStr(done));
        });
    }

    HRESULT DeviceTestMember(BSTR* description, BSTR* demoModeIsActivated, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            Emptied(description);
            Emptied(demoModeIsActivated);
            this->GetLogger().Debug(L"DeviceTest");
            std::wstring text, demoMode;
            const bool done = GetDriver().DeviceTest(text, demoMode);
            Give(description, text);
            Give(demoModeIsActivated, demoMode);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"DeviceTest(%s, %s): %s", text, demoMode, BoolToStr(done));
        });
    }

    HRESULT AdditionalActionsMember(BSTR* tableActions, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            Emptied(tableActions);
            this->GetLogger().Debug(L"GetAdditionalActions");
            std::wstring text;
            const bool done = GetDriver().GetAdditionalActions(text);
            Give(tableActions, text);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"GetAdditionalActions(%s): %s", text, BoolToStr(done));
        });
    }

    HRESULT DoAdditionalActionMember(BSTR actionName, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            this->GetLogger().Debug(L"DoAdditionalAction(%s)", BstrView(actionName));
            const bool done = GetDriver().DoAdditionalAction(BstrView(actionName));
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"DoAdditionalAction: %s", BoolToStr(done));
        });
    }

    // These interfaces know one drawer.
    HRESULT OpenCashDrawerMember(BSTR deviceID, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            this->GetLogger().Debug(L"OpenCashDrawer(DeviceID: %s)", BstrView(deviceID));
            const bool done = GetDriver().OpenCashDrawer(BstrView(deviceID), 0);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"OpenCashDrawer: %s", BoolToStr(done));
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
            this->GetLogger().Debug(L"GetLineLength(LineLength: %d): %s", length, BoolToStr(done));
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
            this->GetLogger().Debug(L"%s: %s", name, BoolToStr(done));
        });
    }

    // A positive amount is a cash-in, a negative one a cash-out.
    HRESULT CashMember(BSTR deviceID, double amount, VARIANT_BOOL* result)
    {
        return this->SafeCall([&] {
            this->GetLogger().Debug(L"%s(DeviceID: %s, Amount: %.2f)", L"CashInOutcome", BstrView(deviceID), amount);
            const bool done = GetDriver().CashInOutcome(BstrView(deviceID), amount);
            Required(result) = ComBool(done);
            this->GetLogger().Debug(L"%s: %s", L"CashInOutcome", BoolToStr(done));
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
            this->GetLogger().Debug(L"DeviceControlHex(%s, Rx: \"%s\"): %s", id, answer, BoolToStr(done));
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
                                L"OpenCheck", id, BoolToStr(fiscal), BoolToStr(isReturn), BoolToStr(cancel));
        int check = Required(checkNumber);
        int session = Required(sessionNumber);
        const bool done = GetDriver().OpenCheck(id, fiscal, isReturn, cancel, check, session);
        *checkNumber = check;
        *sessionNumber = session;
        this->GetLogger().Debug(L"%s(CheckNumber: %d; SessionNumber: %d): %s", L"OpenCheck", check, session,
                                BoolToStr(done));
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
        this->GetLogger().Debug(L"%s: %s", L"PrintFiscalString", BoolToStr(done));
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
        this->GetLogger().Debug(L"%s: %s", L"PrintNonFiscalString", BoolToStr(done));
        return ComBool(done);
    }

private:
    std::unique_ptr<Driver> FDriver;
};

} // namespace tovex
