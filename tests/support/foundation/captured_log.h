// The process log, switched on and led into a scratch file for as long as a test wants to read it.
#pragma once

#include <string>
#include <vector>

namespace tovex::test
{

class CapturedLog
{
public:
    CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog();

    std::wstring Text() const;
    // Each from its level tag on: "[DEBUG] TSerialPort Open".
    std::vector<std::wstring> Lines() const;

private:
    std::wstring FPath;
};

} // namespace tovex::test
