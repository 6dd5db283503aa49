#include "fiscaldata/tag_text.h"

#include "fiscaldata/tag_numbers.h"
#include "foundation/binary.h"
#include "foundation/byte_text.h"
#include "foundation/translation.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

using enum TTagType;

struct NumberName
{
    int Number;
    std::wstring_view Text;
};

constexpr NumberName DocumentTypes[] = {
    {1, Translatable(L"ОТЧЕТ О РЕГИСТРАЦИИ")},
    {2, Translatable(L"ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ")},
    {3, Translatable(L"КАССОВЫЙ ЧЕК")},
    {4, Translatable(L"БЛАНК СТРОГОЙ ОТЧЕТНОСТИ")},
    {5, Translatable(L"ОТЧЕТ О ЗАКРЫТИИ СМЕНЫ")},
    {6, Translatable(L"ОТЧЕТ О ЗАКРЫТИИ ФН")},
    {7, Translatable(L"ПОДТВЕРЖДЕНИЕ ОПЕРАТОРА")},
    {11, Translatable(L"ОТЧЕТ ОБ ИЗМЕНЕНИИ ПАРАМЕТРОВ РЕГИСТРАЦИИ")},
    {21, Translatable(L"ОТЧЕТ О ТЕКУЩЕМ СОСТОЯНИИ РАСЧЕТОВ")},
    {31, Translatable(L"КАССОВЫЙ ЧЕК КОРРЕКЦИИ")},
    {41, Translatable(L"БЛАНК СТРОГОЙ ОТЧЕТНОСТИ КОРРЕКЦИИ")},
};

constexpr NumberName CalculationTypes[] = {
    {1, Translatable(L"Приход")},
    {2, Translatable(L"Возврат прихода")},
    {3, Translatable(L"Расход")},
    {4, Translatable(L"Возврат расхода")},
};

constexpr NumberName TaxSystemBits[] = {
    {0, Translatable(L"ОБЩ.")}, {1, Translatable(L"УД")},  {2, Translatable(L"УДМР")},
    {3, Translatable(L"ЕНВД")}, {4, Translatable(L"ЕСН")}, {5, Translatable(L"ПСН")},
};

constexpr NumberName FFDVersions[] = {{1, L"1.0"}, {2, L"1.05"}, {3, L"1.1"}, {4, L"1.2"}};

std::wstring NameOf(std::span<const NumberName> names, int number, const std::wstring& unknownPrefix)
{
    const auto found = std::ranges::find(names, number, &NumberName::Number);
    return found == names.end() ? unknownPrefix + IntToStr(number) : GetRes(found->Text);
}

std::wstring TaxSystemToStr(int bits)
{
    if (bits == 0)
        return GetRes(L"Нет");
    std::vector<std::wstring> names;
    for (const auto& [bit, name] : TaxSystemBits)
    {
        if (TestBit(bits, bit))
            names.push_back(GetRes(name));
    }
    return Join(names, L"+");
}

std::wstring ReasonCodeToStr(std::uint32_t bits)
{
    if (bits == 0)
        return L"0";
    std::vector<std::wstring> reasons;
    for (int reason = 1; bits != 0; ++reason, bits >>= 1)
    {
        if (bits & 1)
            reasons.push_back(IntToStr(reason));
    }
    return Join(reasons, L",");
}

std::wstring ByteText(int tag, std::int64_t value)
{
    const auto named = [&](const std::wstring& name) { return Format(L"%d (%s)", value, name); };
    const int number = static_cast<int>(value);
    switch (tag)
    {
    case FfdTag::CalculationType:
        return named(NameOf(CalculationTypes, number, GetRes(L"Неизв. тип: ")));
    case FfdTag::AppliedTaxSystem:
    case FfdTag::TaxSystems:
        return named(TaxSystemToStr(number));
    case FfdTag::DeviceFFDVersion:
    case FfdTag::FFDVersion:
        return named(NameOf(FFDVersions, number, {}));
    default:
        return IntToStr(value);
    }
}

std::wstring UnsignedText(int tag, std::uint32_t value)
{
    return tag == FfdTag::RegistrationChangeReasons ? ReasonCodeToStr(value) : IntToStr(value);
}

std::wstring VLNText(int tag, std::int64_t value)
{
    if (tag == FfdTag::Numerator || tag == FfdTag::Denominator)
        return IntToStr(value);
    // Kopecks. An eight-byte counter may hold more than Currency does.
    std::wstring text = Format(L"%.3d", value);
    return text.insert(text.size() - 2, 1, L'.');
}

std::wstring TimeText(int tag, DateTime value)
{
    const bool dateOnly = tag == FfdTag::FirstUnsentDocumentDate || tag == FfdTag::CorrectedSaleDate;
    return dateOnly ? DateToStr(value) : DateTimeToStr(value);
}

std::wstring ByteArrayText(int tag, ByteView value)
{
    if (tag != FfdTag::DocumentFiscalSign)
        return StrToHex(value);
    // A receipt shows the last four of the sign's six bytes, as a big-endian number.
    const ByteView printed = Slice(value, 2, 4);
    return Format(L"%d (%s)", ByteReader(printed).ReadIntRev(printed.size()), StrToHex2(value));
}

std::wstring ValueText(const TTLVTag& tag)
{
    const int number = tag.Info.TagID;
    switch (tag.Info.TagType)
    {
    case ttByte:
        return ByteText(number, tag.AsInteger());
    case ttUint16:
    case ttUInt32:
        return UnsignedText(number, static_cast<std::uint32_t>(tag.AsInteger()));
    case ttVLN:
        return VLNText(number, tag.AsInteger());
    case ttFVLN:
    case ttFVLND:
        return TFormatTLV::ValueTLV2FVLNstr(tag.Data);
    case ttUnixTime:
        return TimeText(number, TFormatTLV::ValueTLV2UnixTime(tag.Data));
    case ttString:
        return Trim(TFormatTLV::ValueTLV2ASCII(tag.Data));
    case ttByteArray:
        return ByteArrayText(number, tag.Data);
    default:
        return {};
    }
}

std::wstring TagLine(const TTLVTag& tag, std::wstring_view taxValue)
{
    if (tag.Info.TagType == ttStringNotFixed)
        return GetRes(L"НЕИЗВЕСТНЫЙ ТЕГ");
    const bool cutShort = tag.Data.size() < tag.DataLen;
    return Format(L"%s:%s", tag.Info.ShortDescription(taxValue),
                  cutShort ? GetRes(L"Ошибка! Некорректная длина") : ValueText(tag));
}

void AppendLines(std::wstring& text, const TTLVTags& tags, const TagTextStyle& style, std::size_t indent)
{
    for (const TTLVTag& tag : tags)
    {
        const std::wstring line = TagLine(tag, style.TaxValue);
        text.append(indent, L' ');
        text += style.ShowTagNumbers ? Format(L"%d,%s", tag.Info.TagID, line) : line;
        text += LineEnd;
        AppendLines(text, tag.Items, style, indent + style.IndentPerLevel);
    }
}

} // namespace

std::wstring ItemsToText(const TTLVTags& tags, const TagTextStyle& style)
{
    std::wstring text;
    AppendLines(text, tags, style, 0);
    return text;
}

std::wstring TLVDocTypeToStr(int documentType)
{
    return NameOf(DocumentTypes, documentType, GetRes(L"Неизвестный тип документа: "));
}

} // namespace tovex
