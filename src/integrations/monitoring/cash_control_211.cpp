/*
 * Turns printer commands, failed ones included, into event records for the monitoring server, with
 * the command's result in the header. AfterCommand picks the event; Event fills the header and the
 * receipt's sums, to which the helpers add their own values before Queue encodes the record. The
 * register's identifiers and shift number are kept from device answers: an unset field makes its
 * getter send a request, and the answer comes back through AfterCommand, which fills the field.
 * BeforeCommand leaves the subtotal in FSubTotal for Close.
 */
#include "integrations/monitoring/cash_control_211.h"

#include "engine/fiscal_printer.h"
#include "engine/hooks.h"
#include "engine/operations/status.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

constexpr int Roubles = 810;
constexpr int FiscalRegisterMode = 1;
constexpr int AdministratorType = 99;
constexpr int CashierType = 1;

} // namespace

// Uses HeaderOf and not Header, which would call back here. The number changes between the two
// events, so a change from 5 to 7 queues Logout with 5, then Login with 7; a first operator gets
// Login alone.
void TCashControlProtocol211::AnnounceOperator()
{
    const int current = FDriver.OperatorNumber;
    if (current != FOperatorNumber)
    {
        if (FOperatorNumber != 0)
            Queue(events211::Logout, {.Header = HeaderOf(FOperatorNumber)});
        FOperatorNumber = current;
        Queue(events211::Login, {.Header = HeaderOf(FOperatorNumber)});
    }
}

TCashHeaderRec TCashControlProtocol211::DeviceHeader()
{
    TCashHeaderRec header;
    if (FModelID.empty())
        GetDeviceMetrics(FDriver); // whose answer comes back through here with the model
    header.ModelID = FModelID;
    if (FCashRegisterID.empty())
        GetECRStatus(FDriver);
    header.CashRegisterID = FCashRegisterID;
    header.DateTime = GetDateTime();
    // Still this command's result after the requests above, as AfterCommand restores
    // FCommandResult when they end.
    header.ErrorCode = FCommandResult;
    return header;
}

TCashHeaderRec TCashControlProtocol211::HeaderOf(int operatorNumber)
{
    TCashHeaderRec header = DeviceHeader();
    header.CashierID = std::to_wstring(operatorNumber);
    header.CashierName = GetOperatorName();
    // Operators 29 and 30 go out with type 99, operator 5 with type 1.
    header.CashierType = operatorNumber == 29 || operatorNumber == 30 ? AdministratorType : CashierType;
    return header;
}

// May queue Logout and Login, so a caller has to build its record before it queues its own event,
// or the operator would be announced after it.
TCashHeaderRec TCashControlProtocol211::Header()
{
    AnnounceOperator();
    return HeaderOf(FOperatorNumber);
}

std::wstring TCashControlProtocol211::FiscalDeviceID()
{
    if (FFiscalDeviceID.empty())
        GetECRStatus(FDriver);
    return FFiscalDeviceID;
}

int TCashControlProtocol211::ShiftNumber()
{
    // 0 means not yet known; while the device reports 0, each call asks again.
    if (FDayNumber == 0)
        GetECRStatus(FDriver);
    return FDayNumber;
}

TCashEventRec TCashControlProtocol211::Event()
{
    TCashEventRec values{.Header = Header()};
    values.DocumentType = GetDocumentType();
    values.CurrencyCode = Roubles;
    values.Amount = FReceipt.Total;
    values.DiscountAmount = FReceipt.DiscountAmount;
    return values;
}

void TCashControlProtocol211::Queue(int eventID, const TCashEventRec& values)
{
    FPackets.push_back(EncodeEvent211(eventID, values));
}

void TCashControlProtocol211::QueueDocumentEvent(int eventID)
{
    TCashEventRec values = Event();
    values.FiscalDeviceID = FiscalDeviceID();
    values.ShiftNumber = ShiftNumber();
    Queue(eventID, values);
}

void TCashControlProtocol211::OpenReceipt()
{
    // A failed command opens no receipt, though an item or a storno still queues its own event
    // with the error code.
    if (FCommandResult != 0 || FReceipt.Opened)
        return;
    StartDocument();
    QueueDocumentEvent(events211::BeginDoc);
    FReceipt.Open();
}

void TCashControlProtocol211::PrintLine()
{
    KeepPrintedLine();
    // DeviceHeader leaves the cashier's fields at their defaults and announces no operator.
    Queue(events211::PrintText, {.Header = DeviceHeader(), .Text = FDriver.StringForPrinting});
}

void TCashControlProtocol211::Item()
{
    // Read before OpenReceipt, whose events may need device requests that refill the driver's
    // fields.
    const std::wstring name = GetWareName();
    const double price = GetPrice();
    const double quantity = GetQuantity();
    OpenReceipt();
    TCashEventRec values = Event();
    values.GoodsName = name;
    values.GoodsPrice = price;
    values.GoodsQuant = quantity;
    values.GoodsAmount = GetGoodsAmount(quantity, price);
    Queue(events211::AddItem, values);
    FPrintedLines.clear();
}

void TCashControlProtocol211::Storno()
{
    const double price = GetPrice();
    const double quantity = GetQuantity();
    OpenReceipt();
    TCashEventRec values = Event();
    values.GoodsName = FDriver.StringForPrinting;
    values.GoodsQuant = quantity;
    values.GoodsAmount = GetGoodsAmount(quantity, price);
    Queue(events211::DelItem, values);
}

