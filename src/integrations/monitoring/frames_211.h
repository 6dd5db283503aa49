// The event frames of the Cash Control 2.11 protocol. Every event is a row: its identifier and the fields that follow
// the common header; one encoder writes them all from one record of values.
#pragma once

#include "integrations/monitoring/feed_frame.h"

#include <string>

namespace tovex
{

struct TCashHeaderRec
{
    std::wstring ModelID;
    std::wstring RetailerName;
    std::wstring CashRegisterID;
    tovex::DateTime DateTime;
    std::wstring CashierID;
    std::wstring CashierName;
    int CashierType = 0;
    int ErrorCode = 0; // of the device command behind the event
};

// The values that events write; each event takes the ones of its row.
struct TCashEventRec
{
    TCashHeaderRec Header;
    int DocumentType = 0;
    std::wstring DocumentID;
    std::wstring FODocumentNumber;
    std::wstring FiscalDeviceID;
    int ShiftNumber = 0;
    std::wstring ExtraInfo;
    int GoodsPosID = -1;
    std::wstring BarCode;
    std::wstring GoodsItem;
    std::wstring GoodsName;
    double GoodsPrice = 0;
    double GoodsQuant = 0;
    double GoodsAmount = 0;
    int CurrencyCode = 0;
    double Amount = 0;
    int InputKind = 0;
    int CardType = 0;
    std::wstring CardNumber;
    double GoodsPosDiscount = 0;
    double DiscountAmount = 0;
    int PayType = 0;
    std::wstring CardSystemName;
    int OperationType = 0;
    std::wstring ContragentName;
    std::wstring CreditNumber;
    double Payment = 0;
    double Payback = 0;
    int CashRegisterMode = 0;
    int FiscalDocNumber = 0;
    std::wstring Text;
    double Tax = 0;
    std::wstring TaxDescription;
    // Of a shift report.
    double SaleAmount = 0;
    double ReturnAmount = 0;
    double CashReinforcement = 0;
    double CashCollect = 0;
    int DocsDrawUp = 0;
    int IncludingBills = 0;
    int SaleCount = 0;
    int ReturnCount = 0;
    int CashReinforcementCnt = 0;
    int CashCollectCnt = 0;
    double CashBoxAmount = 0;
    double AllSaleAmount = 0;
    double AllReturn = 0;
    std::wstring CardHolderName;
    int Activity = 0;
    int FreeFieldLen = 0;
    std::wstring FreeField;
    // Of a message shown to the cashier.
    std::wstring Action;
    std::wstring Description;
    std::wstring FormName;
};

namespace events211
{
inline constexpr int Login = 1001;
inline constexpr int Logout = 1003;
inline constexpr int Select = 1005;
inline constexpr int OpenDay = 1006;
inline constexpr int CloseDay = 1007;
inline constexpr int BeginDoc = 2000;
inline constexpr int EndDoc = 2001;
inline constexpr int AddItem = 2002;
inline constexpr int EditQuantity = 2003;
inline constexpr int DelItem = 2006;
inline constexpr int EditPrice = 2009;
inline constexpr int AddItemDsc = 2012;
inline constexpr int VoidDoc = 2015;
inline constexpr int SaveDoc = 2016;
inline constexpr int LoadDoc = 2017;
inline constexpr int DocSubtotal = 2018;
inline constexpr int DocTotal = 2022;
inline constexpr int Payment = 2024;
inline constexpr int PrintDoc = 2025;
inline constexpr int RegisterDoc = 2026;
inline constexpr int AddDocDsc = 2027;
inline constexpr int Change = 2031;
inline constexpr int AddItemTax = 2032;
inline constexpr int AddDocTax = 2033;
inline constexpr int DelItemDsc = 2034;
inline constexpr int DelDocDsc = 2035;
inline constexpr int DelItemTax = 2036;
inline constexpr int DelDocTax = 2037;
inline constexpr int OpenDrawer = 3000;
inline constexpr int CashOut = 3001;
inline constexpr int CashIn = 3002;
inline constexpr int Report = 4040;
inline constexpr int CardReg = 5000;
inline constexpr int Activity = 7000;
inline constexpr int FreeField = 9000;
inline constexpr int PrintText = 9001;
inline constexpr int Message = 9002;
} // namespace events211

// Raises for an event without a row.
Bytes EncodeEvent211(int eventID, const TCashEventRec& values);

} // namespace tovex
