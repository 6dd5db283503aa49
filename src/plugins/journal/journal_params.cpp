#include "plugins/journal/journal_params.h"

#include "devicelink/storage_type.h"
#include "foundation/common_texts.h"
#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/registry.h"

namespace tovex
{
namespace
{

const std::wstring KeyName = L"DBPlugin";

template <class Params, class Visit>
void ForEachValue(Params& params, Visit visit)
{
    visit(L"EnabledDB", params.EnabledDB);
    visit(L"FilePathDB", params.FilePathDB);
    visit(L"EnabledTxt", params.EnabledTxt);
    visit(L"FilePathTxt", params.FilePathTxt);
    visit(L"AutoPrintWidth", params.AutoPrintWidth);
    visit(L"CustomPrintWidth", params.CustomPrintWidth);
}

RegistryRoot Root()
{
    return GetRegRootKey(GetStorageType());
}

std::wstring WithDelimiter(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return folder;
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
    SetDefaults();
    try
    {
        if (const auto key = RegistryKey::Open(Root(), DriverKeyPath(KeyName)))
            ForEachValue(*this, [&](const wchar_t* name, auto& field) { key->ReadInto(name, field); });
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsReadErrorPrefix), error);
    }
}

void TDBReceiptFileParams::Save() const
{
    try
    {
        RegistryKey key = RegistryKey::Create(Root(), DriverKeyPath(KeyName));
        ForEachValue(*this, [&](const wchar_t* name, const auto& field) { key.WriteValue(name, field); });
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsWriteErrorPrefix), error);
    }
}

std::wstring TDBReceiptFileParams::DatabaseFileName(const std::wstring& fnSerial) const
{
    const std::wstring folder = WithDelimiter(FilePathDB);
    CreateFolder(folder);
    return folder + L"FS" + fnSerial + L".db";
}

std::wstring TDBReceiptFileParams::TextFileName(const std::wstring& fnSerial, int sessionNumber) const
{
    const std::wstring folder = WithDelimiter(FilePathTxt);
    CreateFolder(folder);
    return folder + L"FS" + fnSerial + L"_" + FormatDateTime(L"yyyymmdd", Now()) + Format(L"_%.4d.txt", sessionNumber);
}

} // namespace tovex
