// The update over USB: the device goes into its DFU mode, an outside flashing tool writes the image, and the device is
// brought back into service.
#pragma once

#include "platform/exception.h"
#include "plugins/firmware/fw_updater.h"

#include <string>

namespace tovex
{

// The tool ran and reported a failure.
class EDFUException : public Exception
{
public:
    using Exception::Exception;
};

// Runs a console program hidden, with both of its output streams collected; the program's exit code. Each argument
// is passed exactly as given.
int ExecuteProcess(const std::wstring& appName, const std::vector<std::wstring>& arguments, std::wstring& output);

// "DFU\Util\dfu-util-static.exe" beside the library; it is not shipped with it.
std::wstring GetDFUUtilPath();

// Writes one image to a device in DFU mode. "Done!" in the output or exit code 0 is success.
void DFUUtil(const std::wstring& fileName);

class TFWUpdateDFU : public TFWUpdater
{
public:
    TFWUpdateDFU() : TFWUpdater(L"TFWUpdateDFU") {}
    ~TFWUpdateDFU() override { Stop(); }

protected:
    void Execute() override;

private:
    // Tries again while the tool fails, until the time-out has passed.
    void DFU(int timeoutMs);
};

} // namespace tovex
