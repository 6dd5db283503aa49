/*
 * Turns the XML of a package into a TPositions1C3 and adds up the tax of its lines.
 * ParsePositions1C3 walks the sections in the order of the document and gives each one it knows to
 * a loader that fills the same package; a section of another name is passed over. The loaders
 * catch nothing, so one bad value ends the whole parse and no half-filled package is returned.
 * TotalTaxSum works later on the finished package and needs no XML.
 */
#include "onec/packages/receipt_package_3.h"

#include "foundation/log_file.h"
#include "onec/packages/package_reader.h"
#include "platform/base64.h"

namespace tovex
{
namespace
{

// Only the operation type and the taxation system are asked for as required here.
void LoadParameters(XmlElement parameters, TPositions1C3& package)
{
    package.CashierName = LoadString(parameters, L"CashierName");
    package.CashierINN = LoadString(parameters, L"CashierINN");
    package.OperationType = LoadInteger(parameters, L"OperationType", Attr::Required);
    package.TaxationSystem = LoadInteger(parameters, L"TaxationSystem", Attr::Required);
    LoadCustomer(parameters, package);
    package.SenderEmail = LoadString(parameters, L"SenderEmail");
    package.SaleAddress = LoadString(parameters, L"SaleAddress");
    package.SaleLocation = LoadString(parameters, L"SaleLocation");
    package.AgentType = LoadString(parameters, L"AgentType");
    package.AdditionalAttribute = LoadString(parameters, L"AdditionalAttribute");
    package.CorrectionData = LoadCorrectionData(parameters);
    package.AgentData = LoadAgentData(parameters);
    package.VendorData = LoadVendorData(parameters);
    package.UserAttribute = LoadUserAttribute(parameters);
    package.CustomerDetail = LoadCustomerDetail(parameters);
    package.OperationalAttribute = LoadOperationalAttribute(parameters);
    package.IndustryAttribute = LoadIndustryAttribute(parameters);
    package.AutomatNumber = LoadString(parameters, L"AutomatNumber");
    package.TimeZone = LoadInteger(parameters, L"TimeZone");
    package.OperationOnline = LoadBool(parameters, L"OperationOnline");
}

// The part common to all interfaces comes from LoadSaleLine, with the attribute names of
// Vocabulary3; the fields added by this type are filled one by one after it.
TFiscalString32 LoadFiscalString32(XmlElement line, int itemNameLength)
{
    TFiscalString32 sale{LoadSaleLine(line, Vocabulary3, itemNameLength)};
    sale.TaxSumm = LoadDouble(line, L"VATAmount");
    sale.IndustryAttribute = LoadIndustryAttribute(line);
    // Kept as an optional, so that a measure of 0 differs from none given.
    sale.MeasureOfQuantity = LoadIfPresent(LoadInteger, line, L"MeasureOfQuantity");
    sale.FractionalQuantity = LoadFractionalQuantity(line);
    sale.GoodCodeData = LoadGoodCodeData(line);
    // The line can carry two marking codes, one in its own attribute and one in its "GoodCodeData"
    // child, and they are kept apart. Text that is not Base64 raises from here; empty text decodes
    // to no bytes.
    sale.MarkingCode = DecodeBase64(LoadString(line, L"MarkingCode"));
    // The undecoded text is kept too, because decoding drops blanks and padding, so encoding the
    // bytes again need not give the same text.
    sale.MarkingRaw = LoadString(line.Child(L"GoodCodeData"), L"MarkingCode");
    sale.Marking = DecodeBase64(sale.MarkingRaw);
    // The numbered messages show how far the line got: when LoadAgentData raises, number 2 is the
    // last one logged.
    GlobalLogger().Debug(L"LoadFiscalString32.2");
    sale.AgentData = LoadAgentData(line);
    GlobalLogger().Debug(L"LoadFiscalString32.3");
    sale.VendorData = LoadVendorData(line);
    GlobalLogger().Debug(L"LoadFiscalString32.4");
    return sale;
}

TBarcode32 LoadBarcode32(XmlElement line)
{
    TBarcode32 barcode{.BarcodeType = LoadString(line, L"Type", Attr::Required)};
    // The presence of "ValueBase64" decides, not its content: when it is there but empty, the
    // barcode is empty and "Value" is not looked at.
    const auto encoded = line.Attribute(L"ValueBase64");
    barcode.Barcode = encoded ? DecodeBase64(*encoded) : ToAnsi(LoadString(line, L"Value"));
    // The check spares the conversion back to text when nothing is logged.
    if (GlobalLogger().Enabled())
        GlobalLogger().Debug(L"FBARCODE %s", FromAnsi(barcode.Barcode));
    return barcode;
}

// Appends to the list, so the order of the document becomes that of printing. The flag for the
// rate "20" has to be taken here from the attribute's text, since the tax number stored in the
// line no longer tells it; once set by one line, it stays set.
void LoadPositions(XmlElement positions, PackageKind kind, int itemNameLength, TPositions1C3& package)
{
    for (const XmlElement line : positions.Children())
    {
        const std::wstring name = line.Name();
        // In a package of another kind a sale line matches no branch and is dropped without an
        // error.
        if (name == L"FiscalString" && kind == PackageKind::Receipt)
        {
            package.Positions.push_back(LoadFiscalString32(line, itemNameLength));
            package.VATRate20 |= line.Attribute(Vocabulary3.Rate) == L"20";
        }
        else if (name == L"TextString")
            package.Positions.push_back(LoadNonFiscalString(line));
        else if (name == L"Barcode")
            package.Positions.push_back(LoadBarcode32(line));
    }
}

TPayments LoadPayments3(XmlElement element)
{
    GlobalLogger().Debug(L"LoadPayments");
    const TPayments payments = LoadPayments(element, Vocabulary3, Attr::Optional, Attr::Required);
    GlobalLogger().Debug(L"Cash %.2f", payments.Cash);
    GlobalLogger().Debug(L"ElectronicPayment %.2f", payments.ElectronicPayment);
    return payments;
}

// Of several payments the last one counts.
void LoadElectronicPaymentInfo(XmlElement info, TPositions1C3& package)
{
    // Each pass assigns a whole new value, so no field of an earlier payment survives in a later
    // one. Without such an element the optional is left as it was.
    for (const XmlElement payment : info.Children(L"ElectronicPayment"))
    {
        GlobalLogger().Debug(L"Load ElectronicPayment");
        package.ElectronicPayment = TElectronicPayment{
            .Amount = LoadDecimal(payment, L"Amount"),
            .PaymentMethod = LoadInteger(payment, L"PaymentMethod"),
            .Identifiers = LoadString(payment, L"Identifiers"),
            .AdditionalInformation = LoadString(payment, L"AdditionalInformation"),
        };
        GlobalLogger().Debug(L"Amount %.2f", package.ElectronicPayment->Amount);
    }
}

} // namespace

TPositions1C3 ParsePositions1C3(std::wstring_view xml, PackageKind kind, int itemNameLength)
{
    GlobalLogger().Debug(L"TPositions1C3.ReadFromXML");
    GlobalLogger().Debug(L"ANonFiscal = %s", kind == PackageKind::TextDocument);
    const XmlDocument document = XmlDocument::Parse(xml);
    TPositions1C3 package;
    package.Id = NewDocumentId();
    // A repeated "Payments" section replaces the sums of the one before, while a repeated
    // "Positions" adds its lines to the list.
    for (const XmlElement section : PackageSections(document, kind))
    {
        const std::wstring name = section.Name();
        if (name == L"Parameters")
            LoadParameters(section, package);
        else if (name == L"Positions")
            LoadPositions(section, kind, itemNameLength, package);
        else if (name == L"Payments")
            package.Payments = LoadPayments3(section);
        else if (name == L"ElectronicPaymentInfo")
            LoadElectronicPaymentInfo(section, package);
    }
    return package;
}

// For example, a line at 20 % with a TaxSumm of 20 and a line without VAT with a SumWithDiscount
// of 50 give 70.
Currency TotalTaxSum(const TPositions1C3& package)
{
    Currency total;
    for (std::size_t index = 0; index < package.Positions.size(); ++index)
    {
        // Texts and barcodes give null here and are skipped, but they still count in the index
        // that is logged.
        const auto* sale = std::get_if<TFiscalString32>(&package.Positions[index]);
        if (!sale)
            continue;
        const bool untaxed = sale->Tax == TaxNumber::Vat0 || sale->Tax == TaxNumber::None;
        const double value = untaxed ? sale->SumWithDiscount : sale->TaxSumm;
        GlobalLogger().Debug(L"Tax [%d] = %d", index, sale->Tax);
        GlobalLogger().Debug(L"TaxValue [%d] = %s", index, value);
        // Each amount is converted on its own before it is added, so the total is summed in
        // Currency and not in floating point.
        total += CheckedCurrency(value);
    }
    GlobalLogger().Debug(L"TotalTaxSum = %s", total);
    return total;
}

} // namespace tovex
