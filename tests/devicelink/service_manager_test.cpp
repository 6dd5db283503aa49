#include "devicelink/service_manager.h"

#include "support/checks.h"
#include "support/fake_clock.h"
#include "support/test_service.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

const std::wstring Name = L"TovexTestService";

TEST(ServiceManager, AnswersNeutrallyForAServiceThatDoesNotExist)
{
    const std::wstring missing = L"TovexNoSuchService";
    EXPECT_FALSE(ServiceInstalled(missing));
    EXPECT_EQ(ServiceGetStatus(missing), ServiceState::Stopped);
    EXPECT_EQ(GetServiceExecutablePath(missing), L"");
    EXPECT_FALSE(ServiceStart(missing));
    EXPECT_FALSE(ServiceStop(missing));
}

TEST(ServiceManager, StartsAndStopsAServiceAndRaisesWhatItRefuses)
{
    const TestService service(Name);
    EXPECT_TRUE(ServiceInstalled(Name));
    EXPECT_FALSE(ServiceRunning(Name));
    EXPECT_EQ(GetServiceExecutablePath(Name), service.Program());

    ASSERT_TRUE(ServiceStart(Name));
    EXPECT_TRUE(ServiceRunning(Name));
    EXPECT_EQ(service.StartType(), DWORD{SERVICE_AUTO_START});
    EXPECT_EQ(FailureOf([] { ServiceStart(Name); }), EOSError(ERROR_SERVICE_ALREADY_RUNNING).Message());

    EXPECT_TRUE(ServiceStop(Name));
    EXPECT_EQ(ServiceGetStatus(Name), ServiceState::Stopped);
    EXPECT_THROW(ServiceStop(Name), EOSError);
}

TEST(ServiceManager, StopsWaitingForAServiceThatSettlesInAnotherState)
{
    const TestService service(Name, L"pause");
    EXPECT_EQ(GetServiceExecutablePath(Name), L'"' + service.Program() + L"\" pause");
    EXPECT_FALSE(ServiceStart(Name));
    EXPECT_EQ(ServiceGetStatus(Name), ServiceState::Paused);
}

TEST(ServiceManager, GivesUpOnAServiceThatStaysPending)
{
    const TestService service(Name, L"hang");
    const FakeClock clock;
    EXPECT_FALSE(ServiceStart(Name));
    EXPECT_EQ(ServiceGetStatus(Name), ServiceState::StartPending);
}

} // namespace
} // namespace tovex::test
