// The system's folder choice: the file-open dialog of the shell in folder-picking mode.
#pragma once

#include "platform/win32.h"

#include <optional>
#include <string>
#include <string_view>

namespace tovex::ui
{

// Modal on the owner's root window, starting in the given folder when it exists; the chosen folder, or nothing when
// the user cancelled. A title that is empty leaves the dialog's own.
std::optional<std::wstring> ChooseFolder(HWND owner, const std::wstring& start, std::wstring_view title = {});

} // namespace tovex::ui
