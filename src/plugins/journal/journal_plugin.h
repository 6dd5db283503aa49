// The receipt journal: builds the text of every document that the device prints from the commands that print it, and
// writes each finished document to the day's text file and to the database of its fiscal storage.
#pragma once

#include "engine/hooks.h"
#include "plugins/journal/daily_report.h"
#include "plugins/journal/journal_layout.h"
#include "plugins/journal/journal_params.h"
#include "plugins/journal/receipt_database.h"
#include "plugins/journal/text_file.h"

#include <array>

namespace tovex
{

class TDBReceiptFilePlugin final : public IDriverPlugin
{
public:
    explicit TDBReceiptFilePlugin(TFiscalPrinter& driver);

    bool Watches(Cmd code) override;
    void BeforeCommand(Cmd code) override;
    void AfterCommand(Cmd code) override;
    void SaveParams() override;
    void LoadParams() override;
    void Connect() override;
    void Disconnect() override;

    const TDBReceiptFileParams& Params() const { return FParams; }

private:
    // The kinds of receipt that a command opens, in the order of their name lines.
    enum TDocType
    {
        dtSale,
        dtBuy,
        dtRetSale,
        dtRetBuy,
        dtCorrectionSale,
        dtCorrectionBuy,
        dtCorrectionRetSale,
        dtCorrectionRetBuy,
        dtOther,
    };

    void ReadDeviceData();
    int ReadFFDVersion();
    std::wstring ReadOperatorName();
    int PrintWidth();

    void BeginDocument();
    void OpenReceipt(TDocType type);
    void PrintHeader(bool receipt);
    void PrintEndDocument(bool taxSystemLine, bool taxSystemFromTable);
    void PrintTrailer();
    void WriteDB();
    void WriteText(const std::wstring& text);
    void WriteDatabase(const std::wstring& text);

    void PrintString();
    void SellItem(TDocType type);
    void FNOperation();
    void FNDiscountOperation();
    bool OpenByCheckType();
    void ItemLines(double sum);
    void DelWare();
    void DiscountLine(std::wstring_view label);
    void CloseCheck();
    void FNCloseCheckEx();
    void PaymentLines();
    void CancelReceipt();
    void NewDocument();
    void CashDocument(std::wstring_view title, int kind);
    void OpenSession();
    void PrintXReport();
    void PrintZReport();
    std::wstring TaxLetters() const;

    TFiscalPrinter& FDriver;
    TDBReceiptFileParams FParams;
    TRecDB FDB;
    TTextFile FTextFile;
    JournalText FRecText;

    Currency FRecSumm;
    int FRecNumber = 0;
    int FRecInSessionNumber = 0;
    std::wstring FOperatorName;
    int FOperatorNumber = 0; // of the command being journalled, as its answer tells
    bool FReceiptOpened = false;
    std::array<std::wstring, 3> FHeaderLines;
    std::array<std::wstring, 3> FTrailerLines;
    bool FNonFiscalRec = false;
    bool FConnected = false;
    journal::PaymentNames FPaymentNames;
    journal::TXReportRec FReport;
    int FPrintWidth = 0;
    int FSessionNumber = 0;
    std::wstring FFNSerialNumber;
    std::wstring FSerialNumber;
    std::wstring FRNM;
    std::wstring FINN;
    int FFFD = 0;
    int FTaxType = 0;
    std::uint32_t FFDNumber = 0;
    std::uint32_t FFiscalSign = 0;
    DateTime FDateTime;
    std::wstring FSiteFNS;
    int FDocType = ReceiptKinds::Other;
    std::wstring FKKTUserName;
    std::wstring FKKTAddress;
    std::wstring FKKTPlace;
};

} // namespace tovex
