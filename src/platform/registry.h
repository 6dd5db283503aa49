// Registry keys and their values.
#pragma once

#include "platform/bytes.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HKEY__;

namespace tovex
{

enum class RegistryRoot
{
    LocalMachine,
    CurrentUser,
};

class RegistryKey
{
public:
    // A path may begin with a backslash. Open is for reading and gives nothing when the key cannot be opened; Create is
    // for reading and writing, makes what is missing, and raises EOSError.
    static std::optional<RegistryKey> Open(RegistryRoot root, const std::wstring& path);
    static RegistryKey Create(RegistryRoot root, const std::wstring& path);

    // Deletes a key with all below it. Tells whether the key is gone.
    static bool DeleteTree(RegistryRoot root, const std::wstring& path);

    // Nothing for a missing value; EOSError for one of another type.
    std::optional<std::int32_t> ReadInteger(const std::wstring& name) const;
    std::optional<bool> ReadBool(const std::wstring& name) const;
    std::optional<std::wstring> ReadString(const std::wstring& name) const;
    std::optional<Bytes> ReadBinary(const std::wstring& name) const;

    // These raise EOSError.
    void WriteInteger(const std::wstring& name, std::int32_t value);
    void WriteBool(const std::wstring& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    void WriteString(const std::wstring& name, const std::wstring& value);
    void WriteBinary(const std::wstring& name, ByteView value);

    // The same by the variable's type, for tables of settings. A missing value leaves the variable as it is.
    void ReadInto(const std::wstring& name, int& value) const { value = ReadInteger(name).value_or(value); }
    void ReadInto(const std::wstring& name, bool& value) const { value = ReadBool(name).value_or(value); }
    void ReadInto(const std::wstring& name, std::wstring& value) const { value = ReadString(name).value_or(value); }
    void WriteValue(const std::wstring& name, int value) { WriteInteger(name, value); }
    void WriteValue(const std::wstring& name, std::same_as<bool> auto value) { WriteBool(name, value); }
    void WriteValue(const std::wstring& name, const std::wstring& value) { WriteString(name, value); }

    bool ValueExists(const std::wstring& name) const;
    void DeleteValue(const std::wstring& name);
    std::vector<std::wstring> ValueNames() const;
    std::vector<std::wstring> KeyNames() const;

private:
    struct Closer
    {
        void operator()(HKEY__* key) const noexcept;
    };

    explicit RegistryKey(HKEY__* key) : FKey(key) {}

    std::optional<Bytes> Read(const std::wstring& name, unsigned type) const;
    void Write(const std::wstring& name, unsigned type, ByteView data);

    std::unique_ptr<HKEY__, Closer> FKey;
};

} // namespace tovex
