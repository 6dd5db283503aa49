// The log page: where the process log is written and how large it may grow, with a check that its folder can be
// written to.
#include "foundation/folders.h"
#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "ui/kit/file_dialog.h"
#include "ui/pages/driver_pages.h"

#include <objbase.h>
#include <shellapi.h>

namespace tovex::ui
{
namespace
{

using D = DriverClient;

// Both are used by SetDefaults alone; the size is in megabytes, as the row's label says.
constexpr int DefaultLogSize = 10;
constexpr int DefaultLogCount = 10;

// The buffer has the greatest length GetTempPathW can need. The path ends in a backslash; on
// failure the length is 0 and the result is empty.
std::wstring TempFolder()
{
    wchar_t path[MAX_PATH + 1]{};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    return std::wstring(path, length);
}

std::wstring WithDelimiter(std::wstring folder)
{
    if (folder.empty() || folder.back() != L'\\')
        folder += L'\\';
    return folder;
}

// The edit with the file name is the centre of the page: the folder buttons and the file dialog
// only rewrite its text, and the check and the explorer button work from that text. The driver
// object gets the name when UpdateObject runs, so a folder can be tried out before it is accepted.
class LogPage final : public TParamPage
{
public:
    LogPage()
        : TParamPage(
              L"Лог",
              {{.Name = L"chbComLog", .Label = L"Вести лог", .Type = Kind::Check},
               {.Name = L"edtLogFileName",
                .Label = L"Имя файла:",
                .Type = Kind::Text,
                .OnClick = [](Page& page) { static_cast<LogPage&>(page).ChooseFile(); },
                .Browse = L"...",
                .Anchors = AnchorLeft | AnchorTop | AnchorRight},
               {.Name = L"edtMaxFileSize",
                .Label = L"Максимальный размер файла, Мб:",
                .Type = Kind::Spin,
                .Min = 0,
                .Max = 32767},
               {.Name = L"edtMaxFileCount",
                .Label = L"Максимальное количество файлов:",
                .Type = Kind::Spin,
                .Min = 0,
                .Max = 32767},
               {.Name = L"lblFolders", .Label = L"Выбьрать один из системных каталогов:", .Type = Kind::Note},
               {.Name = L"btnUseCommonAppData",
                .Label = L"Использовать %commonappdata%",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<LogPage&>(page).ApplyPath(KnownFolder(AppData::AllUsers)); }},
               {.Name = L"btnUseTemp",
                .Label = L"Использовать %temp%",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<LogPage&>(page).ApplyPath(TempFolder()); }},
               {.Name = L"btnUseDefault",
                .Label = L"По умолчанию: %userappdata%",
                .Type = Kind::Button,
                .OnClick =
                    [](Page& page) { static_cast<LogPage&>(page).ApplyPath(KnownFolder(AppData::CurrentUser)); }},
               {.Name = L"btnCheckLog",
                .Label = L"Проверить доступность каталога для записи",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<LogPage&>(page).CheckFolder(); }},
               {.Name = L"btnOpenFolder",
                .Label = L"Открыть каталог в проводнике",
                .Type = Kind::Button,
                .OnClick = [](Page& page) { static_cast<LogPage&>(page).OpenFolder(); }}})
    {
    }

    // Loads the rows from the driver object, except for the check box, which is shown set whatever
    // the driver holds, to match what UpdateObject will write.
    void UpdatePage() override
    {
        const D& driver = GetDriver();
        Set(L"chbComLog", true);
        Set(L"edtLogFileName", driver.Get_ComLogFile());
        Set(L"edtMaxFileSize", driver.Get_LogMaxFileSize());
        Set(L"edtMaxFileCount", driver.Get_LogMaxFileCount());
    }

    // Every OK switches the log on.
    void UpdateObject() override
    {
        // The setters of the client are const members, so a const reference is enough to write
        // through.
        const D& driver = GetDriver();
        driver.Set_LogOn(true);
        driver.Set_ComLogFile(std::get<std::wstring>(Get(L"edtLogFileName")));
        driver.Set_LogMaxFileSize(std::get<int>(Get(L"edtMaxFileSize")));
        driver.Set_LogMaxFileCount(std::get<int>(Get(L"edtMaxFileCount")));
    }

    // Written to the driver object at once, even if the dialog is then cancelled.
    void SetDefaults() override
    {
        const D& driver = GetDriver();
        driver.Set_LogOn(true);
        driver.Set_ComLogFile(GetDefaultLogFileName());
        driver.Set_LogMaxFileSize(DefaultLogSize);
        driver.Set_LogMaxFileCount(DefaultLogCount);
        // Reads the values back, so that the rows show what the driver object now holds.
        UpdatePage();
    }

    // The folder, "TestTrenvik\Logs\" and the present file name.
    void ApplyPath(const std::wstring& folder)
    {
        // Only the folder changes. With D:\a\my.log in the row and C:\ProgramData given, the
        // result is C:\ProgramData\TestTrenvik\Logs\my.log; a row without a file name gets
        // DefaultLogName.
        std::wstring name = ExtractFileName(std::get<std::wstring>(Get(L"edtLogFileName")));
        if (name.empty())
            name = DefaultLogName;
        Set(L"edtLogFileName", WithDelimiter(folder) + L"TestTrenvik\\Logs\\" + name);
    }

