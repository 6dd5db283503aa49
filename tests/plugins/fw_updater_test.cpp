// The run of an updater as its host sees it: one worker at a time, a status that may be polled meanwhile, and an end
// that says how the run went, a stop included.

#include "foundation/driver_error.h"
#include "plugins/firmware/fw_updater.h"
#include "support/checks.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tovex::test
{
namespace
{

// A run that goes until it is stopped, or ends at once as it is told to.
class StepUpdater : public TFWUpdater
{
public:
    enum class Ending
    {
        WhenStopped,
        Success,
        Failure,
    };

    explicit StepUpdater(Ending ending) : TFWUpdater(L"StepUpdater"), FEnding(ending)
    {
        FOnFinish = [this](TFWUpdater& updater) {
            EXPECT_EQ(&updater, this);
            ++Finished;
        };
    }
    ~StepUpdater() override { Stop(); }

    std::atomic<int> Runs = 0;
    std::atomic<int> Finished = 0;

private:
    void Execute() override
    {
        ++Runs;
        switch (FEnding)
        {
        case Ending::WhenStopped:
            SetStatusMessage(L"waiting");
            for (;;)
                Delay(10);
        case Ending::Success:
            SetStatusMessage(L"Обновление прошло успешно");
            SetStatus(Idle);
            return;
        case Ending::Failure:
            throw Exception(L"2, no answer");
        }
    }

    Ending FEnding;
};

void StartRun(TFWUpdater& updater)
{
    updater.Start(L"image.bin", 0, {}, false, false, {});
}

TEST(FirmwareUpdaterRun, StartsOneWorkerAtATimeAndEndsAsFailedWhenStopped)
{
    StepUpdater updater(StepUpdater::Ending::WhenStopped);
    updater.Stop(); // nothing runs: returns at once
    EXPECT_EQ(updater.GetStatus(), TFWUpdater::Idle);

    StartRun(updater);
    EXPECT_TRUE(updater.GetStarted());
    ASSERT_TRUE(Eventually([&] { return updater.GetStatusMessage() == L"waiting"; }));
    StartRun(updater);
    EXPECT_EQ(updater.GetStatusMessage(), L"waiting");

    updater.Stop();
    EXPECT_EQ(updater.Runs, 1);
    EXPECT_EQ(updater.Finished, 1);
    EXPECT_EQ(updater.GetStatus(), TFWUpdater::Failed);
    EXPECT_EQ(updater.GetStatusMessage(), L"Ошибка обновления: Update aborted");

    // A new run after the end starts afresh.
    StartRun(updater);
    EXPECT_EQ(updater.GetStatus(), TFWUpdater::Running);
    updater.Stop();
    EXPECT_EQ(updater.Runs, 2);
    EXPECT_EQ(updater.Finished, 2);
}

TEST(FirmwareUpdaterRun, EndsWithTheRunsOwnTextOrTheFailure)
{
    const struct
    {
        StepUpdater::Ending Ending;
        int Status;
        const wchar_t* Text;
    } cases[] = {
        {StepUpdater::Ending::Success, TFWUpdater::Idle, L"Обновление прошло успешно"},
        {StepUpdater::Ending::Failure, TFWUpdater::Failed, L"Ошибка обновления: 2, no answer"},
    };
    for (const auto& [ending, status, text] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        StepUpdater updater(ending);
        StartRun(updater);
        ASSERT_TRUE(Eventually([&] { return updater.Finished == 1; }));
        EXPECT_EQ(updater.GetStatus(), status);
        EXPECT_EQ(updater.GetStatusMessage(), text);
    }
}

} // namespace
} // namespace tovex::test
