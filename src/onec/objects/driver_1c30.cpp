/*
 * Serves 1C's interfaces 3.x and 4.x with the settings held in the object, in FParams, instead of
 * in a selected device. SetParameter and ConnectEquipment change FParams, and AddDevice copies it
 * into a new device for Open, a test or an additional action. Work on an opened device goes
 * through OnDevice3, which logs, clears the last error, selects the device by identifier and runs
 * a lambda. Captured lies under it: it logs a failure and lets the frame's Capture turn it into a
 * false answer. ConnectEquipment, DisconnectEquipment and EquipmentTest are built from Open, Close
 * and DeviceTest.
 */
#include "onec/objects/driver_1c30.h"

#include "automation/secret_text.h"
#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "onec/objects/driver_description.h"
#include "onec/objects/settings_3.h"
#include "platform/exception.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// From this format version on 1C speaks interface 4.x.
constexpr int FirstFormatVersion4 = 34;
// The two answers of GetInterfaceRevision, chosen by the format version that 1C works with.
constexpr int InterfaceRevision3 = 3002;
constexpr int InterfaceRevision4 = 4007;

// The receipt algorithms read it from the list.
constexpr int InterfaceNumber3 = 32;

// A value that has no text, such as an object, is refused by its conversion, not by the log.
std::wstring LogText(const Variant& value)
{
    // SetParameter builds its log line before it enters Captured, so an exception from this
    // conversion would escape to the caller. The placeholder lets the call go on to the real
    // conversion, whose failure is captured.
    try
    {
        return value.AsText();
    }
    catch (const std::exception&)
    {
        return L"<?\?>"; // the backslash keeps it from being a trigraph
    }
}

} // namespace

// Makes no device, unlike TDriver1Cst. Settings can still be taken at once, because they wait in
// FParams until AddDevice copies them.
TDriver1Cst30::TDriver1Cst30() : TDriver1CFrame(L"TDriver1Cst30", LogLevel::Error)
{
    FLogger.Debug(L"Create");
    FParamList = CreateParamList3();
    FAdditionalActions.Add(std::make_unique<TPrintTaxReportAdditionalAction>());
    FAdditionalActions.Add(std::make_unique<TPrintDepartmentReportAdditionalAction>());
    // Set on the list and not on a device, so it is in place before the first device is added.
    Devices().FBPOVersion = InterfaceNumber3;
}

// Runs work with two layers. The inner one writes the error under the given label and throws it
// on; the outer Capture stores it for 1C and makes the answer false.
template <class Work>
bool TDriver1Cst30::Captured(std::wstring_view label, Work&& work)
{
    return Capture([&] {
        try
        {
            work();
        }
        catch (const std::exception& error)
        {
            FLogger.Error(L"%s Error %s", label, MessageOf(error));
            // A bare throw passes on the original exception with its type, which a copy made from
            // the base class reference would lose.
            throw;
        }
    });
}

// The common course of an operation on an opened device. Selection happens inside Captured, so an
// identifier that cannot be selected is logged and reported just like a failure of the work
// itself, and the work does not run.
template <class Work>
bool TDriver1Cst30::OnDevice3(std::wstring_view firstLine, std::wstring_view label, std::wstring_view deviceID,
                              Work&& work, std::wstring_view end)
{
    FLogger.Debug(firstLine);
    ClearError();
    const bool done = Captured(label, [&] {
        Select(deviceID);
        // Every device of this object's list is one of interface 3.x.
        work(static_cast<TDevice1C3&>(*SelectedDevice()));
    });
    // Written after a failure too, because Captured returns false instead of throwing. An empty
    // end falls back on the label: PrintXReport ends with "PrintXReport.end", while CloseShift
    // passes another word and ends with "CloseShiftFN.end".
    FLogger.Debug(L"%s.end", end.empty() ? label : end);
    return done;
}

// The new device gets a copy of the settings as they are now. A later SetParameter changes FParams
// and not the devices added before it. The caller has to free the device, or keep it as Open does.
TDevice1C3& TDriver1Cst30::AddDevice()
{
    TDevice1C3& device = Devices().Add<TDevice1C3>();
    device.Params() = FParams;
    return device;
}

void TDriver1Cst30::LogDevices()
{
    TDevices1C& devices = Devices();
    for (std::size_t index = 0; index < devices.GetCount(); ++index)
        FLogger.Debug(L"ID %d", devices.GetItem(index).GetID());
}

