#include "foundation/cipher.h"

#include "foundation/binary.h"
#include "foundation/byte_text.h"
#include "foundation/installation_keys.h"
#include "platform/code_page.h"
#include "platform/handle.h"

#include <openssl/evp.h>

namespace tovex
{
namespace
{

enum Direction
{
    Decrypt = 0,
    Encrypt = 1,
};

Bytes RunCipher(Direction direction, ByteView blocks, ByteView key, ByteView vector)
{
    Bytes output(blocks.size());
    const Owned<EVP_CIPHER_CTX*, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    int size = 0;
    if (!context ||
        !EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, AddFinalZeroBytes(key, AESBlockSize).data(),
                           AddFinalZeroBytes(vector, AESBlockSize).data(), direction) ||
        !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
        !EVP_CipherUpdate(context.get(), output.data(), &size, blocks.data(), static_cast<int>(blocks.size())))
        throw EAESError(L"The AES cipher is not available");
    return output;
}

} // namespace

Bytes AESEncrypt(ByteView data, ByteView key, ByteView vector)
{
    const std::size_t blocks = (data.size() + AESBlockSize - 1) / AESBlockSize;
    return RunCipher(Encrypt, AddFinalZeroBytes(data, blocks * AESBlockSize), key, vector);
}

Bytes AESDecrypt(ByteView data, ByteView key, ByteView vector)
{
    if (data.size() % AESBlockSize != 0)
        throw EAESError(L"Invalid buffer size for decryption");
    return RunCipher(Decrypt, data, key, vector);
}

Bytes AESEncrypt_Kalvor(ByteView data, ByteView key)
{
    return AESEncrypt(data, key, GetInstallationKey(InstallationKey::UpdateServiceVector));
}

Bytes AESDecrypt_Kalvor(ByteView data, ByteView key)
{
    return AESDecrypt(data, key, GetInstallationKey(InstallationKey::UpdateServiceVector));
}

Bytes PKCS7Padding(ByteView data)
{
    const std::size_t count = AESBlockSize - data.size() % AESBlockSize;
    return ByteWriter().WriteFixed(data, data.size() + count, static_cast<Byte>(count)).Take();
}

std::wstring EncryptPass(std::wstring_view password)
{
    if (password.empty())
        return {};
    return StrToHex2(AESEncrypt(ToAnsi(password), GetInstallationKey(InstallationKey::PasswordKey)));
}

std::wstring DecryptPass(std::wstring_view stored)
{
    if (stored.empty())
        return {};
    std::wstring password = FromAnsi(AESDecrypt(HexToStr(stored), GetInstallationKey(InstallationKey::PasswordKey)));
    return password.erase(password.find_last_not_of(L'\0') + 1);
}

} // namespace tovex
