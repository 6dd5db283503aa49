#include "devicelink/printer_commands.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini_file.h"

#include <algorithm>

namespace tovex
{
namespace
{

struct CodeRange
{
    int First;
    int Last = First;
};

// Hosts address rows by position, so the order stays, also where it does not ascend.
constexpr CodeRange TunableCodes[] = {
    {0x01, 0x03},     {0x0D, 0x1B},     {0x1E, 0x2F},     {0x40, 0x43},     {0x50, 0x51},     {0x57}, {0x60, 0x6A},
    {0x70, 0x7E},     {0x80, 0x8D},     {0x90, 0x9B},     {0x9E, 0xBC},     {0xC0, 0xC4},     {0xD0}, {0xE0},
    {0xD1},           {0xF0, 0xF1},     {0xF7},           {0xFC},           {0xFE},           {0xFD}, {0xFF01, 0xFF0D},
    {0xFF30, 0xFF43}, {0xFF45, 0xFF4E}, {0xFF50, 0xFF52}, {0xFF60, 0xFF69}, {0xFF70, 0xFF75},
};

constexpr std::wstring_view TimeoutKey = L"Timeout";
constexpr std::wstring_view ParamsSection = L"Params";
constexpr std::wstring_view UsageKey = L"Usage";

std::wstring SectionOf(const TPrinterCommand& command)
{
    return Format(L"%.2x", command.Code);
}

} // namespace

const TPrinterCommand* TPrinterCommands::ItemByCode(Cmd code) const
{
    const auto found = std::ranges::find(Items, code, &TPrinterCommand::Code);
    return found == Items.end() ? nullptr : &*found;
}

void TPrinterCommands::SetTimeout(int timeout)
{
    for (TPrinterCommand& command : Items)
        command.Timeout = timeout;
}

void TPrinterCommands::SetDefTimeout()
{
    for (TPrinterCommand& command : Items)
        command.Timeout = command.DefTimeout;
}

void TPrinterCommands::LoadFromFile(const std::wstring& fileName)
{
    if (!FileExists(fileName))
        return;
    const IniFile file = IniFile::Load(fileName);
    for (TPrinterCommand& command : Items)
        command.Timeout = file.ReadInteger(SectionOf(command), TimeoutKey).value_or(command.Timeout);
    TimeoutsUsing = file.ReadInteger(ParamsSection, UsageKey).value_or(0);
}

void TPrinterCommands::SaveToFile(const std::wstring& fileName) const
{
    IniFile file;
    for (const TPrinterCommand& command : Items)
    {
        const std::wstring section = SectionOf(command);
        file.WriteString(section, L"Name", command.Name);
        file.WriteInteger(section, TimeoutKey, command.Timeout);
    }
    file.WriteInteger(ParamsSection, UsageKey, TimeoutsUsing);
    file.Save(fileName);
}

TPrinterCommands CreateCommands()
{
    TPrinterCommands commands;
    for (const auto [first, last] : TunableCodes)
    {
        for (int number = first; number <= last; ++number)
        {
            const Cmd code = static_cast<Cmd>(number);
            const int timeout = GetCommandTimeout(code);
            commands.Items.push_back({code, GetCommandName(code), timeout, timeout});
        }
    }
    return commands;
}

} // namespace tovex
