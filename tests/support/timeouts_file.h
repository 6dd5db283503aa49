// The table of command time-outs that the library keeps beside itself. OK in the additional parameters dialog saves
// it there and every new driver object reads it, so a test that may write it takes its turn and leaves none behind.
#pragma once

#include "platform/files.h"
#include "support/checks.h"
#include "support/machine_lock.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex::test
{

class TimeoutsFileTurn
{
public:
    TimeoutsFileTurn() : FTurn(L"Timeouts.cfg") { Remove(); }
    TimeoutsFileTurn(const TimeoutsFileTurn&) = delete;
    TimeoutsFileTurn& operator=(const TimeoutsFileTurn&) = delete;
    ~TimeoutsFileTurn() { Remove(); }

    static std::wstring Path() { return BuiltPath(L"Timeouts.cfg"); }

    // A driver object made meanwhile in another program has the file open while it reads it, and an open file cannot
    // be removed: it goes once the reader has let it go.
    static void Remove()
    {
        if (!Eventually([] { return RemoveFile(Path()) || !FileExists(Path()); }))
            ADD_FAILURE() << "Timeouts.cfg stays beside the library";
    }

private:
    MachineLock FTurn;
};

} // namespace tovex::test
