// Running JScript and VBScript under cscript, as a shop's own scripts do.
#pragma once

#include <string>

namespace tovex::test
{

// What the script printed, with line feeds only. The extension of the name (".js", ".vbs") chooses the language.
// The script sees the machine's own registry rather than the test's, so it must not save the driver's settings.
std::wstring RunScript(std::wstring_view fileName, std::wstring_view text);
// The same for a script file as it stands, with the arguments of its command line.
std::wstring RunScriptFile(const std::wstring& path, std::wstring_view arguments = {});

} // namespace tovex::test
