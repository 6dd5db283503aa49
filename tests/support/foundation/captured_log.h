// The process log, switched on and led into a scratch file for as long as a test wants to read it.
#pragma once

#include <string>
#include <vector>

namespace tovex::test
{

// Each from its level tag on: "[DEBUG] TSerialPort Open". None when there is no such file.
std::vector<std::wstring> ReadLogLines(const std::wstring& path);

class CapturedLog
{
public:
    CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    ~CapturedLog();

    std::wstring Text() const;
    std::vector<std::wstring> Lines() const { return ReadLogLines(FPath); }

private:
    std::wstring FPath;
};

} // namespace tovex::test
