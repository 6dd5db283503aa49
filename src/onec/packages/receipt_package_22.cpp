/*
 * Reads receipts and text documents of interfaces 1.7 and 2.2 into one TPositions1C. The version
 * selects a Layout once, and each section under the root is then sent by its name to the matching
 * function. The sections fill separate fields, so their order does not matter, and an absent
 * section leaves its fields at their defaults. Sections and lines with unknown names are passed
 * over, but a missing required attribute in one that is read throws.
 */
#include "onec/packages/receipt_package_22.h"

#include "onec/packages/package_reader.h"

namespace tovex
{
namespace
{

void LoadParameters(XmlElement parameters, TPositions1C& package)
{
    package.OperationType = LoadInteger(parameters, L"PaymentType", Attr::Required);
    package.TaxationSystem = LoadInteger(parameters, L"TaxVariant", Attr::Required);
    package.AgentPhone = LoadString(parameters, L"AgentPhone");
    package.AgentType = LoadString(parameters, L"AgentSign");
    LoadCustomer(parameters, package);
}

void LoadParameters22(XmlElement parameters, TPositions1C& package)
{
    // Interface 2.2 keeps all the parameters of 1.7, so a change to the shared function affects
    // both layouts.
    LoadParameters(parameters, package);
    package.SenderEmail = LoadString(parameters, L"SenderEmail");
    package.CashierName = LoadString(parameters, L"CashierName", Attr::Required);
    package.CashierINN = LoadString(parameters, L"CashierVATIN");
    package.AdditionalAttribute = LoadString(parameters, L"AdditionalAttribute");
    package.AgentData = LoadAgentData22(parameters);
    package.VendorData = LoadPurveyorData22(parameters);
    package.UserAttribute = LoadUserAttribute22(parameters);
}

// Interface 1.7 lines become a TFiscalString and 2.2 lines a TFiscalString22, so code that visits
// the positions has to handle both types.
TPosition1C LoadFiscalString(XmlElement line, int itemNameLength)
{
    return TFiscalString{
        .Name = LoadItemName(line, itemNameLength),
        .Barcode = LoadString(line, L"Barcode"),
        .Quantity = LoadDouble(line, L"Quantity", Attr::Required),
        .Price = LoadDouble(line, L"Price", Attr::Required),
        .Amount = LoadDouble(line, L"Amount", Attr::Required),
        .Tax = TaxToInt22(LoadString(line, L"Tax", Attr::Required)),
        .Department = LoadInteger(line, L"Department"),
    };
}

TItemCodeData22 LoadItemCodeData(XmlElement codes)
{
    return {
        .StampType = LoadString(codes, L"StampType"),
        .Stamp = LoadString(codes, L"Stamp"),
        .SerialNumber = LoadString(codes, L"SerialNumber"),
        .GTIN = LoadString(codes, L"GTIN"),
        .MarkingCode = LoadString(codes, L"MarkingCode"),
        .State = LoadInteger(codes, L"State"),
    };
}

TPosition1C LoadFiscalString22(XmlElement line, int itemNameLength)
{
    TFiscalString22 sale{LoadSaleLine(line, Vocabulary22, itemNameLength),
                         LoadItemCodeData(line.Child(L"GoodCodeData"))};
    // Unlike the receipt's, a line's blocks count only with an attribute.
    if (line.Child(L"AgentData").HasAttributes())
        sale.AgentData = LoadAgentData22(line);
    if (line.Child(L"PurveyorData").HasAttributes())
        sale.VendorData = LoadPurveyorData22(line);
    // A PurveyorData element that is present but has no attributes leaves VendorData without a
    // value, just like a missing one.
    return sale;
}

TBarcode LoadBarcode(XmlElement line)
{
    return {LoadString(line, L"BarcodeType", Attr::Required), LoadString(line, L"Barcode", Attr::Required)};
}

// The three cashless sums stay apart in CashLessTypes and are not added to ElectronicPayment, as
// the 1.7 correction does. Payments.Total() therefore covers only the cash of such a package.
void LoadPayments17(XmlElement payments, TPositions1C& package)
{
    package.Payments.Cash = LoadDecimal(payments, L"Cash");
    package.CashLessTypes = LoadCashLessTypes(payments);
}

void LoadPayments22(XmlElement payments, TPositions1C& package)
{
    package.Payments = LoadPayments(payments, Vocabulary22, Attr::Optional, Attr::Required);
}

// The three steps that differ between the interfaces. A new interface version needs its own set of
// these, while the walk over sections and lines stays the same.
struct Layout
{
    void (*LoadParameters)(XmlElement parameters, TPositions1C& package);
    TPosition1C (*LoadFiscalString)(XmlElement line, int itemNameLength);
    void (*LoadPayments)(XmlElement payments, TPositions1C& package);
};

// The initialisers go by position. LoadParameters and LoadPayments have the same signature, so
// swapping them would still compile and would send each section to the wrong reader.
constexpr Layout Layout17{LoadParameters, LoadFiscalString, LoadPayments17};
constexpr Layout Layout22{LoadParameters22, LoadFiscalString22, LoadPayments22};

void LoadPositions(XmlElement positions, PackageKind kind, const Layout& layout, int itemNameLength,
                   TPositions1C& package)
{
    for (const XmlElement line : positions.Children())
    {
        const std::wstring name = line.Name();
        // The kind is part of the condition, so in a text document a FiscalString matches no
        // branch and is skipped before its attributes are read. Lines are appended as they come,
        // which keeps the order of the package.
        if (name == L"FiscalString" && kind == PackageKind::Receipt)
            package.Positions.push_back(layout.LoadFiscalString(line, itemNameLength));
        else if (name == L"TextString")
            package.Positions.push_back(LoadNonFiscalString(line));
        else if (name == L"Barcode")
            package.Positions.push_back(LoadBarcode(line));
    }
}

} // namespace

TPositions1C ParsePositions1C(std::wstring_view xml, PackageKind kind, int bpoVersion, int itemNameLength)
{
    // Any version other than BPOVersion22 is read with the 1.7 layout. The layouts are constants
    // of the namespace, so the reference stays valid.
    const Layout& layout = bpoVersion == BPOVersion22 ? Layout22 : Layout17;
    const XmlDocument document = XmlDocument::Parse(xml);
    TPositions1C package;
    package.Id = NewDocumentId();
    // A repeated Positions section adds to the list, while a repeated Parameters or Payments
    // overwrites what the earlier one set.
    for (const XmlElement section : PackageSections(document, kind))
    {
        const std::wstring name = section.Name();
        if (name == L"Parameters")
            layout.LoadParameters(section, package);
        else if (name == L"Positions")
            LoadPositions(section, kind, layout, itemNameLength, package);
        else if (name == L"Payments")
            layout.LoadPayments(section, package);
    }
    return package;
}

} // namespace tovex
