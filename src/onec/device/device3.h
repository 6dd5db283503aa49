// A logical device of 1C's interface 3.x and 4.x: its receipts, their lines and tags, and what 1C is told after one.
#pragma once

#include "onec/cloud/code_check.h"
#include "onec/device/device.h"
#include "onec/packages/receipt_package_3.h"

#include <functional>

namespace tovex
{

struct TODDocStatus;
struct CloudRegister;
struct TRequestKM;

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

// 1C's "InputParameters" of a shift, report or cash operation of interface 3.x.
struct TInputParametersRec3
{
    std::wstring CashierName;
    std::wstring CashierVATIN;
    std::wstring SaleAddress;
    std::wstring SaleLocation;
    bool PrintRequired = true; // also when 1C did not say
    bool PrintRequiredPresented = false;
};

// Raises for malformed XML, a document of another kind and a missing cashier name.
TInputParametersRec3 XMLToInputParameters(std::wstring_view xml);

// 1C's "OutputParameters": the state of the shift and of the fiscal storage after an operation.
struct TOutputParametersRec
{
    int ShiftNumber = 0;
    int CheckNumber = 0;
    int ShiftClosingCheckNumber = 0;
    tovex::DateTime DateTime;
    int ShiftState = 0; // 1 closed, 2 open, 3 open for more than 24 hours
    double CashBalance = 0;
    int BacklogDocumentsCounter = 0;
    int BacklogDocumentFirstNumber = 0;
    tovex::DateTime BacklogDocumentFirstDateTime;
    bool FNError = false;
    bool FNOverflow = false;
    bool FNFail = false;
    tovex::DateTime FNValidityDate;
};

std::wstring OutputParametersToXML(const TOutputParametersRec& record);

// The outcome of the last check of a marking code, as 1C fetches it afterwards.
struct TProcessingKMResult
{
    int RequestStatus = 0; // 2 when the server gave no answer
    std::wstring GUID;
    bool Res = false;
    int ResultCode = 0;
    std::optional<int> StatusInfo;
    int HandleCode = 0;
    bool isOSU = false;
    int MarkingType2 = 0;

    std::wstring ToXML() const;
};

// The registration data and work modes of the register, as 1C reads them and sends them for a registration.
struct TTableParametersRec
{
    std::wstring KKTNumber;
    std::wstring KKTSerialNumber;
    std::wstring FirmwareVersion;
    bool Fiscal = false;
    std::wstring FFDVersionFN;
    std::wstring FFDVersionKKT;
    std::wstring FNSerialNumber;
    std::wstring DocumentNumber;
    tovex::DateTime DateTime;
    std::wstring CompanyName;
    std::wstring INN;
    std::wstring SaleAddress;
    std::wstring SaleLocation;
    std::wstring TaxationSystems;
    bool IsOffline = false;
    bool IsEncrypted = false;
    bool IsService = false;
    bool IsExcisable = false;
    bool IsGambling = false;
    bool IsLottery = false;
    std::wstring AgentTypes;
    bool BSOSing = false;
    bool IsOnlineOnly = false;
    bool IsAutomaticPrinter = false;
    bool IsAutomatic = false;
    std::wstring AutomaticNumber;
    std::wstring OFDCompany;
    std::wstring OFDCompanyINN;
    std::wstring FNSURL;
    std::wstring SenderEmail;
    std::wstring CashierName;
    std::wstring CashierINN;
    int RegistrationReasonCode = 0;
    std::wstring RegistrationLabelCodes;
    // Derived from the texts and flags above for the device.
    int RegistrationReasonCodeEx = 0;
    int Tax = 0;
    std::uint8_t WorkMode = 0;
    std::uint8_t WorkModeEx = 0;
    int Agent = 0;
    bool IsOnline = false;
    bool IsMarking = false;
    bool IsPawnshop = false;
    bool IsAssurance = false;
    bool IsVendingMachine = false;
    bool IsCateringServices = false;
    bool IsWholesaleTrade = false;
};

// The attributes of the newer interface come from format version 34 on.
std::wstring TableParametersToXML(const TTableParametersRec& record, int formatVersion);
// Raises for malformed XML, a document of another kind and a value that does not convert.
TTableParametersRec XMLToTableParameters(std::wstring_view xml);
// The set bits 0 to 31 as "0,2"; empty for none.
std::wstring EncodeReasonCodes(std::uint32_t bits);
// An item that is no number sets bit 0; a number above 31 sets bit n AND 31.
std::uint32_t ParseReasonCodes(std::wstring_view text);

std::wstring DocumentOutputParametersToXML(const TDocumentOutputParametersRec& record);
// What the cloud service reported of a document, for 1C.
std::wstring DocStatusToDocumentOutputParameters(const TODDocStatus& status);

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

    // The shift, its reports and the cash drawer's takings. Those with an output write 1C's OutputParameters there.
    void OpenShift32(std::wstring_view inputParameters, std::wstring& outputParameters);
    void CloseShiftFN32(std::wstring_view inputParameters, std::wstring& outputParameters);
    void GetCurrentStatus32(std::wstring_view inputParameters, std::wstring& outputParameters);
    void ReportCurrentStatusOfSettlements32(std::wstring_view inputParameters, std::wstring& outputParameters);
    void PrintXReport32(std::wstring_view inputParameters);
    // A cash-in for an amount of 0 or more, a cash-out for less.
    void CashInOutcome32(double amount, std::wstring_view inputParameters);
    // A non-fiscal document of text lines and barcodes.
    void PrintTextDocument32(std::wstring_view documentPackage);

