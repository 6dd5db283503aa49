// The COM class through which 1C uses the library as a fiscal registrar of its driver interface 1.0. Besides its
// driver object it keeps the amount of the fourth payment type, which 1C writes before CloseCheck.
#pragma once

#include "automation/active_x_control_1c.h"
#include "typelib/onec_interfaces.h"

#include <memory>

namespace tovex
{

class TDriver1Cst;

class TTovex1C final : public Control1C<ITovex1C>
{
public:
    TTovex1C();
    ~TTovex1C() override;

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
    TDriver1Cst& GetDriver();
    template <class Operation>
    HRESULT OnDevice(std::wstring_view name, BSTR deviceID, VARIANT_BOOL* result, Operation operation);

    double FPayType4 = 0;
    std::unique_ptr<TDriver1Cst> FDriver;
};

} // namespace tovex
