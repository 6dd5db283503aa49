// A logical device of 1C's interface 3.x and 4.x: its receipts, their lines and tags, and what 1C is told after one.
#pragma once

#include "onec/device/device.h"
#include "onec/packages/receipt_package_3.h"

namespace tovex
{

// What 1C learns of a receipt that the device closed.
struct TDocumentOutputParametersRec
{
    int ShiftNumber = 0;
    int CheckNumber = 0;             // the document's number in the fiscal storage
    int ShiftClosingCheckNumber = 0; // the receipt's number within the shift
    std::wstring AddressSiteInspections;
    std::wstring FiscalSign;
    tovex::DateTime DateTime;
    int MTNumber = 0;
    bool PrintError = false;
};

std::wstring DocumentOutputParametersToXML(const TDocumentOutputParametersRec& record);

// The firmware versions of the models that keep no document archive to search.
bool IsASPDMOdel(std::wstring_view softVersion);

class TDevice1C3 : public TDevice1C
{
public:
    explicit TDevice1C3(TDevices1C& owner);

    // A receipt or a correction receipt of 1C's package; output becomes the DocumentOutputParameters text. In the
    // Kg KKT mode nothing is done and output keeps what it held.
    void ProcessCheck32(bool electronically, std::wstring_view checkPackage, std::wstring& output, bool isCorrection);
    // Clears a receipt or a storage document that an earlier operation left open.
    void CancelCheckIfOpened();
    // A copy of the fiscal document of that number.
    void PrintCheckCopy(std::wstring_view checkNumber);

    TDocumentOutputParametersRec ReadDocumentOutputParameters();

    // Whether the code was checked without the fiscal storage in this marking session.
    bool IsOSUCode(ByteView code) const;

    // Unlike those of every device, these read the table number as given.
    std::wstring ReadTableStr(int table, int row, int field) const;
    int ReadTableInt(int table, int row, int field) const;

    // The receipt's state, from one receipt operation to the next.
    bool FPrintedOK = false;
    int FSaveTaxMode = 0;
    std::array<Currency, 11> TaxValues{}; // at 1 to 10, by device tax number
    std::vector<Bytes> FOSUCodes;

private:
    void doProcessCheck32(bool electronically, std::wstring_view checkPackage, bool isCorrection);
    void doProcessCheckCorrectionOld(std::wstring_view checkPackage);
    void CloseCheckFN32(const TPayments& payments, int taxType, Currency total, bool useTaxSum);
    void SendReceiptData(const TPositions1C3& package, bool isCorrection);
    void SendTags32(const TPositions1C3& package, bool isCorrection);
    void PrintFiscalString32(const TFiscalString32& line, bool useTaxSum);
    void DoOperation(const TFiscalString32& line, bool useTaxSum);
    void BindTags(const TFiscalString32& line);
    void SendMarkingCode(ByteView code, bool osu);
    void PrintDiscountLine(double discount);

    // Set when FNCloseCheckEx answered 2Fh and no cancel succeeded after it: the device may have closed the receipt.
    bool FClosingUnanswered = false;
};

} // namespace tovex
