// What the two Cash Control protocols share: their view of the receipt, the lines printed since the last ware, the
// document's clock and the device's rounding of what they report.
#pragma once

#include "integrations/monitoring/cash_protocol.h"
#include "platform/date_time.h"

#include <deque>

namespace tovex
{

class TCashReceiptProtocol : public TCashProtocol
{
public:
    using TCashProtocol::TCashProtocol;

protected:
    // Asks the device for the receipt's subtotal, which the request leaves in Summ1.
    bool GetSubTotal();
    // The device's time at the start of the document, carried forward by the computer's clock.
    DateTime GetDateTime() const;
    void StartDocument();

    // From the high half of the mode byte, which tells which receipt is open: 1 sale or return of purchase, 2
    // purchase or return of sale, -1 none.
    int GetDocumentType() const;
    // To whole units or to kopecks, as the device counts.
    double GetFRSumm(double amount);
    double GetPrice();
    double GetQuantity();
    double GetGoodsAmount(double quantity, double price);

    void KeepPrintedLine();
    // A printed line when the settings say so and there is one, else the host's text. Before the first ware the
    // receipt's header lines count too.
    std::wstring GetWareName() const;

    TCashReceipt FReceipt;
    std::deque<std::wstring> FPrintedLines; // at most MaxPrintedLines
    int FCommandResult = 0;                 // of the command behind the events

private:
    static constexpr std::size_t MaxPrintedLines = 100;

    DateTime FPCBeginTime;
    DateTime FECRBeginTime;
};

// Halves to the even neighbour, as amounts are held.
double ToFourDecimals(double amount);

} // namespace tovex