void TCashControlProtocol211::Adjust(double discount)
{
    // A refused discount is still reported, but the receipt's sums stay as they were.
    if (FCommandResult == 0)
        FReceipt.Discount(discount);
    Queue(events211::AddDocDsc, Event());
}

void TCashControlProtocol211::CashDocument(int eventID)
{
    TCashEventRec values = Event();
    values.FiscalDeviceID = FiscalDeviceID();
    values.FiscalDocNumber = FDriver.DocumentNumber + 1;
    values.CashRegisterMode = FiscalRegisterMode;
    // Replaces the receipt's total, which Event put there, with the sum paid in or out.
    values.Amount = FDriver.Summ1.ToDouble();
    Queue(eventID, values);
    FPrintedLines.clear();
}

// Success queues the discount if any, the total, the payments, the printing and the end of the
// document, in that order; Summ1 = 300 and Summ4 = 200 give payments of kinds 1 and 4. A failed
// closing skips to EndDoc and leaves FReceipt open for another try.
void TCashControlProtocol211::Close()
{
    if (FCommandResult == 0)
    {
        // Taken first: the frames may need device requests of their own.
        const Currency payments[] = {FDriver.Summ1, FDriver.Summ2, FDriver.Summ3, FDriver.Summ4};
        // The subtotal that BeforeCommand got from the device; the events below take their amount
        // from here.
        FReceipt.Total = FSubTotal;
        if (FDriver.DiscountOnCheck > 0)
        {
            FReceipt.PercentDiscount(FDriver.DiscountOnCheck);
            Queue(events211::AddDocDsc, Event());
        }
        Queue(events211::DocTotal, Event());
        for (int kind = 1; kind <= 4; ++kind)
            if (const Currency payment = payments[kind - 1]; payment != Currency())
            {
                TCashEventRec values = Event();
                values.PayType = kind;
                values.Payment = payment.ToDouble();
                Queue(events211::Payment, values);
            }
        TCashEventRec printed = Event();
        printed.CashRegisterMode = FiscalRegisterMode;
        Queue(events211::PrintDoc, printed);
        FReceipt.Close();
    }
    QueueDocumentEvent(events211::EndDoc);
    FPrintedLines.clear();
}

void TCashControlProtocol211::BeforeCommand(Cmd code)
{
    if (!IsReceiptClosing(code))
        return;
    // The request is reported at once, ahead of the closing's events, and leaves the subtotal in Summ1.
    const ScopedValue cash(FDriver.Summ1);
    GetSubTotal();
    // Kept apart from FReceipt until Close knows that the closing succeeded.
    FSubTotal = FDriver.Summ1.ToDouble();
}

void TCashControlProtocol211::AfterCommand(Cmd code)
{
    // The events carry this command's result, not that of the requests that they make meanwhile, which come
    // through here too.
    const ScopedValue result(FCommandResult, FDriver.ResultCode);
    switch (code)
    {
    case Cmd::GetECRStatus:
        // The question marks keep the field from being empty: a device that gives no serial number
        // would otherwise be asked for its status at each event.
        FCashRegisterID = FDriver.SerialNumber.empty() ? L"????????" : FDriver.SerialNumber;
        FFiscalDeviceID = FDriver.INN.empty() ? L"????????????" : FDriver.INN;
        FDayNumber = FDriver.SessionNumber;
        break;
    case Cmd::GetDeviceMetrics:
        FModelID = std::to_wstring(FDriver.UModel);
        break;
    case Cmd::PrintWideString:
    case Cmd::PrintString:
    case Cmd::PrintStringWithFont:
        PrintLine();
        break;
    case Cmd::OpenDrawer:
    {
        TCashEventRec values = Event();
        values.FiscalDeviceID = FiscalDeviceID();
        Queue(events211::OpenDrawer, values);
        break;
    }
    case Cmd::PrintReportWithCleaning:
    {
        TCashEventRec values = Event();
        values.ShiftNumber = ShiftNumber();
        Queue(events211::CloseDay, values);
        break;
    }
    case Cmd::CashIncome:
        CashDocument(events211::CashIn);
        break;
    case Cmd::CashOutcome:
        CashDocument(events211::CashOut);
        break;
    case Cmd::Sale:
    case Cmd::Buy:
    case Cmd::ReturnSale:
    case Cmd::ReturnBuy:
    case Cmd::FNOperation:
        Item();
        break;
    case Cmd::Storno:
        Storno();
        break;
    case Cmd::CloseCheck:
    case Cmd::CloseCheckEx:
    case Cmd::FNCloseCheckEx:
        Close();
        break;
    case Cmd::Discount:
    case Cmd::StornoCharge:
        // Summ1 = 10 counts as a discount of 10 here, and as one of -10 for a charge or a
        // cancelled discount.
        Adjust(FDriver.Summ1.ToDouble());
        break;
    case Cmd::Charge:
    case Cmd::StornoDiscount:
        Adjust(-FDriver.Summ1.ToDouble());
        break;
    case Cmd::CancelCheck:
        Queue(events211::VoidDoc, Event());
        FReceipt.Close();
        FPrintedLines.clear();
        break;
    case Cmd::CheckSubTotal:
        Queue(events211::DocSubtotal, Event());
        break;
    case Cmd::OpenCheck:
        OpenReceipt();
        break;
    default:
        break;
    }
}

} // namespace tovex
