// The Cash Control 1.31 protocol: receipt events for the monitoring server, one frame each, from the operator's
// arrival to the end of each document.
#pragma once

#include "integrations/monitoring/frames_131.h"
#include "integrations/monitoring/receipt_protocol.h"
#include "platform/currency.h"

namespace tovex
{

class TCashControlProtocol_1_31 final : public TCashReceiptProtocol
{
public:
    using TCashReceiptProtocol::TCashReceiptProtocol;

    static constexpr std::wstring_view GetName() { return L"Cash Control 1.31"; }

    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;

private:
    void SendFrame(int eventID);
    void DoSendFrame(int eventID);
    void NewDocument();
    void OpenReceipt();
    void AddWare();
    void CloseCheck();
    void Pay(int kind, Currency amount, Currency change);

    std::wstring FUModel;
    std::wstring FSerialNumber;
    TCashFrame_1_31 FFrame;  // its values last from one frame to the next
    int FOperatorNumber = 0; // the one last announced; 0 for none
};

} // namespace tovex
