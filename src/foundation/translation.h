// Fixed texts are written in Russian and translated on use, through the gettext catalogue of the current language.
#pragma once

#include <string>
#include <string_view>

namespace tovex
{

// The translation of the text, or the text itself when there is none. Any thread may ask.
std::wstring GetRes(std::wstring_view text);
// The same for a text that reads one way in most places and another in a few, such as "Нет" for "None" and for "No":
// those few name a context, and the catalogue translates the text in that context apart (its msgctxt).
std::wstring GetRes(std::wstring_view context, std::wstring_view text);

// Marks a text of a table for xgettext. Pass it through GetRes where it is used.
constexpr std::wstring_view Translatable(std::wstring_view text)
{
    return text;
}

// The user's choice, "RU" or "EN", as it was when the process first asked. GetRes starts with this language.
std::wstring GetLanguage();

// What "locale.ini" says now. A new choice takes effect when the host is started again.
std::wstring ReadStoredLanguage();
void SetLanguage(std::wstring_view language);

// Switches GetRes at once, for the whole process, to <folder>\<language>\LC_MESSAGES\Tovex.mo. The folder is "locale"
// beside the library unless another is given. A missing or damaged catalogue leaves the texts in Russian.
void SetCustomTranslationLanguage(std::wstring_view language);
void SetCustomTranslationLanguage(std::wstring_view language, std::wstring_view folder);

} // namespace tovex
