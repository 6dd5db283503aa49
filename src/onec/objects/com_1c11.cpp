#include "onec/objects/com_1c11.h"

#include "foundation/translation.h"
#include "platform/format.h"
#include "typelib/identifiers.h"

namespace tovex
{
namespace
{

// Where the driver can be downloaded.
constexpr std::wstring_view DownloadURL = L"https://tovex.invalid/download";
constexpr int InterfaceRevision11 = 1005;

} // namespace

TTovex1C11::TTovex1C11() : OneCClass(CLSID_Ormeta1C11, L"TTovex1C11") {}

HRESULT TTovex1C11::GetVersion(BSTR* Res)
{
    return VersionMember(Res);
}

HRESULT TTovex1C11::GetDescription(BSTR* Name, BSTR* Description, BSTR* EquipmentType, LONG* InterfaceRevision,
                                   VARIANT_BOOL* IntegrationLibrary, VARIANT_BOOL* MainDriverInstalled,
                                   BSTR* GetDownloadURL, VARIANT_BOOL* Res)
{
    // Answered here, without the driver object and so without a main driver object.
    return SafeCall([&] {
        for (BSTR* text : {Name, Description, EquipmentType, GetDownloadURL})
            Emptied(text);
        Give(Name, L"Калвор-М: Товекс");
        Give(Description, L"Товекс");
        Give(EquipmentType, L"ФискальныйРегистратор");
        Required(InterfaceRevision) = InterfaceRevision11;
        Required(IntegrationLibrary) = VARIANT_TRUE;
        Required(MainDriverInstalled) = VARIANT_TRUE;
        Give(GetDownloadURL, DownloadURL);
        Required(Res) = VARIANT_TRUE;
    });
}

HRESULT TTovex1C11::GetLastError(BSTR* ErrorDescription, LONG* Res)
{
    return LastErrorMember(ErrorDescription, Res);
}

HRESULT TTovex1C11::GetParameters(BSTR* TableParameters, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(TableParameters);
        GetLogger().Debug(L"GetParameters");
        std::wstring text;
        const bool done = GetDriver().GetParameters(text);
        Give(TableParameters, text);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"GetParameters(TableParameters: %s): %s", text, BoolText(done));
    });
}

HRESULT TTovex1C11::SetParameter(BSTR Name, VARIANT Value, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        const std::wstring_view name = BstrView(Name);
        const Variant& value = static_cast<const Variant&>(Value);
        const bool secret = name == L"UserPassword" || name == L"AdminPassword";
        GetLogger().Debug(L"SetParameter(%s, %s)", name, secret ? std::wstring(PasswordMask1C) : value.AsText());
        const bool done = GetDriver().SetParameter(name, value);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"SetParameter: %s", BoolText(done));
    });
}

HRESULT TTovex1C11::Open(BSTR* DeviceID, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(DeviceID);
        GetLogger().Debug(L"Open(%s)", L"");
        std::wstring id;
        const bool done = GetDriver().Open(id);
        Give(DeviceID, id);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"Open: %s", BoolText(done));
    });
}

HRESULT TTovex1C11::Close(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"Close", DeviceID, Res, &TDriver1Cst11::Close);
}

HRESULT TTovex1C11::DeviceTest(BSTR* Description, BSTR* DemoModeIsActivated, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(Description);
        Emptied(DemoModeIsActivated);
        GetLogger().Debug(L"DeviceTest");
        std::wstring description, demoMode;
        const bool done = GetDriver().DeviceTest(description, demoMode);
        Give(Description, description);
        Give(DemoModeIsActivated, demoMode);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"DeviceTest(%s, %s): %s", description, demoMode, BoolText(done));
    });
}

HRESULT TTovex1C11::GetAdditionalActions(BSTR* TableActions, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(TableActions);
        GetLogger().Debug(L"GetAdditionalActions");
        std::wstring text;
        const bool done = GetDriver().GetAdditionalActions(text);
        Give(TableActions, text);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"GetAdditionalActions(%s): %s", text, BoolText(done));
    });
}

HRESULT TTovex1C11::DoAdditionalAction(BSTR ActionName, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        GetLogger().Debug(L"DoAdditionalAction(%s)", BstrView(ActionName));
        const bool done = GetDriver().DoAdditionalAction(BstrView(ActionName));
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"DoAdditionalAction: %s", BoolText(done));
    });
}

HRESULT TTovex1C11::OpenCheck(BSTR DeviceID, VARIANT_BOOL IsFiscalCheck, VARIANT_BOOL IsReturnCheck,
                              VARIANT_BOOL CancelOpenedCheck, LONG* CheckNumber, LONG* SessionNumber, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Required(Res) =
            OpenCheckMember(DeviceID, IsFiscalCheck, IsReturnCheck, CancelOpenedCheck, CheckNumber, SessionNumber);
    });
}

HRESULT TTovex1C11::PrintFiscalString(BSTR DeviceID, BSTR Name, double Quantity, double Price, double Amount,
                                      LONG Department, double Tax, VARIANT_BOOL* Res)
{
    return SafeCall(
        [&] { Required(Res) = PrintFiscalStringMember(DeviceID, Name, Quantity, Price, Amount, Department, Tax); });
}

