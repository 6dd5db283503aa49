#include "integrations/monitoring/receipt_protocol.h"

#include "engine/amounts.h"
#include "engine/fiscal_printer.h"
#include "platform/clock.h"
#include "platform/rounding.h"

namespace tovex
{

double ToFourDecimals(double amount)
{
    return static_cast<double>(RoundToEven(amount * Currency::UnitsPerWhole)) / Currency::UnitsPerWhole;
}

bool TCashReceiptProtocol::GetSubTotal()
{
    return FDriver.Send(FDriver.Command(Cmd::CheckSubTotal)) == 0;
}

DateTime TCashReceiptProtocol::GetDateTime() const
{
    return DateTime::FromDays(FECRBeginTime.Days() + (Now().Days() - FPCBeginTime.Days()));
}

void TCashReceiptProtocol::StartDocument()
{
    FPCBeginTime = Now();
    FECRBeginTime = FDriver.Date.At(FDriver.Time);
}

int TCashReceiptProtocol::GetDocumentType() const
{
    switch (FDriver.ECRMode8Status)
    {
    case 0:
    case 3:
        return 1;
    case 1:
    case 2:
        return 2;
    default:
        return -1;
    }
}

double TCashReceiptProtocol::GetFRSumm(double amount)
{
    if (GetSummFactor(FDriver) == 1)
        return static_cast<double>(Round2(amount));
    return static_cast<double>(Round2(amount * 100)) / 100;
}

double TCashReceiptProtocol::GetPrice()
{
    return GetFRSumm(FDriver.Price.ToDouble());
}

double TCashReceiptProtocol::GetQuantity()
{
    return static_cast<double>(Round2(FDriver.Quantity * 1'000'000 / GetQuantityFactor(FDriver))) / 1000;
}

double TCashReceiptProtocol::GetGoodsAmount(double quantity, double price)
{
    return GetFRSumm(ToFourDecimals(quantity * price));
}

void TCashReceiptProtocol::KeepPrintedLine()
{
    if (FPrintedLines.size() < MaxPrintedLines)
        FPrintedLines.push_back(FDriver.StringForPrinting);
}

std::wstring TCashReceiptProtocol::GetWareName() const
{
    if (Params.UseTextAsWareName)
    {
        int line = Params.WareNameLineNumber;
        if (!FReceipt.Opened)
            line += Params.HeaderLineCount;
        if (line >= 1 && static_cast<std::size_t>(line) <= FPrintedLines.size())
            return FPrintedLines[static_cast<std::size_t>(line - 1)];
    }
    return FDriver.StringForPrinting;
}

} // namespace tovex
