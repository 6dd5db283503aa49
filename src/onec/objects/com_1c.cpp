#include "onec/objects/com_1c.h"

#include "foundation/byte_text.h"
#include "onec/packages/values_array.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "typelib/identifiers.h"

namespace tovex
{
namespace
{

// The array that 1C passes, shared with the device that reads it.
Variant ValuesArrayOf(IDispatch* array)
{
    Variant value;
    if (array != nullptr)
    {
        array->AddRef();
        value.vt = VT_DISPATCH;
        value.pdispVal = array;
    }
    return value;
}

// The raw command's characters are bytes, one each.
std::wstring AsHex(std::wstring_view text)
{
    return StrToHex(ToAnsi(text));
}

} // namespace

TTovex1C::TTovex1C() : OneCClass(CLSID_Ormeta1C, L"TTovex1C") {}

HRESULT TTovex1C::GetVersion(BSTR* Res)
{
    return VersionMember(Res);
}

HRESULT TTovex1C::GetLastError(BSTR* ErrorDescription, LONG* Res)
{
    return LastErrorMember(ErrorDescription, Res);
}

HRESULT TTovex1C::Close(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"Close", DeviceID, Res, &TDriver1Cst::Close);
}

HRESULT TTovex1C::PrintXReport(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"PrintXReport", DeviceID, Res, &TDriver1Cst::PrintXReport);
}

HRESULT TTovex1C::PrintZReport(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"PrintZReport", DeviceID, Res, &TDriver1Cst::PrintZReport);
}

HRESULT TTovex1C::CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res)
{
    return CashMember(DeviceID, Amount, Res);
}

HRESULT TTovex1C::OpenCheck(BSTR DeviceID, VARIANT_BOOL IsFiscalCheck, VARIANT_BOOL IsReturnCheck,
                            VARIANT_BOOL CancelOpenedCheck, LONG* CheckNumber, LONG* SessionNumber, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Required(Res) =
            OpenCheckMember(DeviceID, IsFiscalCheck, IsReturnCheck, CancelOpenedCheck, CheckNumber, SessionNumber);
    });
}

HRESULT TTovex1C::PrintFiscalString(BSTR DeviceID, BSTR Name, double Quantity, double Price, double Amount,
                                    LONG Department, float Tax, VARIANT_BOOL* Res)
{
    return SafeCall(
        [&] { Required(Res) = PrintFiscalStringMember(DeviceID, Name, Quantity, Price, Amount, Department, Tax); });
}

HRESULT TTovex1C::CloseCheck(BSTR DeviceID, double Cash, double PayByCard, double PayByCredit, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        const std::wstring_view id = BstrView(DeviceID);
        GetLogger().Debug(L"%s(DeviceID: %s, Cash: %.2f, PayByCard: %.2f, PayByCredit: %.2f, PayType4: %.2f)",
                          L"CloseCheck", id, Cash, PayByCard, PayByCredit, FPayType4);
        const bool done = GetDriver().CloseCheck(id, Cash, PayByCard, PayByCredit, FPayType4);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s: %s", L"CloseCheck", BoolToStr(done));
    });
}

HRESULT TTovex1C::CancelCheck(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"CancelCheck", DeviceID, Res, &TDriver1Cst::CancelCheck);
}

HRESULT TTovex1C::PrintNonFiscalString(BSTR DeviceID, BSTR TextString, VARIANT_BOOL* Res)
{
    return SafeCall([&] { Required(Res) = PrintNonFiscalStringMember(DeviceID, TextString, false); });
}

HRESULT TTovex1C::DeviceTest(IDispatch* ValuesArray, BSTR* AdditionalDescription, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(AdditionalDescription);
        const Variant array = ValuesArrayOf(ValuesArray);
        GetLogger().Debug(L"%s(ValuesArray:(%s))", L"DeviceTest", ValuesArrayToStr(array, false));
        std::wstring description, demoMode;
        const bool done = GetDriver().DeviceTest(array, description, demoMode);
        Give(AdditionalDescription, description);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s(ValuesArray: (%s); AdditionalDescription: %s): %s", L"DeviceTest",
                          ValuesArrayToStr(array, true), description, BoolToStr(done));
    });
}

HRESULT TTovex1C::Open(IDispatch* ValuesArray, BSTR* DeviceID, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(DeviceID);
        const Variant array = ValuesArrayOf(ValuesArray);
        GetLogger().Debug(L"%s(ValuesArray:(%s))", L"Open", ValuesArrayToStr(array, false));
        std::wstring id;
        const bool done = GetDriver().Open(array, id);
        Give(DeviceID, id);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s(ValuesArray: (%s); DeviceID: %s): %s", L"Open", ValuesArrayToStr(array, true), id,
                          BoolToStr(done));
    });
}

