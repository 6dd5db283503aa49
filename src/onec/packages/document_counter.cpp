/*
 * Keeps one counter per device as a registry value named by the serial number. The number is
 * stored as given, so advancing it is up to the caller.
 */
#include "onec/packages/document_counter.h"

#include "foundation/common_texts.h"
#include "foundation/log_file.h"
#include "platform/registry.h"

namespace tovex
{
namespace
{

// Always the user's, wherever the driver keeps its settings.
constexpr RegistryRoot Root = RegistryRoot::CurrentUser;
constexpr const wchar_t* KeyPath = L"\\SOFTWARE\\Zenmar\\Tovex\\Params1C";
constexpr int FirstNumber = 1;

} // namespace

int ReadCheckNumber(const std::wstring& serialNumber)
{
    try
    {
        // A missing value, a missing key and a failed read all end in FirstNumber: the first
        // through value_or, the other two through the last return.
        if (const auto key = RegistryKey::Open(Root, KeyPath))
            return key->ReadInteger(serialNumber).value_or(FirstNumber);
    }
    catch (const Exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsReadErrorPrefix) + error.Message());
    }
    return FirstNumber;
}

void WriteCheckNumber(const std::wstring& serialNumber, int number)
{
    try
    {
        // Create is used instead of Open so that the first write works for a user who has no key
        // yet.
        RegistryKey::Create(Root, KeyPath).WriteInteger(serialNumber, number);
    }
    catch (const Exception& error)
    {
        GlobalLogger().Error(GetRes(ParamsWriteErrorPrefix) + error.Message());
    }
}

} // namespace tovex
