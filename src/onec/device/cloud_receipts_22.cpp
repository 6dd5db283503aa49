// The receipts and corrections of interface 2.2 that the cloud service fiscalises in place of the register.
#include "onec/device/receipts_22.h"

#include "onec/cloud/cloud_clients.h"
#include "onec/packages/correction_package.h"

namespace tovex
{
namespace
{

constexpr int Ffd12 = 4;

// Receipts and corrections share this. Just these four fields are written; the rest of the
// caller's result stays as it was.
void TakeResult(const TODDocStatus& status, TProcessedCheck& result)
{
    result.SessionNumber = status.ShiftNumber;
    result.FiscalSign = status.Fp;
    result.AddressSiteInspections = status.FnsWebsite;
    result.CheckNumber = status.DocumentNumber;
}

} // namespace

std::wstring TDevice1C::GetODFFDVersion() const
{
    // The test is for equality, so a value above 4 is reported as 1.0.5 too.
    return FParams.ODFFDVersion == Ffd12 ? L"1.2" : L"1.0.5";
}

// Built anew for each document, so changed parameters apply from the next one on. RequestTimeoutMs
// is not set here and keeps the default of CloudSettings.
CloudSettings TDevice1C::ODSetParams() const
{
    return {
        .Server = FParams.ODServerURL,
        .CertFileName = FParams.ODCertFileName,
        .KeyFileName = FParams.ODKeyFileName,
        .SignKeyFileName = FParams.ODSignKeyFileName,
        .KeyName = FParams.ODKeyName,
        .Inn = FParams.ODINN,
        .Group = FParams.ODGroup,
        .RetryCount = FParams.ODRetryCount,
        .RetryTimeout = FParams.ODRetryTimeout,
    };
}

// The cashier and the customer's contact travel inside the package.
void TDevice1C::doProcessCheckOD(std::wstring_view checkPackage, TProcessedCheck& result) const
{
    Log().Debug(L"ProcessCheck (OD): %s", checkPackage);
    const TODClient client(ODSetParams());
    const TPositions1C package =
        ParsePositions1C(checkPackage, PackageKind::Receipt, GetBPOVersion(), FParams.ItemNameLength);
    // The status is complete before TakeResult starts, so a failed exchange leaves the result
    // untouched.
    TakeResult(client.SendDocument1C(package), result);
}

void TDevice1C::doProcessCheckCorrectionOD(std::wstring_view package, TProcessedCheck& result) const
{
    Log().Debug(L"ProcessCheckCorrection (OD): %s", package);
    const TODClient client(ODSetParams());
    // A correction of this interface has its own parser and client call, but its answer has the
    // same form as a receipt's.
    TakeResult(client.SendCorrection1C(ParseCheckCorrection22(package)), result);
}

} // namespace tovex
