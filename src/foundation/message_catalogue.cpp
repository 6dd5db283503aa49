#include "foundation/message_catalogue.h"

#include "platform/code_page.h"

namespace tovex
{
namespace
{

constexpr std::uint32_t Signature = 0x950412DE;
constexpr std::size_t WordSize = 4;

// The header's words; each table holds a length and an offset for every message.
constexpr std::size_t CountOffset = 8;
constexpr std::size_t OriginalsOffset = 12;
constexpr std::size_t TranslationsOffset = 16;

// The catalogue keeps a text of a context under the context, this character and the text.
constexpr wchar_t ContextSeparator = L'\x04';

// A catalogue has the byte order of the machine that compiled it.
class MoFile
{
public:
    explicit MoFile(ByteView data) : FData(data), FBigEndian(ByteReader(data).ReadDWord() != Signature)
    {
        if (WordAt(0) != Signature)
            throw Exception(L"Not a message catalogue");
    }

    std::size_t Count() const { return WordAt(CountOffset); }
    std::wstring Original(std::size_t index) const { return TextOf(OriginalsOffset, index); }
    std::wstring Translation(std::size_t index) const { return TextOf(TranslationsOffset, index); }

private:
    ByteReader ReaderAt(std::size_t offset) const
    {
        ByteReader reader(FData);
        reader.Skip(offset);
        return reader;
    }

    std::size_t WordAt(std::size_t offset) const
    {
        ByteReader reader = ReaderAt(offset);
        return FBigEndian ? reader.ReadIntRev(WordSize) : reader.ReadInt(WordSize);
    }

    std::wstring TextOf(std::size_t tableOffset, std::size_t index) const
    {
        const std::size_t entry = WordAt(tableOffset) + index * 2 * WordSize;
        return Decode(ReaderAt(WordAt(entry + WordSize)).ReadBytes(WordAt(entry)), Encoding::Utf8);
    }

    ByteView FData;
    bool FBigEndian;
};

} // namespace

MessageCatalogue::MessageCatalogue(ByteView file)
{
    const MoFile catalogue(file);
    for (std::size_t index = 0; index < catalogue.Count(); ++index)
    {
        std::wstring original = catalogue.Original(index);
        std::wstring translation = catalogue.Translation(index);
        // The entry of the empty text describes the catalogue itself.
        if (!original.empty() && !translation.empty())
            FTranslations.emplace(std::move(original), std::move(translation));
    }
}

std::wstring_view MessageCatalogue::Translate(std::wstring_view text) const
{
    const auto found = FTranslations.find(text);
    return found == FTranslations.end() ? text : found->second;
}

std::wstring_view MessageCatalogue::Translate(std::wstring_view context, std::wstring_view text) const
{
    std::wstring key(context);
    key += ContextSeparator;
    key += text;
    const auto found = FTranslations.find(key);
    return found == FTranslations.end() ? text : found->second;
}

} // namespace tovex