// Selects a device and records in the log why that may fail. The lookup before SelectDevice serves
// the log alone; SelectDevice decides on its own what to do with the identifier.
void TDriver1Cst30::Select(std::wstring_view deviceID)
{
    FLogger.Debug(L"SelectDevice DeviceID = %s", deviceID);
    // The text must be a number before the list is searched. For a text such as "abc" there is no
    // number to look up, so the "not found" lines are skipped and SelectDevice receives the text
    // as it is.
    if (const std::optional<std::int32_t> id = TryStrToInt(deviceID); id && Devices().ItemByID(*id) == nullptr)
    {
        FLogger.Debug(L"Device %d  not found. Devices list: %d Items", *id, static_cast<int>(Devices().GetCount()));
        LogDevices();
    }
    SelectDevice(deviceID);
    // Reached when SelectDevice returned; if it throws, the missing end line shows where the call
    // stopped.
    FLogger.Debug(L"SelectDevice.end");
}

int TDriver1Cst30::GetInterfaceRevision() const
{
    // Format version 33 gives 3002, and 34 gives 4007.
    return FFormatVersion < FirstFormatVersion4 ? InterfaceRevision3 : InterfaceRevision4;
}

bool TDriver1Cst30::GetDescription(std::wstring& driverDescription)
{
    return DescribeDriver(FLogger, FFormatVersion, driverDescription);
}

// Returns the form made in the constructor. Values stored by SetParameter go to FParams and do not
// show up in this text.
bool TDriver1Cst30::GetParameters(std::wstring& tableParameters) const
{
    FLogger.Debug(L"GetParameters");
    tableParameters = FParamList.ToString();
    return true;
}

bool TDriver1Cst30::SetParameter(std::wstring_view name, const Variant& value)
{
    // LoggedValue masks passwords, keys and tokens by the setting's name, so the value must go
    // through it before it reaches the log.
    FLogger.Debug(L"SetParameter  %s %s", name, LoggedValue(name, LogText(value)));
    const bool done = Captured(L"SetParameter", [&] {
        // A name that is not in the table is passed over without an error, and the answer is true.
        // A known one is converted by its own rule, and a value that does not convert makes the
        // call fail.
        if (const Setting3* setting = FindSetting3(name))
            StoreSetting(FParams, *setting, setting->Conversion, value);
    });
    FLogger.Debug(L"SetParameter.end");
    return done;
}

// Adds a device with the current settings, opens it and leaves it selected. On failure the device
// is taken out again, so the list holds no half-opened entry.
bool TDriver1Cst30::Open(std::wstring& deviceID)
{
    FLogger.Debug(L"Open");
    // Declared outside the try block so that the handler can see it. It stays null when AddDevice
    // itself throws, and then there is nothing to free.
    TDevice1C3* device = nullptr;
    const bool done = Captured(L"Open", [&] {
        try
        {
            // Kept in the settings, so that a later device test gets it too.
            FParams.FormatVersion = FFormatVersion;
            device = &AddDevice();
            device->Open3();
            // Given out after Open3 has succeeded, so a register that cannot be opened does not
            // yield an identifier.
            deviceID = std::to_wstring(device->GetID());
            FLogger.Debug(L"Open DeviceID = %s", deviceID);
            Select(deviceID);
        }
        catch (...)
        {
            // Freeing it also ends its selection, so that no later call reaches a device that is gone.
            if (device != nullptr)
                Free(*device);
            // Thrown on after the clean-up, so that Captured still logs the error and reports it
            // to 1C.
            throw;
        }
    });
    // Runs after a failure as well; the count then no longer includes the device freed in the
    // handler.
    FLogger.Debug(L"Open.end Device %s Added. Devices list: %d Items", deviceID,
                  static_cast<int>(Devices().GetCount()));
    LogDevices();
    return done;
}

bool TDriver1Cst30::Close(std::wstring_view deviceID)
{
    FLogger.Debug(L"Close DeviceID = %s", deviceID);
    ClearError();
    const bool done = Captured(L"Close", [&] {
        // Selecting first makes an unknown identifier fail here, before a device is closed or
        // freed.
        Select(deviceID);
        TDevice1C& device = *SelectedDevice();
        // Closing comes before freeing because it needs the living device. If it throws, Free is
        // not reached and the device stays in the list under its identifier.
        device.Close();
        Free(device);
        // Uses the identifier text from the caller, since the device reference is no longer valid
        // after Free.
        FLogger.Debug(L"Device %s Deleted. Devices list: %d Items", deviceID, static_cast<int>(Devices().GetCount()));
        LogDevices();
    });
    FLogger.Debug(L"Close.end");
    return done;
}

