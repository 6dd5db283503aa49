// Opening and closing the shift, its reports, and cash paid in and out.
#include "support/simulator/documents.h"
#include "support/simulator/printer.h"
#include "support/simulator/tlv.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Runs the shift from opening to closing, prints its reports and moves cash in and out of the
// drawer. PrintShiftTotals is the common body of the closing report and of the reports that clear
// nothing; it reads the receipts and cash moves gathered in device.Shift. On a device with a
// storage, closing also needs the draft that BeginReport starts. Templates let one handler body
// serve several commands, with the step, title or direction fixed in the command table.
void PrintShiftTotals(Device& device)
{
    const WorkShift& shift = device.Shift;
    Money totals[std::size(KindNames)] = {};
    for (const Receipt& receipt : shift.Receipts)
        totals[static_cast<int>(receipt.Kind)] += receipt.IsCorrection ? 0 : receipt.Total();

    Print(device, "СМЕНА", std::to_string(shift.Number));
    Print(device, "ЧЕКОВ ЗА СМЕНУ", std::to_string(shift.Receipts.size()));
    for (std::size_t kind = 0; kind < std::size(KindNames); ++kind)
        PrintSum(device, KindNames[kind], totals[kind]);
    PrintSum(device, "ВНЕСЕНИЕ", shift.PaidIn.Sum);
    PrintSum(device, "ВЫПЛАТА", shift.PaidOut.Sum);
    PrintSum(device, "НАЛИЧНОСТЬ", device.Cash);
}

void CloseShift(Device& device, int operatorNumber)
{
    constexpr int EmptyDrawerField = 2;
    const WorkShift& shift = device.Shift;
    // Both conditions are checked before anything is printed or changed, so a refused closing
    // leaves the shift as it was.
    Require(shift.IsOpen, Error::WrongMode);
    if (device.HasStorage())
        RequireDraft(device, Draft::ShiftClosing);

    BeginDocument(device, "ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ", operatorNumber);
    PrintShiftTotals(device);
    if (device.HasStorage())
        FormDocument(device, DocumentType::ShiftClosing, operatorNumber,
                     NumberTlv(Tag::ShiftNumber, shift.Number, 4) +
                         NumberTlv(Tag::ReceiptsInShift, shift.Receipts.size(), 4) +
                         NumberTlv(Tag::UnsentDocuments, device.Storage.UnconfirmedCount(), 4),
                     Octets().U16(shift.Number));
    EndDocument(device);
    // The number survives while the other members fall back to their defaults. This has to follow
    // the totals and the fiscal document, because shift refers to this same object and both read
    // from it.
    device.Shift = {.Number = shift.Number};
    // The drawer is emptied after the report, which has already printed the cash that was in it.
    if (device.Tables.Number(ModeTable, 1, EmptyDrawerField) != 0)
        device.Cash = 0;
}

template <auto Step>
Octets ClassicStep(Device& device, Request& request)
{
    Step(device, request.Operator);
    return {request.Operator};
}

template <auto Step>
Octets StorageStep(Device& device, Request& request)
{
    Step(device, request.Operator);
    // The number is read after the step has run. CloseShift keeps the number, so closing shift 5
    // answers 5.
    return Octets().U16(device.Shift.Number).Add(NumberAndSign(device));
}

template <Draft Report>
Octets BeginReport(Device& device, Request&)
{
    // One comparison covers both reports: the closing one needs an open shift and the opening one
    // a closed shift. Asking to begin an opening while a shift is open compares true with false
    // and is refused.
    Require(device.Shift.IsOpen == (Report == Draft::ShiftClosing), Error::WrongStorageState);
    BeginDraft(device, Report);
    return {};
}

Octets ShiftParameters(Device& device, Request&)
{
    return Octets().U8(device.Shift.IsOpen).U16(device.Shift.Number).U16(device.Shift.Receipts.size());
}

