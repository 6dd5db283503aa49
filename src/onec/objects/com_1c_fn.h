// The members that the COM classes of interfaces 1.7 and 2.2 carry alike, with the same parameters and log lines:
// the two interfaces differ only in their shifts, receipts, cash and reports.
#pragma once

#include "onec/objects/onec_class.h"

namespace tovex
{

// Implements the interface members that revisions 2001 and 2002 share, leaving shifts, receipts,
// cash and reports to the derived classes. Most overrides forward to helpers of OneCClass;
// GetCurrentStatus and the protected templates do their work here. Interface must declare these
// methods with exactly these signatures, or override will not compile, and Driver must offer the
// methods called with matching parameters. Since this is a template, a mismatch with Driver shows
// up when a derived class instantiates it.
template <class Interface, class Driver>
class OneCClassFN : public OneCClass<Interface, Driver>
{
public:
    // The explicit this-> is required: the base depends on the template parameters, so an
    // unqualified VersionMember would not be looked up in it.
    HRESULT GetVersion(BSTR* Res) override { return this->VersionMember(Res); }
    HRESULT GetDescription(BSTR* Name, BSTR* Description, BSTR* EquipmentType, LONG* InterfaceRevision,
                           VARIANT_BOOL* IntegrationLibrary, VARIANT_BOOL* MainDriverInstalled, BSTR* DownloadURL,
                           VARIANT_BOOL* Res) override
    {
        // Answered from the stored record, which is where the two interfaces' names and revisions
        // come to differ.
        return this->DescriptionMember(FDescription, Name, Description, EquipmentType, InterfaceRevision,
                                       IntegrationLibrary, MainDriverInstalled, DownloadURL, Res);
    }
    HRESULT GetLastError(BSTR* ErrorDescription, LONG* Res) override
    {
        return this->LastErrorMember(ErrorDescription, Res);
    }
    HRESULT GetParameters(BSTR* TableParameters, VARIANT_BOOL* Res) override
    {
        return this->ParametersMember(TableParameters, Res);
    }
    HRESULT SetParameter(BSTR Name, VARIANT Value, VARIANT_BOOL* Res) override
    {
        return this->SetParameterMember(Name, Value, Res);
    }
    HRESULT Open(BSTR* DeviceID, VARIANT_BOOL* Res) override { return this->OpenMember(DeviceID, Res); }
    HRESULT Close(BSTR DeviceID, VARIANT_BOOL* Res) override
    {
        // Passes a pointer to the driver's method, so Driver::Close must have the signature that
        // DeviceMember expects and must not be overloaded ambiguously.
        return this->DeviceMember(L"Close", DeviceID, Res, &Driver::Close);
    }
    HRESULT DeviceTest(BSTR* Description, BSTR* DemoModeIsActivated, VARIANT_BOOL* Res) override
    {
        return this->DeviceTestMember(Description, DemoModeIsActivated, Res);
    }
    HRESULT GetAdditionalActions(BSTR* TableActions, VARIANT_BOOL* Res) override
    {
        return this->AdditionalActionsMember(TableActions, Res);
    }
    HRESULT DoAdditionalAction(BSTR ActionName, VARIANT_BOOL* Res) override
    {
        return this->DoAdditionalActionMember(ActionName, Res);
    }
    HRESULT GetCurrentStatus(BSTR DeviceID, LONG* CheckNumber, LONG* SessionNumber, LONG* SessionState,
                             BSTR* StatusParameters, VARIANT_BOOL* Res) override
    {
        return this->SafeCall([&] {
            Emptied(StatusParameters);
            // Three locals are needed because the driver takes int& and the caller holds LONG.
            // They start from the caller's values: if CheckNumber comes in as 5 and the driver
            // leaves it alone, 5 goes back.
            int check = Required(CheckNumber);
            int session = Required(SessionNumber);
            int state = Required(SessionState);
            std::wstring parameters;
            // If this throws, none of the three numbers is changed and StatusParameters stays
            // empty; if it returns false, all four are still written.
            const bool done = GetDriver().GetCurrentStatus(BstrView(DeviceID), check, session, state, parameters);
            *CheckNumber = check;
            *SessionNumber = session;
            *SessionState = state;
            Give(StatusParameters, parameters);
            Required(Res) = ComBool(done);
        });
    }
    HRESULT OpenCashDrawer(BSTR DeviceID, VARIANT_BOOL* Res) override
    {
        return this->OpenCashDrawerMember(DeviceID, Res);
    }
    HRESULT GetLineLength(BSTR DeviceID, LONG* LineLength, VARIANT_BOOL* Res) override
    {
        return this->LineLengthMember(DeviceID, LineLength, Res);
    }
    HRESULT PrintTextDocument(BSTR DeviceID, BSTR DocumentPackage, VARIANT_BOOL* Res) override
    {
        // EnteredMember belongs to this template itself, so it needs no this->, unlike the base
        // class's helpers.
        return EnteredMember(L"PrintTextDocument", Res, [&] {
            return GetDriver().PrintTextDocument(BstrView(DeviceID), BstrView(DocumentPackage));
        });
    }
    HRESULT SetLang(LONG LangID) override { return this->LangMember(LangID); }

protected:
    // Protected, so the class serves as a base alone. The description is kept by reference and
    // must outlive the object; a temporary passed here would dangle once the constructor call
    // ends.
    OneCClassFN(const CLSID& classId, const wchar_t* className, const DriverDescription1C& description)
        : OneCClass<Interface, Driver>(classId, className), FDescription(description)
    {
    }

