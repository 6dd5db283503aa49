#include "foundation/translation.h"

#include "foundation/folders.h"
#include "foundation/message_catalogue.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"

#include <mutex>

namespace tovex
{
namespace
{

constexpr std::wstring_view Russian = L"RU";
constexpr std::wstring_view English = L"EN";

constexpr std::wstring_view LocaleSection = L"Locale";
constexpr std::wstring_view LanguageKey = L"Lang";

std::wstring LanguageParamsFileName()
{
    return JoinPath(GetUserKalvorPath(), L"locale.ini");
}

IniFile LoadLanguageParams()
{
    try
    {
        return IniFile::Load(LanguageParamsFileName());
    }
    catch (const EOSError&)
    {
        return {};
    }
}

std::wstring LocaleFolder()
{
    return JoinPath(GetModulePath(), L"locale");
}

MessageCatalogue LoadCatalogue(std::wstring_view language, std::wstring_view folder)
{
    const std::wstring path = JoinPath(folder, Format(L"%s\\LC_MESSAGES\\Tovex.mo", language));
    try
    {
        return FileExists(path) ? MessageCatalogue(ReadFileData(path)) : MessageCatalogue();
    }
    catch (const Exception&)
    {
        return {};
    }
}

struct CurrentLanguage
{
    std::mutex Lock;
    MessageCatalogue Catalogue = LoadCatalogue(GetLanguage(), LocaleFolder());
};

// Never destroyed: destructors and late threads ask for texts too.
CurrentLanguage& Current()
{
    static auto& current = *new CurrentLanguage;
    return current;
}

} // namespace

std::wstring GetRes(std::wstring_view text)
{
    CurrentLanguage& current = Current();
    const std::scoped_lock lock(current.Lock);
    return std::wstring(current.Catalogue.Translate(text));
}

std::wstring GetRes(std::wstring_view context, std::wstring_view text)
{
    CurrentLanguage& current = Current();
    const std::scoped_lock lock(current.Lock);
    return std::wstring(current.Catalogue.Translate(context, text));
}

std::wstring GetLanguage()
{
    static const bool english = ReadStoredLanguage() == English;
    return std::wstring(english ? English : Russian);
}

std::wstring ReadStoredLanguage()
{
    return std::wstring(LoadLanguageParams().ReadString(LocaleSection, LanguageKey) == English ? English : Russian);
}

void SetLanguage(std::wstring_view language)
{
    IniFile params = LoadLanguageParams();
    params.WriteString(LocaleSection, LanguageKey, language);
    params.Save(LanguageParamsFileName());
}

void SetCustomTranslationLanguage(std::wstring_view language)
{
    SetCustomTranslationLanguage(language, LocaleFolder());
}

void SetCustomTranslationLanguage(std::wstring_view language, std::wstring_view folder)
{
    MessageCatalogue catalogue = LoadCatalogue(language, folder);
    CurrentLanguage& current = Current();
    const std::scoped_lock lock(current.Lock);
    current.Catalogue = std::move(catalogue);
}

} // namespace tovex
