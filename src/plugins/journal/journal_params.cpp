#include "plugins/journal/journal_params.h"

#include "foundation/folders.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "plugins/host/settings_key.h"

namespace tovex
{
namespace
{

constexpr std::wstring_view KeyName = L"DBPlugin";

// The serial number comes from the device: nothing in it may lead the file out of its folder.
std::wstring FileNamePart(std::wstring_view serial)
{
    constexpr std::wstring_view Reserved = L"\\/:*?\"<>|";
    std::wstring part(serial);
    for (wchar_t& c : part)
        if (c < L' ' || Reserved.find(c) != std::wstring_view::npos)
            c = L'_';
    return part;
}

} // namespace

void TDBReceiptFileParams::SetDefaults()
{
    EnabledDB = false;
    FilePathDB = GetModulePath() + L"Documents\\DB\\";
    FilePathTxt = GetModulePath() + L"Documents\\TXT\\";
    EnabledTxt = false;
    CustomPrintWidth = 48;
    AutoPrintWidth = true;
}

void TDBReceiptFileParams::Load()
{
    LoadSettings(KeyName, *this);
}

void TDBReceiptFileParams::Save() const
{
    SaveSettings(KeyName, *this);
}

std::wstring TDBReceiptFileParams::DatabaseFileName(const std::wstring& fnSerial) const
{
    // Every missing level: the default "Documents\DB\" beside the library has no "Documents" before the first write.
    CreateFolders(FilePathDB);
    return JoinPath(FilePathDB, L"FS" + FileNamePart(fnSerial) + L".db");
}

std::wstring TDBReceiptFileParams::TextFileName(const std::wstring& fnSerial, int sessionNumber) const
{
    CreateFolders(FilePathTxt);
    return JoinPath(FilePathTxt, L"FS" + FileNamePart(fnSerial) + L"_" + FormatDateTime(L"yyyymmdd", Now()) +
                                     Format(L"_%.4d.txt", sessionNumber));
}

} // namespace tovex
