/*
 * Runs a script under cscript in a child process and returns what it printed, by way of a file in
 * the scratch folder that takes both standard output and errors. RunScript only writes the text to
 * a file and passes it on; RunScriptFile starts the process, waits up to two minutes and decodes
 * the output. The exit code is not looked at, so a failing script shows only in its text.
 */
#include "support/script_host.h"

#include "platform/files.h"
#include "platform/handle.h"
#include "platform/text.h"
#include "support/sandbox.h"

namespace tovex::test
{

std::wstring RunScript(std::wstring_view fileName, std::wstring_view text)
{
    const std::wstring script = ScratchPath(fileName);
    WriteTextFile(script, text);
    return RunScriptFile(script);
}

std::wstring RunScriptFile(const std::wstring& script, std::wstring_view arguments)
{
    constexpr DWORD LimitMs = 120'000;

    const std::wstring printed = ScratchPath(ExtractFileName(script) + L".out");

    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    Handle output(CreateFileW(printed.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOW start{
        .cb = sizeof start, .dwFlags = STARTF_USESTDHANDLES, .hStdOutput = output.Get(), .hStdError = output.Get()};
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"cscript.exe //nologo \"" + script + L"\" ";
    commandLine += arguments;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &started))
        RaiseLastOSError();

    const Handle process(started.hProcess), thread(started.hThread);
    if (WaitForSingleObject(process.Get(), LimitMs) != WAIT_OBJECT_0)
    {
        TerminateProcess(process.Get(), 1);
        throw Exception(L"The script hangs");
    }
    // Closed before reading, since a reader that does not share write access would be refused
    // while this handle is open.
    output.Close();
    return ReplaceAll(ReadTextFile(printed, Encoding::Dos866), LineEnd, L"\n");
}

} // namespace tovex::test
