/*
 * Holds the parameter sets in memory, picks the one in force for a port, and guards loading and
 * saving so that a bad file does not stop the driver. SetDefaults puts the common set at index 0
 * and the port sets after it, and GetCurrentParam relies on that first place.
 */
#include "integrations/monitoring/feed_params.h"

#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/module.h"
#include "platform/text.h"

namespace tovex
{

// The file keeps it in Russian; the settings page shows it translated.
constexpr std::wstring_view CommonCaption = Translatable(L"Общие");

TCashParams::TCashParams(std::wstring fileName) : FFileName(std::move(fileName)) {}

void TCashParams::SetDefaults()
{
    Enabled = false;
    Mode = TCashControlMode::cmCommonParams;
    FItems.clear();
    FItems.reserve(PortParamCount + 1);
    Add().Caption = CommonCaption;
    for (std::size_t port = 1; port <= PortParamCount; ++port)
        Add().Caption = Format(L"COM%d", port);
}

const TCashParamRec& TCashParams::GetCurrentParam(int comNumber) const
{
    // Port sets are found by caption, not by index, so their order in the file does not matter.
    if (Mode == TCashControlMode::cmPortParams)
        return ItemByCaption(Format(L"COM%d", comNumber));
    return GetItem(0);
}

const TCashParamRec& TCashParams::ItemByCaption(std::wstring_view caption) const
{
    for (const TCashParamRec& item : FItems)
        if (SameText(item.Caption, caption))
            return item;
    throw Exception(Format(L"%s, %s.", GetRes(L"Параметры не найдены"), caption));
}

void TCashParams::Assign(const TCashParams& source)
{
    Mode = source.Mode;
    Enabled = source.Enabled;
    // The file name is not copied: the target goes on saving to its own file.
    FItems = source.FItems;
}

void TCashParams::Load()
{
    try
    {
        // Defaults come first because a missing file changes nothing.
        SetDefaults();
        LoadFromFile(FFileName);
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Debug(L"TCashParams.Load=%s", MessageOf(error));
        // Reading may have failed halfway, with the sets already cleared, so the defaults are
        // built again.
        SetDefaults();
    }
}

void TCashParams::Save() const
{
    try
    {
        SaveToFile(FFileName);
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(Format(L"TCashParams.Save %s:", FFileName), error);
    }
}

std::wstring TCashParams::GetXmlFileName()
{
    return JoinPath(ExtractFilePath(GetDllFileName()), L"CashControl.cfg");
}

} // namespace tovex
