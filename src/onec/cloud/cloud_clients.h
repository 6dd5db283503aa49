// The clients of the cloud service. Each call posts one signed document, blocks until the service has a result for it,
// and raises when none comes. A client holds nothing but its settings, so it can be made for a single call.
#pragma once

#include "onec/cloud/cloud_settings.h"
#include "onec/cloud/code_check.h"
#include "onec/packages/correction_package.h"
#include "onec/packages/receipt_package_22.h"
#include "onec/packages/receipt_package_3.h"

namespace tovex
{

// The fiscal data of a document, as the service wrote them.
struct TODDocStatus
{
    std::wstring Id;
    std::wstring FnsWebsite;
    std::wstring DocumentNumber;
    std::wstring ShiftNumber;
    std::wstring DocumentIndex; // this and the time only for interface 3.x
    std::wstring ProcessedAt;
    std::wstring Fp; // the fiscal sign
};

// For interface 2.2.
class TODClient
{
public:
    explicit TODClient(CloudSettings settings) : FSettings(std::move(settings)) {}

    TODDocStatus SendDocument1C(const TPositions1C& receipt) const;
    TODDocStatus SendCorrection1C(const TCheckCorrectionParamsRec& correction) const;

private:
    CloudSettings FSettings;
};

// For interface 3.x.
class TODClient2
{
public:
    explicit TODClient2(CloudSettings settings) : FSettings(std::move(settings)) {}

    TODDocStatus SendDocument1C(const TPositions1C3& receipt, const CloudRegister& cashRegister) const;
    // A correction of FFD 1.05.
    TODDocStatus SendCorrection1C(const TCheckCorrectionParamsRec& correction) const;
    TODDocStatus SendCorrection1C_ffd12(const TPositions1C3& correction, const CloudRegister& cashRegister) const;
    TKMCheckDocStatus SendKMCheck(const TKMCheckQueryRec& query) const;

private:
    CloudSettings FSettings;
};

} // namespace tovex