// Tests the settings in FParams on a device of its own, so it needs no earlier Open and does not
// depend on which device is selected. The second parameter is not written.
bool TDriver1Cst30::DeviceTest(std::wstring& description, std::wstring&)
{
    FLogger.Debug(L"DeviceTest");
    ClearError();
    const bool done = Captured(L"DeviceTest", [&] {
        TDevice1C3& device = AddDevice();
        const ScopeExit release([&] { Free(device); });
        description = device.DeviceTest2();
    });
    // Asked for after Captured has stored the error, from which this text is taken.
    if (!done)
        description = GetAdditionalDescription();
    FLogger.Debug(L"DeviceTest.end");
    return done;
}

bool TDriver1Cst30::GetAdditionalActions(std::wstring& tableActions)
{
    FLogger.Debug(L"GetAdditionalActions");
    ClearError();
    const bool done = Captured(L"GetAdditionalActions", [&] { tableActions = FAdditionalActions.ToString(); });
    FLogger.Debug(L"GetAdditionalActions.end");
    return done;
}

// Runs the action on a temporary device with the current settings, not on a device that 1C has
// opened. The guard stands outside Captured, so the device is freed after a failure has been
// stored.
bool TDriver1Cst30::DoAdditionalAction(std::wstring_view actionName)
{
    FLogger.Debug(L"DoAdditionalAction ActionName = %s", actionName);
    ClearError();
    TDevice1C3& device = AddDevice();
    const ScopeExit release([&] { Free(device); });
    const bool done = Captured(L"DoAdditionalAction", [&] {
        // An unknown action name runs nothing and counts as success.
        if (TAdditionalAction* action = FAdditionalActions.ItemByName(actionName))
            action->Execute(device);
    });
    FLogger.Debug(L"DoAdditionalAction.end");
    return done;
}

bool TDriver1Cst30::GetLocalizationPattern(std::wstring&)
{
    // The error is stored directly, without an exception, so Captured is not needed. The output
    // text is left as the caller had it.
    SetError(DriverCode::NotSupported, ResultText(DriverCode::NotSupported));
    return false;
}

bool TDriver1Cst30::SetLocalization(std::wstring_view, std::wstring_view)
{
    FLogger.Debug(L"SetLocalization");
    SetError(DriverCode::NotSupported, ResultText(DriverCode::NotSupported));
    return false;
}

// Gives the same form whatever equipment type is asked for, as that parameter is not used.
bool TDriver1Cst30::EquipmentParameters(std::wstring_view, std::wstring& tableParameters) const
{
    tableParameters.clear();
    tableParameters = EquipmentForm();
    FLogger.Debug(tableParameters);
    return true;
}

// Reads name and value pairs from 1C's XML, stores those it knows in FParams and then opens a
// device with them. The equipment type is not used.
bool TDriver1Cst30::ConnectEquipment(std::wstring& deviceID, std::wstring_view, std::wstring_view connectionParameters)
{
    deviceID.clear();
    // A text that is no XML is not logged, since its passwords could not be told apart.
    const XmlDocument document = XmlDocument::Parse(connectionParameters);
    // Holds the real values. The loop overwrites secrets in the document with masks for the log,
    // so reading the attributes again afterwards would store the masks as passwords.
    std::vector<std::pair<std::wstring, std::wstring>> items;
    for (const XmlElement& item : document.Root().Children())
    {
        // The names refer to the element just added. A later emplace_back may move the elements,
        // so they must not be used beyond this pass. A missing attribute is read as an empty text.
        const auto& [name, value] =
            items.emplace_back(item.Attribute(L"Name").value_or(L""), item.Attribute(L"Value").value_or(L""));
        // Logged as it came, with every password, key and token masked.
        if (const std::wstring_view shown = LoggedValue(name, value); shown != value)
            item.SetAttribute(L"Value", shown);
    }
    // Stands after the loop, when the secrets are masked, and before the check of the root, so a
    // document with another root can still be seen in the log.
    FLogger.Debug(document.Text());
    if (!document.Root(L"Parameters"))
        throw Exception(L"Error XML Parameters node ");

    // Works on a copy, so a value that fails to convert halfway leaves FParams as it was. Settings
    // that the document does not name keep their earlier values.
    TDeviceParams17 params = FParams;
    // Reset before the items are applied, so that a protocol type from an earlier connection does
    // not carry over when this document names none.
    params.ProtocolType = 0;
    // Unknown names are skipped. Items are applied in document order, so of two with the same name
    // the later one is stored last. The form has its own lookup and its own conversion, separate
    // from those of SetParameter.
    for (const auto& [name, value] : items)
        if (const Setting3* setting = FindFormSetting(name))
            StoreSetting(params, *setting, setting->FormConversion, Variant(value));
    FParams = params;
    return Open(deviceID);
}

