// An INI file in memory. Names ignore letter case, and everything keeps its order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovex
{

class IniFile
{
public:
    struct Entry
    {
        std::wstring Key;
        std::wstring Value;
    };

    struct Section
    {
        std::wstring Name;
        std::vector<Entry> Entries;
    };

    // Blanks around names and values go, and so do comments. Of two equal keys the first holds.
    static IniFile Parse(std::wstring_view text);
    std::wstring Text() const;

    // A missing file is an empty one.
    static IniFile Load(const std::wstring& path);
    void Save(const std::wstring& path) const;

    std::optional<std::wstring> ReadString(std::wstring_view section, std::wstring_view key) const;
    // Nothing also for a value that is no number.
    std::optional<int> ReadInteger(std::wstring_view section, std::wstring_view key) const;
    std::optional<bool> ReadBool(std::wstring_view section, std::wstring_view key) const;

    void WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void WriteInteger(std::wstring_view section, std::wstring_view key, int value);
    void WriteBool(std::wstring_view section, std::wstring_view key, bool value);

    const std::vector<Section>& Sections() const { return FSections; }

private:
    Section& SectionNamed(std::wstring_view name);

    std::vector<Section> FSections;
};

} // namespace tovex
