// One field of a device table, the model and its FFD version, and the converters between 1C's texts and bit sets.
#include "onec/device/device.h"

#include "foundation/device_family.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <cstdlib>

namespace tovex
{
namespace
{

// Tables 18 and 19 stand for the model's fiscal-storage and OFD tables, whose numbers are model parameters.
constexpr int StorageTableAlias = 18;
constexpr int OfdTableAlias = 19;
constexpr int StorageTableParameter = 72;
constexpr int OfdTableParameter = 73;
constexpr int ModelIdParameter = 32;

// Where a model keeps its FFD version code.
constexpr int PortableModel = 19;
constexpr int KioskModel = 152;
struct FieldAddress
{
    int Table, Row, Field;
};
constexpr FieldAddress FfdInTable17{17, 1, 17};
constexpr FieldAddress FfdOfPortable{10, 1, 4};
constexpr FieldAddress FfdOfSecondFamily{10, 1, 29};

constexpr int DepartmentsTable = 7;
constexpr int DepartmentCount = 16;

constexpr int StringTag = 7;
constexpr int CashierVatinTag = 1203;
constexpr int SenderEmailTag = 1117;

constexpr std::int64_t ReconnectLimitMs = 25'000;
constexpr int ReconnectPauseMs = 20;

constexpr int HighestTaxSystemBit = 6;

bool IsBlank(wchar_t c)
{
    return c <= L' ';
}

// Splits a list as 1C's lists have always been read: items end at a comma or a blank, blanks around a comma belong to
// neither item, a comma that ends the text leaves an empty last item, and double quotes keep an item together (two
// quotes inside stand for one).
std::vector<std::wstring> SplitListText(std::wstring_view text)
{
    std::vector<std::wstring> items;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    };
    skipBlanks();
    while (at < text.size())
    {
        std::wstring item;
        if (text[at] == L'"')
        {
            for (++at; at < text.size(); ++at)
            {
                if (text[at] != L'"')
                    item += text[at];
                else if (at + 1 < text.size() && text[at + 1] == L'"')
                    item += text[++at];
                else
                {
                    ++at;
                    break;
                }
            }
        }
        else
            while (at < text.size() && !IsBlank(text[at]) && text[at] != L',')
                item += text[at++];
        items.push_back(std::move(item));
        skipBlanks();
        if (at < text.size() && text[at] == L',')
        {
            ++at;
            if (at == text.size())
                items.emplace_back();
            skipBlanks();
        }
    }
    return items;
}

} // namespace

int TDevice1C::CorrectTableNumber(int table) const
{
    if (table != StorageTableAlias && table != OfdTableAlias)
        return table;
    GetDriver().Set_ModelParamNumber(table == StorageTableAlias ? StorageTableParameter : OfdTableParameter);
    Check(GetDriver().ReadModelParamValue());
    return GetDriver().Get_ModelParamValue().AsInteger();
}

std::wstring TDevice1C::ReadTableStr(int table, int row, int field) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(CorrectTableNumber(table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver.ReadTable());
    return driver.Get_ValueOfFieldString();
}

int TDevice1C::ReadTableInt(int table, int row, int field) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(CorrectTableNumber(table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver.ReadTable());
    return driver.Get_ValueOfFieldInteger();
}

void TDevice1C::WriteTableInt(int table, int row, int field, int value) const
{
    const DriverClient& driver = GetDriver();
    driver.Set_TableNumber(CorrectTableNumber(table));
    driver.Set_RowNumber(row);
    driver.Set_FieldNumber(field);
    Check(driver.GetFieldStruct());
    // FieldType is true for a text field.
    if (driver.Get_FieldType())
        driver.Set_ValueOfFieldString(IntToStr(value));
    else
        driver.Set_ValueOfFieldInteger(value);
    Check(driver.WriteTable());
}

int TDevice1C::GetModelID() const
{
    GetDriver().Set_ModelParamNumber(ModelIdParameter);
    Check(GetDriver().ReadModelParamValue());
    return GetDriver().Get_ModelParamValue().AsInteger();
}

int GetModelType(int modelId)
{
    switch (modelId)
    {
    case 16:
    case 19:
    case 20:
    case 21:
    case 27:
    case 28:
    case 29:
    case 30:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 45:
    case 46:
        return 1;
    case 152:
        return 3;
    default:
        return 0;
    }
}

std::wstring TDevice1C::GetFFDVersion()
{
    Log().Debug(L"GetFFDVersion");
    const int modelId = GetModelID();
    FieldAddress where = FfdInTable17;
    if (modelId == PortableModel)
        where = FfdOfPortable;
    else if (modelId != KioskModel && IsModelType2(GetModelID()))
        where = FfdOfSecondFamily;
    FFFDVersion = ReadTableInt(where.Table, where.Row, where.Field);
    Log().Debug(L"FFFDVersion = %d", FFFDVersion);
    switch (FFFDVersion)
    {
    case 0:
    case 1:
        return L"1.0";
    case 3:
        return L"1.1";
    case 4:
        return L"1.2";
    default:
        return L"1.0.5";
    }
}

void TDevice1C::ReadDepartments()
{
    for (int row = 1; row <= DepartmentCount; ++row)
        FDepartments[row] = ReadTableStr(DepartmentsTable, row, 1);
}

int TDevice1C::GetBPOVersion() const
{
    return FOwner.FBPOVersion;
}

void TDevice1C::SetCashierVATIN(std::wstring_view vatin) const
{
    if (PutStringTag(CashierVatinTag, vatin))
        Check(GetDriver().FNSendTag());
}

void TDevice1C::SetSenderEmail(std::wstring_view email) const
{
    // Sent even when empty: the storage's refusal then tells the cashier what is missing.
    const DriverClient& driver = GetDriver();
    driver.Set_TagNumber(SenderEmailTag);
    driver.Set_TagType(StringTag);
    driver.Set_TagValueStr(email);
    Check(driver.FNSendTag(), L"Ошибка передачи тега 1117");
}

void TDevice1C::WaitForConnect() const
{
    const DriverClient& driver = GetDriver();
    const std::int64_t start = TickCount();
    for (;;)
    {
        driver.Disconnect();
        const int code = driver.Connect();
        if (code == 0)
            return;
        if (std::llabs(TickCount() - start) >= ReconnectLimitMs)
            Check(code);
        SleepFor(ReconnectPauseMs);
    }
}

void TDevice1C::RebootECR() const
{
    Check(GetDriver().RebootKKT());
}

std::uint8_t ParseTaxSystem(std::wstring_view text)
{
    std::uint8_t bits = 0;
    for (const std::wstring& each : SplitListText(text))
        if (const int number = TryStrToInt(each).value_or(0); number >= 0 && number <= HighestTaxSystemBit)
            bits |= static_cast<std::uint8_t>(1 << number);
    return bits;
}

std::uint8_t ParseAgent(std::wstring_view text)
{
    return ParseTaxSystem(text);
}

std::wstring EncodeAgentSign(std::uint8_t bits)
{
    std::vector<std::wstring> numbers;
    for (int bit = 0; bit < 8; ++bit)
        if (bits & (1 << bit))
            numbers.push_back(IntToStr(bit));
    return Join(numbers, L",");
}

} // namespace tovex
