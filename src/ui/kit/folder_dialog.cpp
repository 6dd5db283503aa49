#include "ui/kit/folder_dialog.h"

#include "platform/com.h"

#include <shobjidl.h>

namespace tovex::ui
{

std::optional<std::wstring> ChooseFolder(HWND owner, const std::wstring& start, std::wstring_view title)
{
    const auto dialog = CreateComObject<IFileOpenDialog>(CLSID_FileOpenDialog);
    FILEOPENDIALOGOPTIONS options = 0;
    OleCheck(dialog->GetOptions(&options));
    OleCheck(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR));
    if (!title.empty())
        OleCheck(dialog->SetTitle(std::wstring(title).c_str()));
    // A folder that is not there leaves the dialog where it would open anyway.
    if (ComPtr<IShellItem> folder;
        !start.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(start.c_str(), nullptr, __uuidof(IShellItem), folder.PutVoid())))
        dialog->SetFolder(folder.Get());
    const HRESULT shown = dialog->Show(owner != nullptr ? GetAncestor(owner, GA_ROOT) : nullptr);
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        return std::nullopt;
    OleCheck(shown);
    ComPtr<IShellItem> chosen;
    OleCheck(dialog->GetResult(chosen.Put()));
    wchar_t* path = nullptr;
    OleCheck(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path));
    std::wstring result(path);
    CoTaskMemFree(path);
    return result;
}

} // namespace tovex::ui
