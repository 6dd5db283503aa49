/*
 * Checks how TDevice1C3 handles marking codes: RequestKM sends a code to the device,
 * GetProcessingKMResult tells the outcome, and ConfirmKM settles it. The tests follow these calls
 * through the simulator's record of commands, 0xFF61 for the check and 0xFF69 for the
 * confirmation. Codes marked as local take another path, on which the object remembers them and
 * sends neither command. The fixture clears the record once the device is open, so counts start
 * from nothing.
 */
#include "device_fixture.h"

#include "onec/device/device3.h"

#include "foundation/driver_error.h"
#include "foundation/xml.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;

// "0104601234567893215abcde" in Base64.
constexpr std::wstring_view Code = L"MDEwNDYwMTIzNDU2Nzg5MzIxNWFiY2Rl";
// The bytes the device has to receive, while the request carries them in Base64. Comparing with
// them shows that the code was decoded on the way.
const Bytes Plain = ToAnsi(L"0104601234567893215abcde");

std::wstring Request(std::wstring_view attributes)
{
    return Format(L"<RequestKM GUID='g-1' MarkingCode='%s' PlannedStatus='1' %s/>", Code, attributes);
}

class Marking3 : public Device1C
{
public:
    explicit Marking3(const sim::Profile& profile = sim::Profile::Ffd12()) : Device1C(profile)
    {
        // Another device of the list used the shared object last.
        Driver.Set_Password(77);
        // The member device is opened before this body runs. Clearing here lets a test expect an
        // empty record when a request is refused early.
        Device.ClearRecord();
    }

    // Puts both outputs into one text so that a test can match either part. The status starts at
    // -1, so a call that does not set it would show.
    std::wstring Result()
    {
        std::wstring result;
        int status = -1;
        device.GetProcessingKMResult(result, status);
        return Format(L"%s status=%d", result, status);
    }

    // Table 19 stands for the model's OFD table.
    std::uint32_t WaitSetting() const
    {
        const sim::Device state = Device.State();
        return state.Tables.Number(state.Model.OfdTable, 1, 8);
    }

    TDevice1C3& device = Opened<TDevice1C3>();
};

TEST_F(Marking3, ChecksTheCodeOnTheDeviceAndConfirmsIt)
{
    std::wstring output;
    device.RequestKM(Request(L"WaitForResult='false' Quantity='2'"), output);

    // A request that does not wait sets the wait field to 2.
    EXPECT_EQ(WaitSetting(), 2u);
    const sim::Octets check = Device.Last(0xFF61);
    EXPECT_NE(std::search(check.begin(), check.end(), Plain.begin(), Plain.end()), check.end()) << sim::ToHex(check);
    EXPECT_THAT(output, HasSubstr(L"Checking=\"true\""));
    EXPECT_THAT(output, HasSubstr(L"CheckingResult=\"true\""));
    EXPECT_THAT(Result(), HasSubstr(L"Result=\"true\""));
    EXPECT_THAT(Result(), HasSubstr(L"status=0"));

    // The GUID is not the request's g-1, yet one confirmation is expected, so it is not matched
    // against the request.
    device.ConfirmKM(L"another", 0);
    EXPECT_EQ(Device.Count(0xFF69), 1u);
}

// A model whose OFD table is not table 19.
class Marking3Portable : public Marking3
{
public:
    Marking3Portable() : Marking3(sim::Profile::Portable()) {}
};

TEST_F(Marking3Portable, WaitsAtLeastFiveForAResultItWaitsFor)
{
    // The setting is raised to 5 but never lowered: 3 becomes 5 and 7 stays 7. Each round writes
    // the starting value anew, since the round before changed it.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{3, 5}, {7, 7}};
    for (const auto& [before, after] : cases)
    {
        Device.Change([&, before = before](sim::Device& d) { d.Tables.SetNumber(d.Model.OfdTable, 1, 8, before); });
        std::wstring output;
        device.RequestKM(Request(L"WaitForResult='true'"), output);
        EXPECT_EQ(WaitSetting(), after);
    }
}

TEST_F(Marking3, ReportsAnUnansweredCheckAsFailedAndKeepsLocalCodesOffTheServer)
{
    // Without a server status the check goes unanswered. RequestKM still returns normally, and the
    // failure shows up in the result as status 2.
    Device.Change([](sim::Device& d) { d.Storage.Marking.ServerStatus.reset(); });
    std::wstring output;
    device.RequestKM(Request(L""), output);
    EXPECT_THAT(Result(), HasSubstr(L"Result=\"false\""));
    EXPECT_THAT(Result(), HasSubstr(L"status=2"));

    // A local code: nothing is asked of the storage, and the failed request before it is not reported for it.
    Device.ClearRecord();
    output = L"as given";
    device.RequestKM(Request(L"NotSendToServer='true'"), output);
    EXPECT_EQ(output, L"as given");
    EXPECT_EQ(Device.Count(0xFF61), 0u);
    EXPECT_THAT(Result(), HasSubstr(L"Result=\"true\""));
    EXPECT_THAT(Result(), HasSubstr(L"status=0"));
    // This GUID is the one of the local request, and still nothing is sent for it.
    device.ConfirmKM(L"g-1", 0);
    EXPECT_EQ(Device.Count(0xFF69), 0u);
    EXPECT_TRUE(device.IsOSUCode(Plain));
    // The comparison goes by exact bytes, so a different case makes a different code.
    EXPECT_FALSE(device.IsOSUCode(ToAnsi(L"0104601234567893215ABCDE")));

    // Opening a new session forgets the local codes, so the same bytes are no longer known.
    device.OpenSessionRegistrationKM3();
    EXPECT_FALSE(device.IsOSUCode(Plain));
}

TEST_F(Marking3, RefusesABadRequestBeforeTheDeviceIsAsked)
{
    // One request lacks its code and the other is cut off XML. Both have to fail while parsing,
    // before any command.
    std::wstring output;
    EXPECT_NE(FailureOf([&] { device.RequestKM(L"<RequestKM GUID='g' PlannedStatus='1'/>", output); }), NoFailure);
    EXPECT_NE(FailureOf([&] { device.RequestKM(L"<RequestKM", output); }), NoFailure);
    EXPECT_TRUE(Device.Executed().empty());
}

TEST_F(Marking3, PassesPiotDataToTheMainObjectAndFailsWithItsCode)
{
    std::wstring output = L"kept";
    try
    {
        device.FNPiotEncryptData(L"01 02", output);
        FAIL() << "no failure";
    }
    catch (const EDriverError& error)
    {
        EXPECT_EQ(error.ErrorCode(), DriverCode::NotSupported);
    }
    // The two calls treat their output differently on failure: FNPiotEncryptData leaves it as it
    // was, PiotSetChallenge has emptied it by then.
    EXPECT_EQ(output, L"kept");
    output = L"cleared";
    EXPECT_THROW(device.PiotSetChallenge(L"01", output), EDriverError);
    EXPECT_EQ(output, L"");
}

} // namespace
} // namespace tovex::test
