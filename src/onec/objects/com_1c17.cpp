/*
 * Carries 1C's calls of interface revision 2001 to the driver object, turning BSTR, LONG and
 * VARIANT_BOOL into string views, int and bool, and the driver's answers back. Both shift calls
 * meet in ShiftMember, and both receipt calls end in the base class's ReceiptMember; each of these
 * helpers is told which driver call to make. Where an answer includes text or numbers, they are
 * handed over before the result flag is set. No state is kept here: whatever lasts between calls
 * lives in the driver object.
 */
#include "onec/objects/com_1c17.h"

#include "typelib/identifiers.h"

namespace tovex
{
namespace
{

// The base class keeps a reference to this record, not a copy, so it must have static storage; a
// local or temporary would leave GetDescription reading a dead object.
constexpr DriverDescription1C Description17 = {
    .Name = L"Калвор-М: Ормета с передачей данных в ОФД",
    .Description = L"Ормета с передачей данных в ОФД",
    .EquipmentType = L"ККТ",
    .InterfaceRevision = 2001,
};

} // namespace

TTovex1C17::TTovex1C17() : OneCClassFN(CLSID_Ormeta1C17, L"TTovex1C17", Description17) {}

HRESULT TTovex1C17::GetDataKKT(BSTR DeviceID, BSTR* TableParametersKKT, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        // Emptied before the driver runs, so an exception on the way does not leave the caller's
        // old text standing as an answer.
        Emptied(TableParametersKKT);
        std::wstring table;
        const bool done = GetDriver().GetDataKKT(BstrView(DeviceID), table);
        // The table is handed over whether done is true or false.
        Give(TableParametersKKT, table);
        Required(Res) = ComBool(done);
    });
}

HRESULT TTovex1C17::OperationFN(BSTR DeviceID, LONG OperationType, BSTR CashierName, BSTR ParametersFiscal,
                                VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        Required(Res) = ComBool(GetDriver().OperationFN(BstrView(DeviceID), OperationType, BstrView(CashierName),
                                                        BstrView(ParametersFiscal)));
    });
}

// Opening and closing differ in the logged name and the driver method alone. A method fits if it
// matches ShiftOperation: two string views, two int references, bool back.
HRESULT TTovex1C17::ShiftMember(std::wstring_view name, ShiftOperation operation, BSTR DeviceID, BSTR CashierName,
                                LONG* SessionNumber, LONG* DocumentNumber, VARIANT_BOOL* Res)
{
    return SafeCall([&] {
        const std::wstring_view id = BstrView(DeviceID);
        GetLogger().Debug(L"%s(DeviceID: %s)", name, id);
        // The numbers go both ways, through locals because a LONG cannot bind to the driver's
        // int&. If 12 and 0 come in and the driver sets just the first, to 13, then 13 and 0 go
        // back.
        int session = Required(SessionNumber);
        int document = Required(DocumentNumber);
        // An exception here skips the writes below, so the caller's numbers stay as they were; a
        // plain false does not skip them.
        const bool done = (GetDriver().*operation)(id, BstrView(CashierName), session, document);
        *SessionNumber = session;
        *DocumentNumber = document;
        Required(Res) = ComBool(done);
        GetLogger().Debug(L"%s: %s", name, BoolToStr(done));
    });
}

HRESULT TTovex1C17::OpenShift(BSTR DeviceID, BSTR CashierName, LONG* SessionNumber, LONG* DocumentNumber,
                              VARIANT_BOOL* Res)
{
    return ShiftMember(L"OpenShift", &TDriver1Cst17::OpenShiftFN, DeviceID, CashierName, SessionNumber, DocumentNumber,
                       Res);
}

HRESULT TTovex1C17::CloseShift(BSTR DeviceID, BSTR CashierName, LONG* SessionNumber, LONG* DocumentNumber,
                               VARIANT_BOOL* Res)
{
    return ShiftMember(L"CloseShift", &TDriver1Cst17::CloseShiftFN, DeviceID, CashierName, SessionNumber,
                       DocumentNumber, Res);
}

HRESULT TTovex1C17::ProcessCheck(BSTR DeviceID, BSTR CashierName, VARIANT_BOOL Electronically, BSTR CheckPackage,
                                 LONG* CheckNumber, LONG* SessionNumber, BSTR* FiscalSign, BSTR* AddressSiteInspections,
                                 VARIANT_BOOL* Res)
{
    return ProcessCheckMember(DeviceID, BstrView(CashierName), Electronically, CheckPackage, CheckNumber, SessionNumber,
                              FiscalSign, AddressSiteInspections, Res);
}

HRESULT TTovex1C17::ProcessCorrectionCheck(BSTR DeviceID, BSTR CashierName, BSTR CheckCorrectionPackage,
                                           LONG* CheckNumber, LONG* SessionNumber, BSTR* FiscalSign,
                                           BSTR* AddressSiteInspections, VARIANT_BOOL* Res)
{
    // The log line reads ProcessCheckCorrection, not the method's name: search for that word when
    // tracing a correction receipt.
    return ReceiptMember(L"ProcessCheckCorrection", CheckNumber, SessionNumber, FiscalSign, AddressSiteInspections, Res,
                         [&](int& check, int& session, std::wstring& sign, std::wstring& address) {
                             return GetDriver().ProcessCorrectionCheck(BstrView(DeviceID), BstrView(CashierName),
                                                                       BstrView(CheckCorrectionPackage), check, session,
                                                                       sign, address);
                         });
}

HRESULT TTovex1C17::CashInOutcome(BSTR DeviceID, double Amount, VARIANT_BOOL* Res)
{
    return CashMember(DeviceID, Amount, Res);
}

HRESULT TTovex1C17::ReportCurrentStatusOfSettlements(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return EnteredMember(L"ReportCurrentStatusOfSettlements", Res,
                         [&] { return GetDriver().ReportCurrentStatusOfSettlements(BstrView(DeviceID)); });
}

HRESULT TTovex1C17::PrintXReport(BSTR DeviceID, VARIANT_BOOL* Res)
{
    return EnteredMember(L"PrintXReport", Res, [&] { return GetDriver().PrintXReport(BstrView(DeviceID)); });
}

} // namespace tovex
