// The driver object of 1C's fiscal-registrar interface 1.7: registers with a fiscal storage, whose shifts, receipts,
// correction receipts and storage operations 1C asks for with the cashier's name.
#pragma once

#include "onec/objects/driver_1c_fn.h"

namespace tovex
{

class TDriver1Cst17 final : public TDriver1CstFN
{
public:
    TDriver1Cst17();

    bool GetDataKKT(std::wstring_view deviceID, std::wstring& tableParametersKKT);
    // The cashier's name does not take part in a storage operation of this interface.
    bool OperationFN(std::wstring_view deviceID, int operationType, std::wstring_view cashierName,
                     std::wstring_view parametersFiscal);
    bool OpenShiftFN(std::wstring_view deviceID, std::wstring_view cashierName, int& sessionNumber,
                     int& documentNumber);
    // The Z report is printed with the administrator password, whoever the cashier is.
    bool CloseShiftFN(std::wstring_view deviceID, std::wstring_view cashierName, int& sessionNumber,
                      int& documentNumber);
    bool ProcessCorrectionCheck(std::wstring_view deviceID, std::wstring_view cashierName,
                                std::wstring_view checkCorrectionPackage, int& checkNumber, int& sessionNumber,
                                std::wstring& fiscalSign, std::wstring& addressSiteInspections);
    bool CashInOutcome(std::wstring_view deviceID, double amount);
    bool ReportCurrentStatusOfSettlements(std::wstring_view deviceID);
};

} // namespace tovex
