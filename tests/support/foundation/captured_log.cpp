#include "support/foundation/captured_log.h"

#include "foundation/log_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace tovex::test
{

CapturedLog::CapturedLog() : FPath(ScratchPath(L"captured.log"))
{
    RemoveFile(FPath);
    GlobalLogger().SetFileName(FPath);
    GlobalLogger().SetEnabled(true);
}

CapturedLog::~CapturedLog()
{
    GlobalLogger().SetEnabled(false);
}

std::wstring CapturedLog::Text() const
{
    return FileExists(FPath) ? ReadTextFile(FPath) : L"";
}

std::vector<std::wstring> ReadLogLines(const std::wstring& path)
{
    constexpr std::size_t HeaderLength = std::wstring_view(L"[05.03.2026 14:07:09.042] [00001234] ").size();
    std::vector<std::wstring> lines = SplitLines(FileExists(path) ? ReadTextFile(path) : L"");
    for (std::wstring& line : lines)
        line.erase(0, line.starts_with(L'[') ? HeaderLength : 0);
    return lines;
}

} // namespace tovex::test
