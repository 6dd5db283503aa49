// Says where a test program crashed or hangs. tools/run_test turns the printed addresses into source lines.
#pragma once

#include "platform/win32.h"

namespace tovex::test
{

// From now on a fault, a failed run-time check or an uncaught exception prints the stack and ends the process.
void ReportCrashes();

// Prints the stack of another thread and ends the process.
void ReportHang(HANDLE thread);

} // namespace tovex::test
