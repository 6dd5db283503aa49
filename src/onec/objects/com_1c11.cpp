#include "onec/objects/com_1c11.h"

#include "platform/format.h"
#include "typelib/identifiers.h"

namespace tovex
{
namespace
{

constexpr DriverDescription1C Description11 = {
    .Name = L"Калвор-М: Товекс",
    .Description = L"Товекс",
    .EquipmentType = L"ФискальныйРегистратор",
    .InterfaceRevision = 1005,
};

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
    return DescriptionMember(Description11, Name, Description, EquipmentType, InterfaceRevision, IntegrationLibrary,
                             MainDriverInstalled, GetDownloadURL, Res);
}

HRESULT TTovex1C11::GetLastError(BSTR* ErrorDescription, LONG* Res)
{
    return LastErrorMember(ErrorDescription, Res);
}

HRESULT TTovex1C11::GetParameters(BSTR* TableParameters, VARIANT_BOOL* Res)
{
    return ParametersMember(TableParameters, Res);
}

HRESULT TTovex1C11::SetParameter(BSTR Name, VARIANT Value, VARIANT_BOOL* Res)
{
    return SetParameterMember(Name, Value, Res);
}

HRESULT TTovex1C11::Open(BSTR* DeviceID, VARIANT_BOOL* Res)
{
    return OpenMember(DeviceID, Res);
}

HRESULT TTovex1C11::Close(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"Close", DeviceID, Res, &TDriver1Cst11::Close);
}

HRESULT TTovex1C11::DeviceTest(BSTR* Description, BSTR* DemoModeIsActivated, VARIANT_BOOL* Res)
{
    return DeviceTestMember(Description, DemoModeIsActivated, Res);
}

HRESULT TTovex1C11::GetAdditionalActions(BSTR* TableActions, VARIANT_BOOL* Res)
{
    return AdditionalActionsMember(TableActions, Res);
}

HRESULT TTovex1C11::DoAdditionalAction(BSTR ActionName, VARIANT_BOOL* Res)
{
    return DoAdditionalActionMember(ActionName, Res);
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
        GetLogger().Debug(L"PrintBarCode: %s", BoolToStr(done));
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
        GetLogger().Debug(L"%s: %s", L"CloseCheck", BoolToStr(done));
    });
}

HRESULT TTovex1C11::CancelCheck(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"CancelCheck", DeviceID, Res, &TDriver1Cst11::CancelCheck);
}

HRESULT TTovex1C11::CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res)
{
    return CashMember(DeviceID, Amount, Res);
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
    return OpenCashDrawerMember(DeviceID, Res);
}

HRESULT TTovex1C11::GetLineLength(BSTR DeviceID, LONG* LineLength, VARIANT_BOOL* Res)
{
    return LineLengthMember(DeviceID, LineLength, Res);
}

HRESULT TTovex1C11::SetLang(LONG LangID)
{
    return LangMember(LangID);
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
        GetLogger().Debug(L"%s: %s", L"PrintFiscalString2", BoolToStr(done));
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
