/*
 * Carries 1C's calls to the driver object for the 3.x and 4.x interfaces. Nearly all members go
 * through the Member template of the class: they list the caller's text pointers and give a lambda
 * that makes the driver call, with out[0], out[1] and so on standing for those pointers in the
 * listed order. Member empties the pointers, runs the lambda, hands the texts over and sets the
 * flag. Members without a VARIANT_BOOL result, such as the revision and the format version, use
 * SafeCall directly. The driver object holds what lasts between calls, such as FFormatVersion.
 */
#include "onec/objects/com_1c30.h"

#include "typelib/identifiers.h"

namespace tovex
{

// Unlike the revision 2001 and 2002 classes, this one gives its base no description record:
// GetDescription and GetInterfaceRevision ask the driver.
TTovex1C30::TTovex1C30() : OneCClass(CLSID_Ormeta1C30, L"TTovex1C30") {}

HRESULT TTovex1C30::GetInterfaceRevision(LONG* Res)
{
    // Member does not fit here, since it writes a VARIANT_BOOL and this result is a LONG holding
    // the revision itself.
    return SafeCall([&] { Required(Res) = GetDriver().GetInterfaceRevision(); });
}

HRESULT TTovex1C30::GetDescription(BSTR* DriverDescription, VARIANT_BOOL* Res)
{
    // The whole description is a single text from the driver, where the older interfaces fill
    // separate name, type and revision pointers.
    return Member(Res, {DriverDescription}, [&](Texts& out) { return GetDriver().GetDescription(out[0]); });
}

HRESULT TTovex1C30::GetLastError(BSTR* ErrorDescription, LONG* Res)
{
    // The result is a LONG, not a flag, so this goes to the base class's helper instead of Member.
    return LastErrorMember(ErrorDescription, Res);
}

HRESULT TTovex1C30::GetParameters(BSTR* TableParameters, VARIANT_BOOL* Res)
{
    return Member(Res, {TableParameters}, [&](Texts& out) { return GetDriver().GetParameters(out[0]); });
}

HRESULT TTovex1C30::SetParameter(BSTR Name, VARIANT Value, VARIANT_BOOL* Res)
{
    // The empty list means that no text goes back: Member's loops run zero times, and the lambda
    // leaves its Texts parameter unnamed because there is no out[0] to use.
    return Member(Res, {},
                  [&](Texts&) { return GetDriver().SetParameter(BstrView(Name), static_cast<const Variant&>(Value)); });
}

HRESULT TTovex1C30::Open(BSTR* DeviceID, VARIANT_BOOL* Res)
{
    // DeviceID is an output here, so it is listed for Member; in Close it is an input and is read
    // through BstrView.
    return Member(Res, {DeviceID}, [&](Texts& out) { return GetDriver().Open(out[0]); });
}

HRESULT TTovex1C30::Close(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) { return GetDriver().Close(BstrView(DeviceID)); });
}

HRESULT TTovex1C30::DeviceTest(BSTR* Description, BSTR* DemoModeIsActivated, VARIANT_BOOL* Res)
{
    // The list order fixes the indexes: Description is out[0] and DemoModeIsActivated is out[1].
    // Swapping the two in one place alone would compile and hand each text to the wrong pointer.
    return Member(Res, {Description, DemoModeIsActivated},
                  [&](Texts& out) { return GetDriver().DeviceTest(out[0], out[1]); });
}

HRESULT TTovex1C30::EquipmentParameters(BSTR EquipmentType, BSTR* TableParameters, VARIANT_BOOL* Res)
{
    return Member(Res, {TableParameters},
                  [&](Texts& out) { return GetDriver().EquipmentParameters(BstrView(EquipmentType), out[0]); });
}

HRESULT TTovex1C30::ConnectEquipment(BSTR* DeviceID, BSTR EquipmentType, BSTR ConnectionParameters, VARIANT_BOOL* Res)
{
    // DeviceID comes back from the driver, and any text the caller had in it is emptied before the
    // call, so it cannot serve as an input.
    return Member(Res, {DeviceID}, [&](Texts& out) {
        return GetDriver().ConnectEquipment(out[0], BstrView(EquipmentType), BstrView(ConnectionParameters));
    });
}

HRESULT TTovex1C30::DisconnectEquipment(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) { return GetDriver().DisconnectEquipment(BstrView(DeviceID)); });
}