    TOutputParametersRec ReadOutputParameters();
    static TOutputParametersRec ReadOutputParametersOD();
    void CheckClock();

    // Switch the printing of the next document off when 1C does not want it on paper, and put it back after.
    void SuppressNextDocumentPrintIfNeeded(const TInputParametersRec3& input);
    void RestoreNextDocumentPrintIfNeeded(const TInputParametersRec3& input);

    // The register's table of parameters, and its registration, re-registration or the closing of its storage.
    void GetDataKKT32(std::wstring& parameters);
    TTableParametersRec ReadTableParameters();
    TTableParametersRec ReadTableParametersOD() const;
    void OperationFN32(int operationType, std::wstring_view parametersFiscal);

    // The check of marking codes before they are sold. A code that 1C does not send to the server is only noted.
    void RequestKM(std::wstring_view request, std::wstring& result);
    // In cloud mode the service's answer is handed out once.
    void GetProcessingKMResult(std::wstring& result, int& requestStatus);
    void ConfirmKM(std::wstring_view requestGuid, int confirmationType) const;
    void OpenSessionRegistrationKM3();
    void CloseSessionRegistrationKM3() const;

    // Data passed between a PIOT module and the fiscal storage, as the hexadecimal texts of the main object.
    void FNPiotEncryptData(std::wstring_view incoming, std::wstring& output) const;
    void FNPiotDecryptData(std::wstring_view incoming, std::wstring& output) const;
    void PiotSetChallenge(std::wstring_view incoming, std::wstring& output) const;
    void PiotCheckChallenge(std::wstring_view incoming, std::wstring& output) const;
    void PiotSetDKMsg(std::wstring_view requestPart, std::wstring_view hash, std::wstring& binaryStructure) const;
    void PiotGetDKMsg(std::wstring_view binaryStructure, std::wstring& requestPart, std::wstring& arrayNumbers,
                      std::wstring& hash) const;

    // Whether the code was checked without the fiscal storage in this marking session.
    bool IsOSUCode(ByteView code) const;

    // Unlike those of every device, these read the table number as given.
    std::wstring ReadTableStr(int table, int row, int field) const;
    int ReadTableInt(int table, int row, int field) const;

    // The receipt's state, from one receipt operation to the next.
    bool FPrintedOK = false;
    // The number and fiscal sign that the last closing that answered 0 gave.
    int FClosedDocumentNumber = 0;
    std::wstring FClosedFiscalSign;
    int FSaveTaxMode = 0;
    std::array<Currency, 11> TaxValues{}; // at 1 to 10, by device tax number
    std::vector<Bytes> FOSUCodes;
    int FSavePrintStatus = 0;
    TProcessingKMResult FProcessingKMResult;
    std::optional<TKMCheckDocStatus> FODCheckKMStatus; // the cloud service's answer that 1C has not fetched yet

private:
    // Runs the printing step between the suppression and the restoration of printing.
    void PrintSuppressible(const TInputParametersRec3& input, const std::function<void()>& print);
    void doProcessCheck32(bool electronically, std::wstring_view checkPackage, bool isCorrection);
    void doProcessCheckCorrectionOld(std::wstring_view checkPackage);
    // Cloud mode: the service fiscalises the document and reports its fiscal data.
    void ProcessCheckOD(std::wstring_view checkPackage, std::wstring& output, bool isCorrection) const;
    TODDocStatus doProcessCheckOD2(std::wstring_view checkPackage) const;
    TODDocStatus doProcessCheckCorrectionOD2(std::wstring_view checkPackage) const;
    TODDocStatus doProcessCheckCorrectionOD2_ffd12(std::wstring_view checkPackage) const;
    TPositions1C3 ReadCloudPackage(std::wstring_view checkPackage) const;
    CloudRegister ODRegister() const;
    // The two answers of the service's fiscal storage: whether it checked the code, and whether the code is valid.
    std::pair<bool, bool> ODRequestKM(const TRequestKM& request);
    void CloseCheckFN32(const TPayments& payments, int taxType, Currency total, bool useTaxSum);
    // Takes the closing command's result into FPrintedOK and what it answered.
    void NoteClosing(int code);
    void SendReceiptData(const TPositions1C3& package, bool isCorrection);
    void SendTags32(const TPositions1C3& package, bool isCorrection);
    void PrintFiscalString32(const TFiscalString32& line, bool useTaxSum);
    void DoOperation(const TFiscalString32& line, bool useTaxSum);
    void BindTags(const TFiscalString32& line);
    void SendMarkingCode(ByteView code, bool osu);
    void PrintDiscountLine(double discount);
    void WriteFiscalParams(const TTableParametersRec& record);
    void WriteFiscalTags(const TTableParametersRec& record);

    // Set when FNCloseCheckEx answered 2Fh and no cancel succeeded after it: the device may have closed the receipt.
    bool FClosingUnanswered = false;
};

} // namespace tovex