// Answers true even when Close fails; the failure then remains in the stored last error.
bool TDriver1Cst30::DisconnectEquipment(std::wstring_view deviceID)
{
    Close(deviceID);
    return true;
}

// Connects, tests and disconnects in one call. ConnectEquipment puts the given settings into
// FParams, and DeviceTest makes its temporary device from them; they stay in FParams afterwards.
bool TDriver1Cst30::EquipmentTest(std::wstring_view equipmentType, std::wstring_view connectionParameters,
                                  std::wstring& description, std::wstring& demoModeIsActivated)
{
    description.clear();
    demoModeIsActivated.clear();
    std::wstring deviceID;
    ConnectEquipment(deviceID, equipmentType, connectionParameters);
    // The result is kept before DisconnectEquipment, because Close clears the last error. The
    // description already holds the failure text by then.
    const bool done = DeviceTest(description, demoModeIsActivated);
    DisconnectEquipment(deviceID);
    return done;
}

// Finds no settings by itself: both outputs come back empty and the answer is true.
bool TDriver1Cst30::EquipmentAutoSetup(std::wstring& equipmentType, std::wstring_view, std::wstring& connectionParams2)
{
    equipmentType.clear();
    connectionParams2.clear();
    return true;
}

// Accepts the text and does nothing with it.
bool TDriver1Cst30::SetApplicationInformation(std::wstring_view)
{
    return true;
}

namespace
{

// Builds the first log line of a call: the label GetDataKKT and the identifier 2 give "GetDataKKT
// DeviceID = 2".
std::wstring WithID(std::wstring_view label, std::wstring_view deviceID)
{
    return std::wstring(label) + L" DeviceID = " + std::wstring(deviceID);
}

} // namespace

bool TDriver1Cst30::GetDataKKT(std::wstring_view deviceID, std::wstring& tableParametersKKT)
{
    return OnDevice3(WithID(L"GetDataKKT", deviceID), L"GetDataKKT", deviceID, [&](TDevice1C3& device) {
        device.GetDataKKT32(tableParametersKKT);
        // Inside the lambda, so the table is logged only when the device has delivered it.
        FLogger.Debug(L"TableParametersKKT  %s", tableParametersKKT);
    });
}

bool TDriver1Cst30::OperationFN(std::wstring_view deviceID, int operationType, std::wstring_view parametersFiscal)
{
    return OnDevice3(L"OperationFN", L"OperationFN", deviceID,
                     [&](TDevice1C3& device) { device.OperationFN32(operationType, parametersFiscal); });
}

bool TDriver1Cst30::OpenShift(std::wstring_view deviceID, std::wstring_view inputParameters,
                              std::wstring& outputParameters)
{
    return OnDevice3(WithID(L"OpenShift", deviceID), L"OpenShift", deviceID,
                     [&](TDevice1C3& device) { device.OpenShift32(inputParameters, outputParameters); });
}

bool TDriver1Cst30::CloseShift(std::wstring_view deviceID, std::wstring_view inputParameters,
                               std::wstring& outputParameters)
{
    // The last argument changes the closing log line alone; errors are still logged under
    // CloseShift.
    return OnDevice3(
        WithID(L"CloseShift", deviceID), L"CloseShift", deviceID,
        [&](TDevice1C3& device) { device.CloseShiftFN32(inputParameters, outputParameters); }, L"CloseShiftFN");
}

bool TDriver1Cst30::GetCurrentStatus(std::wstring_view deviceID, std::wstring_view inputParameters,
                                     std::wstring& outputParameters)
{
    return OnDevice3(WithID(L"GetCurrentStatus", deviceID), L"GetCurrentStatus", deviceID,
                     [&](TDevice1C3& device) { device.GetCurrentStatus32(inputParameters, outputParameters); });
}

bool TDriver1Cst30::ReportCurrentStatusOfSettlements(std::wstring_view deviceID, std::wstring_view inputParameters,
                                                     std::wstring& outputParameters)
{
    // Adds the input document to the first log line, which is why WithID is not used.
    return OnDevice3(Format(L"ReportCurrentStatusOfSettlements DeviceID =%s %s", deviceID, inputParameters),
                     L"ReportCurrentStatusOfSettlements", deviceID, [&](TDevice1C3& device) {
                         device.ReportCurrentStatusOfSettlements32(inputParameters, outputParameters);
                     });
}

