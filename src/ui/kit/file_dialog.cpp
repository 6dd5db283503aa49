#include "ui/kit/file_dialog.h"

#include "platform/files.h"

#include <commdlg.h>

#include <algorithm>

namespace tovex::ui
{

std::optional<ChosenFile> ChooseFile(HWND owner, bool saving, std::wstring filter, const std::wstring& proposed,
                                     std::wstring& folder, const std::wstring& defaultExtension, bool newFileAllowed)
{
    std::ranges::replace(filter, L'|', L'\0');
    filter += L'\0';
    std::wstring name = proposed;
    name.resize(std::max<std::size_t>(name.size() + 1, MAX_PATH * 4), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (saving)
        dialog.Flags |= OFN_OVERWRITEPROMPT;
    else if (!newFileAllowed)
        dialog.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if ((saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) == FALSE)
        return std::nullopt;
    name.resize(name.find(L'\0'));
    folder = ExtractFilePath(name);
    return ChosenFile{name, static_cast<int>(dialog.nFilterIndex)};
}

} // namespace tovex::ui