HRESULT TTovex1C30::EquipmentTest(BSTR EquipmentType, BSTR ConnectionParameters, BSTR* Description,
                                  BSTR* DemoModeIsActivated, VARIANT_BOOL* Res)
{
    // The indexes count the listed pointers, not the method's parameters: Description is the third
    // parameter and still out[0].
    return Member(Res, {Description, DemoModeIsActivated}, [&](Texts& out) {
        return GetDriver().EquipmentTest(BstrView(EquipmentType), BstrView(ConnectionParameters), out[0], out[1]);
    });
}

// The window and the time-out are 1C's to offer; the driver sets nothing up by itself.
HRESULT TTovex1C30::EquipmentAutoSetup(BSTR* EquipmentType, BSTR ConnectionParams1, BSTR* ConnectionParams2, BSTR, LONG,
                                       VARIANT_BOOL* Res)
{
    // An input stands between the two outputs: ConnectionParams1 is read from the caller, while
    // ConnectionParams2 is out[1], not out[2].
    return Member(Res, {EquipmentType, ConnectionParams2}, [&](Texts& out) {
        return GetDriver().EquipmentAutoSetup(out[0], BstrView(ConnectionParams1), out[1]);
    });
}

HRESULT TTovex1C30::SetApplicationInformation(BSTR ApplicationSettings, VARIANT_BOOL* Res)
{
    return Member(Res, {},
                  [&](Texts&) { return GetDriver().SetApplicationInformation(BstrView(ApplicationSettings)); });
}

HRESULT TTovex1C30::FNPiotEncryptData(BSTR DeviceID, BSTR IncomingDataHEX, BSTR* OutputDataHEX, VARIANT_BOOL* Res)
{
    // The data stays text in both directions: nothing is decoded from or encoded to hexadecimal at
    // this level.
    return Member(Res, {OutputDataHEX}, [&](Texts& out) {
        return GetDriver().FNPiotEncryptData(BstrView(DeviceID), BstrView(IncomingDataHEX), out[0]);
    });
}

HRESULT TTovex1C30::FNPiotDecryptData(BSTR DeviceID, BSTR IncomingDataHEX, BSTR* OutputDataHEX, VARIANT_BOOL* Res)
{
    return Member(Res, {OutputDataHEX}, [&](Texts& out) {
        return GetDriver().FNPiotDecryptData(BstrView(DeviceID), BstrView(IncomingDataHEX), out[0]);
    });
}

HRESULT TTovex1C30::PiotSetChallenge(BSTR DeviceID, BSTR IncomingData, BSTR* OutputData, VARIANT_BOOL* Res)
{
    // IncomingData and OutputData have to be different strings of the caller's: the output is
    // emptied before the input is read.
    return Member(Res, {OutputData}, [&](Texts& out) {
        return GetDriver().PiotSetChallenge(BstrView(DeviceID), BstrView(IncomingData), out[0]);
    });
}

HRESULT TTovex1C30::PiotCheckChallenge(BSTR DeviceID, BSTR IncomingData, BSTR* OutputData, VARIANT_BOOL* Res)
{
    return Member(Res, {OutputData}, [&](Texts& out) {
        return GetDriver().PiotCheckChallenge(BstrView(DeviceID), BstrView(IncomingData), out[0]);
    });
}

HRESULT TTovex1C30::PiotSetDKMsg(BSTR DeviceID, BSTR RequestPart, BSTR Hash, BSTR* BinaryStructure, VARIANT_BOOL* Res)
{
    // Two texts in and one out; PiotGetDKMsg has the opposite shape, taking one structure and
    // returning three texts.
    return Member(Res, {BinaryStructure}, [&](Texts& out) {
        return GetDriver().PiotSetDKMsg(BstrView(DeviceID), BstrView(RequestPart), BstrView(Hash), out[0]);
    });
}

HRESULT TTovex1C30::PiotGetDKMsg(BSTR DeviceID, BSTR BinaryStructure, BSTR* RequestPart, BSTR* ArrayNumbers, BSTR* Hash,
                                 VARIANT_BOOL* Res)
{
    // The longest list in the class: out[0] is RequestPart, out[1] is ArrayNumbers and out[2] is
    // Hash. Adding an output means extending both the list and the driver call, because Member
    // makes exactly as many strings as there are pointers.
    return Member(Res, {RequestPart, ArrayNumbers, Hash}, [&](Texts& out) {
        return GetDriver().PiotGetDKMsg(BstrView(DeviceID), BstrView(BinaryStructure), out[0], out[1], out[2]);
    });
}

