/*
 * Checks the helpers that read settings by position from an array of variants, store a serial
 * number in it and turn it into a log line. Reading gives an empty result for a value that cannot
 * be converted, whereas storing reports failure by an error. The log lines must hide passwords.
 */
#include "onec/packages/values_array.h"

#include "platform/numbers.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/fake_values_array.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(ValuesArray, ConvertsWhatItCanAndGivesNothingForTheRest)
{
    const Variant array = MakeValuesArray({L"115200", 18.5, 1, L"COM1"});

    EXPECT_EQ(GetIntParamValue(array, 0), 115200);
    EXPECT_EQ(GetSingleParamValue(array, 1), 18.5f);
    EXPECT_EQ(GetBoolParamValue(array, 2), true);
    EXPECT_EQ(GetStrParamValue(array, 2), L"1");
    EXPECT_FALSE(GetIntParamValue(array, 3));
    // Index 4 is one past the last element, which gives nothing rather than an error.
    EXPECT_FALSE(GetStrParamValue(array, 4));

    // Has the type of an object but no object was put in it, so the reader must cope with more
    // than a wrong type.
    Variant noObject;
    noObject.vt = VT_DISPATCH;
    for (const Variant& noArray : {Variant(), Variant(7), noObject})
        EXPECT_FALSE(GetIntParamValue(noArray, 0));
}

TEST(ValuesArray, TakesTheSerialNumberOrSaysThatItCannot)
{
    // Six elements are needed because the serial number is stored at index 5.
    const Variant array = MakeValuesArray(std::vector<Variant>(6));
    StoreSerialNumber(array, L"0123");

    EXPECT_EQ(GetStrParamValue(array, 5), L"0123");
    EXPECT_EQ(FailureOf([] { StoreSerialNumber(MakeValuesArray({}), L"0123"); }),
              L"Не удалось записать в \"МассивЗначений\" значение \"SerialNumber\"");
}

TEST(ValuesArray, IsLoggedWithoutItsPasswords)
{
    // Holds 19 values, indexes 0 to 18, so TCPPort at index 19 is missing and is logged as a
    // placeholder.
    const Variant settings = MakeValuesArray({1, 9600, L"", L"secret", 100, L"0123", 18, 10.5, 0, 7, true, false,
                                              L"Карта", L"", true, 64, 6, L"till", L"ip"});
    // Replaces the regional decimal separator, so 18,00 and 18.00 compare alike on any machine.
    const auto logged = [&](bool withSerialNumber) {
        return ReplaceAll(ValuesArrayToStr(settings, withSerialNumber), std::wstring(1, RegionalDecimalSeparator()),
                          L".");
    };

    // The empty password at index 2 is shown as empty, and the filled one at index 3 as asterisks.
    // The backslash in the last literal keeps its question marks from forming a trigraph.
    EXPECT_EQ(logged(false), L"Port: 1; Speed: 9600; Userpassword: ; AdminPassword: ********; Timeout: 100; "
                             L"Tax1: 18.00; Tax2: 10.50; Tax3: 0.00; Tax4: 7.00; CloseSession: True; EnableLog: False; "
                             L"PayName1: Карта; PayName2: ; PrintLogo: True; LogoSize: 64; ConnectionType: 6; "
                             L"ComputerName: till; IPAddress: ip; TCPPort: <?\?>");
    // The serial number sits at index 5 but is appended at the end, and only on request.
    EXPECT_EQ(logged(true), logged(false) + L"; SerialNumber: 0123");
    EXPECT_EQ(LogoValuesArrayToStr(MakeValuesArray({1, 9600, 30, 100, 6, L"till", L"ip", 7778})),
              L"Port: 1; Speed: 9600; Userpassword: ********; Timeout: 100; ConnectionType: 6; ComputerName: till; "
              L"IPAddress: ip; TCPPort: 7778");
}

} // namespace
} // namespace tovex::test
