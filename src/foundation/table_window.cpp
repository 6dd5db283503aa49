#include "foundation/table_window.h"

#include "foundation/folders.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

constexpr std::wstring_view KeyName = L"TableParams";

struct StoredValue
{
    std::wstring_view NamePattern;
    int WindowBounds::*Field;
};

constexpr StoredValue StoredValues[] = {
    {L"Table%d.Left", &WindowBounds::Left},
    {L"Table%d.Top", &WindowBounds::Top},
    {L"Table%d.Width", &WindowBounds::Width},
    {L"Table%d.Heigth", &WindowBounds::Height}, // so spelt in users' registries
};

} // namespace

std::optional<WindowBounds> ReadTableWindowParams(int tableNumber, RegistryRoot root)
{
    try
    {
        const auto key = RegistryKey::Open(root, DriverKeyPath(KeyName));
        WindowBounds bounds;
        for (const auto& [pattern, field] : StoredValues)
        {
            const auto value = key ? key->ReadInteger(Format(pattern, tableNumber)) : std::nullopt;
            if (!value)
                return std::nullopt;
            bounds.*field = *value;
        }
        return bounds;
    }
    catch (const EOSError&)
    {
        return std::nullopt;
    }
}

void SaveTableWindowParams(int tableNumber, const WindowBounds& bounds, RegistryRoot root)
{
    try
    {
        RegistryKey key = RegistryKey::Create(root, DriverKeyPath(KeyName));
        for (const auto& [pattern, field] : StoredValues)
            key.WriteInteger(Format(pattern, tableNumber), bounds.*field);
    }
    catch (const EOSError&)
    {
        // A window's place is not worth a message to a user who may not write the machine's settings.
    }
}

} // namespace tovex