HRESULT TTovex1C30::GetAdditionalActions(BSTR* TableActions, VARIANT_BOOL* Res)
{
    return Member(Res, {TableActions}, [&](Texts& out) { return GetDriver().GetAdditionalActions(out[0]); });
}

HRESULT TTovex1C30::DoAdditionalAction(BSTR ActionName, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) { return GetDriver().DoAdditionalAction(BstrView(ActionName)); });
}

HRESULT TTovex1C30::GetDataKKT(BSTR DeviceID, BSTR* TableParametersKKT, VARIANT_BOOL* Res)
{
    return Member(Res, {TableParametersKKT},
                  [&](Texts& out) { return GetDriver().GetDataKKT(BstrView(DeviceID), out[0]); });
}

HRESULT TTovex1C30::OperationFN(BSTR DeviceID, LONG OperationType, BSTR ParametersFiscal, VARIANT_BOOL* Res)
{
    // OperationType goes on as the number 1C gave, with no range test at this level.
    return Member(Res, {}, [&](Texts&) {
        return GetDriver().OperationFN(BstrView(DeviceID), OperationType, BstrView(ParametersFiscal));
    });
}

HRESULT TTovex1C30::OpenShift(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, VARIANT_BOOL* Res)
{
    // Unlike the older interfaces, there are no LONG pointers for shift and document numbers; the
    // one text is all that comes back besides the flag.
    return Member(Res, {OutputParameters}, [&](Texts& out) {
        return GetDriver().OpenShift(BstrView(DeviceID), BstrView(InputParameters), out[0]);
    });
}

HRESULT TTovex1C30::CloseShift(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, VARIANT_BOOL* Res)
{
    return Member(Res, {OutputParameters}, [&](Texts& out) {
        return GetDriver().CloseShift(BstrView(DeviceID), BstrView(InputParameters), out[0]);
    });
}

HRESULT TTovex1C30::ProcessCheck(BSTR DeviceID, VARIANT_BOOL Electronically, BSTR CheckPackage,
                                 BSTR* DocumentOutputParameters, VARIANT_BOOL* Res)
{
    return Member(Res, {DocumentOutputParameters}, [&](Texts& out) {
        // Compared with VARIANT_FALSE, which is 0, and not with VARIANT_TRUE, which is -1: a
        // caller that passes 1 for true is still understood.
        return GetDriver().ProcessCheck(BstrView(DeviceID), Electronically != VARIANT_FALSE, BstrView(CheckPackage),
                                        out[0]);
    });
}

HRESULT TTovex1C30::ProcessCorrectionCheck(BSTR DeviceID, VARIANT_BOOL Electronically, BSTR CheckPackage,
                                           BSTR* DocumentOutputParameters, VARIANT_BOOL* Res)
{
    // A correction takes the electronic flag here as well, which the two older interfaces do not
    // pass for corrections.
    return Member(Res, {DocumentOutputParameters}, [&](Texts& out) {
        return GetDriver().ProcessCorrectionCheck(BstrView(DeviceID), Electronically != VARIANT_FALSE,
                                                  BstrView(CheckPackage), out[0]);
    });
}

HRESULT TTovex1C30::CashInOutcome(BSTR DeviceID, BSTR InputParameters, double Amount, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) {
        // The driver takes the parameters before the amount, the reverse of the revision 2002
        // driver's order, so the call cannot be copied from there unchanged.
        return GetDriver().CashInOutcome(BstrView(DeviceID), BstrView(InputParameters), Amount);
    });
}

HRESULT TTovex1C30::PrintXReport(BSTR DeviceID, BSTR InputParameters, VARIANT_BOOL* Res)
{
    // The input parameters do reach the driver here, whereas the revision 2002 class drops them
    // for this report.
    return Member(Res, {},
                  [&](Texts&) { return GetDriver().PrintXReport(BstrView(DeviceID), BstrView(InputParameters)); });
}

HRESULT TTovex1C30::GetCurrentStatus(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, VARIANT_BOOL* Res)
{
    return Member(Res, {OutputParameters}, [&](Texts& out) {
        return GetDriver().GetCurrentStatus(BstrView(DeviceID), BstrView(InputParameters), out[0]);
    });
}

HRESULT TTovex1C30::ReportCurrentStatusOfSettlements(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters,
                                                     VARIANT_BOOL* Res)
{
    return Member(Res, {OutputParameters}, [&](Texts& out) {
        return GetDriver().ReportCurrentStatusOfSettlements(BstrView(DeviceID), BstrView(InputParameters), out[0]);
    });
}

