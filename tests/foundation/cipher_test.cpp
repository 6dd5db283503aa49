#include "foundation/byte_text.h"
#include "foundation/cipher.h"
#include "foundation/folders.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TEST(Cipher, GivesThePublishedCbcExample)
{
    const Bytes key = HexToStr(L"2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes vector = HexToStr(L"000102030405060708090a0b0c0d0e0f");
    const Bytes plain = HexToStr(L"6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes secret = HexToStr(L"7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(AESEncrypt(plain, key, vector), secret);
    EXPECT_EQ(AESDecrypt(secret, key, vector), plain);
}

TEST(Cipher, WorksInWholeBlocks)
{
    EXPECT_EQ(AESEncrypt({}, {}), Bytes());
    EXPECT_EQ(StrToHex2(AESEncrypt(Bytes{0}, {})), L"66E94BD4EF8A2C3B884CFA59CA342B2E");
    EXPECT_THROW(AESDecrypt(Bytes(17), {}), EAESError);
    EXPECT_EQ(PKCS7Padding(Bytes(15, 1)), Bytes(16, 1));
    EXPECT_EQ(PKCS7Padding(Bytes(16, 16)), Bytes(32, 16));
}

TEST(Cipher, AStoredPasswordBelongsToItsInstallation)
{
    const std::wstring stored = EncryptPass(L"Пароль");
    EXPECT_EQ(DecryptPass(stored), L"Пароль");
    RegistryKey::Create(RegistryRoot::LocalMachine, DriverKeyPath(L"Keys")).WriteBinary(L"PasswordKey", Bytes(16, 7));
    EXPECT_NE(DecryptPass(stored), L"Пароль");
}

} // namespace
} // namespace tovex::test
