#include "foundation/device_messages.h"

#include "foundation/folders.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <optional>

namespace tovex
{
namespace
{

constexpr std::wstring_view RussianFile = L"DevMessages.rus";
constexpr std::wstring_view EnglishFile = L"DevMessages.eng";

constexpr wchar_t ByteOrderMark = 0xFEFF;

std::vector<std::wstring> ReadLines(const std::wstring& path)
{
    return FileExists(path) ? SplitLines(ReadTextFile(path, Encoding::Windows1251)) : std::vector<std::wstring>();
}

void WriteLines(const std::wstring& path, std::span<const std::wstring> lines)
{
    WriteTextFile(path, ByteOrderMark + JoinLines(lines), Encoding::Utf8);
}

std::optional<std::size_t> IndexOf(std::span<const std::wstring> lines, std::wstring_view text)
{
    const auto found = std::ranges::find_if(lines, [&](const std::wstring& line) { return SameText(line, text); });
    return found == lines.end() ? std::nullopt : std::optional(found - lines.begin());
}

} // namespace

TTranslation::TTranslation() : TTranslation(JoinPath(GetModulePath(), L"Languages")) {}

TTranslation::TTranslation(std::wstring folder) : FFolder(std::move(folder)) {}

void TTranslation::Load()
{
    try
    {
        ReadFiles();
    }
    catch (const Exception&)
    {
        // Messages stay in Russian.
    }
}

void TTranslation::Save()
{
    if (FUnsaved.empty())
        return;
    try
    {
        // Another driver object, or the translator, may have changed the files since they were loaded.
        ReadFiles();
        for (const std::wstring& message : FUnsaved)
        {
            if (IndexOf(FSrcLines, message))
                continue;
            FSrcLines.push_back(message);
            FDstLines.push_back(message);
        }
        CreateFolder(FFolder);
        WriteLines(JoinPath(FFolder, RussianFile), FSrcLines);
        WriteLines(JoinPath(FFolder, EnglishFile), FDstLines);
        FUnsaved.clear();
    }
    catch (const Exception&)
    {
        // The library's folder is often read-only. The messages wait for the next attempt.
    }
}

std::wstring TTranslation::Translate(std::wstring_view text)
{
    const std::wstring message = Trim(text);
    const bool oneLine = !message.empty() && message.find_first_of(LineEnd) == message.npos;
    if (!oneLine)
        return message;

    if (!IndexOf(FSrcLines, message) && !IndexOf(FUnsaved, message))
    {
        FUnsaved.push_back(message);
        Save();
    }
    const auto index = IndexOf(FSrcLines, message);
    return index ? FDstLines[*index] : message;
}

void TTranslation::ReadFiles()
{
    std::vector<std::wstring> russian = ReadLines(JoinPath(FFolder, RussianFile));
    std::vector<std::wstring> english = ReadLines(JoinPath(FFolder, EnglishFile));
    if (russian.empty() && !english.empty())
        throw Exception(L"The translations have no source lines");

    while (english.size() < russian.size())
        english.push_back(russian[english.size()]);
    russian.resize(english.size());
    FSrcLines = std::move(russian);
    FDstLines = std::move(english);
}

} // namespace tovex
