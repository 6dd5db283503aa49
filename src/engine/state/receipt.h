// The arguments and results of receipts, reports and registers.
#pragma once

#include "foundation/device_time.h"
#include "platform/bytes.h"
#include "platform/currency.h"

#include <cstdint>
#include <string>

namespace tovex::state
{

struct ReceiptItem
{
    Currency Price;
    double Quantity = 0;
    int Department = 0;
    int Tax1 = 0;
    int Tax2 = 0;
    int Tax3 = 0;
    int Tax4 = 0;
    int ExciseCode = 0;
    std::uint16_t WareCode = 0;
    bool UseWareCode = false;

    int PaymentTypeSign = 0;
    int PaymentItemSign = 0;
    int MeasureUnit = 0;
    bool DivisionalQuantity = false;
    std::wstring Numerator;
    std::wstring Denominator;
    int ProductAssignedStatus = 0;
};

struct ReceiptTotals
{
    int CheckType = 0;
    Currency CheckResult;
    Currency Summ1;
    Currency Summ2;
    Currency Summ3;
    Currency Summ4;
    Currency Change;
    int RoundingSumm = 0;
    double DiscountOnCheck = 0; // per cent
    Currency Discount1;
    Currency Discount2;
    Currency Discount3;
    Currency Discount4;
    bool UseTaxDiscountBel = false;

    int CorrectionType = 0;
    int CalculationSign = 0;
    std::wstring CustomerEmail;
    std::wstring EmailAddress;
    std::wstring DeclarativeInput;
    std::wstring DeclarativeOutput;
};

// An amount that is not enabled is left for the device to work out.
struct OptionalAmounts
{
    bool Summ1Enabled = false;
    bool TaxValueEnabled = false;
    bool TaxValue1Enabled = false;
    bool TaxValue2Enabled = false;
    bool TaxValue3Enabled = false;
    bool TaxValue4Enabled = false;
    bool TaxValue5Enabled = false;
    bool TaxValue6Enabled = false;
    bool TaxValue7Enabled = false;
    bool TaxValue8Enabled = false;
    bool TaxValue9Enabled = false;
    bool TaxValue10Enabled = false;
};

struct FurtherPayments
{
    Currency Summ5;
    Currency Summ6;
    Currency Summ7;
    Currency Summ8;
    Currency Summ9;
    Currency Summ10;
    Currency Summ11;
    Currency Summ12;
    Currency Summ13;
    Currency Summ14;
    Currency Summ15;
    Currency Summ16;
    Currency Summ17;
    Currency Summ18;
    Currency Summ19;
    Currency Summ20;
};

struct TaxAmounts
{
    Currency TaxValue;
    Currency TaxValue1;
    Currency TaxValue2;
    Currency TaxValue3;
    Currency TaxValue4;
    Currency TaxValue5;
    Currency TaxValue6;
    Currency TaxValue7;
    Currency TaxValue8;
    Currency TaxValue9;
    Currency TaxValue10;
    bool AddTaxesEnabled = false;
    Currency DiscountValue;
    Currency ChargeValue;
    std::wstring DiscountName;
};

struct Registers
{
    int RegisterNumber = 0;
    Currency ContentsOfCashRegister;
    std::uint16_t ContentsOfOperationRegister = 0;

    Currency RegSaleRec;
    Currency RegBuyRec;
    Currency RegSaleReturnRec;
    Currency RegBuyReturnRec;
    Currency RegSaleSession;
    Currency RegBuySession;
    Currency RegSaleReturnSession;
    Currency RegBuyReturnSession;
};

struct ReportArguments
{
    bool ReportType = false;
    bool TypeOfSumOfEntriesFM = false;
    int FirstSessionNumber = 0;
    int LastSessionNumber = 0;
    Byte CheckingType = 0;
    std::uint16_t RecordCount = 0;
    int KPKNumber = 0;
    std::wstring KPKStr;
    TECRDateTime LastKPK{}; // behind LastKPKDate and LastKPKTime
};

// Behind FirstSessionDate and LastSessionDate.
struct ReportDates
{
    TECRDate FirstSession{};
    TECRDate LastSession{};
};

} // namespace tovex::state
