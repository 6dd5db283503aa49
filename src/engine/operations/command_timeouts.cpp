/*
 * Lets a host read and change the time-outs in the printer's command table. CommandIndex chooses a
 * row, whose values travel through the printer's Command properties, while two of the functions
 * change the whole table at once. Edits stay in memory until SaveCommandParams writes them to the
 * file.
 */
#include "engine/operations/command_timeouts.h"

#include "engine/arguments.h"
#include "foundation/folders.h"

namespace tovex
{
namespace
{

std::wstring CommandsFileName()
{
    return GetModulePath() + L"Timeouts.cfg";
}

TPrinterCommand& SelectedCommand(TFiscalPrinter& printer)
{
    // The reference points into the table, so SetCommandParams edits the row in place. With 40
    // commands the index runs from 0 to 39; with an empty table the upper bound is -1 and no index
    // fits.
    return printer.Commands
        .Items[CheckIntProp(printer.CommandIndex, 0, Get_CommandCount(printer) - 1, L"CommandIndex")];
}

} // namespace

int LoadCommandParams(TFiscalPrinter& printer)
{
    printer.Commands.LoadFromFile(CommandsFileName());
    return printer.ClearResult();
}

int SaveCommandParams(TFiscalPrinter& printer)
{
    try
    {
        printer.Commands.SaveToFile(CommandsFileName());
        return printer.ClearResult();
    }
    catch (const std::exception& error)
    {
        // The failure is only logged here and then thrown on unchanged, so the caller still sees
        // it.
        printer.Logger().Debug(L"SaveCommandParams %s", MessageOf(error));
        throw;
    }
}

int GetCommandParams(TFiscalPrinter& printer)
{
    const TPrinterCommand& command = SelectedCommand(printer);
    printer.CommandCode = CodeOf(command.Code);
    printer.CommandName = command.Name;
    printer.CommandTimeout = command.Timeout;
    printer.CommandDefTimeout = command.DefTimeout;
    return printer.ClearResult();
}

int SetCommandParams(TFiscalPrinter& printer)
{
    SelectedCommand(printer).Timeout = printer.CommandTimeout;
    return printer.ClearResult();
}

int SetAllCommandsParams(TFiscalPrinter& printer)
{
    printer.Commands.SetTimeout(printer.CommandTimeout);
    return printer.ClearResult();
}

int SetDefCommandsParams(TFiscalPrinter& printer)
{
    printer.Commands.SetDefTimeout();
    return printer.ClearResult();
}

int Get_CommandCount(TFiscalPrinter& printer)
{
    return static_cast<int>(printer.Commands.Items.size());
}

} // namespace tovex
