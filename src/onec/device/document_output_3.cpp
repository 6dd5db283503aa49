// What 1C is told of a 3.x receipt once the device closed it, and the table reads of the 3.x device.
#include "onec/device/device3.h"

#include "foundation/xml.h"
#include "onec/packages/marking_documents.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// The model parameter that names the table of the fiscal-storage settings.
constexpr int StorageTableParameter = 72;
constexpr int TaxServiceSiteField = 13;

} // namespace

bool IsASPDMOdel(std::wstring_view softVersion)
{
    const std::wstring version = Trim(softVersion);
    return version == L"B.3" || version == L"D.2";
}

std::wstring DocumentOutputParametersToXML(const TDocumentOutputParametersRec& record)
{
    XmlDocument document(L"DocumentOutputParameters");
    document.Root()
        .AddChild(L"Parameters")
        .SetAttribute(L"ShiftNumber", record.ShiftNumber)
        .SetAttribute(L"CheckNumber", record.CheckNumber)
        .SetAttribute(L"ShiftClosingCheckNumber", record.ShiftClosingCheckNumber)
        .SetAttribute(L"AddressSiteInspections", record.AddressSiteInspections)
        .SetAttribute(L"FiscalSign", record.FiscalSign)
        .SetAttribute(L"DateTime", DateTimeToXML(record.DateTime))
        .SetAttribute(L"PrintError", To1Cbool(record.PrintError));
    return document.Text();
}

TDocumentOutputParametersRec TDevice1C3::ReadDocumentOutputParameters()
{
    const DriverClient& driver = GetDriver();
    TDocumentOutputParametersRec record;
    // The receipt is closed by now: what cannot be read is left empty rather than failing it.
    TStepsAfterDocument reads(*this);
    // The closing's answer gave the receipt's number and sign. One that got no answer gave neither, and the receipt is
    // the storage's last document.
    std::optional<int> documentNumber;
    if (FPrintedOK)
    {
        documentNumber = FClosedDocumentNumber;
        record.FiscalSign = FClosedFiscalSign;
    }
    else if (reads.Run(L"Error reading the last document", [&] { Check(driver.FNGetStatus()); }))
        documentNumber = driver.Get_DocumentNumber();
    reads.Run(L"Error reading AddressSiteInspections", [&] {
        driver.Set_ModelParamNumber(StorageTableParameter);
        Check(driver.ReadModelParamValue());
        const int storageTable = driver.Get_ModelParamValue().AsInteger();
        record.AddressSiteInspections = ReadTableStr(storageTable, 1, TaxServiceSiteField);
    });
    bool aspd = false;
    reads.Run(L"Error reading the status", [&] {
        Check(driver.GetECRStatus());
        aspd = IsASPDMOdel(driver.Get_ECRSoftVersion());
        if (aspd)
        {
            // These models keep no archive to search: the receipt's time is the device's time now.
            record.DateTime = driver.Get_Date().At(driver.Get_Time());
            record.CheckNumber = driver.Get_DocumentNumber();
        }
    });
    reads.Run(L"Error reading the shift", [&] {
        Check(driver.FNGetCurrentSessionParams());
        record.ShiftNumber = driver.Get_SessionNumber();
        record.ShiftClosingCheckNumber = driver.Get_ReceiptNumber();
    });
    if (!aspd && documentNumber)
    {
        record.CheckNumber = *documentNumber;
        reads.Run(L"Error reading the document", [&] {
            driver.Set_DocumentNumber(*documentNumber);
            Check(driver.FNFindDocument());
            record.DateTime = driver.Get_Date().At(driver.Get_Time());
            record.CheckNumber = driver.Get_DocumentNumber();
            record.FiscalSign = driver.Get_FiscalSignAsString();
        });
    }
    record.PrintError = !FPrintedOK;
    return record;
}

std::wstring TDevice1C3::ReadTableStr(int table, int row, int field) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(table);
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver.ReadTable());
    return driver.Get_ValueOfFieldString();
}

int TDevice1C3::ReadTableInt(int table, int row, int field) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(table);
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver.ReadTable());
    return driver.Get_ValueOfFieldInteger();
}

} // namespace tovex