HRESULT TTovex1C::CheckPrintingStatus(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"CheckPrintingStatus", DeviceID, Res, &TDriver1Cst::CheckPrintingStatus);
}

HRESULT TTovex1C::ContinuePrinting(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return DeviceMember(L"ContinuePrinting", DeviceID, Res, &TDriver1Cst::ContinuePrinting);
}

HRESULT TTovex1C::OpenCashDrawer(BSTR DeviceID, LONG CashDrawerID, VARIANT_BOOL* Value)
{
    return SafeCall([&] {
        GetLogger().Debug(L"OpenCashDrawer(DeviceID: %s)", BstrView(DeviceID));
        const bool done = GetDriver().OpenCashDrawer(BstrView(DeviceID), CashDrawerID);
        Required(Value) = ComBool(done);
        GetLogger().Debug(L"OpenCashDrawer: %s", BoolToStr(done));
    });
}

HRESULT TTovex1C::LoadLogo(IDispatch* ValuesArray, BSTR LogoFileName, VARIANT_BOOL CenterLogo, LONG* LogoSize,
                           BSTR* AdditionalDescription, VARIANT_BOOL* Value)
{
    return SafeCall([&] {
        Emptied(AdditionalDescription);
        const Variant array = ValuesArrayOf(ValuesArray);
        const bool center = CenterLogo != VARIANT_FALSE;
        int size = Required(LogoSize);
        GetLogger().Debug(L"LoadLogo(ValuesArray: (%s); LogoFileName: %s; CenterLogo: %s; LogoSize: %d)",
                          LogoValuesArrayToStr(array), BstrView(LogoFileName), BoolToStr(center), size);
        std::wstring description;
        const bool done = GetDriver().LoadLogo(array, BstrView(LogoFileName), center, size, description);
        *LogoSize = size;
        Give(AdditionalDescription, description);
        Required(Value) = ComBool(done);
        GetLogger().Debug(L"LoadLogo(AdditionalDescription: %s): %s", description, BoolToStr(done));
    });
}

HRESULT TTovex1C::OpenSession(BSTR DeviceID, VARIANT_BOOL* Value)
{
    return SafeCall([&] {
        GetLogger().Debug(L"Opensession(%s)", BstrView(DeviceID));
        const bool done = GetDriver().OpenSession(BstrView(DeviceID));
        Required(Value) = ComBool(done);
        GetLogger().Debug(L"OpenSession(%s): %s", BstrView(DeviceID), BoolToStr(done));
    });
}

HRESULT TTovex1C::DeviceControl(BSTR DeviceID, BSTR TxData, BSTR* RxData, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(RxData);
        const std::wstring_view id = BstrView(DeviceID);
        GetLogger().Debug(L"DeviceControl(%s, Tx: \"%s\")", id, AsHex(BstrView(TxData)));
        std::wstring answer;
        const bool done = GetDriver().DeviceControl(id, BstrView(TxData), answer);
        Give(RxData, answer);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"DeviceControl(%s, Rx: \"%s\"): %s", id, AsHex(answer), BoolToStr(done));
    });
}

HRESULT TTovex1C::DeviceControlHEX(BSTR DeviceID, BSTR TxData, BSTR* RxData, VARIANT_BOOL* Res)
{
    return DeviceControlHexMember(DeviceID, TxData, RxData, Res);
}

HRESULT TTovex1C::Get_DiscountOnCheck(double* Value)
{
    return SafeCall([&] {
        GetLogger().Debug(L"Get_DiscountOnCheck");
        Required(Value) = GetDriver().FDiscountOnCheck;
        GetLogger().Debug(L"Get_DiscountOnCheck %.2f", *Value);
    });
}

HRESULT TTovex1C::Set_DiscountOnCheck(double Value)
{
    return SafeCall([&] {
        GetLogger().Debug(L"Set_DiscountOnCheck %.2f", Value);
        GetDriver().FDiscountOnCheck = Value;
    });
}

// The fourth payment lives with the COM object: reading or writing it makes no driver object.
HRESULT TTovex1C::Get_PayType4(double* Value)
{
    return SafeCall([&] {
        Required(Value) = FPayType4;
        GetLogger().Debug(L"Get_PayType4 %.2f", FPayType4);
    });
}

HRESULT TTovex1C::Set_PayType4(double Value)
{
    return SafeCall([&] {
        GetLogger().Debug(L"Set_PayType4 %.2f", Value);
        FPayType4 = Value;
    });
}

} // namespace tovex
