#include "plugins/journal/journal_folder.h"

#include "devicelink/storage_type.h"
#include "foundation/common_texts.h"
#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "platform/registry.h"

namespace tovex
{

std::wstring ReadJournalDatabaseFolder()
{
    std::wstring folder = GetModulePath() + L"Documents\\DB\\";
    try
    {
        if (const auto key = RegistryKey::Open(GetRegRootKey(GetStorageType()), DriverKeyPath(L"DBPlugin")))
            key->ReadInto(L"FilePathDB", folder);
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsReadErrorPrefix), error);
    }
    return folder;
}

} // namespace tovex
