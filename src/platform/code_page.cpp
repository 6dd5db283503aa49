#include "platform/code_page.h"

#include "platform/win32.h"

namespace tovex
{
namespace
{

constexpr Byte Utf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr Byte Utf16Mark[] = {0xFF, 0xFE};
constexpr Byte Utf16BigEndianMark[] = {0xFE, 0xFF};

std::wstring DecodeUtf16(ByteView data, std::int64_t (ByteReader::*readUnit)(std::size_t))
{
    std::wstring text;
    for (ByteReader reader(data); reader.Remaining() >= sizeof(wchar_t);)
        text += static_cast<wchar_t>((reader.*readUnit)(sizeof(wchar_t)));
    return text;
}

} // namespace

Bytes Encode(std::wstring_view text, Encoding encoding)
{
    if (text.empty())
        return {};
    const auto convert = [&](Bytes& data) {
        return WideCharToMultiByte(static_cast<UINT>(encoding), 0, text.data(), static_cast<int>(text.size()),
                                   reinterpret_cast<char*>(data.data()), static_cast<int>(data.size()), nullptr,
                                   nullptr);
    };
    Bytes data;
    data.resize(convert(data));
    convert(data);
    return data;
}

std::wstring Decode(ByteView data, Encoding encoding)
{
    if (data.empty())
        return {};
    const int size = static_cast<int>(data.size());
    std::wstring text(data.size(), L'\0'); // no encoding makes more than one UTF-16 unit of a byte
    text.resize(MultiByteToWideChar(static_cast<UINT>(encoding), 0, AsChars(data).data(), size, text.data(), size));
    return text;
}

std::string ToUtf8(std::wstring_view text)
{
    return std::string(AsChars(Encode(text, Encoding::Utf8)));
}

std::wstring FromUtf8(std::string_view text)
{
    return Decode(AsBytes(text), Encoding::Utf8);
}

std::wstring DecodeTextFile(ByteView data, Encoding encoding)
{
    if (StartsWith(data, Utf8Mark))
        return Decode(data.subspan(sizeof Utf8Mark), Encoding::Utf8);
    if (StartsWith(data, Utf16Mark))
        return DecodeUtf16(data.subspan(sizeof Utf16Mark), &ByteReader::ReadInt);
    if (StartsWith(data, Utf16BigEndianMark))
        return DecodeUtf16(data.subspan(sizeof Utf16BigEndianMark), &ByteReader::ReadIntRev);
    return Decode(data, encoding);
}

} // namespace tovex
