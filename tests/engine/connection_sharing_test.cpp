#include "engine/operations/connection_sharing.h"
#include "engine/operations/fn_status.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using testing::ElementsAre;

// The PC's connections as a test sets them, and what was done to them.
class FakeSharing : public IConnectionSharing
{
public:
    std::vector<SharedConnection> List;
    std::vector<std::string> Calls;

    std::vector<SharedConnection> Connections() override { return List; }
    void DisableSharing(std::size_t index) override { Calls.push_back("disable " + std::to_string(index)); }
    void EnableSharing(std::size_t index, bool asPublic) override
    {
        Calls.push_back("enable " + std::to_string(index) + (asPublic ? " public" : " private"));
    }
};

TEST(ConnectionSharing, SharesThePublicConnectionAnewOnlyBesideAPrivateOne)
{
    FakeSharing sharing;
    sharing.List = {{L"Wi-Fi", L"adapter 1", false, true},
                    {L"Ethernet", L"adapter 2", true, true},
                    {L"USB", L"device link", true, false},
                    {L"Ethernet 2", L"adapter 3", true, true}};
    DoICSReset(sharing);
    EXPECT_THAT(sharing.Calls, ElementsAre("disable 1", "enable 1 public"));

    FakeSharing alone;
    alone.List = {{L"Ethernet", L"adapter 2", true, true}, {L"USB", L"device link", false, false}};
    DoICSReset(alone);
    EXPECT_TRUE(alone.Calls.empty());
}

class ConnectionSharingCheck : public EngineTest
{
protected:
    FakeSharing Sharing;

    void SetUp() override
    {
        ConnectDevice();
        Sharing.List = {{L"Ethernet", L"adapter", true, true}, {L"USB", L"device link", true, false}};
    }
};

TEST_F(ConnectionSharingCheck, ResetsWhenTheOFDHasTakenNothingSinceTheLastCheck)
{
    EXPECT_EQ(ICSReset(Printer, Sharing), 0);
    EXPECT_TRUE(Device.Executed().empty());

    Printer.ICSEnabled = true;
    // The exchange status with the first unsent document: two waiting, from number 7 on.
    const auto unsentFrom = [&](std::uint8_t number) {
        Device.Script(0xFF39,
                      sim::Octets{0x01, 0x00, 0x02, 0x00, number, 0x00, 0x00, 0x00, 0x18, 0x05, 0x11, 0x0C, 0x00});
    };
    unsentFrom(7);
    EXPECT_EQ(ICSReset(Printer, Sharing), 0);
    EXPECT_EQ(Device.Last(), "FF 39 1E 00 00 00"_hex);
    EXPECT_TRUE(Sharing.Calls.empty()); // the first check has nothing to compare with
    unsentFrom(8);
    EXPECT_EQ(ICSReset(Printer, Sharing), 0);
    EXPECT_TRUE(Sharing.Calls.empty());
    EXPECT_EQ(ICSReset(Printer, Sharing), 0);
    EXPECT_THAT(Sharing.Calls, ElementsAre("disable 0", "enable 0 public"));

    Device.Inject(sim::Fault::Error(0x01), {.On = 0xFF39});
    EXPECT_EQ(ICSReset(Printer, Sharing), 0x01);
}

} // namespace
} // namespace tovex::test
