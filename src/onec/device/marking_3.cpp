// 1C's check of marking codes on the device before they are sold, and the codes of the session that stay local.
#include "onec/device/device3.h"

#include "fiscaldata/tlv_parser.h"
#include "foundation/binary.h"
#include "foundation/byte_text.h"
#include "foundation/driver_error.h"
#include "foundation/translation.h"
#include "onec/cloud/cloud_clients.h"
#include "onec/packages/marking_documents.h"
#include "onec/packages/package_reader.h"
#include "platform/code_page.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

// Table 19 row 1 field 8: how long the device waits for the server's answer to a check.
constexpr int OfdTable = 19;
constexpr int WaitRow = 1;
constexpr int WaitField = 8;
constexpr int NoWait = 2;
constexpr int ShortestWait = 5;
constexpr int LocalOnly = 0;

// The marking type of a code that is not confirmed or declined.
constexpr int UnconfirmedType = 255;

constexpr int StatusInfoTag = 2109;

// Bits of the local and of the server check.
constexpr int CheckedBit = 0;
constexpr int ValidBit = 1;

constexpr int RequestFailed = 2;

// Planned statuses of goods sold by measure, not by the piece.
constexpr int MeasuredGoodsSold = 2;
constexpr int MeasuredGoodsReturned = 4;

} // namespace

std::wstring TProcessingKMResult::ToXML() const
{
    return ProcessingKMResultToXML(GUID, Res, ResultCode, StatusInfo, HandleCode);
}

void TDevice1C3::RequestKM(std::wstring_view request, std::wstring& result)
{
    if (Params().KgKKTEnabled)
    {
        Log().Debug(L"KgKKT RequestKM");
        return;
    }
    const TRequestKM km = ParseRequestKM(request);
    if (Params().ODEnabled)
    {
        Log().Debug(L"OD RequestKM %s", request);
        const auto [checking, checkingResult] = ODRequestKM(km);
        result = RequestKMResultToXML(checking, checkingResult);
        Log().Debug(L"RequestKM: %s", result);
        return;
    }
    Log().Debug(L"RequestKM %s", request);
    // The shared object may still hold the password of another device, which the table write would be refused with.
    SetAdminPassword();
    FProcessingKMResult.isOSU = km.NotSendToServer;
    if (km.NotSendToServer)
    {
        Log().Debug(L"Признак ОСУ %s", FromAnsi(km.MarkingCode));
        WriteTableInt(OfdTable, WaitRow, WaitField, LocalOnly);
        FOSUCodes.push_back(km.MarkingCode);
        FProcessingKMResult.GUID = km.GUID;
        FProcessingKMResult.Res = true;
        FProcessingKMResult.ResultCode = 0;
        FProcessingKMResult.StatusInfo.reset();
        FProcessingKMResult.HandleCode = 0;
        FProcessingKMResult.MarkingType2 = UnconfirmedType;
        // The previous code's failed request must not be reported for this one.
        FProcessingKMResult.RequestStatus = 0;
        return;
    }
    const DriverClient& driver = GetDriver();
    if (!km.WaitForResult)
        WriteTableInt(OfdTable, WaitRow, WaitField, NoWait);
    // Read through the model's table too, so that the field compared is the field written.
    else if (TDevice1C::ReadTableInt(OfdTable, WaitRow, WaitField) < ShortestWait)
        WriteTableInt(OfdTable, WaitRow, WaitField, ShortestWait);
    driver.Set_Quantity(km.Quantity.value_or(1.0));
    driver.Set_MeasureUnit(km.MeasureOfQuantity.value_or(0));
    driver.Set_DivisionalQuantity(km.FractionalQuantity.has_value());
    if (km.FractionalQuantity)
    {
        driver.Set_Numerator(IntToStr(km.FractionalQuantity->Numerator));
        driver.Set_Denominator(IntToStr(km.FractionalQuantity->Denominator));
    }
    driver.Set_ItemStatus(km.PlannedStatus);
    driver.Set_BarcodeHex(StrToHex(km.MarkingCode));
    driver.Set_CheckItemMode(0);
    Check(driver.FNCheckItemBarcode2());

    FProcessingKMResult.MarkingType2 = driver.Get_MarkingType2();
    const int local = driver.Get_CheckItemLocalResult();
    const int server = driver.Get_KMServerCheckingStatus();
    FProcessingKMResult.GUID = km.GUID;
    // A negative status is no answer at all, whatever its bits say.
    FProcessingKMResult.Res = server >= 0 && TestBit(server, ValidBit);
    FProcessingKMResult.ResultCode = server;
    FProcessingKMResult.RequestStatus = server < 0 ? RequestFailed : 0;
    TTLVParser parser;
    parser.ParseTLVAsHex(driver.Get_TLVDataHex());
    const TTLVTag* status = FindTag(parser.Items, StatusInfoTag);
    FProcessingKMResult.StatusInfo =
        status ? std::optional<int>(static_cast<int>(status->AsInteger())) : std::optional<int>();
    result = RequestKMResultToXML(TestBit(local, CheckedBit), TestBit(local, ValidBit));
    Log().Debug(L"RequestKM: %s", result);
}