bool TDriver1Cst30::ProcessCheck(std::wstring_view deviceID, bool electronically, std::wstring_view checkPackage,
                                 std::wstring& documentOutputParameters)
{
    return OnDevice3(WithID(L"ProcessCheck", deviceID), L"ProcessCheck", deviceID, [&](TDevice1C3& device) {
        // The closing false marks an ordinary receipt; ProcessCorrectionCheck calls the same
        // device method with true.
        device.ProcessCheck32(electronically, checkPackage, documentOutputParameters, false);
    });
}

bool TDriver1Cst30::ProcessCorrectionCheck(std::wstring_view deviceID, bool, std::wstring_view checkPackage,
                                           std::wstring& documentOutputParameters)
{
    // Follows the steps of OnDevice3 by hand, because the package is logged between the clearing
    // of the error and the selection. The package is therefore in the log even when the device
    // cannot be selected.
    FLogger.Debug(WithID(L"ProcessCorrectionCheck", deviceID));
    ClearError();
    FLogger.Debug(L"Package: %s", checkPackage);
    const bool done = Captured(L"ProcessCorrectionCheck", [&] {
        Select(deviceID);
        // The electronic flag from 1C is unnamed and unused here; the device is given a fixed
        // false in its place.
        static_cast<TDevice1C3&>(*SelectedDevice()).ProcessCheck32(false, checkPackage, documentOutputParameters, true);
    });
    FLogger.Debug(L"ProcessCorrectionCheck.end");
    return done;
}

bool TDriver1Cst30::PrintTextDocument(std::wstring_view deviceID, std::wstring_view documentPackage)
{
    return OnDevice3(WithID(L"PrintTextDocument", deviceID), L"PrintTextDocument", deviceID,
                     [&](TDevice1C3& device) { device.PrintTextDocument32(documentPackage); });
}

bool TDriver1Cst30::CashInOutcome(std::wstring_view deviceID, std::wstring_view inputParameters, double amount)
{
    // The device takes the amount first and the document second, the reverse of this method's
    // parameters.
    return OnDevice3(WithID(L"CashInOutcome", deviceID), L"CashInOutcome", deviceID,
                     [&](TDevice1C3& device) { device.CashInOutcome32(amount, inputParameters); });
}

bool TDriver1Cst30::OpenCashDrawer(std::wstring_view deviceID)
{
    // This interface passes no drawer number, so the device method shared with the older
    // interfaces gets 0.
    return OnDevice3(WithID(L"OpenCashDrawer", deviceID), L"OpenCashDrawer", deviceID,
                     [&](TDevice1C3& device) { device.OpenCashDrawer(0); });
}

bool TDriver1Cst30::PrintXReport(std::wstring_view deviceID, std::wstring_view inputParameters)
{
    return OnDevice3(WithID(L"PrintXReport", deviceID), L"PrintXReport", deviceID,
                     [&](TDevice1C3& device) { device.PrintXReport32(inputParameters); });
}

bool TDriver1Cst30::PrintCheckCopy(std::wstring_view deviceID, std::wstring_view checkNumber)
{
    return OnDevice3(Format(L"PrintCheckCopy DeviceID = %s; CheckNumber = %s", deviceID, checkNumber),
                     L"PrintCheckCopy", deviceID, [&](TDevice1C3& device) { device.PrintCheckCopy(checkNumber); });
}

bool TDriver1Cst30::GetLineLength(std::wstring_view deviceID, int& lineLength)
{
    // Assigned from the device's answer, so lineLength keeps the caller's value after a failure.
    return OnDevice3(WithID(L"GetLineLength", deviceID), L"GetLineLength", deviceID,
                     [&](TDevice1C3& device) { lineLength = device.GetLineLength(); });
}

bool TDriver1Cst30::FNPiotEncryptData(std::wstring_view deviceID, std::wstring_view incomingDataHEX,
                                      std::wstring& outputDataHEX)
{
    // The first line names the operation without its data, so the text to be encrypted does not
    // get into the log from here. The identifier still appears, since Select logs it.
    return OnDevice3(L"FNPiotEncryptData", L"FNPiotEncryptData", deviceID,
                     [&](TDevice1C3& device) { device.FNPiotEncryptData(incomingDataHEX, outputDataHEX); });
}

