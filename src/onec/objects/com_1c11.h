// The COM class through which 1C uses the library as a fiscal registrar of its driver interface 1.1. Every member
// logs its call, hands it to the class's driver object, made on first use, and logs what came back.
#pragma once

#include "onec/objects/driver_1c11.h"
#include "onec/objects/onec_class.h"
#include "typelib/onec_interfaces.h"

namespace tovex
{

class TTovex1C11 final : public OneCClass<ITovex1C11, TDriver1Cst11>
{
public:
    TTovex1C11();

    HRESULT GetVersion(BSTR* Res) override;
    HRESULT GetDescription(BSTR* Name, BSTR* Description, BSTR* EquipmentType, LONG* InterfaceRevision,
                           VARIANT_BOOL* IntegrationLibrary, VARIANT_BOOL* MainDriverInstalled, BSTR* GetDownloadURL,
                           VARIANT_BOOL* Res) override;
    HRESULT GetLastError(BSTR* ErrorDescription, LONG* Res) override;
    HRESULT GetParameters(BSTR* TableParameters, VARIANT_BOOL* Res) override;
    HRESULT SetParameter(BSTR Name, VARIANT Value, VARIANT_BOOL* Res) override;
    HRESULT Open(BSTR* DeviceID, VARIANT_BOOL* Res) override;
    HRESULT Close(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT DeviceTest(BSTR* Description, BSTR* DemoModeIsActivated, VARIANT_BOOL* Res) override;
    HRESULT GetAdditionalActions(BSTR* TableActions, VARIANT_BOOL* Res) override;
    HRESULT DoAdditionalAction(BSTR ActionName, VARIANT_BOOL* Res) override;
    HRESULT OpenCheck(BSTR DeviceID, VARIANT_BOOL IsFiscalCheck, VARIANT_BOOL IsReturnCheck,
                      VARIANT_BOOL CancelOpenedCheck, LONG* CheckNumber, LONG* SessionNumber,
                      VARIANT_BOOL* Res) override;
    HRESULT PrintFiscalString(BSTR DeviceID, BSTR Name, double Quantity, double Price, double Amount, LONG Department,
                              double Tax, VARIANT_BOOL* Res) override;
    HRESULT PrintNonFiscalString(BSTR DeviceID, BSTR TextString, VARIANT_BOOL* Res) override;
    HRESULT PrintBarCode(BSTR DeviceID, BSTR BarcodeType, BSTR BarCode, VARIANT_BOOL* Res) override;
    HRESULT CloseCheck(BSTR DeviceID, double Cash, double PayByCard, double PayByCredit, double PayByCertificate,
                       VARIANT_BOOL* Res) override;
    HRESULT CancelCheck(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res) override;
    HRESULT PrintXReport(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT PrintZReport(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT OpenCashDrawer(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT GetLineLength(BSTR DeviceID, LONG* LineLength, VARIANT_BOOL* Res) override;
    HRESULT SetLang(LONG LangID) override;
    HRESULT OpenShift(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT PrintFiscalString2(BSTR DeviceID, BSTR Name, double Quantity, double Price, double Amount, LONG Department,
                               LONG Tax1, LONG Tax2, LONG Tax3, LONG Tax4, VARIANT_BOOL* Rex) override;
    HRESULT ContinuePrinting(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT CheckPrintingStatus(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT DeviceControlHEX(BSTR DeviceID, BSTR TxData, BSTR* RxData, VARIANT_BOOL* Res) override;
};

} // namespace tovex