std::pair<bool, bool> TDevice1C3::ODRequestKM(const TRequestKM& request)
{
    const TODClient2 client(ODSetParams());
    TKMCheckQueryRec query{
        .Id = NewDocumentId(),
        .GUID = request.GUID,
        .PlannedStatus = request.PlannedStatus,
        .ItemCode = request.MarkingCode,
        .FractionalQuantity = request.FractionalQuantity,
    };
    // Only goods sold by measure have a quantity to check.
    if (request.PlannedStatus == MeasuredGoodsSold || request.PlannedStatus == MeasuredGoodsReturned)
    {
        query.QuantityMeasurementUnit = request.MeasureOfQuantity;
        query.Quantity = request.Quantity;
    }
    const TKMCheckDocStatus status = client.SendKMCheck(query);
    FODCheckKMStatus = status;
    return {TestBit(status.FsCheckStatus, CheckedBit), TestBit(status.FsCheckStatus, ValidBit)};
}

void TDevice1C3::GetProcessingKMResult(std::wstring& result, int& requestStatus)
{
    if (Params().KgKKTEnabled)
    {
        Log().Debug(L"KgKKT GetProcessingKMResult");
        return;
    }
    if (Params().ODEnabled)
    {
        Log().Debug(L"OD GetProcessingKMResult");
        if (!FODCheckKMStatus)
            throw Exception(GetRes(L"Не была произведена проверка КМ"));
        const TKMCheckDocStatus& status = *FODCheckKMStatus;
        const std::optional<int> handleCode = status.OismResponse ? status.OismResponse->ResultCode : std::nullopt;
        const TProcessingKMResult processed{
            .RequestStatus = status.OismCheckResultCode >= 0 ? 0 : RequestFailed,
            .GUID = status.GUID,
            .Res = TestBit(status.CheckResult, ValidBit),
            .ResultCode = status.CheckResult,
            .HandleCode = handleCode.value_or(0),
        };
        FODCheckKMStatus.reset();
        result = processed.ToXML();
        requestStatus = processed.RequestStatus;
        Log().Debug(L"OD RequestStatus: %d", requestStatus);
        Log().Debug(L"OD GetProcessingKMResult: %s", result);
        return;
    }
    Log().Debug(L"GetProcessingKMResult");
    result = FProcessingKMResult.ToXML();
    requestStatus = FProcessingKMResult.RequestStatus;
    Log().Debug(L"RequestStatus: %d", requestStatus);
    Log().Debug(L"GetProcessingKMResult: %s", result);
}

void TDevice1C3::ConfirmKM(std::wstring_view requestGuid, int confirmationType) const
{
    static_cast<void>(requestGuid); // the confirmation always concerns the last check on the device
    if (Params().ODEnabled)
    {
        Log().Debug(L"OD ConfirmKM %d", confirmationType);
        return;
    }
    Log().Debug(L"ConfirmKM %d", confirmationType);
    if (FProcessingKMResult.isOSU)
        Log().Debug(L"OSU, skip");
    else if (FProcessingKMResult.MarkingType2 == UnconfirmedType)
        Log().Debug(L"MarkingType2 = 255, skip");
    else
    {
        GetDriver().Set_Password(Params().AdminPassword);
        Check(confirmationType == 0 ? GetDriver().FNAcceptMakringCode() : GetDriver().FNDeclineMarkingCode());
    }
}

void TDevice1C3::OpenSessionRegistrationKM3()
{
    Log().Debug(L"OpenSessionRegistrationKM");
    FOSUCodes.clear();
}

void TDevice1C3::CloseSessionRegistrationKM3() const
{
    Log().Debug(L"CloseSessionRegistrationKM");
}

} // namespace tovex
