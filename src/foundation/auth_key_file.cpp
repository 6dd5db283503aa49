#include "foundation/auth_key_file.h"

#include "foundation/cipher.h"
#include "foundation/folders.h"
#include "foundation/installation_keys.h"
#include "platform/files.h"

namespace tovex
{

std::wstring GetAuthKeyFileName()
{
    return JoinPath(GetUserKalvorPath(), L"Bin\\ak.dat");
}

void SaveAuthKey(ByteView key)
{
    const std::wstring fileName = GetAuthKeyFileName();
    const std::wstring folder = ExtractFilePath(fileName);
    if (!CreateFolders(folder))
        RaiseLastOSError();
    WriteFileData(fileName, AESEncrypt(key, GetInstallationKey(InstallationKey::AuthKeyFileKey)));
}

Bytes ReadAuthKey()
{
    const std::wstring fileName = GetAuthKeyFileName();
    if (!FileExists(fileName))
        return {};
    return AESDecrypt(ReadFileData(fileName), GetInstallationKey(InstallationKey::AuthKeyFileKey));
}

} // namespace tovex