HRESULT TTovex1C11::PrintNonFiscalString(BSTR DeviceID, BSTR TextString, VARIANT_BOOL* Res)
{
    return SafeCall([&] { Required(Res) = PrintNonFiscalStringMember(DeviceID, TextString, true); });
}

HRESULT TTovex1C11::PrintBarCode(BSTR DeviceID, BSTR BarcodeType, BSTR BarCode, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        GetLogger().Debug(L"PrintBarCode(%s, %s, %s)", BstrView(DeviceID), BstrView(BarcodeType), BstrView(BarCode));
        const bool done = GetDriver().PrintBarCode(BstrView(DeviceID), BstrView(BarcodeType), BstrView(BarCode));
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"PrintBarCode: %s", BoolText(done));
    });
}

HRESULT TTovex1C11::CloseCheck(BSTR DeviceID, double Cash, double PayByCard, double PayByCredit,
                               double PayByCertificate, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        const std::wstring_view id = BstrView(DeviceID);
        GetLogger().Debug(L"%s(DeviceID: %s, Cash: %.2f, PayByCard: %.2f, PayByCredit: %.2f, PayBySertificate: %.2f)",
                          L"CloseCheck", id, Cash, PayByCard, PayByCredit, PayByCertificate);
        const bool done = GetDriver().CloseCheck(id, Cash, PayByCard, PayByCredit, PayByCertificate);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s: %s", L"CloseCheck", BoolText(done));
    });
}

HRESULT TTovex1C11::CancelCheck(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"CancelCheck", DeviceID, Res, &TDriver1Cst11::CancelCheck);
}

HRESULT TTovex1C11::CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        GetLogger().Debug(L"%s(DeviceID: %s, Amount: %.2f)", L"CashInOutcome", BstrView(DeviceID), Amount);
        const bool done = GetDriver().CashInOutcome(BstrView(DeviceID), Amount);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s: %s", L"CashInOutcome", BoolText(done));
    });
}

HRESULT TTovex1C11::PrintXReport(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"PrintXReport", DeviceID, Res, &TDriver1Cst11::PrintXReport);
}

HRESULT TTovex1C11::PrintZReport(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"PrintZReport", DeviceID, Res, &TDriver1Cst11::PrintZReport);
}

HRESULT TTovex1C11::OpenCashDrawer(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        GetLogger().Debug(L"OpenCashDrawer(DeviceID: %s)", BstrView(DeviceID));
        // Interface 1.1 knows one drawer.
        const bool done = GetDriver().OpenCashDrawer(BstrView(DeviceID), 0);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"OpenCashDrawer: %s", BoolText(done));
    });
}

HRESULT TTovex1C11::GetLineLength(BSTR DeviceID, LONG* LineLength, VARIANT_BOOL* Res)
{
    return LineLengthMember(DeviceID, LineLength, Res);
}

HRESULT TTovex1C11::SetLang(LONG LangID)
{
    return SafeCall([&] { SetCustomTranslationLanguage(LangID == 0 ? L"RU" : L"EN"); });
}

HRESULT TTovex1C11::OpenShift(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"OpenShift", DeviceID, Res, &TDriver1Cst11::OpenShift);
}

HRESULT TTovex1C11::PrintFiscalString2(BSTR DeviceID, BSTR Name, double Quantity, double Price, double Amount,
                                       LONG Department, LONG Tax1, LONG Tax2, LONG Tax3, LONG Tax4, VARIANT_BOOL* Rex)
{
    return SafeCall([&] {
        const std::wstring_view id = BstrView(DeviceID);
        GetLogger().Debug(L"%s(DeviceID: %s, Name: %s, Quantity: %.3f, Price: %.2f,Amount: %.2f, Department: %d, "
                          L"Tax1: %d, Tax2: %d, Tax3: %d, Tax4: %d)",
                          L"PrintFiscalString2", id, BstrView(Name), Quantity, Price, Amount, Department, Tax1, Tax2,
                          Tax3, Tax4);
        const std::array<int, 4> taxes = {Tax1, Tax2, Tax3, Tax4};
        const bool done =
            GetDriver().PrintFiscalString2(id, BstrView(Name), Quantity, Price, Amount, Department, taxes);
        Required(Rex) = ComBool(done);
        GetLogger().Debug(L"%s: %s", L"PrintFiscalString2", BoolText(done));
    });
}

HRESULT TTovex1C11::ContinuePrinting(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"ContinuePrinting", DeviceID, Res, &TDriver1Cst11::ContinuePrinting);
}

HRESULT TTovex1C11::CheckPrintingStatus(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"CheckPrintingStatus", DeviceID, Res, &TDriver1Cst11::CheckPrintingStatus);
}

HRESULT TTovex1C11::DeviceControlHEX(BSTR DeviceID, BSTR TxData, BSTR* RxData, VARIANT_BOOL* Res)
{
    return DeviceControlHexMember(DeviceID, TxData, RxData, Res);
}

} // namespace tovex
