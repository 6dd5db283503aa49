// The register's table of parameters for 1C's interface 3.x: read from the device, written as "Parameters", and read
// back from the "ParametersFiscal" that 1C sends for a registration.
#include "onec/device/device3.h"

#include "foundation/binary.h"
#include "foundation/driver_error.h"
#include "foundation/xml_attributes.h"
#include "onec/packages/marking_documents.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

constexpr int ModelIdParameter = 32;
constexpr int StorageTableParameter = 72;
constexpr int AutomatTableParameter = 75;

// Model 16 keeps the agent signs elsewhere; model 152 has no field for the cashier's tax number.
constexpr int ModelWithoutAgentField = 16;
constexpr int ModelWithoutCashierInn = 152;

// Fields of row 1 of the fiscal-storage table.
namespace StorageField
{
enum : int
{
    KKTSerialNumber = 1,
    INN = 2,
    KKTNumber = 3,
    FNSerialNumber = 4,
    WorkMode = 6,
    CompanyName = 7,
    CashierName = 8,
    SaleAddress = 9,
    OFDCompany = 10,
    OFDCompanyINN = 12,
    FNSURL = 13,
    SaleLocation = 14,
    SenderEmail = 15,
    AgentSigns = 16,
    WorkModeEx = 21,
    ReasonCodes = 22,
    CashierINN = 23,
};
} // namespace StorageField

// The storage in fiscal mode.
constexpr int FiscalModeBit = 1;
// What FNGetFiscalizationResult answers for a storage that holds no registration yet.
constexpr int NoRegistrationYet1 = 1;
constexpr int NoRegistrationYet2 = 2;

constexpr int AllTaxSystems = 63;
constexpr int FirstNewAttributesFormat = 34;

std::vector<std::wstring> ListItems(std::wstring_view text)
{
    std::vector<std::wstring> items;
    std::wstring item;
    for (const wchar_t c : text)
    {
        if (c == L',' || c == L' ')
        {
            if (!item.empty())
                items.push_back(std::exchange(item, {}));
        }
        else if (c != L'"')
            item += c;
    }
    if (!item.empty())
        items.push_back(item);
    return items;
}

} // namespace

std::wstring EncodeReasonCodes(std::uint32_t bits)
{
    std::vector<std::wstring> numbers;
    for (int bit = 0; bit < 32; ++bit)
        if (TestBit(bits, bit))
            numbers.push_back(IntToStr(bit));
    return Join(numbers, L",");
}

std::uint32_t ParseReasonCodes(std::wstring_view text)
{
    std::uint32_t bits = 0;
    for (const std::wstring& item : ListItems(text))
        SetBit(bits, TryStrToInt(item).value_or(0) & 31);
    return bits;
}

