#include "platform/registry.h"

#include "platform/format.h"
#include "platform/text.h"
#include "platform/win32.h"

namespace tovex
{
namespace
{

constexpr DWORD MaxNameLength = 16'384;

HKEY RootKey(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

const wchar_t* Relative(const std::wstring& path)
{
    return path.c_str() + (path.starts_with(L'\\') ? 1 : 0);
}

void Check(LSTATUS status, std::wstring_view failure, const std::wstring& name)
{
    if (status != ERROR_SUCCESS)
        throw EOSError(status, Format(L"%s. %s", Format(failure, name), SysErrorMessage(status)));
}

// RegEnumKeyEx and RegEnumValue differ only in the details that they can also return.
template <class Enumerate>
std::vector<std::wstring> Names(HKEY key, Enumerate enumerate)
{
    std::vector<std::wstring> names;
    std::wstring name(MaxNameLength, L'\0');
    for (DWORD index = 0;; ++index)
    {
        DWORD length = MaxNameLength;
        if (enumerate(key, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(name.substr(0, length));
    }
}

} // namespace

void RegistryKey::Closer::operator()(HKEY key) const noexcept
{
    RegCloseKey(key);
}

std::optional<RegistryKey> RegistryKey::Open(RegistryRoot root, const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(RootKey(root), Relative(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    return RegistryKey(key);
}

RegistryKey RegistryKey::Create(RegistryRoot root, const std::wstring& path)
{
    HKEY key = nullptr;
    Check(RegCreateKeyExW(RootKey(root), Relative(path), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
          L"Failed to create key %s", path);
    return RegistryKey(key);
}

bool RegistryKey::DeleteTree(RegistryRoot root, const std::wstring& path)
{
    const LSTATUS status = RegDeleteTreeW(RootKey(root), Relative(path));
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::optional<std::int32_t> RegistryKey::ReadInteger(const std::wstring& name) const
{
    const auto data = Read(name, REG_DWORD);
    if (!data)
        return std::nullopt;
    return static_cast<std::int32_t>(ByteReader(*data, ByteReader::PastEnd::Zeros).ReadDWord());
}

std::optional<bool> RegistryKey::ReadBool(const std::wstring& name) const
{
    const auto value = ReadInteger(name);
    return value ? std::optional(*value != 0) : std::nullopt;
}

std::optional<std::wstring> RegistryKey::ReadString(const std::wstring& name) const
{
    const auto data = Read(name, REG_SZ);
    if (!data)
        return std::nullopt;
    return UpToZero({reinterpret_cast<const wchar_t*>(data->data()), data->size() / sizeof(wchar_t)});
}

std::optional<Bytes> RegistryKey::ReadBinary(const std::wstring& name) const
{
    return Read(name, REG_BINARY);
}

void RegistryKey::WriteInteger(const std::wstring& name, std::int32_t value)
{
    Write(name, REG_DWORD, ByteWriter().WriteDWord(value).Data());
}

void RegistryKey::WriteString(const std::wstring& name, const std::wstring& value)
{
    Write(name, REG_SZ, {reinterpret_cast<const Byte*>(value.c_str()), (value.size() + 1) * sizeof(wchar_t)});
}

void RegistryKey::WriteBinary(const std::wstring& name, ByteView value)
{
    Write(name, REG_BINARY, value);
}

bool RegistryKey::ValueExists(const std::wstring& name) const
{
    return RegQueryValueExW(FKey.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

void RegistryKey::DeleteValue(const std::wstring& name)
{
    RegDeleteValueW(FKey.get(), name.c_str());
}

std::vector<std::wstring> RegistryKey::ValueNames() const
{
    return Names(FKey.get(), RegEnumValueW);
}

std::vector<std::wstring> RegistryKey::KeyNames() const
{
    return Names(FKey.get(), RegEnumKeyExW);
}

std::optional<Bytes> RegistryKey::Read(const std::wstring& name, unsigned type) const
{
    Bytes data;
    DWORD size = 2 * MAX_PATH; // most values then take one call
    DWORD storedType = REG_NONE;
    LSTATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA)
    {
        data.resize(size);
        status = RegQueryValueExW(FKey.get(), name.c_str(), nullptr, &storedType, data.data(), &size);
    }
    if (status == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    Check(status, L"Failed to get data for '%s'", name);
    if (storedType != type && !(type == REG_SZ && storedType == REG_EXPAND_SZ))
        throw EOSError(ERROR_INVALID_DATATYPE, Format(L"Invalid data type for '%s'", name));
    data.resize(size);
    return data;
}

void RegistryKey::Write(const std::wstring& name, unsigned type, ByteView data)
{
    Check(RegSetValueExW(FKey.get(), name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())),
          L"Failed to set data for '%s'", name);
}

} // namespace tovex
