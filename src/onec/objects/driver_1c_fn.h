// What the driver objects of 1C's interfaces 1.7 and 2.2 share: their settings, which 1C sets one by one before it
// opens a device, the two report actions, and the operations whose calls are the same in both.
//
// Each device that Open makes takes a copy of the settings as they stand then; a later setting reaches only the
// devices opened after it, and the temporary devices of DeviceTest and DoAdditionalAction.
#pragma once

#include "onec/device/device_params.h"
#include "onec/objects/additional_actions.h"
#include "onec/objects/driver_1c_frame.h"
#include "onec/objects/param_list.h"
#include "platform/com.h"

namespace tovex
{

// The interface number that the device list of interface 1.7 carries; 2.2 carries BPOVersion22.
inline constexpr int BPOVersion17 = 21;

class TDriver1CstFN : public TDriver1CFrame
{
public:
    // Always true.
    bool GetParameters(std::wstring& tableParameters) const;
    // False only for a value that does not convert; a name that is no setting is ignored.
    bool SetParameter(std::wstring_view name, const Variant& value);
    bool Open(std::wstring& deviceID);
    bool DeviceTest(std::wstring& description, std::wstring& demoModeIsActivated);
    bool GetAdditionalActions(std::wstring& tableActions);
    bool DoAdditionalAction(std::wstring_view actionName);

    bool ProcessCheck(std::wstring_view deviceID, std::wstring_view cashierName, bool electronically,
                      std::wstring_view checkPackage, int& checkNumber, int& sessionNumber, std::wstring& fiscalSign,
                      std::wstring& addressSiteInspections);
    bool GetCurrentStatus(std::wstring_view deviceID, int& checkNumber, int& sessionNumber, int& sessionState,
                          std::wstring& statusParameters);
    bool PrintTextDocument(std::wstring_view deviceID, std::wstring_view documentPackage);
    bool PrintXReport(std::wstring_view deviceID);
    // These two leave the last result of an earlier call in place.
    bool OpenCashDrawer(std::wstring_view deviceID, int drawerNumber);
    bool GetLineLength(std::wstring_view deviceID, int& lineLength);

    const TParamList1C& ParamList() const { return FParamList; }
    const TDeviceParams17& Params() const { return FParams; }

protected:
    // The interface is BPOVersion17 or BPOVersion22.
    TDriver1CstFN(std::wstring_view className, int bpoVersion);

    // The log lines of a forwarded operation; an empty one is not written.
    struct OperationTrace
    {
        std::wstring Start;
        std::wstring More; // after the start line
        std::wstring_view End;
        std::wstring_view Failure; // at ERROR level
    };

    // Clears the last result, runs the work on the device that the identifier names and records a failure.
    template <class Work>
    bool Forward(std::wstring_view deviceID, const OperationTrace& trace, Work&& work)
    {
        for (const std::wstring& line : {trace.Start, trace.More})
            if (!line.empty())
                Logger().Debug(line);
        ClearError();
        const bool done = OnDevice(deviceID, work, trace.Failure);
        if (!trace.End.empty())
            Logger().Debug(trace.End);
        return done;
    }

    // A receipt or correction receipt; its texts reach 1C only when it succeeded.
    bool ForwardReceipt(std::wstring_view deviceID, const OperationTrace& trace, int& checkNumber, int& sessionNumber,
                        std::wstring& fiscalSign, std::wstring& addressSiteInspections,
                        const std::function<void(TDevice1C&, TProcessedCheck&)>& receipt);

    bool Is22() const;

private:
    void CreateParamList();
    void StoreParameter(std::wstring_view name, const Variant& value);
    // A device of the list with a copy of the settings, freed when the work ends.
    template <class Work>
    void OnTemporaryDevice(Work&& work);

    TParamList1C FParamList;
    TAdditionalActions FAdditionalActions;
    TDeviceParams17 FParams;
};

} // namespace tovex
