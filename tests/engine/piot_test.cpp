#include "engine/operations/piot.h"
#include "support/engine/engine_test.h"
#include "support/foundation/captured_log.h"

namespace tovex::test
{
namespace
{

class Piot : public EngineTest
{
};

TEST_F(Piot, NoMemberClaimsASuccessOrTouchesTheDevice)
{
    const std::pair<int (*)(TFiscalPrinter&), const wchar_t*> members[] = {
        {EncryptData, nullptr},
        {DecryptData, nullptr},
        {GetTSPIOTEventsCount, L"GetTSPIOTEventsCount"},
        {GetTSPIOTEventsList, L"GetTSPIOTEventsList"},
        {PiotSetChallenge, L"PiotSetChallenge"},
        {PiotCheckChallenge, L"PiotCheckChallenge"},
        {PiotSetDKMsg, L"PiotSetDKMsg"},
        {PiotGetDKMsg, L"PiotGetDKMsg"},
    };
    ConnectDevice();
    Printer.EncryptionDataArray = L"0102";
    Printer.TSPIOTEventsList = L"1;2";
    const CapturedLog log;
    for (const auto& [member, name] : members)
    {
        Printer.ClearResult();
        EXPECT_EQ(Printer.Run(member), DriverCode::NotSupported);
        EXPECT_EQ(Printer.ResultCode, DriverCode::NotSupported);
        if (name)
        {
            EXPECT_THAT(log.Text(), testing::HasSubstr(std::wstring(L"[DEBUG] TFiscalPrinter ") + name));
        }
    }
    EXPECT_EQ(Printer.EncryptionDataArray, L"0102");
    EXPECT_EQ(Printer.TSPIOTEventsList, L"1;2");
    EXPECT_EQ(Device.Received().size(), 0u);
}

} // namespace
} // namespace tovex::test
