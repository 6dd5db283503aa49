// The registration, the change of registration and the closing of the fiscal storage, as 1C's interfaces 1.7 and
// 2.2 ask for them with a "Parameters" document like the one of the table of KKT parameters.
#include "onec/device/device.h"
#include "onec/device/shared_receipt.h"
#include "onec/device/storage_table.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

namespace OperationFNType
{
enum : int
{
    Registration = 1,
    Reregistration = 2,
    CloseFiscalMode = 3,
};
} // namespace OperationFNType

constexpr int RegistrationReport = 0;
constexpr int ReregistrationReport = 2;

constexpr int AgentSignsTag = 1057;
constexpr int ExcisableGoodsTag = 1207;
constexpr int GamblingTag = 1193;
constexpr int LotteryTag = 1126;
constexpr int SenderEmailTag = 1117;

// What both interfaces write: the storage table's texts and the main object's registration.
struct TFiscalParameters
{
    std::wstring CashierName;
    std::wstring CashierVATIN;
    std::wstring KKTNumber;
    std::wstring OrganizationName;
    std::wstring VATIN;
    std::wstring AddressSettle;
    std::wstring PlaceSettle;
    std::uint8_t Tax = 0;
    std::uint8_t WorkMode = 0;
    std::uint8_t Agent = 0;
    bool SaleExcisableGoods = false;
    bool SignOfGambling = false;
    bool SignOfLottery = false;
    std::wstring AutomaticNumber;
    int ReasonCode = 0;
    std::wstring OFDOrganizationName;
    std::wstring OFDVATIN;
    std::wstring FNSWebSite;
    std::wstring SenderEmail;
};

TFiscalParameters ParseFiscalParameters(std::wstring_view xml, bool interface22)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement root = document.Root(L"Parameters");
    if (!root)
        throw Exception(L"Wrong XML parameters Table");
    TFiscalParameters p;
    const auto required = [&](std::wstring_view name) { return LoadString(root, name, Attr::Required); };
    const auto flag = [&](std::wstring_view name, int bit) {
        if (IsTrue(LoadString(root, name)))
            p.WorkMode |= static_cast<std::uint8_t>(bit);
    };
    if (interface22)
    {
        p.CashierName = required(L"CashierName");
        p.CashierVATIN = required(L"CashierVATIN");
    }
    p.KKTNumber = required(L"KKTNumber");
    p.VATIN = required(L"VATIN");
    p.OrganizationName = required(L"OrganizationName");
    p.AddressSettle = required(L"AddressSettle");
    if (interface22)
        p.PlaceSettle = required(L"PlaceSettle");
    p.Tax = ParseTaxSystem(required(L"TaxVariant"));
    p.OFDOrganizationName = required(L"OFDOrganizationName");
    p.OFDVATIN = required(L"OFDVATIN");
    p.AutomaticNumber = LoadString(root, L"AutomaticNumber");
    flag(L"OfflineMode", WorkModeBit::Offline);
    flag(L"AutomaticMode", WorkModeBit::Automatic);
    flag(L"ServiceSign", WorkModeBit::Services);
    flag(L"DataEncryption", WorkModeBit::Encryption);
    if (!interface22)
    {
        // Only the low byte reaches the storage.
        p.ReasonCode = LoadInteger(root, L"ReasonCode", Attr::Required) & 0xFF;
        return p;
    }
    // 1C writes the sign of strict forms so in this document, though the table of parameters calls it "BSOSign".
    flag(L"BSOSing", WorkModeBit::StrictForms);
    flag(L"CalcOnlineSign", WorkModeBit::InternetOnly);
    p.Agent = ParseAgent(required(L"SignOfAgent"));
    p.ReasonCode = LoadInteger(root, L"ReasonCode");
    p.FNSWebSite = LoadString(root, L"FNSWebSite");
    p.SenderEmail = LoadString(root, L"SenderEmail");
    p.SaleExcisableGoods = IsTrue(LoadString(root, L"SaleExcisableGoods"));
    p.SignOfGambling = IsTrue(LoadString(root, L"SignOfGambling"));
    p.SignOfLottery = IsTrue(LoadString(root, L"SignOfLottery"));
    return p;
}

} // namespace

void TDevice1C::OperationFN(int operationType, std::wstring_view parametersFiscal)
{
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    const TFiscalParameters p = ParseFiscalParameters(parametersFiscal, false);
    if (operationType == OperationFNType::CloseFiscalMode)
    {
        // As a report, the closing is formed only after it was begun.
        Check(driver.FNBeginCloseFiscalMode());
        Check(driver.FNCloseFiscalMode());
        WaitForPrinting();
        return;
    }
    if (operationType != OperationFNType::Registration && operationType != OperationFNType::Reregistration)
        return;
    WriteRegistration(p.OrganizationName, p.AddressSettle, p.OFDOrganizationName, p.OFDVATIN, p.WorkMode,
                      p.AutomaticNumber);
    driver.Set_INN(p.VATIN);
    driver.Set_KKTRegistrationNumber(p.KKTNumber);
    driver.Set_TaxType(p.Tax);
    driver.Set_WorkMode(p.WorkMode);
    const bool reregistration = operationType == OperationFNType::Reregistration;
    // The storage builds a report only after it was told to begin one.
    driver.Set_ReportTypeInt(reregistration ? ReregistrationReport : RegistrationReport);
    Check(driver.FNBeginRegistrationReport());
    if (reregistration)
        driver.Set_RegistrationReasonCode(p.ReasonCode);
    const int result = reregistration ? driver.FNBuildReregistrationReport() : driver.FNBuildRegistrationReport();
    const std::wstring description = driver.Get_ResultCodeDescription();
    if (result < 0)
        Check(result);
    if (result > 0)
    {
        // The storage keeps the report it began until it is cancelled.
        Check(driver.FNCancelDocument());
        RaiseError(result, description);
    }
    WaitForPrinting();
}

