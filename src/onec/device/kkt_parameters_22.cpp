// The table of KKT parameters of interfaces 1.7 and 2.2: the registration of the register and its storage, as 1C
// asks for it.
#include "onec/device/device.h"
#include "onec/device/storage_table.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "onec/packages/marking_documents.h"
#include "platform/clock.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

// The life state of a storage whose fiscal mode has begun.
constexpr int FiscalModeBit = 0x02;

// A storage that was never fiscalised has no result to give, and says so with one of these.
constexpr int NoFiscalisation1 = 1;
constexpr int NoFiscalisation2 = 2;

// The value that the 2.2 document gives for its storage's support of the product-tracking module.
constexpr int SupportFNPiotValue = 88;

struct TKKTParameters
{
    std::wstring KKTNumber;
    std::wstring KKTSerialNumber;
    bool Fiscal = false;
    std::wstring DocumentNumber;
    std::wstring DateTime;
    std::wstring FNSerialNumber;
    std::wstring OrganizationName;
    std::wstring VATIN;
    std::wstring AddressSettle;
    std::wstring TaxVariant;
    std::wstring FFDVersion;
    std::wstring AutomaticNumber;
    int WorkMode = 0;
    std::wstring OFDOrganizationName;
    std::wstring OFDVATIN;
    std::wstring FNSWebSite;
    std::wstring SenderEmail;
    std::wstring PlaceSettle;
    std::wstring SignOfAgent;
};

enum class Layout
{
    Interface17,
    Interface22,
    Cloud22,
};

std::wstring ParametersToXML(const TKKTParameters& p, Layout layout)
{
    XmlDocument document(L"Parameters");
    const XmlElement root = document.Root();
    const auto bit = [&](int mask) { return To1Cbool((p.WorkMode & mask) != 0); };
    root.SetAttribute(L"KKTNumber", p.KKTNumber)
        .SetAttribute(L"KKTSerialNumber", p.KKTSerialNumber)
        .SetAttribute(L"Fiscal", To1Cbool(p.Fiscal));
    if (layout == Layout::Interface22)
        root.SetAttribute(L"SupportFNPiot", SupportFNPiotValue);
    root.SetAttribute(L"DocumentNumber", p.DocumentNumber)
        .SetAttribute(L"DateTime", p.DateTime)
        .SetAttribute(L"FNSerialNumber", p.FNSerialNumber)
        .SetAttribute(L"OrganizationName", p.OrganizationName)
        .SetAttribute(L"VATIN", p.VATIN)
        .SetAttribute(L"AddressSettle", p.AddressSettle)
        .SetAttribute(L"TaxVariant", p.TaxVariant)
        .SetAttribute(L"FFDVersionFN", p.FFDVersion)
        .SetAttribute(L"FFDVersionKKT", p.FFDVersion)
        .SetAttribute(L"AutomaticNumber", p.AutomaticNumber)
        .SetAttribute(L"OfflineMode", bit(WorkModeBit::Offline))
        .SetAttribute(L"AutomaticMode", bit(WorkModeBit::Automatic))
        .SetAttribute(L"ServiceSign", bit(WorkModeBit::Services))
        .SetAttribute(L"BSOSign", bit(WorkModeBit::StrictForms));
    if (layout != Layout::Interface17)
    {
        root.SetAttribute(L"DataEncryption", bit(WorkModeBit::Encryption))
            .SetAttribute(L"CalcOnlineSign", bit(WorkModeBit::InternetOnly));
    }
    root.SetAttribute(L"OFDOrganizationName", p.OFDOrganizationName).SetAttribute(L"OFDVATIN", p.OFDVATIN);
    if (layout != Layout::Interface17)
    {
        root.SetAttribute(L"FNSWebSite", p.FNSWebSite)
            .SetAttribute(L"SenderEmail", p.SenderEmail)
            .SetAttribute(L"PlaceSettle", p.PlaceSettle)
            .SetAttribute(L"SignOfAgent", p.SignOfAgent);
    }
    return document.Text();
}

} // namespace

std::wstring TDevice1C::GetODTaxSystems() const
{
    const bool systems[] = {FParams.ODTaxOSN,  FParams.ODTaxUSND, FParams.ODTaxUSNDMR,
                            FParams.ODTaxENVD, FParams.ODTaxESN,  FParams.ODTaxPSN};
    int mask = 0;
    for (std::size_t i = 0; i < std::size(systems); ++i)
        if (systems[i])
            mask |= 1 << i;
    return GetTaxVariant(mask);
}

