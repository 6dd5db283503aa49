/*
 * Checks what calls of the main object's members leave in the log: a line with the name when the
 * call starts, then one with the name and the value once it has succeeded. The fixture starts the
 * log before the test body runs. Each look at the log takes the lines away, so a check sees only
 * what was written since the one before. Tests of form and order look at the main object's lines
 * alone, while the search for secrets covers the lines of all sources.
 */
#include "platform/late_bound.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

class MemberLog : public testing::Test, public DriverRig
{
public:
    MemberLog() { StartLog(); }

    // The lines of the main object since the last look, without their level and source.
    std::vector<std::wstring> TakeLines()
    {
        constexpr std::wstring_view Prefix = L"[DEBUG] TTovex ";
        std::vector<std::wstring> lines;
        for (const std::wstring& line : TakeLog())
        {
            if (line.starts_with(Prefix))
                lines.push_back(line.substr(Prefix.size()));
        }
        return lines;
    }

    // Takes all the new lines and keeps the last, so earlier ones are gone for the next look. The
    // call before it must have left at least one line, or there is no last one to return.
    std::wstring LastLine() { return TakeLines().back(); }

    LateBound Script{&Driver.Dispatch()};
};

TEST_F(MemberLog, ACallLeavesItsNameAndThenItsValue)
{
    // The setter logs the value as given and the getter the value as kept: 300 is cut to its low
    // byte, 300 - 256 = 44.
    Driver.Set_CopyType(300);
    Driver.Get_CopyType();
    Driver.ClearResult();
    EXPECT_THAT(TakeLines(), ElementsAre(L"Set_CopyType", L"Set_CopyType: 300", L"Get_CopyType", L"Get_CopyType: 44",
                                         L"ClearResult", L"ClearResult: 0"));

    // The name is written before the member acts, so a refused value still leaves the first line
    // but not the second.
    EXPECT_THROW(Driver.Set_TimeStr(L"noon"), EOleSysError);
    EXPECT_THAT(TakeLines(), ElementsAre(L"Set_TimeStr"));

    Driver.SetFieldSize(4);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(MemberLog, ValuesAreWrittenInTheRegionalForm)
{
    // Decimal commas and dates with the day first. The text with %d must come out as it is, not be
    // taken for a format, and CodePage shows -1 as the unsigned 2^32 - 1.
    const std::tuple<const wchar_t*, Variant, const wchar_t*> cases[] = {
        {L"CutType", true, L"Set_CutType: True"},
        {L"Summ1", 1234.5_rub, L"Set_Summ1: 1234,5"},
        {L"Quantity", 0.125, L"Set_Quantity: 0,125"},
        {L"Date", EncodeDate(2024, 2, 29), L"Set_Date: 29.02.2024"},
        {L"CodePage", -1, L"Set_CodePage: 4294967295"},
        {L"StringForPrinting", L"100%d", L"Set_StringForPrinting: 100%d"},
        {L"TolMarProcessingID", 3, L"Set_TolMarProcessingId: 3"},
        {L"FiscalSign", -1, L"Set_FiscalSign: -1"},
    };
    for (const auto& [name, value, line] : cases)
    {
        Script.Put(name, value);
        EXPECT_EQ(LastLine(), line);
    }
    // The same bits that were logged as -1 on writing are read, and logged, as unsigned.
    Driver.Get_FiscalSign();
    EXPECT_EQ(LastLine(), L"Get_FiscalSign: 4294967295");
}

TEST_F(MemberLog, SecretsNeverReachIt)
{
    const std::wstring secret = L"73519264";
    // Whether TolMarParamValue is masked depends on the parameter chosen here, so the name has to
    // be set before the value.
    Driver.Set_TolMarParamName(L"sbp.Password");
    for (const wchar_t* name :
         {L"Password", L"NewPasswordTI", L"CashControlPassword", L"SysAdminPassword", L"SCPassword", L"NewSCPassword",
          L"LDSysAdminPassword", L"Token", L"CrptToken", L"MCScannerKeyHex", L"EncryptionDataArray",
          L"TolMarParamValue", L"AuthKey", L"NewAuthKey"})
    {
        Script.Put(name, secret);
        // The mask is for the log alone: the caller still gets the real value back.
        EXPECT_EQ(Script.Call(name).AsText(), secret);
    }
    // This logs every setting.
    Driver.SaveParams();

    const std::wstring log = JoinLines(TakeLog());
    EXPECT_TRUE(Contains(log, L"Set_Password: ********\r\n"));
    EXPECT_TRUE(Contains(log, L"Get_Token: ********\r\n"));
    // These keys leave no value line at all, not even a masked one. The search also covers
    // NewAuthKey, whose name ends the same way.
    EXPECT_FALSE(Contains(log, L"AuthKey:"));
    EXPECT_FALSE(Contains(log, secret));
}

TEST_F(MemberLog, AMaskHidesNoMoreThanItShould)
{
    Driver.Get_EnteredTaxPassword();
    EXPECT_EQ(LastLine(), L"Get_EnteredTaxPassword: ********");
    // An empty secret is shown as empty, so the log tells that none was set.
    Driver.Set_Token(L"");
    EXPECT_EQ(LastLine(), L"Set_Token: ");
    Driver.Set_TolMarParamName(L"sbp.Login");
    Driver.Set_TolMarParamValue(L"shop");
    EXPECT_EQ(LastLine(), L"Set_TolMarParamValue: shop");
}

} // namespace
} // namespace tovex::test