void TDevice1C::OperationFN22(int operationType, std::wstring_view parametersFiscal)
{
    if (CloudBypassed(L"OperationFN22"))
        return;
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    const TFiscalParameters p = ParseFiscalParameters(parametersFiscal, true);
    Log().Debug(L"SaleExcisableGoods %s", p.SaleExcisableGoods ? L"True" : L"False");
    Log().Debug(L"SignOfGambling %s", p.SignOfGambling ? L"True" : L"False");
    Log().Debug(L"SignOfLottery %s", p.SignOfLottery ? L"True" : L"False");
    SetCashierPassword(p.CashierName);
    if (operationType == OperationFNType::CloseFiscalMode)
    {
        Check(driver.FNBeginCloseFiscalMode());
        SetCashierVATIN(p.CashierVATIN);
        Check(driver.FNCloseFiscalMode());
        WaitForPrinting();
        return;
    }
    if (operationType != OperationFNType::Registration && operationType != OperationFNType::Reregistration)
        return;
    const bool reregistration = operationType == OperationFNType::Reregistration;
    try
    {
        const int modelId = GetModelID();
        WriteRegistration(
            p.OrganizationName, p.AddressSettle, p.OFDOrganizationName, p.OFDVATIN, p.WorkMode, p.AutomaticNumber,
            [&] { WriteRegistrationDetails(p.FNSWebSite, p.PlaceSettle, p.SenderEmail, p.Agent, modelId); });
        driver.Set_INN(p.VATIN);
        driver.Set_KKTRegistrationNumber(p.KKTNumber);
        driver.Set_TaxType(p.Tax);
        driver.Set_WorkMode(p.WorkMode);
        driver.Set_ReportTypeInt(reregistration ? ReregistrationReport : RegistrationReport);
        Check(driver.FNBeginRegistrationReport());

        const auto byteTag = [&](int tag, int value) {
            driver.Set_TagNumber(tag);
            driver.Set_TagType(TagTypeOf(TTagType::ttByte));
            driver.Set_TagValueInt(value);
            Check(driver.FNSendTag());
        };
        if (GetModelID() == ModelWithoutAgentSigns)
            byteTag(AgentSignsTag, p.Agent);
        if (p.SaleExcisableGoods)
            byteTag(ExcisableGoodsTag, 1);
        if (p.SignOfGambling)
            byteTag(GamblingTag, 1);
        if (p.SignOfLottery)
            byteTag(LotteryTag, 1);
        SetCashierVATIN(p.CashierVATIN);
        SendStrTag(SenderEmailTag, p.SenderEmail);

        if (reregistration)
        {
            driver.Set_RegistrationReasonCode(p.ReasonCode);
            Check(driver.FNBuildReregistrationReport());
        }
        else
            Check(driver.FNBuildRegistrationReport());
        WaitForPrinting();
    }
    catch (...)
    {
        if (driver.FNCancelDocument() != 0)
            Log().Error(L"Cancel document error");
        throw;
    }
}

void TDevice1C::WriteStorageText(int field, std::wstring_view value) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_FieldNumber(field);
    driver.Set_ValueOfFieldString(value);
    Check(driver.WriteTable());
}

void TDevice1C::WriteRegistrationDetails(std::wstring_view taxServiceSite, std::wstring_view place,
                                         std::wstring_view senderEmail, int agentSigns, int modelId) const
{
    WriteStorageText(StorageField::TaxServiceSite, taxServiceSite);
    WriteStorageText(StorageField::Place, place);
    WriteStorageText(StorageField::SenderEmail, senderEmail);
    if (modelId == ModelWithoutAgentSigns)
        return;
    GetDriver().Set_FieldNumber(StorageField::AgentSigns);
    GetDriver().Set_ValueOfFieldInteger(agentSigns);
    Check(GetDriver().WriteTable());
}

void TDevice1C::WriteRegistration(std::wstring_view organization, std::wstring_view address, std::wstring_view ofdName,
                                  std::wstring_view ofdInn, int workMode, std::wstring_view automatNumber,
                                  const std::function<void()>& moreFields) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_ModelParamNumber(StorageTableParameter);
    driver.ReadModelParamValue();
    driver.Set_TableNumber(driver.Get_ModelParamValue().AsInteger());
    driver.Set_RowNumber(1);
    WriteStorageText(StorageField::Address, address);
    WriteStorageText(StorageField::OfdName, ofdName);
    WriteStorageText(StorageField::OfdInn, ofdInn);
    WriteStorageText(StorageField::OrganizationName, organization);
    if (moreFields)
        moreFields();
    if ((workMode & WorkModeBit::Automatic) == 0)
        return;
    driver.Set_TableNumber(AutomatTable);
    driver.Set_RowNumber(1);
    WriteStorageText(AutomatNumberField, automatNumber);
}

} // namespace tovex
