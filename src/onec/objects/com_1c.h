// The COM class through which 1C uses the library as a fiscal registrar of its driver interface 1.0. Besides its
// driver object it keeps the amount of the fourth payment type, which 1C writes before CloseCheck.
#pragma once

#include "onec/objects/driver_1c.h"
#include "onec/objects/onec_class.h"
#include "typelib/onec_interfaces.h"

namespace tovex
{

class TTovex1C final : public OneCClass<ITovex1C, TDriver1Cst>
{
public:
    TTovex1C();

    HRESULT GetVersion(BSTR* Res) override;
    HRESULT GetLastError(BSTR* ErrorDescription, LONG* Res) override;
    HRESULT Close(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT PrintXReport(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT PrintZReport(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res) override;
    HRESULT OpenCheck(BSTR DeviceID, VARIANT_BOOL IsFiscalCheck, VARIANT_BOOL IsReturnCheck,
                      VARIANT_BOOL CancelOpenedCheck, LONG* CheckNumber, LONG* SessionNumber,
                      VARIANT_BOOL* Res) override;
    HRESULT PrintFiscalString(BSTR DeviceID, BSTR Name, double Quantity, double Price, double Amount, LONG Department,
                              float Tax, VARIANT_BOOL* Res) override;
    HRESULT CloseCheck(BSTR DeviceID, double Cash, double PayByCard, double PayByCredit, VARIANT_BOOL* Res) override;
    HRESULT CancelCheck(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT PrintNonFiscalString(BSTR DeviceID, BSTR TextString, VARIANT_BOOL* Res) override;
    HRESULT DeviceTest(IDispatch* ValuesArray, BSTR* AdditionalDescription, VARIANT_BOOL* Res) override;
    HRESULT Open(IDispatch* ValuesArray, BSTR* DeviceID, VARIANT_BOOL* Res) override;
    HRESULT CheckPrintingStatus(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT ContinuePrinting(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT OpenCashDrawer(BSTR DeviceID, LONG CashDrawerID, VARIANT_BOOL* Value) override;
    HRESULT LoadLogo(IDispatch* ValuesArray, BSTR LogoFileName, VARIANT_BOOL CenterLogo, LONG* LogoSize,
                     BSTR* AdditionalDescription, VARIANT_BOOL* Value) override;
    HRESULT OpenSession(BSTR DeviceID, VARIANT_BOOL* Value) override;
    HRESULT DeviceControl(BSTR DeviceID, BSTR TxData, BSTR* RxData, VARIANT_BOOL* Res) override;
    HRESULT DeviceControlHEX(BSTR DeviceID, BSTR TxData, BSTR* RxData, VARIANT_BOOL* Res) override;
    HRESULT Get_DiscountOnCheck(double* Value) override;
    HRESULT Set_DiscountOnCheck(double Value) override;
    HRESULT Get_PayType4(double* Value) override;
    HRESULT Set_PayType4(double Value) override;

private:
    double FPayType4 = 0;
};

} // namespace tovex
