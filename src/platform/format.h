// Text formatting. The placeholders look like printf's and differ from them on purpose:
//
//   %d %u  a whole number of any width; a precision pads with zeros ("%.2d" gives 05)
//   %x     the same in upper-case hexadecimal; a negative number shows the bits of its own width
//   %f     a double or money, rounded in decimal, always with a point; two decimals unless a precision is given
//   %s     anything: a text (cut to the precision), a number, True or False, bytes as a hexadecimal dump
//
// A width pads with blanks, on the right after "-"; "*" takes a width or a precision from the arguments.
#pragma once

#include "platform/bytes.h"
#include "platform/currency.h"

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovex
{

// One argument of Format. It borrows texts and bytes, so making one never allocates.
struct FormatArg
{
    enum class Kind
    {
        Signed,
        Unsigned,
        Boolean,
        Character,
        Float,
        Money,
        Text,
        Data,
    };

    template <std::integral Integer>
    FormatArg(Integer value)
        : Type(std::is_signed_v<Integer> ? Kind::Signed : Kind::Unsigned), Whole(static_cast<std::int64_t>(value)),
          Size(sizeof value)
    {
    }

    template <class Enumeration>
    requires std::is_enum_v<Enumeration> FormatArg(Enumeration value)
        : FormatArg(static_cast<std::underlying_type_t<Enumeration>>(value))
    {
    }

    FormatArg(bool value) : Type(Kind::Boolean), Whole(value) {}
    FormatArg(wchar_t value) : Type(Kind::Character), Whole(value) {}
    FormatArg(double value) : Type(Kind::Float), Real(value) {}
    FormatArg(Currency value) : Type(Kind::Money), Whole(value.Units()) {}
    FormatArg(std::wstring_view value) : Type(Kind::Text), Text(value) {}
    FormatArg(const std::wstring& value) : Type(Kind::Text), Text(value) {}
    FormatArg(const wchar_t* value) : Type(Kind::Text), Text(value ? value : L"") {}
    FormatArg(ByteView value) : Type(Kind::Data), Data(value) {}
    FormatArg(const Bytes& value) : Type(Kind::Data), Data(value) {}
    FormatArg(const void*) = delete; // it would pass as a Boolean

    Kind Type;
    std::int64_t Whole = 0;
    std::size_t Size = sizeof Whole;
    double Real = 0;
    std::wstring_view Text;
    ByteView Data;
};

// Patterns come from translation catalogues too, so one that does not fit its arguments never fails: a placeholder
// that is unknown or has no argument stays in the text.
std::wstring FormatList(std::wstring_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
std::wstring Format(std::wstring_view pattern, const Args&... args)
{
    return FormatList(pattern, {FormatArg(args)...});
}

} // namespace tovex
