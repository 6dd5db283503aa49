#include "foundation/auth_key_file.h"
#include "foundation/byte_text.h"
#include "foundation/cipher.h"
#include "foundation/folders.h"
#include "platform/files.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TEST(AuthKeyFile, KeepsTheKeyEncryptedInTheUsersFolder)
{
    const std::wstring fileName = GetAuthKeyFileName();
    EXPECT_EQ(fileName, GetUserKalvorPath() + L"\\Bin\\ak.dat");
    EXPECT_EQ(ReadAuthKey(), Bytes());
    EXPECT_FALSE(FolderExists(GetUserKalvorPath() + L"\\Bin"));

    const Bytes key = HexToStr(L"00112233445566778899AABBCCDDEEFF");
    SaveAuthKey(key);
    const Bytes stored = ReadFileData(fileName);
    EXPECT_EQ(stored, AESEncrypt(key, HexToStr(L"9e2b7c50d8a1f346b0c5e9d2a7f48163")));
    EXPECT_EQ(ReadAuthKey(), key);

    SaveAuthKey(Bytes(10, 0xAB));
    EXPECT_EQ(ReadFileData(fileName).size(), 16u);
    Bytes filled(10, 0xAB);
    filled.resize(16);
    EXPECT_EQ(ReadAuthKey(), filled);
}

TEST(AuthKeyFile, AFileOfBrokenBlocksIsNoKey)
{
    SaveAuthKey(Bytes(16, 1));
    WriteFileData(GetAuthKeyFileName(), Bytes(20, 1));
    EXPECT_THROW(ReadAuthKey(), EAESError);
    WriteFileData(GetAuthKeyFileName(), {});
    EXPECT_EQ(ReadAuthKey(), Bytes());
}

} // namespace
} // namespace tovex::test
