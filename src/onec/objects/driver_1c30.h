// The driver object of 1C's fiscal-registrar interfaces 3.x and 4.x: logical devices opened with the settings that 1C
// wrote one by one (SetParameter) or handed over at once (ConnectEquipment), over one main driver object of its own,
// and the last result that 1C reads with GetLastError.
//
// Every device method selects its device by the identifier that Open gave, which writes that device's connection
// settings into the shared main object, and then runs the device's operation; it logs its first line, an error line
// when it fails and its ".end" line. A failure never leaves the object: the method answers false and keeps the code
// and text.
#pragma once

#include "onec/device/device3.h"
#include "onec/objects/additional_actions.h"
#include "onec/objects/driver_1c_frame.h"
#include "onec/objects/param_list.h"

namespace tovex
{

class TDriver1Cst30 : public TDriver1CFrame
{
public:
    TDriver1Cst30();

    // 3002 for format versions below 34, 4007 from there.
    int GetInterfaceRevision() const;
    bool GetDescription(std::wstring& driverDescription);
    bool GetParameters(std::wstring& tableParameters) const;
    bool SetParameter(std::wstring_view name, const Variant& value);
    // Leaves the last result of an earlier call in place when it succeeds.
    bool Open(std::wstring& deviceID);
    bool Close(std::wstring_view deviceID);
    bool DeviceTest(std::wstring& description, std::wstring& demoModeIsActivated);
    bool GetAdditionalActions(std::wstring& tableActions);
    bool DoAdditionalAction(std::wstring_view actionName);
    // Neither is offered: both answer false with -12.
    bool GetLocalizationPattern(std::wstring& localizationPattern);
    bool SetLocalization(std::wstring_view languageCode, std::wstring_view localizationPattern);

    // The equipment interface of 4.x. The type of equipment is not looked at.
    bool EquipmentParameters(std::wstring_view equipmentType, std::wstring& tableParameters) const;
    // Text that is no XML, a root that is not "Parameters" or a value that does not convert raises, with no device
    // opened and the last result untouched.
    bool ConnectEquipment(std::wstring& deviceID, std::wstring_view equipmentType,
                          std::wstring_view connectionParameters);
    // Always true; the outcome of the closing stays in the last result.
    bool DisconnectEquipment(std::wstring_view deviceID);
    bool EquipmentTest(std::wstring_view equipmentType, std::wstring_view connectionParameters,
                       std::wstring& description, std::wstring& demoModeIsActivated);
    bool EquipmentAutoSetup(std::wstring& equipmentType, std::wstring_view connectionParams1,
                            std::wstring& connectionParams2);
    bool SetApplicationInformation(std::wstring_view applicationSettings);

    bool GetDataKKT(std::wstring_view deviceID, std::wstring& tableParametersKKT);
    bool OperationFN(std::wstring_view deviceID, int operationType, std::wstring_view parametersFiscal);
    bool OpenShift(std::wstring_view deviceID, std::wstring_view inputParameters, std::wstring& outputParameters);
    bool CloseShift(std::wstring_view deviceID, std::wstring_view inputParameters, std::wstring& outputParameters);
    bool GetCurrentStatus(std::wstring_view deviceID, std::wstring_view inputParameters,
                          std::wstring& outputParameters);
    bool ReportCurrentStatusOfSettlements(std::wstring_view deviceID, std::wstring_view inputParameters,
                                          std::wstring& outputParameters);
    bool ProcessCheck(std::wstring_view deviceID, bool electronically, std::wstring_view checkPackage,
                      std::wstring& documentOutputParameters);
    // Always as a paper receipt, whatever 1C says.
    bool ProcessCorrectionCheck(std::wstring_view deviceID, bool electronically, std::wstring_view checkPackage,
                                std::wstring& documentOutputParameters);
    bool PrintTextDocument(std::wstring_view deviceID, std::wstring_view documentPackage);
    bool CashInOutcome(std::wstring_view deviceID, std::wstring_view inputParameters, double amount);
    bool OpenCashDrawer(std::wstring_view deviceID);
    bool PrintXReport(std::wstring_view deviceID, std::wstring_view inputParameters);
    bool PrintCheckCopy(std::wstring_view deviceID, std::wstring_view checkNumber);
    bool GetLineLength(std::wstring_view deviceID, int& lineLength);
    bool FNPiotEncryptData(std::wstring_view deviceID, std::wstring_view incomingDataHEX, std::wstring& outputDataHEX);
    bool FNPiotDecryptData(std::wstring_view deviceID, std::wstring_view incomingDataHEX, std::wstring& outputDataHEX);
    bool PiotSetChallenge(std::wstring_view deviceID, std::wstring_view incomingData, std::wstring& outputData);
    bool PiotCheckChallenge(std::wstring_view deviceID, std::wstring_view incomingData, std::wstring& outputData);
    bool PiotSetDKMsg(std::wstring_view deviceID, std::wstring_view requestPart, std::wstring_view hash,
                      std::wstring& binaryStructure);
    bool PiotGetDKMsg(std::wstring_view deviceID, std::wstring_view binaryStructure, std::wstring& requestPart,
                      std::wstring& arrayNumbers, std::wstring& hash);
    bool OpenSessionRegistrationKM(std::wstring_view deviceID);
    bool CloseSessionRegistrationKM(std::wstring_view deviceID);
    bool RequestKM(std::wstring_view deviceID, std::wstring_view requestKM, std::wstring& requestKMResult);
    bool GetProcessingKMResult(std::wstring_view deviceID, std::wstring& processingKMResult, int& requestStatus);
    bool ConfirmKM(std::wstring_view deviceID, std::wstring_view requestGUID, int confirmationType);

    // 1C's format version, which it reads and writes as zm_FormatVersion.
    int FFormatVersion = 30;
    // What SetParameter and ConnectEquipment wrote; each new device starts from a copy.
    TDeviceParams17 FParams;

private:
    // A new device of the list with a copy of the settings.
    TDevice1C3& AddDevice();
    // Selects the device, logging the devices there are when none has that identifier.
    void Select(std::wstring_view deviceID);
    void LogDevices();
    // The work inside the error capture: a failure writes "<label> Error <message>" and is recorded.
    template <class Work>
    bool Captured(std::wstring_view label, Work&& work);
    // The frame of every device method: the first line, a cleared last result, the selection and the work on the
    // selected device, and "<end>.end".
    template <class Work>
    bool OnDevice3(std::wstring_view firstLine, std::wstring_view label, std::wstring_view deviceID, Work&& work,
                   std::wstring_view end = {});

    TLogger FLogger{L"TDriver1Cst30"};
    TAdditionalActions FAdditionalActions;
    TParamList1C FParamList;
};

} // namespace tovex
