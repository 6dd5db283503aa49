#include "foundation/driver_error.h"

#include "support/checks.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(DriverError, CarriesItsCodeAndTextThroughTheBaseClass)
{
    try
    {
        InvalidProp(L"Price");
        ADD_FAILURE() << "InvalidProp returned";
    }
    catch (const std::exception& error)
    {
        EXPECT_EQ(ResultCodeOf(error), -9);
        EXPECT_EQ(MessageOf(error), L"Неверное значение свойства Price.");
    }
    EXPECT_EQ(FailureOf([] { InvalidProp(L""); }), L"Неверное значение свойства .");
    EXPECT_EQ(FailureOf([] { RaiseError(-2); }), L"\u0421OM порт недоступен");
    EXPECT_EQ(ResultCodeOf(std::runtime_error("other")), -8);
}

TEST(DriverError, AnEmptyTextIsAValueButAnAbsentOneIsNot)
{
    EXPECT_EQ(GetValue(std::optional<std::wstring>(L"")), L"");
    EXPECT_EQ(FailureOf([] { GetValue(std::optional<int>()); }), L"Optional value is Empty");
}

} // namespace
} // namespace tovex::test