// The titles are named arrays because a string literal cannot be a template argument, and Report
// takes its title as one.
constexpr char XReport[] = "ОТЧЕТ БЕЗ ГАШЕНИЯ";
constexpr char DepartmentReport[] = "ОТЧЕТ ПО СЕКЦИЯМ";
constexpr char TaxReport[] = "ОТЧЕТ ПО НАЛОГАМ";
constexpr char CashierReport[] = "ОТЧЕТ ПО КАССИРАМ";
constexpr char HourlyReport[] = "ПОЧАСОВОЙ ОТЧЕТ";
constexpr char WareReport[] = "ОТЧЕТ ПО ТОВАРАМ";
constexpr char RegisterReport[] = "ОПЕРАЦИОННЫЕ РЕГИСТРЫ";

// The reports that clear nothing differ here only in their titles.
template <const char* Title>
Octets Report(Device& device, Request& request)
{
    BeginDocument(device, Title, request.Operator);
    PrintShiftTotals(device);
    EndDocument(device);
    return {request.Operator};
}

template <bool PaysIn>
Octets MoveCash(Device& device, Request& request)
{
    const Money sum = request.Amount();
    // Paying in skips the limit. Paying out cannot take the drawer below zero: with 500 in it, 600
    // is refused and 200 leaves 300.
    Require(PaysIn || sum <= device.Cash, Error::NotEnoughCash);
    CashMoves& moves = PaysIn ? device.Shift.PaidIn : device.Shift.PaidOut;
    // The shift's count and sum feed later reports, while device.Cash is the drawer itself.
    // CloseShift resets the first two but clears the drawer only when the table setting says so.
    ++moves.Count;
    moves.Sum += sum;
    device.Cash += PaysIn ? sum : -sum;

    BeginDocument(device, PaysIn ? "ВНЕСЕНИЕ" : "ВЫПЛАТА", request.Operator);
    PrintSum(device, "СУММА", sum);
    EndDocument(device);
    return Octets{request.Operator}.U16(device.DocumentNumber);
}

// What a printing command needs. The closing and opening commands add authorisation to it, and
// those for the storage add that too.
constexpr unsigned Document = Needs::Paper | Needs::Idle;

constexpr Command Commands[] = {
    {0x2C, Access::Administrator, 0, Document, Report<RegisterReport>},
    {0x40, Access::Administrator, 0, Document, Report<XReport>},
    {0x41, Access::Administrator, 0, Document | Needs::Authorisation, ClassicStep<CloseShift>},
    {0x42, Access::Administrator, 0, Document, Report<DepartmentReport>},
    {0x43, Access::Administrator, 0, Document, Report<TaxReport>},
    {0x44, Access::Administrator, 0, Document, Report<CashierReport>},
    {0x45, Access::Administrator, 0, Document, Report<HourlyReport>},
    {0x46, Access::Administrator, 0, Document, Report<WareReport>},
    {0x50, Access::Cashier, AmountSize, Document, MoveCash<true>},
    {0x51, Access::Cashier, AmountSize, Document, MoveCash<false>},
    {0xE0, Access::Cashier, 0, Document | Needs::Authorisation, ClassicStep<OpenShift>},
    {0xFF0B, Access::Cashier, 0, Document | Needs::Storage | Needs::Authorisation, StorageStep<OpenShift>},
    {0xFF40, Access::Cashier, 0, Needs::Storage, ShiftParameters},
    {0xFF41, Access::Cashier, 0, Needs::Storage | Needs::Idle, BeginReport<Draft::ShiftOpening>},
    {0xFF42, Access::Cashier, 0, Needs::Storage | Needs::Idle, BeginReport<Draft::ShiftClosing>},
    {0xFF43, Access::Administrator, 0, Document | Needs::Storage | Needs::Authorisation, StorageStep<CloseShift>},
};

} // namespace

Topic ShiftCommands()
{
    return Commands;
}

} // namespace tovex::sim
