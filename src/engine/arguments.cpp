#include "engine/arguments.h"

#include "engine/amounts.h"
#include "engine/device_text.h"
#include "foundation/binary.h"
#include "foundation/strings.h"
#include "foundation/translation.h"
#include "platform/code_page.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

#include <array>
#include <cmath>

namespace tovex
{
namespace
{

constexpr std::array<Currency TDriverState::*, 20> Summs{
    &TDriverState::Summ1,  &TDriverState::Summ2,  &TDriverState::Summ3,  &TDriverState::Summ4,  &TDriverState::Summ5,
    &TDriverState::Summ6,  &TDriverState::Summ7,  &TDriverState::Summ8,  &TDriverState::Summ9,  &TDriverState::Summ10,
    &TDriverState::Summ11, &TDriverState::Summ12, &TDriverState::Summ13, &TDriverState::Summ14, &TDriverState::Summ15,
    &TDriverState::Summ16, &TDriverState::Summ17, &TDriverState::Summ18, &TDriverState::Summ19, &TDriverState::Summ20,
};

constexpr std::array<Currency TDriverState::*, 11> TaxValues{
    &TDriverState::TaxValue,  &TDriverState::TaxValue1, &TDriverState::TaxValue2,  &TDriverState::TaxValue3,
    &TDriverState::TaxValue4, &TDriverState::TaxValue5, &TDriverState::TaxValue6,  &TDriverState::TaxValue7,
    &TDriverState::TaxValue8, &TDriverState::TaxValue9, &TDriverState::TaxValue10,
};

constexpr std::array<bool TDriverState::*, 11> TaxValuesEnabled{
    &TDriverState::TaxValueEnabled,  &TDriverState::TaxValue1Enabled,  &TDriverState::TaxValue2Enabled,
    &TDriverState::TaxValue3Enabled, &TDriverState::TaxValue4Enabled,  &TDriverState::TaxValue5Enabled,
    &TDriverState::TaxValue6Enabled, &TDriverState::TaxValue7Enabled,  &TDriverState::TaxValue8Enabled,
    &TDriverState::TaxValue9Enabled, &TDriverState::TaxValue10Enabled,
};

constexpr double MaxQuantity = 200'000'000;
constexpr int MaxKPKNumber = 99'999'999;
constexpr std::int64_t Max12Digits = 999'999'999'999;
constexpr std::int64_t Max14Digits = 99'999'999'999'999;
constexpr std::size_t RegistrationFieldSize = 6;

// Written so that a NaN fails too.
double CheckFloatProp(double value, double minimum, double maximum, std::wstring_view name)
{
    if (!(value >= minimum && value <= maximum))
        InvalidProp(name);
    return value;
}

std::int64_t CheckNumberText(std::wstring_view text, std::wstring_view name)
{
    const auto number = TryStrToInt64(text);
    if (!number)
        InvalidProp(name);
    return *number;
}

Bytes ToBCDField(std::int64_t number)
{
    const Bytes digits = Int64ToBCDStr2(number);
    return AddLeadingZeroBytes(digits, std::max(digits.size(), RegistrationFieldSize));
}

} // namespace

int CheckByteProp(int value, std::wstring_view name)
{
    return CheckIntProp(value, 0, 0xFF, name);
}

int CheckWordProp(int value, std::wstring_view name)
{
    return CheckIntProp(value, 0, 0xFFFF, name);
}

ByteView CheckStrProp(ByteView value, std::size_t minLength, std::size_t maxLength, std::wstring_view name)
{
    if (value.size() < minLength || value.size() > maxLength)
        RaiseError(
            DriverCode::InvalidProperty,
            Format(GetRes(L"Неверное значение свойства %s. Допустимая длина: %d..%d"), name, minLength, maxLength));
    return value;
}

int GetOperationBlockFirstString(const TDriverState& state)
{
    return CheckByteProp(state.OperationBlockFirstString, L"OperationBlockFirstString");
}

bool ValidKPKNumber(const TDriverState& state)
{
    return state.KPKNumber >= 0 && state.KPKNumber <= MaxKPKNumber;
}

Currency& SummField(TDriverState& state, int number)
{
    return state.*Summs.at(number - 1);
}

Currency& TaxValueField(TDriverState& state, int number)
{
    return state.*TaxValues.at(number);
}

NamedAmount CheckAmountProp(Currency value, std::wstring name)
{
    if (value.IsNegative())
        InvalidProp(name);
    return {value, std::move(name)};
}

NamedAmount GetSumm(const TDriverState& state, int number)
{
    return CheckAmountProp(state.*Summs.at(number - 1), L"Summ" + IntToStr(number));
}

NamedAmount GetSumm1(const TDriverState& state)
{
    return GetSumm(state, 1);
}

NamedAmount GetTaxValue(const TDriverState& state, int number)
{
    return CheckAmountProp(state.*TaxValues.at(number), L"TaxValue" + (number > 0 ? IntToStr(number) : L""));
}

NamedAmount GetDiscountValue(const TDriverState& state)
{
    return CheckAmountProp(state.DiscountValue, L"DiscountValue");
}

NamedAmount GetChargeValue(const TDriverState& state)
{
    return CheckAmountProp(state.ChargeValue, L"ChargeValue");
}

NamedAmount GetPrice(const TDriverState& state)
{
    return {state.Price, L"Price"};
}

std::optional<NamedAmount> GetOptionalSumm1(const TDriverState& state)
{
    return state.Summ1Enabled ? std::optional(GetSumm1(state)) : std::nullopt;
}

std::optional<NamedAmount> GetOptionalTaxValue(const TDriverState& state, int number)
{
    return state.*TaxValuesEnabled.at(number) ? std::optional(GetTaxValue(state, number)) : std::nullopt;
}

Bytes GetQuantity(TFiscalPrinter& printer)
{
    const double quantity = CheckFloatProp(printer.Quantity, 0, MaxQuantity, L"Quantity");
    return IntToBin(Round2(quantity * GetQuantityFactor(printer)), 5);
}

Bytes GetQuantity6(const TDriverState& state)
{
    const double quantity = CheckFloatProp(state.Quantity, 0, MaxQuantity, L"Quantity");
    return IntToBin(Round2((state.DivisionalQuantity ? 1 : quantity) * 1'000'000), 6);
}

Bytes GetDiscountOnCheck(const TDriverState& state)
{
    return IntToBin(Round2(CheckFloatProp(state.DiscountOnCheck, -100, 100, L"DiscountOnCheck") * 100), 2);
}

Bytes GetTaxes(const TDriverState& state)
{
    return ByteWriter()
        .WriteByte(GetTax1(state))
        .WriteByte(GetTax2(state))
        .WriteByte(GetTax3(state))
        .WriteByte(GetTax4(state))
        .Take();
}

Bytes GetWareCodeStr(TFiscalPrinter& printer)
{
    return GetStr(printer, ToAnsi(Format(L"%.4d", GetWareCode(printer))), 40, 40);
}

Byte GetTapeType(const TDriverState& state)
{
    return static_cast<Byte>(state.UseJournalRibbon << 0 | state.UseReceiptRibbon << 1 | state.UseSlipDocument << 2 |
                             state.UseSlipCheck << 3 | state.CarryStrings << 6 | state.DelayedPrint << 7);
}

std::int64_t StrToInteger64(std::wstring_view text, std::wstring_view name)
{
    if (const auto number = TryStrToInt64(text))
        return *number;
    throw Exception(L"Incorrect" + std::wstring(name) + L"value");
}

std::int64_t GetINNAsInt64(const TDriverState& state)
{
    return CheckIntProp(CheckNumberText(state.INN, L"INN"), 0, Max14Digits, L"INN");
}

std::int64_t GetRNM(const TDriverState& state)
{
    return CheckNumberText(state.RNM, L"RNM");
}

std::int64_t GetRNMAsInt64(const TDriverState& state)
{
    return CheckIntProp(GetRNM(state), 0, Max12Digits, L"RNM");
}

std::int64_t GetSerialNumber(const TDriverState& state)
{
    return CheckNumberText(state.SerialNumber, L"SerialNumber");
}

std::int64_t GetSerialNumberAsInt64(const TDriverState& state)
{
    return CheckIntProp(GetSerialNumber(state), 0, Max14Digits, L"SerialNumber");
}

Bytes GetINN(const TDriverState& state)
{
    return IntToBin(GetINNAsInt64(state), RegistrationFieldSize);
}

Bytes GetRNMBin(const TDriverState& state)
{
    return IntToBin(CheckIntProp(GetRNM(state), 0, Max14Digits, L"RNM"), RegistrationFieldSize);
}

Bytes GetINNAsStr(const TDriverState& state)
{
    GetINNAsInt64(state);
    return ToAnsi(AddLeadingZeros(state.INN, 12));
}

Bytes GetINNBCD(const TDriverState& state)
{
    return ToBCDField(GetINNAsInt64(state));
}

Bytes GetRNMBCD(const TDriverState& state)
{
    return ToBCDField(GetRNMAsInt64(state));
}

Bytes GetSerialNumberBCD(const TDriverState& state)
{
    return ToBCDField(GetSerialNumberAsInt64(state));
}

} // namespace tovex
