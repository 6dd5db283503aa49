// The clients of the cloud service. Each call posts one signed document, blocks until the service has a result for it,
// and raises when none comes. A client holds nothing but its settings, so it can be made for a single call.
#pragma once

#include "onec/cloud/cloud_settings.h"
#include "onec/cloud/code_check.h"
#include "onec/packages/correction_package.h"
#include "onec/packages/receipt_package_22.h"
#include "onec/packages/receipt_package_3.h"
#include "platform/date_time.h"

namespace tovex
{

// The fiscal data of a document, as the service wrote them. A result with a fiscal sign is that of a document that the
// service has fiscalised, so a member of it that cannot be read keeps the value given here.
struct TODDocStatus
{
    // 1C needs a number in each.
    static constexpr int UnreadableNumber = 1;

    std::wstring Id;
    std::wstring FnsWebsite;
    int DocumentNumber = UnreadableNumber;
    int ShiftNumber = UnreadableNumber;
    int DocumentIndex = UnreadableNumber; // this and the time only for interface 3.x
    DateTime ProcessedAt;
    std::wstring Fp; // the fiscal sign
};

// The service's "2024-03-05T14:07:09+03:00" by the positions of its parts; anything after the seconds is ignored, and
// a part that is missing or no number reads as 1900 for the year and 1 for the others. Nothing for a date or a time
// that does not exist.
std::optional<DateTime> JSToDateTime(std::wstring_view text);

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