HRESULT TTovex1C30::OpenCashDrawer(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) { return GetDriver().OpenCashDrawer(BstrView(DeviceID)); });
}

HRESULT TTovex1C30::GetLineLength(BSTR DeviceID, LONG* LineLength, VARIANT_BOOL* Res)
{
    // The length is a LONG, which Member cannot return by itself, so the base class's helper does
    // this.
    return LineLengthMember(DeviceID, LineLength, Res);
}

HRESULT TTovex1C30::PrintCheckCopy(BSTR DeviceID, BSTR CheckNumber, VARIANT_BOOL* Res)
{
    return Member(Res, {},
                  [&](Texts&) { return GetDriver().PrintCheckCopy(BstrView(DeviceID), BstrView(CheckNumber)); });
}

HRESULT TTovex1C30::PrintTextDocument(BSTR DeviceID, BSTR DocumentPackage, VARIANT_BOOL* Res)
{
    return Member(Res, {},
                  [&](Texts&) { return GetDriver().PrintTextDocument(BstrView(DeviceID), BstrView(DocumentPackage)); });
}

HRESULT TTovex1C30::Get_zm_FormatVersion(LONG* Value)
{
    // Reads the driver's field directly, with no driver operation and no success flag; the HRESULT
    // is all that reports a failure.
    return SafeCall([&] { Required(Value) = GetDriver().FFormatVersion; });
}

HRESULT TTovex1C30::Set_zm_FormatVersion(LONG Value)
{
    // The value is stored as given and stays in this object's driver until the next change, so two
    // COM objects with drivers of their own can hold different versions.
    return SafeCall([&] { GetDriver().FFormatVersion = Value; });
}

HRESULT TTovex1C30::OpenSessionRegistrationKM(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) { return GetDriver().OpenSessionRegistrationKM(BstrView(DeviceID)); });
}

HRESULT TTovex1C30::CloseSessionRegistrationKM(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) { return GetDriver().CloseSessionRegistrationKM(BstrView(DeviceID)); });
}

HRESULT TTovex1C30::RequestKM(BSTR DeviceID, BSTR RequestKM, BSTR* RequestKMResult, VARIANT_BOOL* Res)
{
    return Member(Res, {RequestKMResult},
                  [&](Texts& out) { return GetDriver().RequestKM(BstrView(DeviceID), BstrView(RequestKM), out[0]); });
}

HRESULT TTovex1C30::GetProcessingKMResult(BSTR DeviceID, BSTR* ProcessingKMResult, LONG* RequestStatus,
                                          VARIANT_BOOL* Res)
{
    return Member(Res, {ProcessingKMResult}, [&](Texts& out) {
        // Member handles texts alone, so the number is carried here. It starts from the caller's
        // value, which therefore goes back unchanged if the driver does not set it.
        int status = Required(RequestStatus);
        const bool done = GetDriver().GetProcessingKMResult(BstrView(DeviceID), out[0], status);
        *RequestStatus = status;
        // The status has been written by now for true and false alike. Member hands over the text
        // and the flag after this return, so an exception in the driver leaves RequestStatus
        // untouched.
        return done;
    });
}

HRESULT TTovex1C30::ConfirmKM(BSTR DeviceID, BSTR RequestGUID, LONG ConfirmationType, VARIANT_BOOL* Res)
{
    return Member(Res, {}, [&](Texts&) {
        // The request is named by the GUID text, passed on without parsing; the confirmation type
        // goes on as a plain number.
        return GetDriver().ConfirmKM(BstrView(DeviceID), BstrView(RequestGUID), ConfirmationType);
    });
}

HRESULT TTovex1C30::GetLocalizationPattern(BSTR* LocalizationPattern, VARIANT_BOOL* Res)
{
    return Member(Res, {LocalizationPattern}, [&](Texts& out) { return GetDriver().GetLocalizationPattern(out[0]); });
}

HRESULT TTovex1C30::SetLocalization(BSTR LanguageCode, BSTR LocalizationPattern, VARIANT_BOOL* Res)
{
    // Both texts are inputs, so the list is empty and the flag is the caller's whole answer.
    return Member(Res, {}, [&](Texts&) {
        return GetDriver().SetLocalization(BstrView(LanguageCode), BstrView(LocalizationPattern));
    });
}

} // namespace tovex
