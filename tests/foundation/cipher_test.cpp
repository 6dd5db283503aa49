#include "foundation/byte_text.h"
#include "foundation/cipher.h"
#include "foundation/folders.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

Bytes Joined(ByteView first, ByteView second)
{
    Bytes joined = ToBytes(first);
    Append(joined, second);
    return joined;
}

TEST(Cipher, GivesThePublishedCbcExample)
{
    const Bytes key = HexToStr(L"2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes vector = HexToStr(L"000102030405060708090a0b0c0d0e0f");
    const Bytes plain = HexToStr(L"6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes secret = HexToStr(L"7649abac8119b246cee98e9b12e9197d 5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(AESEncrypt(plain, key, vector), secret);
    EXPECT_EQ(AESDecrypt(secret, key, vector), plain);
}

TEST(Cipher, OneBlockUnderTheZeroVectorIsThePublishedBlockCipherExample)
{
    const Bytes key = HexToStr(L"000102030405060708090a0b0c0d0e0f");
    const Bytes plain = HexToStr(L"00112233445566778899aabbccddeeff");
    const Bytes secret = HexToStr(L"69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(AESEncrypt(plain, key), secret);
    EXPECT_EQ(AESDecrypt(secret, key), plain);

    const Bytes twice = AESEncrypt(Joined(plain, plain), key);
    EXPECT_EQ(ToBytes(Slice(twice, 0, 16)), secret);
    EXPECT_NE(ToBytes(Slice(twice, 16, 16)), secret);
}

TEST(Cipher, TakesTheFirstSixteenBytesOfAKeyOrFillsItWithZeros)
{
    const Bytes data = HexToStr(L"0102030405");
    const Bytes key = HexToStr(L"000102030405060708090a0b0c0d0e0f");
    EXPECT_EQ(AESEncrypt(data, Joined(key, Bytes{1, 2, 3, 4})), AESEncrypt(data, key));
    EXPECT_EQ(AESEncrypt(data, Bytes{7, 8, 9}), AESEncrypt(data, Joined(Bytes{7, 8, 9}, Bytes(13, 0))));
    EXPECT_EQ(AESEncrypt(data, {}), AESEncrypt(data, Bytes(16, 0)));
}

TEST(Cipher, TheServiceVectorIsTheInstallationsWhateverTheKey)
{
    const Bytes data = Bytes(20, 0x5A);
    const Bytes key = Bytes{1, 2, 3};
    const Bytes secret = AESEncrypt_Kalvor(data, key);
    EXPECT_EQ(secret, AESEncrypt(data, key, HexToStr(L"D40B6E97215FA8C37B3E90D5482CE61F")));
    EXPECT_EQ(AESDecrypt_Kalvor(secret, key), Joined(data, Bytes(12, 0)));

    RegistryKey::Create(RegistryRoot::LocalMachine, DriverKeyPath(L"Keys"))
        .WriteBinary(L"UpdateServiceVector", Bytes(16, 9));
    EXPECT_EQ(AESEncrypt_Kalvor(data, key), AESEncrypt(data, key, Bytes(16, 9)));
}

TEST(Cipher, WorksInWholeBlocks)
{
    EXPECT_EQ(AESEncrypt({}, {}), Bytes());
    EXPECT_EQ(StrToHex2(AESEncrypt(Bytes{0}, {})), L"66E94BD4EF8A2C3B884CFA59CA342B2E");
    EXPECT_THROW(AESDecrypt(Bytes(17), {}), EAESError);
    EXPECT_EQ(PKCS7Padding(Bytes(15, 1)), Bytes(16, 1));
    EXPECT_EQ(PKCS7Padding(Bytes(16, 16)), Bytes(32, 16));
    EXPECT_EQ(PKCS7Padding({}), Bytes(16, 16));
    EXPECT_EQ(PKCS7Padding(Bytes{0x10, 0}), Joined(Bytes{0x10, 0}, Bytes(14, 14)));
}

TEST(Cipher, AStoredPasswordBelongsToItsInstallation)
{
    const std::wstring stored = EncryptPass(L"Пароль");
    EXPECT_EQ(DecryptPass(stored), L"Пароль");
    RegistryKey::Create(RegistryRoot::LocalMachine, DriverKeyPath(L"Keys")).WriteBinary(L"PasswordKey", Bytes(16, 7));
    EXPECT_NE(DecryptPass(stored), L"Пароль");

    EXPECT_EQ(EncryptPass(L""), L"");
    EXPECT_EQ(DecryptPass(StrToHex2(AESEncrypt(Bytes(16, 0), Bytes(16, 7)))), L"");
    EXPECT_THROW(DecryptPass(L"0102"), EAESError);
}

} // namespace
} // namespace tovex::test
