// The texts of the documents that are posted to the cloud service.
#pragma once

#include "onec/cloud/cloud_settings.h"
#include "onec/cloud/code_check.h"
#include "onec/packages/correction_package.h"
#include "onec/packages/receipt_package_22.h"
#include "onec/packages/receipt_package_3.h"

namespace tovex
{

// Of interface 2.2.
std::wstring GetJsonDoc1C(const TPositions1C& receipt, const CloudSettings& settings);
std::wstring GetJsonCorrection1C(const TCheckCorrectionParamsRec& correction, const CloudSettings& settings);

// A correction of FFD 1.2 is a receipt that also names its grounds.
enum class ReceiptForm
{
    Receipt,
    Correction,
};

// Of interface 3.x. An excise that is no number raises.
std::wstring GetJsonODCheck(const TPositions1C3& receipt, const CloudSettings& settings,
                            const CloudRegister& cashRegister, ReceiptForm form);
std::wstring GetJsonODCorrection(const TCheckCorrectionParamsRec& correction, const CloudSettings& settings);
std::wstring GetJsonKMCheck(const TKMCheckQueryRec& query, const CloudSettings& settings);

} // namespace tovex
