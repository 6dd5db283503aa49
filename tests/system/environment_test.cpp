// What the other tests rely on: the code page, the display, the sandbox and the serial cables.

#include "platform/code_page.h"
#include "platform/files.h"
#include "support/sandbox.h"
#include "support/serial_pair.h"

#include <gtest/gtest.h>
#include <objbase.h>

namespace tovex::test
{
namespace
{

// A key that exists but can't be opened for reading counts as absent too. The close is reached
// only after a successful open, so no handle is left behind.
bool HasKey(HKEY hive, const wchar_t* path)
{
    HKEY key = nullptr;
    return RegOpenKeyExW(hive, path, 0, KEY_READ, &key) == ERROR_SUCCESS && RegCloseKey(key) == ERROR_SUCCESS;
}

TEST(Environment, HasTheRussianCodePageWindowsAndCom)
{
    EXPECT_EQ(GetACP(), 1251u);
    // Without a usable desktop CreateWindowW returns null, on which DestroyWindow fails, so one
    // check covers both calls.
    EXPECT_TRUE(DestroyWindow(
        CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)));

    CLSID dictionary;
    EXPECT_EQ(CLSIDFromProgID(L"Scripting.Dictionary", &dictionary), S_OK);
}

// Whichever of the two runs second would see what the first left.
class Sandboxed : public testing::TestWithParam<int>
{
};

TEST_P(Sandboxed, ATestFindsNothingThatAnotherLeft)
{
    for (const HKEY hive : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
    {
        // The check must come before the write, or the run would find its own mark.
        EXPECT_FALSE(HasKey(hive, L"Software\\Leftover"));
        EXPECT_EQ(RegSetKeyValueW(hive, L"Software\\Leftover", L"Value", REG_BINARY, "1", 1), ERROR_SUCCESS);
    }
    for (const auto& folder : {KnownFolder(AppData::CurrentUser), KnownFolder(AppData::AllUsers), ScratchFolder()})
    {
        EXPECT_FALSE(FileExists(JoinPath(folder, L"leftover")));
        WriteTextFile(JoinPath(folder, L"leftover"), L"1");
    }
    // An empty machine hive would pass the checks above; this asks that the system's own keys
    // still show through.
    EXPECT_TRUE(HasKey(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Cryptography\\Defaults"));
}

// The values are never read: two of them merely make the same body run twice.
INSTANTIATE_TEST_SUITE_P(Twice, Sandboxed, testing::Values(1, 2));

TEST(Environment, ASerialPairIsPrivateStartsEmptyAndCarriesEveryByte)
{
    // This pair is gone by the end of the statement. Were its bytes to reach the next one, they
    // would come ahead of the echo and spoil the last comparison.
    SerialPair().Write(AsBytes("left over"));
    SerialPair pair;
    EXPECT_NE(SerialPair().ComNumber(), pair.ComNumber());
    pair.Serve(ToBytes);

    const Handle port(CreateFileW((L"\\\\.\\" + pair.PortName()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    // The other fields stay zero, so this constant alone bounds a read, whatever its length.
    COMMTIMEOUTS timeouts{.ReadTotalTimeoutConstant = SerialPair::DefaultTimeoutMs};
    ASSERT_TRUE(SetCommTimeouts(port.Get(), &timeouts));

    Bytes sent;
    for (int value = 0; value < 256; ++value)
        sent.push_back(value);
    Bytes echoed(sent.size());
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(port.Get(), sent.data(), sent.size(), &count, nullptr));
    // A read that times out still succeeds, with fewer bytes. The unfilled tail of echoed stays
    // zero and can't match sent, which ends in 255.
    ASSERT_TRUE(ReadFile(port.Get(), echoed.data(), echoed.size(), &count, nullptr));
    EXPECT_EQ(echoed, sent);
}

} // namespace
} // namespace tovex::test
