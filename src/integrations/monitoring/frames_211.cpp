#include "integrations/monitoring/frames_211.h"

#include "platform/exception.h"

#include <algorithm>
#include <initializer_list>

namespace tovex
{
namespace
{

constexpr std::wstring_view FrameMark = L"#CREP";
constexpr int ProtocolNumber = 211;
constexpr std::wstring_view Manufacturer = L"КАЛВОР-М";

// Each field has one form: integer, text, sum (two decimals) or quantity (three).
enum class Field
{
    DocumentType,
    DocumentID,
    FODocumentNumber,
    FiscalDeviceID,
    ShiftNumber,
    ExtraInfo,
    GoodsPosID,
    BarCode,
    GoodsItem,
    GoodsName,
    GoodsPrice,
    GoodsQuant,
    GoodsAmount,
    CurrencyCode,
    Amount,
    InputKind,
    CardType,
    CardNumber,
    GoodsPosDiscount,
    DiscountAmount,
    PayType,
    CardSystemName,
    OperationType,
    ContragentName,
    CreditNumber,
    Payment,
    Payback,
    CashRegisterMode,
    FiscalDocNumber,
    Text,
    GoodsQuantAsSum, // as the tax events write it, with two decimals
    Tax,
    TaxDescription,
    SaleAmount,
    ReturnAmount,
    CashReinforcement,
    CashCollect,
    DocsDrawUp,
    IncludingBills,
    SaleCount,
    ReturnCount,
    CashReinforcementCnt,
    CashCollectCnt,
    CashBoxAmount,
    AllSaleAmount,
    AllReturn,
    CardHolderName,
    Activity,
    FreeFieldLen,
    FreeField,
    Action,
    Description,
    FormName,
};

struct Layout
{
    int EventID;
    std::initializer_list<Field> Fields; // between the header and the result code
};

using enum Field;

constexpr auto DocFields = {DocumentType, DocumentID, FODocumentNumber, FiscalDeviceID, ShiftNumber, ExtraInfo};
// The events of one item neither price it anew nor say how it was entered.
constexpr auto ItemFields = {DocumentType, DocumentID, FODocumentNumber, GoodsPosID,       BarCode,
                             GoodsItem,    GoodsName,  GoodsQuant,       GoodsAmount,      CurrencyCode,
                             Amount,       CardType,   CardNumber,       GoodsPosDiscount, DiscountAmount};
constexpr auto DiscountFields = {DocumentType, DocumentID, FODocumentNumber, CurrencyCode,
                                 Amount,       CardType,   CardNumber,       DiscountAmount};
constexpr auto CashFields = {DocumentType,    DocumentID,       FODocumentNumber, FiscalDeviceID,
                             FiscalDocNumber, CashRegisterMode, CurrencyCode,     Amount};
constexpr auto ItemTaxFields = {DocumentType, DocumentID,     FODocumentNumber, GoodsPosID,      BarCode,
                                GoodsItem,    GoodsName,      GoodsPrice,       GoodsQuantAsSum, GoodsAmount,
                                Tax,          TaxDescription, CurrencyCode,     Amount};
constexpr auto DocTaxFields = {DocumentType, DocumentID, FODocumentNumber, Tax, TaxDescription, CurrencyCode, Amount};

// clang-format off
const Layout Layouts[] = {
    {events211::Login, {}},
    {events211::Logout, {}},
    {events211::Select, {FiscalDeviceID}},
    {events211::OpenDay, {ShiftNumber}},
    {events211::CloseDay, {ShiftNumber}},
    {events211::BeginDoc, DocFields},
    {events211::EndDoc, DocFields},
    {events211::AddItem, {DocumentType, DocumentID, FODocumentNumber, GoodsPosID, BarCode, GoodsItem, GoodsName,
                          GoodsPrice, GoodsQuant, GoodsAmount, CurrencyCode, Amount, InputKind, CardType, CardNumber,
                          GoodsPosDiscount, DiscountAmount}},
    {events211::EditQuantity, ItemFields},
    {events211::DelItem, ItemFields},
    {events211::EditPrice, ItemFields},
    {events211::AddItemDsc, ItemFields},
    {events211::VoidDoc, {DocumentType, DocumentID, FODocumentNumber, Amount, DiscountAmount}},
    {events211::SaveDoc, DocFields},
    {events211::LoadDoc, DocFields},
    {events211::DocSubtotal, {DocumentType, DocumentID, FODocumentNumber, CurrencyCode, Amount, DiscountAmount}},
    {events211::DocTotal, {DocumentType, DocumentID, FODocumentNumber, CurrencyCode, Amount, DiscountAmount}},
    {events211::Payment, {DocumentType, DocumentID, FODocumentNumber, CurrencyCode, Amount, DiscountAmount, PayType,
                          CardType, CardNumber, CardSystemName, OperationType, ContragentName, CreditNumber, Payment}},
    {events211::PrintDoc, {DocumentType, DocumentID, FODocumentNumber, CashRegisterMode, Text}},
    {events211::RegisterDoc, {DocumentType, ShiftNumber, DocumentID, FODocumentNumber, FiscalDeviceID,
                              FiscalDocNumber, CashRegisterMode}},
    {events211::AddDocDsc, DiscountFields},
    {events211::Change, {DocumentType, DocumentID, FODocumentNumber, CurrencyCode, Amount, DiscountAmount, Payback}},
    {events211::AddItemTax, ItemTaxFields},
    {events211::AddDocTax, DocTaxFields},
    {events211::DelItemDsc, ItemFields},
    {events211::DelDocDsc, DiscountFields},
    {events211::DelItemTax, ItemTaxFields},
    {events211::DelDocTax, DocTaxFields},
    {events211::OpenDrawer, {DocumentType, DocumentID, FODocumentNumber, FiscalDeviceID}},
    {events211::CashOut, CashFields},
    {events211::CashIn, CashFields},
    {events211::Report, {DocumentType, DocumentID, FODocumentNumber, FiscalDeviceID, FiscalDocNumber, CashRegisterMode,
                         CurrencyCode, SaleAmount, ReturnAmount, CashReinforcement, CashCollect, DocsDrawUp,
                         IncludingBills, SaleCount, ReturnCount, CashReinforcementCnt, CashCollectCnt, CashBoxAmount,
                         AllSaleAmount, AllReturn}},
    {events211::CardReg, {DocumentType, DocumentID, FODocumentNumber, InputKind, CardType, CardNumber, CardHolderName,
                          CardSystemName, OperationType}},
    {events211::Activity, {Activity}},
    {events211::FreeField, {FreeFieldLen, FreeField}},
    {events211::Message, {Action, Description, FormName}},
};
// clang-format on

void AddField(TCashControlFrame& frame, Field field, const TCashEventRec& values)
{
    switch (field)
    {
    case Field::DocumentType:
        return frame.AddInt(values.DocumentType);
    case Field::DocumentID:
        return frame.Add(values.DocumentID);
    case Field::FODocumentNumber:
        return frame.Add(values.FODocumentNumber);
    case Field::FiscalDeviceID:
        return frame.Add(values.FiscalDeviceID);
    case Field::ShiftNumber:
        return frame.AddInt(values.ShiftNumber);
    case Field::ExtraInfo:
        return frame.Add(values.ExtraInfo);
    case Field::GoodsPosID:
        return frame.AddInt(values.GoodsPosID);
    case Field::BarCode:
        return frame.Add(values.BarCode);
    case Field::GoodsItem:
        return frame.Add(values.GoodsItem);
    case Field::GoodsName:
        return frame.Add(values.GoodsName);
    case Field::GoodsPrice:
        return frame.AddSumm(values.GoodsPrice);
    case Field::GoodsQuant:
        return frame.AddQuantity(values.GoodsQuant);
    case Field::GoodsAmount:
        return frame.AddSumm(values.GoodsAmount);
    case Field::CurrencyCode:
        return frame.AddInt(values.CurrencyCode);
    case Field::Amount:
        return frame.AddSumm(values.Amount);
    case Field::InputKind:
        return frame.AddInt(values.InputKind);
    case Field::CardType:
        return frame.AddInt(values.CardType);
    case Field::CardNumber:
        return frame.Add(values.CardNumber);
    case Field::GoodsPosDiscount:
        return frame.AddSumm(values.GoodsPosDiscount);
    case Field::DiscountAmount:
        return frame.AddSumm(values.DiscountAmount);
    case Field::PayType:
        return frame.AddInt(values.PayType);
    case Field::CardSystemName:
        return frame.Add(values.CardSystemName);
    case Field::OperationType:
        return frame.AddInt(values.OperationType);
    case Field::ContragentName:
        return frame.Add(values.ContragentName);
    case Field::CreditNumber:
        return frame.Add(values.CreditNumber);
    case Field::Payment:
        return frame.AddSumm(values.Payment);
    case Field::Payback:
        return frame.AddSumm(values.Payback);
    case Field::CashRegisterMode:
        return frame.AddInt(values.CashRegisterMode);
    case Field::FiscalDocNumber:
        return frame.AddInt(values.FiscalDocNumber);
    case Field::Text:
        return frame.Add(values.Text);
    case Field::GoodsQuantAsSum:
        return frame.AddSumm(values.GoodsQuant);
    case Field::Tax:
        return frame.AddSumm(values.Tax);
    case Field::TaxDescription:
        return frame.Add(values.TaxDescription);
    case Field::SaleAmount:
        return frame.AddSumm(values.SaleAmount);
    case Field::ReturnAmount:
        return frame.AddSumm(values.ReturnAmount);
    case Field::CashReinforcement:
        return frame.AddSumm(values.CashReinforcement);
    case Field::CashCollect:
        return frame.AddSumm(values.CashCollect);
    case Field::DocsDrawUp:
        return frame.AddInt(values.DocsDrawUp);
    case Field::IncludingBills:
        return frame.AddInt(values.IncludingBills);
    case Field::SaleCount:
        return frame.AddInt(values.SaleCount);
    case Field::ReturnCount:
        return frame.AddInt(values.ReturnCount);
    case Field::CashReinforcementCnt:
        return frame.AddInt(values.CashReinforcementCnt);
    case Field::CashCollectCnt:
        return frame.AddInt(values.CashCollectCnt);
    case Field::CashBoxAmount:
        return frame.AddSumm(values.CashBoxAmount);
    case Field::AllSaleAmount:
        return frame.AddSumm(values.AllSaleAmount);
    case Field::AllReturn:
        return frame.AddSumm(values.AllReturn);
    case Field::CardHolderName:
        return frame.Add(values.CardHolderName);
    case Field::Activity:
        return frame.AddInt(values.Activity);
    case Field::FreeFieldLen:
        return frame.AddInt(values.FreeFieldLen);
    case Field::FreeField:
        return frame.Add(values.FreeField);
    case Field::Action:
        return frame.Add(values.Action);
    case Field::Description:
        return frame.Add(values.Description);
    case Field::FormName:
        return frame.Add(values.FormName);
    }
}

void AddStart(TCashControlFrame& frame, int eventID, const TCashHeaderRec& header)
{
    frame.Add(FrameMark);
    frame.AddInt(ProtocolNumber);
    frame.AddInt(eventID);
    frame.AddStr(Manufacturer);
    frame.Add(header.ModelID);
    frame.Add(header.RetailerName);
    frame.Add(header.CashRegisterID);
    frame.AddDate(header.DateTime);
}

} // namespace

Bytes EncodeEvent211(int eventID, const TCashEventRec& values)
{
    TCashControlFrame frame;
    const TCashHeaderRec& header = values.Header;
    AddStart(frame, eventID, header);
    if (eventID == events211::PrintText)
    {
        // No cashier here.
        frame.Add(values.Text);
        frame.AddInt(header.ErrorCode);
        return frame.Encode();
    }
    const auto layout = std::ranges::find(Layouts, eventID, &Layout::EventID);
    if (layout == std::end(Layouts))
        throw Exception(L"Неизвестный тип кадра");
    frame.Add(header.CashierID);
    frame.Add(header.CashierName);
    frame.AddInt(header.CashierType);
    for (const Field field : layout->Fields)
        AddField(frame, field, values);
    frame.AddInt(header.ErrorCode);
    return frame.Encode();
}

} // namespace tovex
