/*
 * Carries 1C's calls of interface revision 2002 to the driver object. Here the shift, cash and
 * settlement calls bring an InputParameters text, and shifts and the settlement report also return
 * an OutputParameters text. A call that returns text empties the caller's pointer first, lets the
 * driver fill a local string, hands that over and then sets the result flag. Shifts share
 * ShiftMember, receipts go through the base class's helpers, and the remaining members call the
 * driver directly or through EnteredMember.
 */
#include "onec/objects/com_1c22.h"

#include "typelib/identifiers.h"

namespace tovex
{
namespace
{

// Must outlive each object of the class, since the base holds it by reference; a constexpr at
// namespace scope does.
constexpr DriverDescription1C Description22 = {
    .Name = L"Калвор-М: Ормета с передачей данных в ОФД v2.2",
    .Description = L"Ормета с передачей данных в ОФД 2.2",
    .EquipmentType = L"ККТ",
    .InterfaceRevision = 2002,
};

} // namespace

TTovex1C22::TTovex1C22() : OneCClassFN(CLSID_Ormeta1C22, L"TTovex1C22", Description22) {}

HRESULT TTovex1C22::GetDataKKT(BSTR DeviceID, BSTR* TableParametersKKT, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(TableParametersKKT);
        GetLogger().Debug(L"GetDataKKT %s", BstrView(DeviceID));
        std::wstring table;
        // The local string is needed because the driver fills a std::wstring, while the caller
        // expects a BSTR.
        const bool done = GetDriver().GetDataKKT(BstrView(DeviceID), table);
        Give(TableParametersKKT, table);
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"TableParametersKKT: %s", table);
    });
}

HRESULT TTovex1C22::OperationFN(BSTR DeviceID, LONG OperationType, BSTR ParametersFiscal, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        // Both lines are logged before the driver is called, so the log shows the request even
        // when the call throws.
        GetLogger().Debug(L"OperationFN(DeviceID=%s; OpType=%d)", BstrView(DeviceID), OperationType);
        GetLogger().Debug(L"ParametersFiscal: %s", BstrView(ParametersFiscal));
        Required(Res) = ComBool(GetDriver().OperationFN(BstrView(DeviceID), OperationType, BstrView(ParametersFiscal)));
    });
}

// The common body of OpenShift and CloseShift, which differ in the logged name and the driver
// method. That method must match ShiftOperation: compared with revision 2001 it takes the input
// parameters where the cashier stood, and has a further string to fill.
HRESULT TTovex1C22::ShiftMember(std::wstring_view name, ShiftOperation operation, BSTR DeviceID, BSTR InputParameters,
                                BSTR* OutputParameters, LONG* SessionNumber, LONG* DocumentNumber, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Emptied(OutputParameters);
        const std::wstring_view id = BstrView(DeviceID);
        GetLogger().Debug(L"%s(DeviceID: %s)", name, id);
        GetLogger().Debug(L"InputParameters: %s", BstrView(InputParameters));
        // Read before the call because the driver gets the numbers by reference: one it leaves
        // alone goes back to the caller unchanged.
        int session = Required(SessionNumber);
        int document = Required(DocumentNumber);
        std::wstring output;
        const bool done = (GetDriver().*operation)(id, BstrView(InputParameters), output, session, document);
        // Text and numbers are returned for false as well as true, so the caller must look at Res
        // to tell the two apart.
        Give(OutputParameters, output);
        *SessionNumber = session;
        *DocumentNumber = document;
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s: %s", name, BoolToStr(done));
        GetLogger().Debug(L"OutputParameters: %s", output);
        GetLogger().Debug(L"SessionNumber: %d", session);
        // Logged as unsigned, unlike the session number: a document number of -1 appears as
        // 4294967295 here, while the caller still receives -1.
        GetLogger().Debug(L"DocumentNumber: %u", static_cast<unsigned>(document));
    });
}

