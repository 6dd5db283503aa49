// The COM class through which 1C uses the library as a fiscal registrar of its driver interface 1.7. Every member
// hands its call to the class's driver object, made on first use; most log the call and what came back.
#pragma once

#include "onec/objects/com_1c_fn.h"
#include "onec/objects/driver_1c17.h"
#include "typelib/onec_interfaces.h"

namespace tovex
{

class TTovex1C17 final : public OneCClassFN<ITovex1C17, TDriver1Cst17>
{
public:
    TTovex1C17();

    HRESULT GetDataKKT(BSTR DeviceID, BSTR* TableParametersKKT, VARIANT_BOOL* Res) override;
    HRESULT OperationFN(BSTR DeviceID, LONG OperationType, BSTR CashierName, BSTR ParametersFiscal,
                        VARIANT_BOOL* Res) override;
    HRESULT OpenShift(BSTR DeviceID, BSTR CashierName, LONG* SessionNumber, LONG* DocumentNumber,
                      VARIANT_BOOL* Res) override;
    HRESULT CloseShift(BSTR DeviceID, BSTR CashierName, LONG* SessionNumber, LONG* DocumentNumber,
                       VARIANT_BOOL* Res) override;
    HRESULT ProcessCheck(BSTR DeviceID, BSTR CashierName, VARIANT_BOOL Electronically, BSTR CheckPackage,
                         LONG* CheckNumber, LONG* SessionNumber, BSTR* FiscalSign, BSTR* AddressSiteInspections,
                         VARIANT_BOOL* Res) override;
    HRESULT ProcessCorrectionCheck(BSTR DeviceID, BSTR CashierName, BSTR CheckCorrectionPackage, LONG* CheckNumber,
                                   LONG* SessionNumber, BSTR* FiscalSign, BSTR* AddressSiteInspections,
                                   VARIANT_BOOL* Res) override;
    HRESULT CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res) override;
    HRESULT ReportCurrentStatusOfSettlements(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT PrintXReport(BSTR DeviceID, VARIANT_BOOL* Res) override;

private:
    using ShiftOperation = bool (TDriver1Cst17::*)(std::wstring_view, std::wstring_view, int&, int&);
    HRESULT ShiftMember(std::wstring_view name, ShiftOperation operation, BSTR DeviceID, BSTR CashierName,
                        LONG* SessionNumber, LONG* DocumentNumber, VARIANT_BOOL* Res);
};

} // namespace tovex
