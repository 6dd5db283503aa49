// The standard dialogs that ask for a file to open or to save.
#pragma once

#include "platform/win32.h"

#include <optional>
#include <string>

namespace tovex::ui
{

struct ChosenFile
{
    std::wstring FileName;
    int FilterIndex = 1; // counted from 1, in the order of the filter
};

// The filter's parts are separated by "|": "Text (*.txt)|*.txt|". The dialog opens in the folder, or in that of the
// proposed name when the folder is empty, and the folder then becomes that of the file chosen. Nothing when the user
// cancels. Saving asks before a file is replaced; opening takes only a file that exists, unless a new one may be
// named. A name typed without an extension gets the default one, if any.
std::optional<ChosenFile> ChooseFile(HWND owner, bool saving, std::wstring filter, const std::wstring& proposed,
                                     std::wstring& folder, const std::wstring& defaultExtension = {},
                                     bool newFileAllowed = false);

} // namespace tovex::ui
