// The Cash Control 2.11 protocol: the events of receipts, cash documents, drawers, printed lines and shift closings,
// each with the cashier in charge and the result of its command.
#pragma once

#include "integrations/monitoring/frames_211.h"
#include "integrations/monitoring/receipt_protocol.h"

namespace tovex
{

class TCashControlProtocol211 final : public TCashReceiptProtocol
{
public:
    using TCashReceiptProtocol::TCashReceiptProtocol;

    static constexpr std::wstring_view GetName() { return L"Cash Control 2.11"; }

    // Takes the subtotal of a receipt that is about to close: the device has none to tell once it is closed.
    void BeforeCommand(Cmd code) override;
    // The cashier-table writes that the other protocols follow do not reach this one's names.
    void AfterCommand(Cmd code) override;

private:
    // Without the cashier.
    TCashHeaderRec DeviceHeader();
    TCashHeaderRec HeaderOf(int operatorNumber);
    // Announces a change of operator first: Logout of the one before, Login of the new one.
    TCashHeaderRec Header();
    void AnnounceOperator();
    std::wstring FiscalDeviceID();
    int ShiftNumber();
    // A record with its header, the receipt's sums and the values that never change.
    TCashEventRec Event();
    void Queue(int eventID, const TCashEventRec& values);

    void OpenReceipt();
    void QueueDocumentEvent(int eventID);
    void PrintLine();
    void Item();
    void Storno();
    void Adjust(double discount);
    void CashDocument(int eventID);
    void Close();

    std::wstring FModelID;
    int FDayNumber = 0;
    int FOperatorNumber = 0; // of the last Login; 0 for none
    std::wstring FCashRegisterID;
    std::wstring FFiscalDeviceID;
    double FSubTotal = 0; // of the receipt being closed
};

} // namespace tovex