HRESULT TTovex1C22::OpenShift(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, LONG* SessionNumber,
                              LONG* DocumentNumber, VARIANT_BOOL* Res)
{
    return ShiftMember(L"OpenShift", &TDriver1Cst22::OpenShift, DeviceID, InputParameters, OutputParameters,
                       SessionNumber, DocumentNumber, Res);
}

HRESULT TTovex1C22::CloseShift(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters, LONG* SessionNumber,
                               LONG* DocumentNumber, VARIANT_BOOL* Res)
{
    return ShiftMember(L"CloseShift", &TDriver1Cst22::CloseShift, DeviceID, InputParameters, OutputParameters,
                       SessionNumber, DocumentNumber, Res);
}

HRESULT TTovex1C22::ProcessCheck(BSTR DeviceID, VARIANT_BOOL Electronically, BSTR CheckPackage, LONG* CheckNumber,
                                 LONG* SessionNumber, BSTR* FiscalSign, BSTR* AddressSiteInspections, VARIANT_BOOL* Res)
{
    // The empty view stands for the cashier, whom this interface does not pass separately; the
    // revision 2001 class gives its CashierName in this place.
    return ProcessCheckMember(DeviceID, {}, Electronically, CheckPackage, CheckNumber, SessionNumber, FiscalSign,
                              AddressSiteInspections, Res);
}

HRESULT TTovex1C22::ProcessCorrectionCheck(BSTR DeviceID, BSTR CheckCorrectionPackage, LONG* CheckNumber,
                                           LONG* SessionNumber, BSTR* FiscalSign, BSTR* AddressSiteInspections,
                                           VARIANT_BOOL* Res)
{
    // ReceiptMember owns the four locals and passes them to the lambda by reference; the lambda
    // adds the device and the package. The references captured here are good for the length of
    // this call alone.
    return ReceiptMember(L"ProcessCheckCorrection", CheckNumber, SessionNumber, FiscalSign, AddressSiteInspections, Res,
                         [&](int& check, int& session, std::wstring& sign, std::wstring& address) {
                             return GetDriver().ProcessCorrectionCheck(
                                 BstrView(DeviceID), BstrView(CheckCorrectionPackage), check, session, sign, address);
                         });
}

HRESULT TTovex1C22::CashInOutcome(BSTR DeviceID, BSTR InputParameters, double Amount, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        GetLogger().Debug(L"%s(DeviceID: %s, Amount: %.2f)", L"CashInOutcome", BstrView(DeviceID), Amount);
        GetLogger().Debug(L"InputParameters: %s", BstrView(InputParameters));
        // The driver takes the amount before the parameters, the reverse of the COM order. It gets
        // the full double, while the log rounds it: 1500.456 is logged as 1500.46.
        const bool done = GetDriver().CashInOutcome(BstrView(DeviceID), Amount, BstrView(InputParameters));
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s: %s", L"CashInOutcome", BoolToStr(done));
    });
}

// The X report of this interface takes nothing from the input parameters.
HRESULT TTovex1C22::PrintXReport(BSTR DeviceID, BSTR, VARIANT_BOOL* Res)
{
    return EnteredMember(L"PrintXReport", Res, [&] { return GetDriver().PrintXReport(BstrView(DeviceID)); });
}

HRESULT TTovex1C22::ReportCurrentStatusOfSettlements(BSTR DeviceID, BSTR InputParameters, BSTR* OutputParameters,
                                                     VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        // Done ahead of the log line and the driver call, so the text is already empty if either
        // throws.
        Emptied(OutputParameters);
        GetLogger().Debug(L"ReportCurrentStatusOfSettlements");
        std::wstring output;
        const bool done =
            GetDriver().ReportCurrentStatusOfSettlements(BstrView(DeviceID), BstrView(InputParameters), output);
        Give(OutputParameters, output);
        Required(Res) = ComBool(done);
    });
}

} // namespace tovex