private:
    // The user cannot clear the box, since the log is switched on with every OK anyway.
    void Created() override { Enable(L"chbComLog", false); }

    // Taken from the row, not from the driver, so it follows edits not yet accepted. A bare file
    // name gives an empty folder, which both callers test for.
    std::wstring Folder() const { return ExtractFilePath(std::get<std::wstring>(Get(L"edtLogFileName"))); }

    void ChooseFile()
    {
        // A log that does not exist yet may be named.
        std::wstring folder;
        // The ui:: is needed: inside the class, the plain name would find this method and not the
        // free function.
        if (const auto chosen =
                ui::ChooseFile(GetAncestor(Handle(), GA_ROOT), false, L"Log files (*.log)|*.log|All files (*.*)|*.*",
                               std::get<std::wstring>(Get(L"edtLogFileName")), folder, {}, true))
            Set(L"edtLogFileName", chosen->FileName);
    }

    void OpenFolder()
    {
        // Unlike CheckFolder, this creates nothing: a folder that does not exist yet is reported
        // as not found.
        const std::wstring folder = Folder();
        if (folder.empty() || !FolderExists(folder))
            throw Exception(GetRes(L"Каталог не найден"));
        // Quoted, so that explorer takes the whole path as one folder whatever blanks or commas it holds; a folder
        // name cannot contain a quotation mark.
        const std::wstring argument = L"\"" + folder + L"\"";
        // Explorer is started and not waited for, so the dialog stays usable.
        ShellExecuteW(nullptr, L"open", L"explorer.exe", argument.c_str(), nullptr, SW_SHOWNORMAL);
    }

    // Tries the folder by really making, writing and deleting a file in it, as that also brings
    // out access rights and a full disk. Folders created on the way are left in place. Every
    // failure ends in an exception with the reason, and the success message is reached only after
    // all the steps.
    void CheckFolder()
    {
        const std::wstring folder = Folder();
        if (folder.empty())
            throw Exception(GetRes(L"Невозможно создать каталог: ") + GetRes(L"в имени файла нет каталога"));
        // A folder that cannot be made shows when the test file cannot be made in it.
        CreateFolders(folder);
        // A fresh GUID as the name keeps the test from overwriting a file that is already there.
        // Its text form takes 38 characters and the terminating null, which fits in the 40.
        GUID id{};
        CoCreateGuid(&id);
        wchar_t text[40]{};
        StringFromGUID2(id, text, 40);
        const std::wstring file = WithDelimiter(folder) + text + L".tmp";
        try
        {
            // Some bytes are written, since an empty file could be created even where no data
            // fits.
            WriteFileData(file, Bytes{0x41, 0x42, 0x43});
        }
        catch (const std::exception& error)
        {
            // Clears away a file that was created but not fully written; the error reported is
            // still that of the write, held in the exception.
            RemoveFile(file);
            throw Exception(GetRes(L"Не удается создать файл для записи: ") + MessageOf(error));
        }
        // A test file that cannot be deleted counts as a failure too, as it would otherwise stay
        // behind unnoticed.
        if (!RemoveFile(file))
            throw Exception(GetRes(L"Не удается создать файл для записи: ") + SysErrorMessage(GetLastError()));
        ShowMessage(Handle(), GetRes(L"Запись в данный каталог прошла успешно"));
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeLogPage()
{
    return std::make_unique<LogPage>();
}

} // namespace tovex::ui