    using OneCClass<Interface, Driver>::GetDriver;

    // Interface 2.2 names no cashier: the one of the package serves.
    HRESULT ProcessCheckMember(BSTR deviceID, std::wstring_view cashierName, VARIANT_BOOL electronically,
                               BSTR checkPackage, LONG* checkNumber, LONG* sessionNumber, BSTR* fiscalSign,
                               BSTR* addressSiteInspections, VARIANT_BOOL* result)
    {
        // The cashier comes as a view and is not copied, so its text must last until this call
        // returns; an empty view means that none was given.
        return ReceiptMember(L"ProcessCheck", checkNumber, sessionNumber, fiscalSign, addressSiteInspections, result,
                             [&](int& check, int& session, std::wstring& sign, std::wstring& address) {
                                 // Any value other than 0 counts as electronic, so both -1, the
                                 // COM true, and a plain 1 pass as true.
                                 return GetDriver().ProcessCheck(BstrView(deviceID), cashierName,
                                                                 electronically != VARIANT_FALSE,
                                                                 BstrView(checkPackage), check, session, sign, address);
                             });
    }

    // A receipt or correction receipt, given the driver object's call with the numbers and texts it fills.
    template <class Receipt>
    HRESULT ReceiptMember(std::wstring_view entryLine, LONG* checkNumber, LONG* sessionNumber, BSTR* fiscalSign,
                          BSTR* addressSiteInspections, VARIANT_BOOL* result, Receipt receipt)
    {
        return this->SafeCall([&] {
            // Both texts are emptied before anything is logged or printed, so a receipt that
            // throws cannot leave an earlier receipt's fiscal sign with the caller.
            Emptied(fiscalSign);
            Emptied(addressSiteInspections);
            this->GetLogger().Debug(entryLine);
            int check = Required(checkNumber);
            int session = Required(sessionNumber);
            std::wstring sign, address;
            // The receipt callable gets the four locals by reference and must take them in this
            // order: check, session, sign, address. The two ints and the two strings are alike in
            // type, so a swap would compile unnoticed.
            const bool done = receipt(check, session, sign, address);
            *checkNumber = check;
            *sessionNumber = session;
            // Handed over for a false result too, so texts alone do not prove that the receipt
            // went through; the flag does.
            Give(fiscalSign, sign);
            Give(addressSiteInspections, address);
            Required(result) = ComBool(done);
        });
    }

    // Logs its entry line; the work gives the result.
    template <class Work>
    HRESULT EnteredMember(std::wstring_view entryLine, VARIANT_BOOL* result, Work work)
    {
        return this->SafeCall([&] {
            // Logged before the work, so the entry shows even if the work throws. The line stands
            // where other calls pass a format, so keep percent signs out of it.
            this->GetLogger().Debug(entryLine);
            Required(result) = ComBool(work());
        });
    }

private:
    // A reference, not a copy: it points at the constant record that the derived class passed in,
    // and it also makes the object non-assignable.
    const DriverDescription1C& FDescription;
};

} // namespace tovex
