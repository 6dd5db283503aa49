// The Cash Control 1.31 protocol: receipt events for the monitoring server, one frame each, from the operator's
// arrival to the end of each document.
#pragma once

#include "integrations/monitoring/cash_protocol.h"
#include "integrations/monitoring/frames_131.h"
#include "platform/currency.h"

#include <deque>

namespace tovex
{

class TCashControlProtocol_1_31 final : public TCashProtocol
{
public:
    using TCashProtocol::TCashProtocol;

    static constexpr std::wstring_view GetName() { return L"Cash Control 1.31"; }

    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;

private:
    bool GetSubTotal();
    // The device's time at the start of the document, carried forward by the computer's clock.
    DateTime GetDateTime() const;
    std::int64_t GetFRSumm(std::int64_t units);
    std::wstring GetDocumentType() const;

    void SendFrame(int eventID);
    void DoSendFrame(int eventID);
    void NewDocument();
    void OpenReceipt();
    void AddWare();
    void CloseCheck();
    void Pay(int kind, Currency amount, Currency change);

    std::wstring FUModel;
    std::wstring FSerialNumber;
    TCashFrame_1_31 FFrame; // its values last from one frame to the next
    TCashReceipt FReceipt;
    DateTime FPCBeginTime;
    std::deque<std::wstring> FPrintedLines; // since the last ware or document end
    int FOperatorNumber = 0;                // the one last announced; 0 for none
    DateTime FECRBeginTime;
    int FCommandResult = 0; // of the command behind the events
};

} // namespace tovex
