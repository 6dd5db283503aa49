// The driver object of 1C's fiscal-registrar interface 2.2: interface 1.7 with the cashier read from 1C's
// "InputParameters" documents, the shifts' answers in "OutputParameters" ones, a receipt format page among the
// settings and the cloud mode, in which receipts go to the cloud service instead of a register.
#pragma once

#include "onec/objects/driver_1c_fn.h"

namespace tovex
{

class TDriver1Cst22 final : public TDriver1CstFN
{
public:
    TDriver1Cst22();

    bool GetDataKKT(std::wstring_view deviceID, std::wstring& tableParametersKKT);
    bool OperationFN(std::wstring_view deviceID, int operationType, std::wstring_view parametersFiscal);
    bool OpenShift(std::wstring_view deviceID, std::wstring_view inputParameters, std::wstring& outputParameters,
                   int& sessionNumber, int& documentNumber);
    bool CloseShift(std::wstring_view deviceID, std::wstring_view inputParameters, std::wstring& outputParameters,
                    int& sessionNumber, int& documentNumber);
    bool ProcessCorrectionCheck(std::wstring_view deviceID, std::wstring_view checkCorrectionPackage, int& checkNumber,
                                int& sessionNumber, std::wstring& fiscalSign, std::wstring& addressSiteInspections);
    bool CashInOutcome(std::wstring_view deviceID, double amount, std::wstring_view inputParameters);
    bool ReportCurrentStatusOfSettlements(std::wstring_view deviceID, std::wstring_view inputParameters,
                                          std::wstring& outputParameters);
};

} // namespace tovex
