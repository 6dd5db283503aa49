// The Pos Control protocol: a copy of what the register prints, one line per packet, each laid out to the width of
// the device's paper, with a stamp at the head of each document.
#pragma once

#include "integrations/monitoring/cash_protocol.h"

namespace tovex
{

class TPosControlProtocol final : public TCashProtocol
{
public:
    using TCashProtocol::TCashProtocol;

    static constexpr std::wstring_view GetName() { return L"Pos Control"; }

    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;

private:
    // Numbered as the device numbers the kinds of its receipts.
    enum class DocumentType
    {
        Sale,
        Buy,
        ReturnSale,
        ReturnBuy,
        None,
    };

    void AddLine(std::wstring_view text);
    std::wstring FormatStr(std::wstring_view left, std::wstring_view right) const;
    std::wstring GetTaxData() const;
    int GetOperationReg(int registerNumber);
    DocumentType GetDocumentType() const;

    void PrintStamp();
    void OpenReceipt(DocumentType type);
    void PrintItem();
    void PrintCashDocument(std::wstring_view title);
    void PrintAdjustment(std::wstring_view title);
    void CloseReceipt();

    bool FReceiptOpened = false;
    double FRecSumm = 0; // the subtotal just before the receipt was closed
    int FDocNumber = 0;  // of a cash-in or cash-out document
};

} // namespace tovex
