#include "platform/format.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>
#include <fmt/xchar.h>

namespace tovex
{
namespace
{

using Kind = FormatArg::Kind;

constexpr int DefaultDecimals = 2;
constexpr int MaxCount = 4096;

std::wstring PlainText(const FormatArg& arg)
{
    switch (arg.Type)
    {
    case Kind::Signed:
        return IntToStr(arg.Whole);
    case Kind::Unsigned:
        return fmt::to_wstring(static_cast<std::uint64_t>(arg.Whole));
    case Kind::Boolean:
        return BoolToStr(arg.Whole != 0);
    case Kind::Character:
        return {static_cast<wchar_t>(arg.Whole)};
    case Kind::Float:
        return FloatToStr(arg.Real);
    case Kind::Money:
        return DecimalToString(Currency::FromUnits(arg.Whole));
    case Kind::Data:
        return ToHex(arg.Data, L" ");
    case Kind::Text:
        break;
    }
    return std::wstring(arg.Text);
}

std::uint64_t Bits(const FormatArg& arg)
{
    return static_cast<std::uint64_t>(arg.Whole) & (~std::uint64_t{0} >> (64 - 8 * arg.Size));
}

std::wstring WholeText(const FormatArg& arg, wchar_t conversion, int digits)
{
    if (arg.Type != Kind::Signed && arg.Type != Kind::Unsigned && arg.Type != Kind::Boolean &&
        arg.Type != Kind::Character)
        return PlainText(arg);
    if (conversion == L'x')
        return PadLeft(fmt::format(L"{:X}", Bits(arg)), digits, L'0');
    if (conversion == L'd' && arg.Type == Kind::Signed && arg.Whole < 0)
        return L"-" + PadLeft(PlainText(arg).substr(1), digits, L'0');
    return PadLeft(fmt::to_wstring(Bits(arg)), digits, L'0');
}

std::wstring FixedText(const FormatArg& arg, int decimals)
{
    if (arg.Type == Kind::Money)
        return FixedToStr(Currency::FromUnits(arg.Whole), decimals);
    return FixedToStr(arg.Type == Kind::Float ? arg.Real : static_cast<double>(arg.Whole), decimals);
}

class Formatter
{
public:
    Formatter(std::wstring_view pattern, std::span<const FormatArg> args) : FRest(pattern), FArgs(args) {}

    std::wstring Run()
    {
        std::wstring text;
        for (std::size_t at; (at = FRest.find(L'%')) != FRest.npos;)
        {
            text += FRest.substr(0, at);
            FRest.remove_prefix(at + 1);
            const std::wstring_view placeholder = FRest;
            const auto field = Take(L'%') ? L"%" : ReadField();
            if (!field)
                FRest = placeholder;
            text += field.value_or(L"%");
        }
        return text.append(FRest);
    }

private:
    std::optional<std::wstring> ReadField()
    {
        const bool left = Take(L'-');
        const int width = ReadCount();
        const auto precision = Take(L'.') ? std::optional(ReadCount()) : std::nullopt;
        const auto text = ReadValue(precision);
        if (!text)
            return std::nullopt;
        return left ? PadRight(*text, width) : PadLeft(*text, width);
    }

    std::optional<std::wstring> ReadValue(std::optional<int> precision)
    {
        if (FArgs.empty())
            return std::nullopt;
        for (const wchar_t conversion : {L'd', L'u', L'x'})
            if (Take(conversion))
                return WholeText(NextArg(), conversion, precision.value_or(0));
        if (Take(L'f'))
            return FixedText(NextArg(), precision.value_or(DefaultDecimals));
        if (Take(L's') || Take(L'S'))
            return PlainText(NextArg()).substr(0, precision ? *precision : std::wstring::npos);
        return std::nullopt;
    }

    int ReadCount()
    {
        if (!FArgs.empty() && Take(L'*'))
            return static_cast<int>(std::clamp<std::int64_t>(NextArg().Whole, 0, MaxCount));
        int count = 0;
        for (; !FRest.empty() && FRest.front() >= L'0' && FRest.front() <= L'9'; FRest.remove_prefix(1))
            count = std::min(count * 10 + (FRest.front() - L'0'), MaxCount);
        return count;
    }

    bool Take(wchar_t character)
    {
        const bool present = FRest.starts_with(character);
        FRest.remove_prefix(present ? 1 : 0);
        return present;
    }

    const FormatArg& NextArg()
    {
        const FormatArg& arg = FArgs.front();
        FArgs = FArgs.subspan(1);
        return arg;
    }

    std::wstring_view FRest;
    std::span<const FormatArg> FArgs;
};

} // namespace

std::wstring FormatList(std::wstring_view pattern, std::initializer_list<FormatArg> args)
{
    return Formatter(pattern, args).Run();
}

} // namespace tovex