std::wstring TDevice1C::ReadAutomatNumber(int table) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(table);
    driver.Set_RowNumber(1);
    driver.Set_FieldNumber(AutomatNumberField);
    // The device answers the first read of this table late on some firmware; the second read is the one that counts.
    driver.ReadTable();
    // A failed read would leave the last field read in place, which is no automat's number.
    return driver.ReadTable() == 0 ? driver.Get_ValueOfFieldString() : std::wstring();
}

std::wstring TDevice1C::GetDataKKT()
{
    return ReadKKTParameters(false);
}

std::wstring TDevice1C::GetDataKKT22()
{
    if (FParams.ODEnabled)
    {
        Log().Debug(L"Orange data GetDataKKT22");
        TKKTParameters p{.Fiscal = true,
                         .DocumentNumber = L"1",
                         .DateTime = DateTimeToXML(Now()),
                         .TaxVariant = GetODTaxSystems(),
                         .FFDVersion = L"1.0.5",
                         .SignOfAgent = L"0"};
        return ParametersToXML(p, Layout::Cloud22);
    }
    return ReadKKTParameters(true);
}

std::wstring TDevice1C::ReadKKTParameters(bool interface22)
{
    const DriverClient& driver = GetDriver();
    SetAdminPassword();
    const int modelId = interface22 ? GetModelID() : 0;
    Check(driver.FNGetStatus());
    TKKTParameters p;
    p.Fiscal = (driver.Get_FNLifeState() & FiscalModeBit) != 0;

    driver.Set_ModelParamNumber(StorageTableParameter);
    driver.ReadModelParamValue();
    driver.Set_TableNumber(driver.Get_ModelParamValue().AsInteger());
    driver.Set_RowNumber(1);
    const auto field = [&](int number) {
        driver.Set_FieldNumber(number);
        Check(driver.ReadTable());
    };
    const auto text = [&](int number) {
        field(number);
        return driver.Get_ValueOfFieldString();
    };
    const auto integer = [&](int number) {
        field(number);
        return driver.Get_ValueOfFieldInteger();
    };
    p.KKTSerialNumber = text(StorageField::KktSerialNumber);
    p.VATIN = text(StorageField::Inn);
    p.KKTNumber = text(StorageField::RegistrationNumber);
    p.FNSerialNumber = text(StorageField::FnSerialNumber);
    p.TaxVariant = GetTaxVariant(integer(StorageField::TaxSystems));
    if (interface22)
    {
        p.FNSWebSite = text(StorageField::TaxServiceSite);
        p.PlaceSettle = text(StorageField::Place);
        p.SenderEmail = text(StorageField::SenderEmail);
        const int agentSigns = modelId == ModelWithoutAgentSigns ? 0 : integer(StorageField::AgentSigns);
        p.SignOfAgent = EncodeAgentSign(static_cast<std::uint8_t>(agentSigns));
    }
    p.WorkMode = integer(StorageField::WorkMode);
    p.OrganizationName = text(StorageField::OrganizationName);
    p.AddressSettle = text(StorageField::Address);
    p.OFDOrganizationName = text(StorageField::OfdName);
    p.OFDVATIN = text(StorageField::OfdInn);

    if (p.WorkMode & WorkModeBit::Automatic)
    {
        int table = AutomatTable;
        if (interface22)
        {
            driver.Set_ModelParamNumber(EmbeddedTableParameter);
            Check(driver.ReadModelParamValue());
            table = driver.Get_ModelParamValue().AsInteger();
        }
        p.AutomaticNumber = ReadAutomatNumber(table);
    }

    const int result = driver.FNGetFiscalizationResult();
    if (result != NoFiscalisation1 && result != NoFiscalisation2)
        Check(result);
    p.DocumentNumber = IntToStr(driver.Get_DocumentNumber());
    p.DateTime = DateTimeToStr(driver.Get_Date().At(driver.Get_Time()));
    p.FFDVersion = GetFFDVersion();
    return ParametersToXML(p, interface22 ? Layout::Interface22 : Layout::Interface17);
}

} // namespace tovex
