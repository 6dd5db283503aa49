#include "platform/ini_file.h"

#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

template <class Items, class Name>
auto* FindNamed(Items& items, Name name, std::wstring_view wanted)
{
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return SameText(item.*name, wanted); });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

IniFile IniFile::Parse(std::wstring_view text)
{
    IniFile ini;
    Section* section = nullptr;
    for (const std::wstring& rawLine : SplitLines(text))
    {
        const std::wstring line = Trim(rawLine);
        const std::size_t equals = line.find(L'=');
        if (line.starts_with(L'[') && line.ends_with(L']'))
            section = &ini.SectionNamed(Trim(line.substr(1, line.size() - 2)));
        else if (section && equals != line.npos && !line.starts_with(L';'))
            section->Entries.push_back({Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
    return ini;
}

std::wstring IniFile::Text() const
{
    std::vector<std::wstring> lines;
    for (const Section& section : FSections)
    {
        lines.push_back(L"[" + section.Name + L"]");
        for (const Entry& entry : section.Entries)
            lines.push_back(entry.Key + L"=" + entry.Value);
    }
    return JoinLines(lines);
}

IniFile IniFile::Load(const std::wstring& path)
{
    return FileExists(path) ? Parse(ReadTextFile(path)) : IniFile();
}

void IniFile::Save(const std::wstring& path) const
{
    WriteTextFile(path, Text());
}

std::optional<std::wstring> IniFile::ReadString(std::wstring_view section, std::wstring_view key) const
{
    const Section* found = FindNamed(FSections, &Section::Name, section);
    const Entry* entry = found ? FindNamed(found->Entries, &Entry::Key, key) : nullptr;
    return entry ? std::optional(entry->Value) : std::nullopt;
}

std::optional<int> IniFile::ReadInteger(std::wstring_view section, std::wstring_view key) const
{
    return TryStrToInt(ReadString(section, key).value_or(L""));
}

std::optional<bool> IniFile::ReadBool(std::wstring_view section, std::wstring_view key) const
{
    const auto value = ReadInteger(section, key);
    return value ? std::optional(*value != 0) : std::nullopt;
}

void IniFile::WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value)
{
    std::vector<Entry>& entries = SectionNamed(section).Entries;
    if (Entry* entry = FindNamed(entries, &Entry::Key, key))
        entry->Value = value;
    else
        entries.push_back({std::wstring(key), std::wstring(value)});
}

void IniFile::WriteInteger(std::wstring_view section, std::wstring_view key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void IniFile::WriteBool(std::wstring_view section, std::wstring_view key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

IniFile::Section& IniFile::SectionNamed(std::wstring_view name)
{
    Section* found = FindNamed(FSections, &Section::Name, name);
    return found ? *found : FSections.emplace_back(Section{std::wstring(name), {}});
}

} // namespace tovex
