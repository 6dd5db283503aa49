// The device commands whose time-outs a user may tune, and the file that keeps the choice.
#pragma once

#include "foundation/commands.h"

#include <vector>

namespace tovex
{

// Times are in milliseconds.
struct TPrinterCommand
{
    Cmd Code{};
    std::wstring Name;
    int Timeout = 0;
    int DefTimeout = 0;
};

struct TPrinterCommands
{
    // Null for a command that the table lacks.
    const TPrinterCommand* ItemByCode(Cmd code) const;

    // Of every row.
    void SetTimeout(int timeout);
    void SetDefTimeout();

    // A missing file changes nothing, and a row that the file lacks keeps its time-out.
    void LoadFromFile(const std::wstring& fileName);
    void SaveToFile(const std::wstring& fileName) const;

    std::vector<TPrinterCommand> Items;
    // 1: the rows hold even once the device's model is known.
    int TimeoutsUsing = 0;
};

// The standard rows, in the order in which users see them.
TPrinterCommands CreateCommands();

} // namespace tovex
