/*
 * Keeps the storage type in two process-wide atomics, backed by a small XML file. GetStorageType
 * loads the file on first use, and SetStorageType changes the memory first and the file second.
 * Errors of reading or writing are logged here and do not reach the caller.
 */
#include "devicelink/storage_type.h"

#include "foundation/folders.h"
#include "foundation/log_file.h"
#include "foundation/translation.h"
#include "foundation/xml.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <atomic>

namespace tovex
{
namespace
{

// Serves alike for a missing file, a missing element and a text that is not a number.
constexpr int DefaultStorageType = 1;

constexpr std::wstring_view FileName = L"Tovex.xml";
constexpr std::wstring_view RootName = L"Root";
constexpr std::wstring_view ElementName = L"StorageType";

std::atomic<int> StorageType = DefaultStorageType;
std::atomic<bool> StorageTypeKnown = false;

// The file of all users when there is one, else the user's own.
std::wstring GetFileName()
{
    const std::wstring common = JoinPath(GetCommonKalvorPath(), FileName);
    return FileExists(common) ? common : JoinPath(GetUserKalvorPath(), FileName);
}

XmlElement Required(XmlElement element, std::wstring_view name)
{
    if (!element)
        throw Exception(Format(L"Node %s not found", name));
    return element;
}

// The value is stored before the flag, so a thread that sees the flag set does not read the
// initial default in its place.
void Remember(int storageType)
{
    StorageType = storageType;
    StorageTypeKnown = true;
}

} // namespace

int GetStorageType()
{
    if (!StorageTypeKnown)
        Remember(LoadStorageType());
    return StorageType;
}

void SetStorageType(int storageType)
{
    // Remembered first, so the choice holds for this process even when the file cannot be written.
    Remember(storageType);
    SaveStorageType(storageType);
}

RegistryRoot GetStorageRoot()
{
    return GetRegRootKey(StorageType);
}

int LoadStorageType()
{
    try
    {
        const std::wstring path = GetFileName();
        if (!FileExists(path))
            throw Exception(path + L" not found");
        const XmlDocument document = XmlDocument::Load(path);
        const XmlElement root = Required(document.Root(RootName), RootName);
        // Text that is no number gives the default without a log entry; a missing element throws
        // and is logged below.
        return TryStrToInt(Required(root.Child(ElementName), ElementName).Text()).value_or(DefaultStorageType);
    }
    catch (const Exception& error)
    {
        GlobalLogger().Error(GetRes(L"Ошибка чтения параметров из файла: "), error);
        return DefaultStorageType;
    }
}

void SaveStorageType(int storageType)
{
    try
    {
        // The document starts empty, so what the file held before is not carried over.
        const XmlDocument document(RootName);
        document.Root().AddChild(ElementName).SetText(IntToStr(storageType));
        document.Save(GetFileName(), Encoding::Windows1251);
    }
    catch (const Exception& error)
    {
        GlobalLogger().Error(GetRes(L"Ошибка записи параметров в файл: "), error);
    }
}

} // namespace tovex
