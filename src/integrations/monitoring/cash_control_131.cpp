/*
 * Turns successful printer commands into event frames for the monitoring server. AfterCommand
 * picks the event, updates FReceipt and calls SendFrame, which announces a change of operator
 * before DoSendFrame fills the one shared FFrame and queues it. A receipt's begin event comes from
 * OpenReceipt, at its opening or its first item, whichever is first, and CloseCheck queues its
 * end. Before a closing, BeforeCommand asks the device for the subtotal, from which the closing
 * frames take the receipt's total.
 */
#include "integrations/monitoring/cash_control_131.h"

#include "engine/fiscal_printer.h"
#include "engine/hooks.h"
#include "engine/operations/status.h"
#include "platform/scope.h"

namespace tovex
{

// A first operator 5 adds an enter frame; a change from 5 to 7 queues an exit frame with 5, an
// enter frame with 7 and then the event. DoSendFrame takes the number from FOperatorNumber, so
// that changes between the two.
void TCashControlProtocol_1_31::SendFrame(int eventID)
{
    const int current = FDriver.OperatorNumber;
    if (current != FOperatorNumber)
    {
        if (FOperatorNumber != 0)
            DoSendFrame(events131::ExitOperatorMode);
        FOperatorNumber = current;
        DoSendFrame(events131::EnterOperatorMode);
    }
    DoSendFrame(eventID);
}

void TCashControlProtocol_1_31::DoSendFrame(int eventID)
{
    FFrame.Price = GetPrice();
    FFrame.Quantity = GetQuantity();
    FFrame.GoodsSumm = GetGoodsAmount(FFrame.Quantity, FFrame.Price);
    // Asked of the device once and kept. The request comes back through AfterCommand, where it has
    // no case, so it queues no frame and cannot loop.
    if (FUModel.empty())
    {
        GetDeviceMetrics(FDriver);
        FUModel = std::to_wstring(FDriver.UModel);
    }
    FFrame.UModel = FUModel;
    if (FSerialNumber.empty())
    {
        GetECRStatus(FDriver);
        FSerialNumber = FDriver.SerialNumber;
    }
    FFrame.Serial = FSerialNumber;
    FFrame.RecSumm = ToFourDecimals(FReceipt.Total);
    FFrame.DiscSumm = ToFourDecimals(FReceipt.DiscountAmount);
    FFrame.Summ = FDriver.Summ1.ToDouble();
    FFrame.ECRDateTime = GetDateTime();
    FFrame.OperatorName = GetOperatorName();
    FFrame.ResultCode = FCommandResult;
    FFrame.OperatorNumber = FOperatorNumber;
    FFrame.StringForPrinting = FDriver.StringForPrinting;
    FFrame.EventID = eventID;
    FPackets.push_back(FFrame.ParamsToFrame());
}

void TCashControlProtocol_1_31::NewDocument()
{
    if (GetECRStatus(FDriver) == 0)
    {
        FFrame.DocumentType = std::to_wstring(GetDocumentType());
        FFrame.DocumentNumber = std::to_wstring(FDriver.DocumentNumber + 1);
        StartDocument();
    }
    else
    {
        // FFrame still holds the last document's values, which must not go out under this one.
        FFrame.DocumentType.clear();
        FFrame.DocumentNumber.clear();
    }
    SendFrame(events131::BeginDocument);
}

void TCashControlProtocol_1_31::OpenReceipt()
{
    // Items, stornos and an explicit opening all come here, and an open receipt must not begin
    // twice.
    if (FCommandResult != 0 || FReceipt.Opened)
        return;
    NewDocument();
    FReceipt.Open();
}

void TCashControlProtocol_1_31::AddWare()
{
    // Frames take their text from the driver's StringForPrinting: the item's name stands there
    // while they are queued, and the driver's own text returns at the end of the scope.
    const ScopedValue name(FDriver.StringForPrinting, GetWareName());
    OpenReceipt();
    SendFrame(events131::AddWare);
    FPrintedLines.clear();
}

void TCashControlProtocol_1_31::Pay(int kind, Currency amount, Currency change)
{
    FFrame.PayType = kind;
    FFrame.PaySumm = amount.ToDouble();
    FFrame.ChangeSumm = change.ToDouble();
    SendFrame(events131::Payment);
}

void TCashControlProtocol_1_31::CloseCheck()
{
    if (FCommandResult == 0)
    {
        // Taken first: the frames may need device requests of their own.
        const Currency payments[] = {FDriver.Summ1, FDriver.Summ2, FDriver.Summ3, FDriver.Summ4};
        const Currency change = FDriver.Change;
        if (FDriver.DiscountOnCheck > 0)
        {
            FReceipt.PercentDiscount(FDriver.DiscountOnCheck);
            SendFrame(events131::RecDiscount);
        }
        // Summ1 = 500, Summ3 = 200 and Change = 50 give a payment of kind 1 with 500 and change
        // 50, then one of kind 3 with 200 and no change; zero sums give no frame.
        for (int kind = 1; kind <= 4; ++kind)
            if (const Currency amount = payments[kind - 1]; amount != Currency())
                Pay(kind, amount, kind == 1 ? change : Currency());
        SendFrame(events131::Total);
        SendFrame(events131::PrintDocument);
        SendFrame(events131::EndDocument);
        FReceipt.Close();
    }
    else
        SendFrame(events131::EndDocument);
    FPrintedLines.clear();
}

void TCashControlProtocol_1_31::BeforeCommand(Cmd code)
{
    TCashProtocol::BeforeCommand(code);
    if (!IsReceiptClosing(code))
        return;
    // The subtotal request overwrites Summ1, which holds the cash for the closing; the guard puts
    // it back before the command runs.
    const ScopedValue cash(FDriver.Summ1);
    GetSubTotal();
    FReceipt.Total = FDriver.Summ1.ToDouble();
}

void TCashControlProtocol_1_31::AfterCommand(Cmd code)
{
    TCashProtocol::AfterCommand(code);
    // The frames carry this command's result, not that of the requests that they make meanwhile, which come through
    // here too.
    const ScopedValue result(FCommandResult, FDriver.ResultCode);
    if (FCommandResult != 0)
        return;
    switch (code)
    {
    case Cmd::PrintWideString:
    case Cmd::PrintString:
    case Cmd::PrintStringWithFont:
        KeepPrintedLine();
        SendFrame(events131::PrintString);
        break;
    case Cmd::OpenDrawer:
        SendFrame(events131::OpenDrawer);
        break;
    case Cmd::CashIncome:
        SendFrame(events131::CashIn);
        FPrintedLines.clear();
        break;
    case Cmd::CashOutcome:
        SendFrame(events131::CashOut);
        FPrintedLines.clear();
        break;
    case Cmd::Sale:
    case Cmd::Buy:
    case Cmd::ReturnSale:
    case Cmd::ReturnBuy:
    case Cmd::FNOperation:
        AddWare();
        break;
    case Cmd::Storno:
        OpenReceipt();
        SendFrame(events131::DelWare);
        break;
    case Cmd::CloseCheck:
    case Cmd::CloseCheckEx:
    case Cmd::FNCloseCheckEx:
        CloseCheck();
        break;
    case Cmd::Discount:
    case Cmd::StornoCharge:
        // A cancelled charge counts as a discount, so both pass Summ1 as it is; charges and
        // cancelled discounts pass it negated.
        FReceipt.Discount(FDriver.Summ1.ToDouble());
        SendFrame(events131::RecDiscount);
        break;
    case Cmd::Charge:
    case Cmd::StornoDiscount:
        FReceipt.Discount(-FDriver.Summ1.ToDouble());
        SendFrame(events131::RecDiscount);
        break;
    case Cmd::CancelCheck:
        SendFrame(events131::CancelReceipt);
        FReceipt.Close();
        FPrintedLines.clear();
        break;
    case Cmd::CheckSubTotal:
        SendFrame(events131::SubTotal);
        break;
    case Cmd::OpenCheck:
        OpenReceipt();
        break;
    default:
        break;
    }
}

} // namespace tovex