std::wstring TableParametersToXML(const TTableParametersRec& r, int formatVersion)
{
    XmlDocument document(L"Parameters");
    const XmlElement root = document.Root();
    const auto flag = [&](std::wstring_view name, bool value) { root.SetAttribute(name, To1Cbool(value)); };
    root.SetAttribute(L"KKTNumber", r.KKTNumber);
    root.SetAttribute(L"KKTSerialNumber", r.KKTSerialNumber);
    root.SetAttribute(L"FirmwareVersion", r.FirmwareVersion);
    flag(L"Fiscal", r.Fiscal);
    root.SetAttribute(L"FFDVersionFN", r.FFDVersionFN);
    root.SetAttribute(L"FFDVersionKKT", r.FFDVersionKKT);
    root.SetAttribute(L"FNSerialNumber", r.FNSerialNumber);
    root.SetAttribute(L"DocumentNumber", r.DocumentNumber);
    root.SetAttribute(L"DateTime", DateTimeToXML(r.DateTime));
    root.SetAttribute(L"CompanyName", r.CompanyName);
    root.SetAttribute(L"INN", r.INN);
    root.SetAttribute(L"SaleAddress", r.SaleAddress);
    root.SetAttribute(L"SaleLocation", r.SaleLocation);
    root.SetAttribute(L"TaxationSystems", r.TaxationSystems);
    flag(L"IsOffline", r.IsOffline);
    flag(L"IsEncrypted", r.IsEncrypted);
    flag(L"IsService", r.IsService);
    flag(L"IsExcisable", r.IsExcisable);
    flag(L"IsGambling", r.IsGambling);
    flag(L"IsLottery", r.IsLottery);
    root.SetAttribute(L"AgentTypes", r.AgentTypes);
    flag(L"BSOSing", r.BSOSing);
    flag(L"IsOnlineOnly", r.IsOnlineOnly);
    flag(L"IsAutomaticPrinter", r.IsAutomaticPrinter);
    flag(L"IsAutomatic", r.IsAutomatic);
    root.SetAttribute(L"AutomaticNumber", r.AutomaticNumber);
    root.SetAttribute(L"OFDCompany", r.OFDCompany);
    root.SetAttribute(L"OFDCompanyINN", r.OFDCompanyINN);
    root.SetAttribute(L"FNSURL", r.FNSURL);
    root.SetAttribute(L"SenderEmail", r.SenderEmail);
    if (formatVersion >= FirstNewAttributesFormat)
    {
        flag(L"IsOnline", r.IsOnline);
        flag(L"IsMarking", r.IsMarking);
        flag(L"IsPawnshop", r.IsPawnshop);
        flag(L"IsAssurance", r.IsAssurance);
        flag(L"IsVendingMachine", r.IsVendingMachine);
        flag(L"IsCateringServices", r.IsCateringServices);
        flag(L"IsWholesaleTrade", r.IsWholesaleTrade);
    }
    TLogger(L"TDevice1C3").Debug(L"Result");
    return document.Text();
}

TTableParametersRec XMLToTableParameters(std::wstring_view xml)
{
    const XmlDocument document = XmlDocument::Parse(xml);
    const XmlElement p = document.Root(L"ParametersFiscal");
    if (!p)
        throw Exception(L"Wrong XML parameters Table");
    TTableParametersRec r;
    r.KKTNumber = LoadString(p, L"KKTNumber");
    r.KKTSerialNumber = LoadString(p, L"KKTSerialNumber");
    r.FirmwareVersion = LoadString(p, L"FirmwareVersion");
    r.Fiscal = LoadBool(p, L"Fiscal");
    r.FFDVersionFN = LoadString(p, L"FFDVersionFN");
    r.FFDVersionKKT = LoadString(p, L"FFDVersionKKT");
    r.FNSerialNumber = LoadString(p, L"FNSerialNumber");
    r.DocumentNumber = LoadString(p, L"DocumentNumber");
    r.DateTime = LoadDateTime(p, L"DateTime");
    r.CompanyName = LoadString(p, L"CompanyName");
    r.INN = LoadString(p, L"INN");
    r.SaleAddress = LoadString(p, L"SaleAddress");
    r.SaleLocation = LoadString(p, L"SaleLocation");
    r.TaxationSystems = LoadString(p, L"TaxationSystems");
    r.IsOffline = LoadBool(p, L"IsOffline");
    r.IsEncrypted = LoadBool(p, L"IsEncrypted");
    r.IsService = LoadBool(p, L"IsService");
    r.IsExcisable = LoadBool(p, L"IsExcisable");
    r.IsGambling = LoadBool(p, L"IsGambling");
    r.IsLottery = LoadBool(p, L"IsLottery");
    r.AgentTypes = LoadString(p, L"AgentTypes");
    r.BSOSing = LoadBool(p, L"BSOSing");
    r.IsOnlineOnly = LoadBool(p, L"IsOnlineOnly");
    r.IsAutomaticPrinter = LoadBool(p, L"IsAutomaticPrinter");
    r.IsAutomatic = LoadBool(p, L"IsAutomatic");
    r.AutomaticNumber = LoadString(p, L"AutomaticNumber");
    r.OFDCompany = LoadString(p, L"OFDCompany");
    r.OFDCompanyINN = LoadString(p, L"OFDCompanyINN");
    r.FNSURL = LoadString(p, L"FNSURL");
    r.SenderEmail = LoadString(p, L"SenderEmail");
    r.CashierName = LoadString(p, L"CashierName");
    r.CashierINN = LoadString(p, L"CashierINN");
    r.RegistrationReasonCode = LoadInteger(p, L"RegistrationReasonCode");
    r.RegistrationLabelCodes = LoadString(p, L"RegistrationLabelCodes");

    r.RegistrationReasonCodeEx = static_cast<int>(ParseReasonCodes(r.RegistrationLabelCodes));
    r.Tax = ParseTaxSystem(r.TaxationSystems);
    const bool modeFlags[] = {r.IsEncrypted, r.IsOffline, r.IsAutomatic,
                              r.IsService,   r.BSOSing,   r.IsOnlineOnly || r.IsOnline};
    for (int bit = 0; bit < static_cast<int>(std::size(modeFlags)); ++bit)
        if (modeFlags[bit])
            SetBit(r.WorkMode, bit);
    const bool modeExFlags[] = {r.IsExcisable, r.IsGambling, r.IsLottery,  r.IsAutomaticPrinter,
                                r.IsMarking,   r.IsPawnshop, r.IsAssurance};
    for (int bit = 0; bit < static_cast<int>(std::size(modeExFlags)); ++bit)
        if (modeExFlags[bit])
            SetBit(r.WorkModeEx, bit);
    r.Agent = ParseAgent(r.AgentTypes);
    return r;
}

