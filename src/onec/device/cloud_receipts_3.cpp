// The receipts and corrections of interface 3.x that the cloud service fiscalises in place of the register.
#include "onec/device/device3.h"

#include "onec/cloud/cloud_clients.h"
#include "onec/packages/correction_package.h"

namespace tovex
{
namespace
{

constexpr int Ffd12 = 4;

} // namespace

// Two numbers are easily confused here: DocumentNumber becomes the check number, while
// DocumentIndex fills ShiftClosingCheckNumber.
std::wstring DocStatusToDocumentOutputParameters(const TODDocStatus& status)
{
    const TDocumentOutputParametersRec record{
        .ShiftNumber = status.ShiftNumber,
        .CheckNumber = status.DocumentNumber,
        .ShiftClosingCheckNumber = status.DocumentIndex,
        .AddressSiteInspections = status.FnsWebsite,
        .FiscalSign = status.Fp,
        .DateTime = status.ProcessedAt,
    };
    return DocumentOutputParametersToXML(record);
}

// Electronically plays no part here: the service's register prints nothing.
void TDevice1C3::ProcessCheckOD(std::wstring_view checkPackage, std::wstring& output, bool isCorrection) const
{
    // Each path returns the same kind of status, so the XML is made in one place. If a path
    // raises, the output is left as it was.
    TODDocStatus status;
    if (!isCorrection)
        status = doProcessCheckOD2(checkPackage);
    else
    {
        Log().Debug(L"OD ProcessCheck32 Correction ffd = %d", Params().ODFFDVersion);
        // With ODFFDVersion 3 the correction goes out as totals; with 4 or more it goes out with
        // its positions, like a receipt.
        status = Params().ODFFDVersion < Ffd12 ? doProcessCheckCorrectionOD2(checkPackage)
                                               : doProcessCheckCorrectionOD2_ffd12(checkPackage);
    }
    output = DocStatusToDocumentOutputParameters(status);
    Log().Debug(L"DocumentOutputParameters: %s", output);
}

TODDocStatus TDevice1C3::doProcessCheckOD2(std::wstring_view checkPackage) const
{
    Log().Debug(L"ProcessCheck (OD) ffd v.%d: %s", Params().ODFFDVersion, checkPackage);
    const TODClient2 client(ODSetParams());
    // Receipts take this path whatever the FFD version; the version reaches the client through
    // ODRegister.
    return client.SendDocument1C(ReadCloudPackage(checkPackage), ODRegister());
}

// Below FFD 1.2 a correction is its totals alone.
TODDocStatus TDevice1C3::doProcessCheckCorrectionOD2(std::wstring_view checkPackage) const
{
    Log().Debug(L"ProcessCheckCorrection (OD): %s", checkPackage);
    const TODClient2 client(ODSetParams());
    return client.SendCorrection1C(ParseCheckCorrection3(checkPackage));
}

TODDocStatus TDevice1C3::doProcessCheckCorrectionOD2_ffd12(std::wstring_view checkPackage) const
{
    Log().Debug(L"ProcessCheckCorrection (OD) ffd v.%d: %s", Params().ODFFDVersion, checkPackage);
    const TODClient2 client(ODSetParams());
    // Reading and register data are the same as for a receipt. Only the client's method marks the
    // document as a correction.
    return client.SendCorrection1C_ffd12(ReadCloudPackage(checkPackage), ODRegister());
}

// Corrections of FFD 1.2 are read as PackageKind::Receipt too, since they carry positions.
TPositions1C3 TDevice1C3::ReadCloudPackage(std::wstring_view checkPackage) const
{
    return ParsePositions1C3(checkPackage, PackageKind::Receipt, Params().ItemNameLength);
}

// These values go with documents that have positions; the correction by totals is sent without
// them.
CloudRegister TDevice1C3::ODRegister() const
{
    return {
        .FFDVersion = Params().ODFFDVersion,
        .IsAutomatic = Params().ODIsAutomatic,
        .DeliveryRetail = Params().ODKKTRetailDelivery,
    };
}

} // namespace tovex
