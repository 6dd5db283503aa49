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

// The filter's parts are separated by "|": "Text (*.txt)|*.txt|". The dialog opens in the folder, which then becomes
// the folder of the file chosen. Nothing when the user cancels. Saving asks before a file is replaced.
std::optional<ChosenFile> ChooseFile(HWND owner, bool saving, std::wstring filter, const std::wstring& proposed,
                                     std::wstring& folder);

} // namespace tovex::ui
