#include "onec/packages/document_counter.h"

#include "platform/registry.h"
#include "support/foundation/captured_log.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

RegistryKey CountersKey()
{
    return RegistryKey::Create(RegistryRoot::CurrentUser, L"SOFTWARE\\Zenmar\\Tovex\\Params1C");
}

TEST(DocumentCounter, StartsAtOneAndIsKeptForEachSerialNumber)
{
    EXPECT_EQ(ReadCheckNumber(L"0123"), 1);
    WriteCheckNumber(L"0123", 57);
    WriteCheckNumber(L"", 9999);

    EXPECT_EQ(CountersKey().ReadInteger(L"0123"), 57);
    EXPECT_EQ(ReadCheckNumber(L"0123"), 57);
    EXPECT_EQ(ReadCheckNumber(L""), 9999);
    EXPECT_EQ(ReadCheckNumber(L"0124"), 1);
}

TEST(DocumentCounter, LogsAValueOfAnotherTypeAndStartsAgain)
{
    CountersKey().WriteString(L"0123", L"57");
    const CapturedLog log;

    EXPECT_EQ(ReadCheckNumber(L"0123"), 1);
    EXPECT_THAT(log.Text(), testing::HasSubstr(L"[ERROR] Ошибка чтения параметров: "));
}

} // namespace
} // namespace tovex::test
