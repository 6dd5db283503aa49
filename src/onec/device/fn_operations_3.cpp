// Registration of the register with its fiscal storage, a change of the registration, and the closing of the storage,
// as 1C's interface 3.x asks for them.
#include "onec/device/device3.h"

#include "onec/device/shared_receipt.h"
#include "onec/device/storage_table.h"

#include "foundation/device_family.h"

namespace tovex
{
namespace
{

namespace OperationFN
{
enum : int
{
    Registration = 1,
    Reregistration = 2,
    CloseFiscalMode = 3,
};
} // namespace OperationFN

constexpr int RegistrationReport = 0;
constexpr int ReregistrationReport = 2;

constexpr int AgentSignTag = 1057;
constexpr int SenderEmailTag = 1117;

// Table 18 (the model's storage table) field 22: the reasons of a re-registration.
constexpr int StorageTable = 18;
constexpr int ReasonCodesField = 22;

} // namespace

void TDevice1C3::WriteFiscalParams(const TTableParametersRec& record)
{
    const DriverClient& driver = GetDriver();
    const int modelId = GetModelID();
    WriteRegistration(record.CompanyName, record.SaleAddress, record.OFDCompany, record.OFDCompanyINN, record.WorkMode,
                      record.AutomaticNumber, [&] {
                          WriteRegistrationDetails(record.FNSURL, record.SaleLocation, record.SenderEmail, record.Agent,
                                                   modelId);
                      });
    driver.Set_INN(record.INN);
    driver.Set_KKTRegistrationNumber(record.KKTNumber);
    driver.Set_TaxType(record.Tax);
    driver.Set_WorkMode(record.WorkMode);
    driver.Set_WorkModeEx(record.WorkModeEx);
}

void TDevice1C3::WriteFiscalTags(const TTableParametersRec& record)
{
    const DriverClient& driver = GetDriver();
    const int modelId = GetModelID();
    if (modelId == ModelWithoutAgentSigns)
    {
        driver.Set_TagNumber(AgentSignTag);
        driver.Set_TagType(TagTypeOf(TTagType::ttByte));
        driver.Set_TagValueInt(record.Agent);
        Check(driver.FNSendTag());
    }
    if (!IsModelType2(modelId))
        WriteTableInt(StorageTable, 1, ReasonCodesField, record.RegistrationReasonCodeEx);
    SetCashierVATIN(record.CashierINN);
    SendStrTag(SenderEmailTag, record.SenderEmail);
}

void TDevice1C3::OperationFN32(int operationType, std::wstring_view parametersFiscal)
{
    if (Bypassed(L"KgKKT OperationFN22", L"Orange data OperationFN22"))
        return;
    Log().Debug(L"OperationFN");
    Log().Debug(L"%s", parametersFiscal);
    SetAdminPassword();
    const TTableParametersRec record = XMLToTableParameters(parametersFiscal);
    SetCashierPassword(record.CashierName);
    const DriverClient& driver = GetDriver();
    // A registration that fails leaves no storage document open.
    const auto guarded = [&](const std::function<void()>& steps) {
        try
        {
            steps();
        }
        catch (...)
        {
            if (driver.FNCancelDocument() != 0)
                Log().Error(L"Cancel document error");
            throw;
        }
    };
    switch (operationType)
    {
    case OperationFN::Registration:
        guarded([&] {
            WriteFiscalParams(record);
            driver.Set_ReportTypeInt(RegistrationReport);
            Check(driver.FNBeginRegistrationReport());
            WriteFiscalTags(record);
            Check(driver.FNBuildRegistrationReport());
            WaitForPrinting();
        });
        break;
    case OperationFN::Reregistration:
        guarded([&] {
            WriteFiscalParams(record);
            driver.Set_ReportTypeInt(ReregistrationReport);
            Check(driver.FNBeginRegistrationReport());
            WriteFiscalTags(record);
            driver.Set_RegistrationReasonCode(record.RegistrationReasonCode);
            driver.Set_RegistrationReasonCodeEx(record.RegistrationReasonCodeEx);
            Check(driver.FNBuildReregistrationReport());
            WaitForPrinting();
        });
        break;
    case OperationFN::CloseFiscalMode:
        Check(driver.FNBeginCloseFiscalMode());
        SetCashierVATIN(record.CashierINN);
        Check(driver.FNCloseFiscalMode());
        WaitForPrinting();
        break;
    default:
        break;
    }
}

} // namespace tovex
