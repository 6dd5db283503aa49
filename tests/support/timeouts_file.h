// The table of command time-outs that the library keeps beside itself. OK in the additional parameters dialog saves
// it there and every new driver object reads it, so a test that may write it takes its turn and leaves none behind.
#pragma once

#include "platform/files.h"
#include "support/machine_lock.h"
#include "support/sandbox.h"

#include <string>

namespace tovex::test
{

class TimeoutsFileTurn
{
public:
    TimeoutsFileTurn() : FTurn(L"Timeouts.cfg") { RemoveFile(Path()); }
    TimeoutsFileTurn(const TimeoutsFileTurn&) = delete;
    TimeoutsFileTurn& operator=(const TimeoutsFileTurn&) = delete;
    ~TimeoutsFileTurn() { RemoveFile(Path()); }

    static std::wstring Path() { return BuiltPath(L"Timeouts.cfg"); }

private:
    MachineLock FTurn;
};

} // namespace tovex::test