bool TDriver1Cst30::FNPiotDecryptData(std::wstring_view deviceID, std::wstring_view incomingDataHEX,
                                      std::wstring& outputDataHEX)
{
    // The mirror of FNPiotEncryptData: hex text in, hex text out, and again no data in the first
    // log line.
    return OnDevice3(L"FNPiotDecryptData", L"FNPiotDecryptData", deviceID,
                     [&](TDevice1C3& device) { device.FNPiotDecryptData(incomingDataHEX, outputDataHEX); });
}

bool TDriver1Cst30::PiotSetChallenge(std::wstring_view deviceID, std::wstring_view incomingData,
                                     std::wstring& outputData)
{
    return OnDevice3(L"PiotSetChallenge", L"PiotSetChallenge", deviceID,
                     [&](TDevice1C3& device) { device.PiotSetChallenge(incomingData, outputData); });
}

bool TDriver1Cst30::PiotCheckChallenge(std::wstring_view deviceID, std::wstring_view incomingData,
                                       std::wstring& outputData)
{
    return OnDevice3(L"PiotCheckChallenge", L"PiotCheckChallenge", deviceID,
                     [&](TDevice1C3& device) { device.PiotCheckChallenge(incomingData, outputData); });
}

bool TDriver1Cst30::PiotSetDKMsg(std::wstring_view deviceID, std::wstring_view requestPart, std::wstring_view hash,
                                 std::wstring& binaryStructure)
{
    // Takes the request part and the hash apart and returns one binary structure; PiotGetDKMsg
    // takes such a structure and returns the parts.
    return OnDevice3(L"PiotSetDKMsg", L"PiotSetDKMsg", deviceID,
                     [&](TDevice1C3& device) { device.PiotSetDKMsg(requestPart, hash, binaryStructure); });
}

bool TDriver1Cst30::PiotGetDKMsg(std::wstring_view deviceID, std::wstring_view binaryStructure,
                                 std::wstring& requestPart, std::wstring& arrayNumbers, std::wstring& hash)
{
    return OnDevice3(L"PiotGetDKMsg", L"PiotGetDKMsg", deviceID, [&](TDevice1C3& device) {
        // Fills three outputs by reference. None is cleared beforehand, so after a failure they
        // must not be read as an answer.
        device.PiotGetDKMsg(binaryStructure, requestPart, arrayNumbers, hash);
    });
}

bool TDriver1Cst30::OpenSessionRegistrationKM(std::wstring_view deviceID)
{
    // This object does not note that a session is open, so keeping the opening, the requests and
    // the closing in order is up to 1C and the device.
    return OnDevice3(WithID(L"OpenSessionRegistrationKM", deviceID), L"OpenSessionRegistrationKM", deviceID,
                     [](TDevice1C3& device) { device.OpenSessionRegistrationKM3(); });
}

bool TDriver1Cst30::CloseSessionRegistrationKM(std::wstring_view deviceID)
{
    return OnDevice3(WithID(L"CloseSessionRegistrationKM", deviceID), L"CloseSessionRegistrationKM", deviceID,
                     [](TDevice1C3& device) { device.CloseSessionRegistrationKM3(); });
}

bool TDriver1Cst30::RequestKM(std::wstring_view deviceID, std::wstring_view requestKM, std::wstring& requestKMResult)
{
    // Sends the request; its processing result is fetched by a separate call,
    // GetProcessingKMResult, which also gives a status.
    return OnDevice3(WithID(L"RequestKM", deviceID), L"RequestKM", deviceID,
                     [&](TDevice1C3& device) { device.RequestKM(requestKM, requestKMResult); });
}

bool TDriver1Cst30::GetProcessingKMResult(std::wstring_view deviceID, std::wstring& processingKMResult,
                                          int& requestStatus)
{
    return OnDevice3(WithID(L"GetProcessingKMResult", deviceID), L"GetProcessingKMResult", deviceID,
                     [&](TDevice1C3& device) { device.GetProcessingKMResult(processingKMResult, requestStatus); });
}

bool TDriver1Cst30::ConfirmKM(std::wstring_view deviceID, std::wstring_view requestGUID, int confirmationType)
{
    // The request is named by its GUID, so the caller has to keep that from the request it wants
    // to confirm.
    return OnDevice3(WithID(L"ConfirmKM", deviceID), L"ConfirmKM", deviceID,
                     [&](TDevice1C3& device) { device.ConfirmKM(requestGUID, confirmationType); });
}

} // namespace tovex
