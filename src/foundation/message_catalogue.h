// The translations of one language, read from a compiled gettext catalogue (a .mo file in UTF-8).
#pragma once

#include "platform/bytes.h"

#include <map>
#include <string>
#include <string_view>

namespace tovex
{

class MessageCatalogue
{
public:
    // Translates nothing.
    MessageCatalogue() = default;
    // Raises an Exception for data that are not a whole catalogue.
    explicit MessageCatalogue(ByteView file);

    // The text itself when it has no translation.
    std::wstring_view Translate(std::wstring_view text) const;
    // The text's translation in that context, which stands apart from its translation without one.
    std::wstring_view Translate(std::wstring_view context, std::wstring_view text) const;

private:
    std::map<std::wstring, std::wstring, std::less<>> FTranslations;
};

} // namespace tovex