TTableParametersRec TDevice1C3::ReadTableParameters()
{
    const DriverClient& driver = GetDriver();
    TTableParametersRec r;
    SetAdminPassword();
    driver.Set_ModelParamNumber(ModelIdParameter);
    Check(driver.ReadModelParamValue());
    const int modelId = driver.Get_ModelParamValue().AsInteger();
    Check(driver.FNGetStatus());
    r.Fiscal = TestBit(driver.Get_FNLifeState(), FiscalModeBit);
    driver.Set_ModelParamNumber(StorageTableParameter);
    driver.ReadModelParamValue(); // a model without the parameter keeps the number it had
    const int table = driver.Get_ModelParamValue().AsInteger();
    Check(driver.GetECRStatus());
    const bool aspd = IsASPDMOdel(driver.Get_ECRSoftVersion());
    r.FirmwareVersion = DateTimeToStr(driver.Get_ECRSoftDate());

    const auto text = [&](int field) { return ReadTableStr(table, 1, field); };
    const auto number = [&](int field) { return ReadTableInt(table, 1, field); };
    r.KKTSerialNumber = text(StorageField::KKTSerialNumber);
    r.INN = text(StorageField::INN);
    r.KKTNumber = text(StorageField::KKTNumber);
    r.FNSerialNumber = text(StorageField::FNSerialNumber);
    r.FNSURL = text(StorageField::FNSURL);
    r.SaleLocation = text(StorageField::SaleLocation);
    r.SenderEmail = text(StorageField::SenderEmail);
    r.CompanyName = text(StorageField::CompanyName);
    r.SaleAddress = text(StorageField::SaleAddress);
    r.OFDCompany = text(StorageField::OFDCompany);
    Log().Debug(L"OFDCOMpany %d  %s", table, r.OFDCompany);
    r.OFDCompanyINN = text(StorageField::OFDCompanyINN);
    r.RegistrationLabelCodes = EncodeReasonCodes(static_cast<std::uint32_t>(number(StorageField::ReasonCodes)));
    if (modelId != ModelWithoutAgentField)
        r.AgentTypes = EncodeAgentSign(static_cast<std::uint8_t>(number(StorageField::AgentSigns)));

    const int workMode = number(StorageField::WorkMode);
    r.IsEncrypted = TestBit(workMode, 0);
    r.IsOffline = TestBit(workMode, 1);
    r.IsAutomatic = TestBit(workMode, 2);
    r.IsService = TestBit(workMode, 3);
    r.BSOSing = TestBit(workMode, 4);
    r.IsOnlineOnly = r.IsOnline = TestBit(workMode, 5);
    r.IsCateringServices = TestBit(workMode, 6);
    r.IsWholesaleTrade = TestBit(workMode, 7);
    const int workModeEx = number(StorageField::WorkModeEx);
    r.IsExcisable = TestBit(workModeEx, 0);
    r.IsGambling = TestBit(workModeEx, 1);
    r.IsLottery = TestBit(workModeEx, 2);
    r.IsAutomaticPrinter = TestBit(workModeEx, 3);
    r.IsMarking = TestBit(workModeEx, 4);
    r.IsPawnshop = TestBit(workModeEx, 5);
    r.IsAssurance = TestBit(workModeEx, 6);
    r.IsVendingMachine = TestBit(workModeEx, 7);

    if (r.IsAutomatic)
    {
        driver.Set_ModelParamNumber(AutomatTableParameter);
        Check(driver.ReadModelParamValue());
        r.AutomaticNumber = ReadTableStr(driver.Get_ModelParamValue().AsInteger(), 1, 1);
    }
    const int fiscalization = driver.FNGetFiscalizationResult();
    if (fiscalization != NoRegistrationYet1 && fiscalization != NoRegistrationYet2)
        Check(fiscalization);
    r.RegistrationReasonCode = driver.Get_RegistrationReasonCode();
    r.TaxationSystems = GetTaxVariant(aspd ? AllTaxSystems : driver.Get_TaxType());
    r.DocumentNumber = IntToStr(driver.Get_DocumentNumber());
    r.DateTime = DateTime::FromDays(driver.Get_Date().Days() + driver.Get_Time().Days());
    r.FFDVersionFN = r.FFDVersionKKT = GetFFDVersion();
    r.CashierName = text(StorageField::CashierName);
    if (modelId != ModelWithoutCashierInn)
        r.CashierINN = text(StorageField::CashierINN);
    return r;
}

