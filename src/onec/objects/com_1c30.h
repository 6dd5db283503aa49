// The COM class through which 1C uses the library as a fiscal registrar of its driver interfaces 3.x and 4.x. Each
// member hands its call to the class's driver object, made on first use, which logs its own steps; only GetLastError
// and GetLineLength log here.
#pragma once

#include "onec/objects/driver_1c30.h"
#include "onec/objects/onec_class.h"
#include "typelib/onec_interfaces.h"

#include <initializer_list>
#include <vector>

namespace tovex
{

// Pairs the 3.x and 4.x COM interface with its driver class. It derives from OneCClass directly,
// not from OneCClassFN, because the common members there have other signatures: GetDescription,
// for one, fills eight pointers there and two here. The public members are thin, and the order of
// work that keeps the caller's pointers consistent is in the private Member template, so a change
// there touches nearly every method.
class TTovex1C30 final : public OneCClass<ITovex1C30, TDriver1Cst30>
{
public:
    TTovex1C30();

    // Returns the number itself through Res, so there is no separate flag to say whether it was
    // obtained.
    HRESULT GetInterfaceRevision(LONG* Res) override;
    HRESULT GetDescription(BSTR* DriverDescription, VARIANT_BOOL* Res) override;
    // Res is a LONG here, not the VARIANT_BOOL of the members around it.
    HRESULT GetLastError(BSTR* ErrorDescription, LONG* Res) override;
    HRESULT GetParameters(BSTR* TableParameters, VARIANT_BOOL* Res) override;
    HRESULT SetParameter(BSTR Name, VARIANT Value, VARIANT_BOOL* Res) override;
    HRESULT Open(BSTR* DeviceID, VARIANT_BOOL* Res) override;
    HRESULT Close(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT DeviceTest(BSTR* Description, BSTR* DemoModeIsActivated, VARIANT_BOOL* Res) override;
    HRESULT EquipmentParameters(BSTR EquipmentType, BSTR* TableParameters, VARIANT_BOOL* Res) override;
    HRESULT ConnectEquipment(BSTR* DeviceID, BSTR EquipmentType, BSTR ConnectionParameters, VARIANT_BOOL* Res) override;
    HRESULT DisconnectEquipment(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT EquipmentTest(BSTR EquipmentType, BSTR ConnectionParameters, BSTR* Description, BSTR* DemoModeIsActivated,
                          VARIANT_BOOL* Res) override;
    // The window and time-out stay in the signature because override demands an exact match with
    // the interface, although the definition leaves both unnamed.
    HRESULT EquipmentAutoSetup(BSTR* EquipmentType, BSTR ConnectionParams1, BSTR* ConnectionParams2,
                               BSTR ShowAutoSetupWindow, LONG Timeout, VARIANT_BOOL* Res) override;
    HRESULT SetApplicationInformation(BSTR ApplicationSettings, VARIANT_BOOL* Res) override;
    HRESULT FNPiotEncryptData(BSTR DeviceID, BSTR IncomingDataHEX, BSTR* OutputDataHEX, VARIANT_BOOL* Res) override;
    HRESULT FNPiotDecryptData(BSTR DeviceID, BSTR IncomingDataHEX, BSTR* OutputDataHEX, VARIANT_BOOL* Res) override;
    HRESULT PiotSetChallenge(BSTR DeviceID, BSTR IncomingData, BSTR* OutputData, VARIANT_BOOL* Res) override;
    HRESULT PiotCheckChallenge(BSTR DeviceID, BSTR IncomingData, BSTR* OutputData, VARIANT_BOOL* Res) override;
    HRESULT PiotSetDKMsg(BSTR DeviceID, BSTR RequestPart, BSTR Hash, BSTR* BinaryStructure, VARIANT_BOOL* Res) override;
    HRESULT PiotGetDKMsg(BSTR DeviceID, BSTR BinaryStructure, BSTR* RequestPart, BSTR* ArrayNumbers, BSTR* Hash,
                         VARIANT_BOOL* Res) override;
    HRESULT GetAdditionalActions(BSTR* TableActions, VARIANT_BOOL* Res) override;
    HRESULT DoAdditionalAction(BSTR ActionName, VARIANT_BOOL* Res) override;
    HRESULT GetDataKKT(BSTR DeviceID, BSTR* TableParametersKKT, VARIANT_BOOL* Res) override;
    HRESULT OperationFN(BSTR DeviceID, LONG OperationType, BSTR ParametersFiscal, VARIANT_BOOL* Res) override;
    HRESULT OpenShift(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, VARIANT_BOOL* Res) override;
    HRESULT CloseShift(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, VARIANT_BOOL* Res) override;
    HRESULT ProcessCheck(BSTR DeviceID, VARIANT_BOOL Electronically, BSTR CheckPackage, BSTR* DocumentOutputParameters,
                         VARIANT_BOOL* Res) override;
    HRESULT ProcessCorrectionCheck(BSTR DeviceID, VARIANT_BOOL Electronically, BSTR CheckPackage,
                                   BSTR* DocumentOutputParameters, VARIANT_BOOL* Res) override;
    HRESULT CashInOutcome(BSTR DeviceID, BSTR InputParameters, double Amount, VARIANT_BOOL* Res) override;
    HRESULT PrintXReport(BSTR DeviceID, BSTR InputParameters, VARIANT_BOOL* Res) override;
    HRESULT GetCurrentStatus(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, VARIANT_BOOL* Res) override;
    HRESULT ReportCurrentStatusOfSettlements(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters,
                                             VARIANT_BOOL* Res) override;
    HRESULT OpenCashDrawer(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT GetLineLength(BSTR DeviceID, LONG* LineLength, VARIANT_BOOL* Res) override;
    HRESULT PrintCheckCopy(BSTR DeviceID, BSTR CheckNumber, VARIANT_BOOL* Res) override;
    HRESULT PrintTextDocument(BSTR DeviceID, BSTR DocumentPackage, VARIANT_BOOL* Res) override;
    // The two accessors work on a field of the driver, so a value set here is seen by later calls
    // on the same object.
    HRESULT Get_zm_FormatVersion(LONG* Value) override;
    HRESULT Set_zm_FormatVersion(LONG Value) override;
    HRESULT OpenSessionRegistrationKM(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT CloseSessionRegistrationKM(BSTR DeviceID, VARIANT_BOOL* Res) override;
    HRESULT RequestKM(BSTR DeviceID, BSTR RequestKM, BSTR* RequestKMResult, VARIANT_BOOL* Res) override;
    // The one member that fills both a text and a number: the text goes through Member, the number
    // through its lambda.
    HRESULT GetProcessingKMResult(BSTR DeviceID, BSTR* ProcessingKMResult, LONG* RequestStatus,
                                  VARIANT_BOOL* Res) override;
    HRESULT ConfirmKM(BSTR DeviceID, BSTR RequestGUID, LONG ConfirmationType, VARIANT_BOOL* Res) override;
    HRESULT GetLocalizationPattern(BSTR* LocalizationPattern, VARIANT_BOOL* Res) override;
    HRESULT SetLocalization(BSTR LanguageCode, BSTR LocalizationPattern, VARIANT_BOOL* Res) override;

private:
    using Texts = std::vector<std::wstring>;

    // Empties the out texts, runs the operation on texts of its own and hands them and its result back.
    template <class Operation>
    HRESULT Member(VARIANT_BOOL* result, std::initializer_list<BSTR*> outs, Operation operation)
    {
        // The lambda captures by reference, including the pointer list, whose array lasts no
        // longer than the caller's full expression; it must run before Member returns and must not
        // be stored.
        return SafeCall([&] {
            // All pointers are emptied before the driver starts, so a throw part-way leaves empty
            // texts, not old ones.
            for (BSTR* text : outs)
                Emptied(text);
            // One string per pointer, created empty. The operation may fill them but must not
            // resize the vector: a shorter one would put the indexing below out of range, and
            // growth could break references the driver holds to its elements.
            Texts texts(outs.size());
            // A false result does not stop the function: the texts are still handed over, so the
            // driver can refuse a call and return text with it. An exception does stop it, and the
            // strings are dropped.
            const bool done = operation(texts);
            std::size_t index = 0;
            // Pointers and strings are paired by position. For a list of Description and
            // DemoModeIsActivated, index 0 goes to the first and 1 to the second; for an empty
            // list the loop does nothing.
            for (BSTR* text : outs)
                Give(text, texts[index++]);
            // Set last, so the flag is not written as true before each text has been handed over.
            Required(result) = ComBool(done);
        });
    }
};

} // namespace tovex
