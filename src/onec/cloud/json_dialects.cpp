/*
 * Turns a JSON tree into one line of text in either dialect. Writer walks the tree recursively:
 * WriteValue passes containers to WriteItems, which passes object members to WriteMember, which
 * returns to WriteValue with the member's name. The pieces gather in FText, which Take moves out,
 * so a Writer serves one document.
 */
#include "onec/cloud/json_dialects.h"

#include "platform/format.h"
#include "platform/numbers.h"

namespace tovex
{
namespace
{

// The two strings run in parallel: the line feed at index 5 here takes the "n" at index 5 below.
// Change them together.
constexpr std::wstring_view ShortlyEscaped = L"\"\\/\b\t\n\f\r";
constexpr std::wstring_view ShortEscapes = L"\"\\/btnfr";
constexpr wchar_t LastAscii = 0x7F;

class Writer
{
public:
    explicit Writer(JsonDialect dialect) : FCompact(dialect == JsonDialect::Interface3) {}

    void WriteValue(const Json& value, std::string_view name = {})
    {
        // The name matters to fractions alone. Array elements come without one, so their fractions
        // never count as a "quantity".
        if (value.is_structured())
            WriteItems(value);
        else if (value.is_string())
            WriteString(value.get<std::wstring>());
        else if (value.is_number_float())
            FText += FractionText(value.get<double>(), name);
        else
            FText += JsonToText(value);
    }

    std::wstring Take() { return std::move(FText); }

private:
    void WriteItems(const Json& container)
    {
        const bool isObject = container.is_object();
        FText += isObject ? L'{' : L'[';
        for (auto item = container.begin(); item != container.end(); ++item)
        {
            if (item != container.begin())
                FText += L',';
            if (isObject)
                WriteMember(item.key(), *item);
            else
                WriteValue(*item);
        }
        FText += isObject ? L'}' : L']';
    }

    void WriteMember(std::string_view name, const Json& value)
    {
        WriteString(FromUtf8(name));
        FText += FCompact ? L":" : L": ";
        WriteValue(value, name);
    }

    void WriteString(std::wstring_view text)
    {
        FText += L'"';
        for (const wchar_t character : text)
        {
            if (!NeedsEscape(character))
                FText += character;
            else if (const std::size_t at = ShortlyEscaped.find(character); at != ShortlyEscaped.npos)
                FText += {L'\\', ShortEscapes[at]};
            else
                FText += Format(L"\\u%.4x", static_cast<int>(character));
        }
        FText += L'"';
    }

    bool NeedsEscape(wchar_t character) const
    {
        return character < L' ' || character == L'"' || character == L'\\' ||
               (FCompact && (character == L'/' || character > LastAscii));
    }

    std::wstring FractionText(double value, std::string_view name) const
    {
        // For Interface22, 1.5 is written 1.500000 as a "quantity" and 1.50 elsewhere.
        return FCompact ? FloatToStr(value) : FixedToStr(value, name == "quantity" ? 6 : 2);
    }

    bool FCompact;
    std::wstring FText;
};

} // namespace

std::wstring WriteJson(const Json& json, JsonDialect dialect)
{
    Writer writer(dialect);
    writer.WriteValue(json);
    return writer.Take();
}

} // namespace tovex