// The service's register is known only by what its settings say of it.
TTableParametersRec TDevice1C3::ReadTableParametersOD() const
{
    const TDeviceParams17& p = Params();
    return {
        .KKTNumber = p.ODKKTRNM,
        .KKTSerialNumber = p.ODKKTSerialNumber,
        .FFDVersionFN = GetODFFDVersion(),
        .FFDVersionKKT = GetODFFDVersion(),
        .FNSerialNumber = p.ODKKTFNSerialNumber,
        .DateTime = Now(),
        .INN = p.ODINN,
        .SaleAddress = p.ODSaleAddress,
        .SaleLocation = p.ODSaleLocation,
        .TaxationSystems = GetODTaxSystems(),
        .IsOffline = p.ODIsOffline,
        .IsEncrypted = p.ODIsEncrypted,
        .IsService = p.ODIsService,
        .IsExcisable = p.ODIsExcisable,
        .IsGambling = p.ODIsGambling,
        .IsLottery = p.ODIsLottery,
        .BSOSing = p.ODBSOSing,
        .IsOnlineOnly = p.ODIsOnline,
        .IsAutomaticPrinter = p.ODIsAutomaticPrinter,
        .IsAutomatic = p.ODIsAutomatic,
        .AutomaticNumber = p.ODAutomaticNumber,
    };
}

void TDevice1C3::GetDataKKT32(std::wstring& parameters)
{
    Log().Debug(L"GetDataKKT");
    if (Bypassed(L"KgKKT GetDataKKT32", L"Orange data GetDataKKT32"))
    {
        if (!Params().KgKKTEnabled)
            parameters = TableParametersToXML(ReadTableParametersOD(), Params().FormatVersion);
        return;
    }
    parameters = TableParametersToXML(ReadTableParameters(), Params().FormatVersion);
    Log().Debug(L"%s", parameters);
}

} // namespace tovex
