// The arguments of operations. A host passes them as properties, and an operation reads them through these getters,
// which raise result -9 naming the property when the device's command has no room for the value.
#pragma once

#include "engine/fiscal_printer.h"

#include <utility>

namespace tovex
{

// The value, when it is in the range.
template <std::integral Integer>
Integer CheckIntProp(Integer value, std::int64_t minimum, std::int64_t maximum, std::wstring_view name)
{
    if (std::cmp_less(value, minimum) || std::cmp_greater(value, maximum))
        InvalidProp(name);
    return value;
}

int CheckByteProp(int value, std::wstring_view name);
int CheckWordProp(int value, std::wstring_view name);
ByteView CheckStrProp(ByteView value, std::size_t minLength, std::size_t maxLength, std::wstring_view name);

// clang-format off
inline int GetTax1(const TDriverState& s)                { return CheckByteProp(s.Tax1, L"Tax1"); }
inline int GetTax2(const TDriverState& s)                { return CheckByteProp(s.Tax2, L"Tax2"); }
inline int GetTax3(const TDriverState& s)                { return CheckByteProp(s.Tax3, L"Tax3"); }
inline int GetTax4(const TDriverState& s)                { return CheckByteProp(s.Tax4, L"Tax4"); }
inline int GetDepartment(const TDriverState& s)          { return CheckByteProp(s.Department, L"Department"); }
inline int GetCheckType(const TDriverState& s)           { return CheckByteProp(s.CheckType, L"CheckType"); }
inline int GetDrawerNumber(const TDriverState& s)        { return CheckByteProp(s.DrawerNumber, L"DrawerNumber"); }
inline int GetDeviceCode(const TDriverState& s)          { return CheckByteProp(s.DeviceCode, L"DeviceCode"); }
inline int GetTableNumber(const TDriverState& s)         { return CheckByteProp(s.TableNumber, L"TableNumber"); }
inline int GetFieldNumber(const TDriverState& s)         { return CheckByteProp(s.FieldNumber, L"FieldNumber"); }
inline int GetRowNumber(const TDriverState& s)           { return CheckWordProp(s.RowNumber, L"RowNumber"); }
inline int GetRegisterNumber(const TDriverState& s)      { return CheckByteProp(s.RegisterNumber, L"RegisterNumber"); }
inline int GetRegisterNumberEx(const TDriverState& s)    { return CheckWordProp(s.RegisterNumber, L"RegisterNumber"); }
inline int GetCARegisterNumber(const TDriverState& s)    { return CheckIntProp(s.RegisterNumber, 0, 2, L"RegisterNumber"); }
inline int GetRunningPeriod(const TDriverState& s)       { return CheckByteProp(s.RunningPeriod, L"RunningPeriod"); }
inline int GetBanknoteType(const TDriverState& s)        { return CheckIntProp(s.BanknoteType, 0, 23, L"BanknoteType"); }
inline int GetWareCode(const TDriverState& s)            { return CheckIntProp(s.WareCode, 1, 9999, L"WareCode"); }
inline int GetCheckingType(const TDriverState& s)        { return CheckIntProp(s.CheckingType, 0, 4, L"CheckingType"); }
inline int GetExciseCode(const TDriverState& s)          { return CheckByteProp(s.ExciseCode, L"ExciseCode"); }
inline int GetFontType(const TDriverState& s)            { return CheckByteProp(s.FontType, L"FontType"); }
inline int GetPrintingAlignment(const TDriverState& s)   { return CheckByteProp(s.PrintingAlignment, L"PrintingAlignment"); }
inline int GetSlipWidth(const TDriverState& s)           { return CheckWordProp(s.SlipDocumentWidth, L"SlipWidth"); }
inline int GetSlipLength(const TDriverState& s)          { return CheckWordProp(s.SlipDocumentLength, L"SlipLength"); }
inline int GetStringNumber(const TDriverState& s)        { return CheckByteProp(s.StringNumber, L"StringNumber"); }
inline int GetLineNumber(const TDriverState& s)          { return CheckWordProp(s.LineNumber, L"LineNumber"); }
inline int GetFirstSessionNumber(const TDriverState& s)  { return CheckWordProp(s.FirstSessionNumber, L"FirstSessionNumber"); }
inline int GetLastSessionNumber(const TDriverState& s)   { return CheckWordProp(s.LastSessionNumber, L"LastSessionNumber"); }
// clang-format on

int GetOperationBlockFirstString(const TDriverState& state);

// Whether the number of an EKLZ document fits its eight digits. Its callers answer -9 without raising.
bool ValidKPKNumber(const TDriverState& state);

// Summ1 to Summ20 by number, and TaxValue1 to TaxValue10; number 0 is TaxValue itself.
Currency& SummField(TDriverState& state, int number);
Currency& TaxValueField(TDriverState& state, int number);

// None of these may be negative but the price.
NamedAmount CheckAmountProp(Currency value, std::wstring name);
NamedAmount GetSumm(const TDriverState& state, int number);
NamedAmount GetSumm1(const TDriverState& state);
NamedAmount GetTaxValue(const TDriverState& state, int number = 0);
NamedAmount GetDiscountValue(const TDriverState& state);
NamedAmount GetChargeValue(const TDriverState& state);
NamedAmount GetPrice(const TDriverState& state);

// Nothing while the amount's Enabled flag is off.
std::optional<NamedAmount> GetOptionalSumm1(const TDriverState& state);
std::optional<NamedAmount> GetOptionalTaxValue(const TDriverState& state, int number = 0);

// The rest are whole fields of a command.

// Five bytes in the device's unit; six bytes in millionths, where a fractional quantity goes as one.
Bytes GetQuantity(TFiscalPrinter& printer);
Bytes GetQuantity6(const TDriverState& state);
// Two signed bytes in hundredths of a per cent.
Bytes GetDiscountOnCheck(const TDriverState& state);
// Tax1 to Tax4, a byte each.
Bytes GetTaxes(const TDriverState& state);
// The ware code as the text of an item.
Bytes GetWareCodeStr(TFiscalPrinter& printer);
// The print-flags byte: which tapes, and how.
Byte GetTapeType(const TDriverState& state);

// A text that is no 64-bit integer raises a plain error that runs the property's name into "Incorrect" and "value".
std::int64_t StrToInteger64(std::wstring_view text, std::wstring_view name);

// Registration numbers are texts of digits.
std::int64_t GetINNAsInt64(const TDriverState& state);
std::int64_t GetRNM(const TDriverState& state);
std::int64_t GetRNMAsInt64(const TDriverState& state);
std::int64_t GetSerialNumber(const TDriverState& state);
std::int64_t GetSerialNumberAsInt64(const TDriverState& state);
// Six bytes, little-endian.
Bytes GetINN(const TDriverState& state);
Bytes GetRNMBin(const TDriverState& state);
// Twelve characters.
Bytes GetINNAsStr(const TDriverState& state);
// Packed decimal of at least six bytes, the most significant first.
Bytes GetINNBCD(const TDriverState& state);
Bytes GetRNMBCD(const TDriverState& state);
Bytes GetSerialNumberBCD(const TDriverState& state);

} // namespace tovex
