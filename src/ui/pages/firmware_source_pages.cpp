// The firmware source pages: the update server, the maker's key and update service, a local folder and a local key
// and update server. Three of them check their source for newer firmware and start the update on the driver object's
// own worker, which they then follow; every failure of a button ends in the page's results.
#include "ui/pages/firmware_source_pages.h"
#include "engine/firmware_update_params.h"
#include "foundation/folders.h"
#include "foundation/translation.h"
#include "platform/date_time.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "plugins/firmware/dravik_client.h"
#include "plugins/firmware/update_server.h"
#include "ui/kit/buttons.h"
#include "ui/kit/folder_dialog.h"

namespace tovex::ui
{
namespace
{

using D = DriverClient;

constexpr UINT_PTR StatusTimer = 1;
constexpr UINT StatusPeriod = 300; // ms
constexpr int ResultsHeight = 90;  // pixels at 96 DPI
constexpr int UpdateRunning = 1;   // UpdateFirmwareStatus; 0 is done, 2 failed

// The UIN of the remote monitoring table tells the firmware formats apart: an old-format device has a "-" in it.
constexpr int FormatTable = 23;
constexpr int FormatField = 11;

std::wstring YesNo(bool value)
{
    // Elsewhere "Нет" stands for "none".
    return value ? GetRes(L"Да") : GetRes(L"yes or no", L"Нет");
}

Exception DeviceFailure(const D& driver)
{
    return Exception(GetRes(L"Ошибка ККТ: ") +
                     Format(L"%d, %s", driver.Get_ResultCode(), driver.Get_ResultCodeDescription()));
}

[[noreturn]] void DeviceError(const D& driver)
{
    throw DeviceFailure(driver);
}

// While the page reads the device its buttons are off and the port is locked for this client. Whatever happens to
// the reading, the driver object lets the device go afterwards, and the buttons that were on come back.
class DeviceReading
{
public:
    DeviceReading(HWND page, const D& driver) : FButtons(page), FDriver(driver)
    {
        FLocked = FDriver.LockPort() == 0;
        if (!FLocked)
        {
            const Exception failure = DeviceFailure(FDriver);
            LetGo();
            throw failure;
        }
    }
    DeviceReading(const DeviceReading&) = delete;
    DeviceReading& operator=(const DeviceReading&) = delete;
    ~DeviceReading() { LetGo(); }

private:
    void LetGo() const noexcept
    {
        try
        {
            FDriver.Disconnect();
            if (FLocked)
                FDriver.UnlockPort();
        }
        catch (const std::exception&)
        {
            // The reading's own outcome is what the user is shown.
        }
    }

    const ButtonsOff FButtons;
    const D& FDriver;
    bool FLocked = false;
};

// The status and the firmware format, read as the local sources need them; true for a new-format device.
bool ReadFirmwareFormat(const D& driver)
{
    if (driver.GetECRStatus() != 0)
        DeviceError(driver);
    driver.Set_TableNumber(FormatTable);
    driver.Set_RowNumber(1);
    driver.Set_FieldNumber(FormatField);
    if (driver.ReadTable() != 0)
        DeviceError(driver);
    return !Contains(Trim(driver.Get_ValueOfFieldString()), L"-");
}

// A page that checks its source and starts the update, then follows it until the driver's worker is done.
class CheckingPage : public TParamPage
{
public:
    CheckingPage(std::vector<Field> rows, int tag, std::function<int()> updateMethod)
        : TParamPage(L"", std::move(rows), tag), FUpdateMethod(std::move(updateMethod))
    {
        FParams.Load();
    }

    void UpdatePage() override
    {
        FParams.Load();
        ShowSettings(FParams);
    }

    // Loads first, so that what the host page has just saved stays, and writes only the page's own fields.
    void UpdateObject() override
    {
        FParams.Load();
        TakeSettings(FParams);
        FParams.Save();
    }

    void SetDefaults() override {}

protected:
    // The page's own fields of the settings, to and from its controls.
    virtual void ShowSettings(const TFirmwareUpdateParams& params) = 0;
    virtual void TakeSettings(TFirmwareUpdateParams& params) const = 0;

    // The page's own rows, then the results and the two buttons, or the buttons before the results.
    static std::vector<Field> WithButtons(std::vector<Field> rows, bool resultsLast = false)
    {
        const Field results{
            .Name = L"Memo", .Type = Kind::Memo, .Min = ResultsHeight, .Anchors = AnchorLeft | AnchorTop | AnchorRight};
        if (!resultsLast)
            rows.push_back(results);
        rows.push_back({.Name = L"btnCheckConnection",
                        .Label = L"Проверить наличие обновления",
                        .Type = Kind::Button,
                        .OnClick = [](Page& page) { static_cast<CheckingPage&>(page).RunCheck(); }});
        rows.push_back({.Name = L"btnUpdateFirmware",
                        .Label = L"Обновить прошивку сейчас",
                        .Type = Kind::Button,
                        .OnClick = [](Page& page) { static_cast<CheckingPage&>(page).RunUpdate(); },
                        .SameLine = true});
        if (resultsLast)
            rows.push_back(results);
        return rows;
    }

    void Created() override { Enable(L"btnUpdateFirmware", UpdateAlwaysOffered()); }

    virtual void CheckForUpdate() = 0;
    virtual void StartUpdate() = 0;
    // A page whose check never offers the update keeps its button on, also after an update.
    virtual bool UpdateAlwaysOffered() const { return false; }
    // Whether the message of a failed update follows "Ошибка: " or stands alone.
    virtual bool UpdateErrorPrefixed() const { return false; }

    void ShowResults(const std::vector<std::wstring>& lines) { SetText(Control(L"Memo"), Join(lines, L"\r\n")); }

    // Hands the file to the driver object's worker with the method of the host page, and follows it.
    void Update(const std::wstring& fileName)
    {
        const D& driver = GetDriver();
        driver.Set_FileName(fileName);
        driver.Set_UpdateFirmwareMethod(FUpdateMethod());
        if (driver.UpdateFirmware() != 0)
            throw Exception(GetRes(L"Ошибка: ") +
                            Format(L"%d, %s", driver.Get_ResultCode(), driver.Get_ResultCodeDescription()));
        SetTimer(Handle(), StatusTimer, StatusPeriod, nullptr);
        Enable(L"btnUpdateFirmware", false);
        Enable(L"btnCheckConnection", false);
    }

    int UpdateMethod() const { return FUpdateMethod(); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == StatusTimer)
        {
            ShowStatus();
            return 0;
        }
        if (message == WM_DESTROY)
            KillTimer(Handle(), StatusTimer);
        return TParamPage::HandleMessage(message, wParam, lParam);
    }

private:
    // Nothing escapes a button: the results show what went wrong.
    void RunCheck()
    {
        try
        {
            CheckForUpdate();
        }
        catch (const std::exception& error)
        {
            SetText(Control(L"Memo"), GetRes(L"Ошибка: ") + MessageOf(error));
        }
    }

    void RunUpdate()
    {
        try
        {
            StartUpdate();
        }
        catch (const std::exception& error)
        {
            SetText(Control(L"Memo"), (UpdateErrorPrefixed() ? GetRes(L"Ошибка: ") : L"") + MessageOf(error));
        }
    }

    // A failing call here is left to the window's standard error box.
    void ShowStatus()
    {
        const D& driver = GetDriver();
        const int status = driver.Get_UpdateFirmwareStatus();
        SetText(Control(L"Memo"),
                GetRes(L"Статус обновления: ") + Format(L"%d, %s", status, driver.Get_UpdateFirmwareStatusMessage()));
        if (status == UpdateRunning)
            return;
        KillTimer(Handle(), StatusTimer);
        Enable(L"btnCheckConnection", true);
        Enable(L"btnUpdateFirmware", UpdateAlwaysOffered());
        driver.Disconnect();
    }

    std::function<int()> FUpdateMethod;
    TFirmwareUpdateParams FParams;
};

class UpdateServerPage final : public CheckingPage
{
public:
    explicit UpdateServerPage(std::function<int()> updateMethod)
        : CheckingPage(WithButtons({{.Name = L"edtServerUrl",
                                     .Label = L"URL сервера обновлений:",
                                     .Type = Kind::Text,
                                     .Anchors = AnchorLeft | AnchorTop | AnchorRight}}),
                       TFirmwareUpdateParams::UpdateServer, std::move(updateMethod))
    {
    }

private:
    void ShowSettings(const TFirmwareUpdateParams& params) override { Set(L"edtServerUrl", params.ServerUrl); }
    void TakeSettings(TFirmwareUpdateParams& params) const override
    {
        params.ServerUrl = std::get<std::wstring>(Get(L"edtServerUrl"));
    }

    void CheckForUpdate() override
    {
        Enable(L"btnUpdateFirmware", false);
        ShowResults({});
        const D& driver = GetDriver();
        {
            const DeviceReading reading(Handle(), driver);
            if (driver.GetECRStatus() != 0 || driver.ReadSerialNumber() != 0)
                DeviceError(driver);
        }
        const std::wstring version = driver.Get_ECRSoftVersion();
        const int build = driver.Get_ECRBuild();
        const TUpdateServerRec found =
            USCheckForUpdate(std::get<std::wstring>(Get(L"edtServerUrl")), driver.Get_SerialNumber(), version,
                             static_cast<std::uint16_t>(build));
        std::vector<std::wstring> lines{GetRes(L"Текущая прошивка: ") + version + L" " + IntToStr(build),
                                        GetRes(L"Ответ сервера:")};
        if (found.UpdateAvailable)
        {
            FUrl = found.DownloadUrl;
            FFileName = found.Description;
            lines.push_back(GetRes(L" Требуется обновление: ") + found.Version);
            lines.push_back(GetRes(L" Файл обновления: ") + found.DownloadUrl);
        }
        else
            lines.push_back(GetRes(L" Обновление не требуется"));
        ShowResults(lines);
        Enable(L"btnUpdateFirmware", found.UpdateAvailable);
    }

    void StartUpdate() override
    {
        ShowResults({});
        const std::wstring folder = JoinPath(GetUserKalvorPath(), L"Temp");
        const std::wstring target = JoinPath(folder, FFileName);
        CreateFolders(folder);
        RemoveFile(target);
        HttpDownloadFile(FUrl, target);
        Update(target);
    }

    std::wstring FUrl;      // where the last check found the file
    std::wstring FFileName; // its name, a plain file name
};

class KeyServicePage final : public TParamPage
{
public:
    KeyServicePage()
        : TParamPage(L"",
                     {{.Name = L"Memo1",
                       .Label = L"Рекомендуемый интервал для обновления с сервера Дравик - не менее 15 мин.",
                       .Type = Kind::Note}},
                     TFirmwareUpdateParams::KeyService)
    {
    }

    // It keeps nothing.
    void UpdatePage() override {}
    void UpdateObject() override {}
    void SetDefaults() override {}
};

class LocalFolderPage final : public CheckingPage
{
public:
    explicit LocalFolderPage(std::function<int()> updateMethod)
        : CheckingPage(WithButtons({{.Name = L"edtFolder",
                                     .Label = L"Путь к папке с прошивками",
                                     .Type = Kind::Text,
                                     .OnClick = [](Page& page) { static_cast<LocalFolderPage&>(page).ChooseFolder(); },
                                     .Browse = L"...",
                                     .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                                    {.Name = L"Memo1",
                                     .Label = L"В папке должны находиться папки с названием в формате даты прошивки "
                                              L"yyyymmdd, например 20181024.\r\n"
                                              L"В каждой папке - файлы upd_app.bin и/или upd_app_for_old_frs.bin.\r\n"
                                              L"Файл critical.ini в папке означает критическое обновление.\r\n"
                                              L"Актуальной считается прошивка, имеющая наиболее позднюю дату.",
                                     .Type = Kind::Note}}),
                       TFirmwareUpdateParams::LocalFolder, std::move(updateMethod))
    {
    }

private:
    void ShowSettings(const TFirmwareUpdateParams& params) override { Set(L"edtFolder", params.LocalPath); }
    void TakeSettings(TFirmwareUpdateParams& params) const override
    {
        params.LocalPath = std::get<std::wstring>(Get(L"edtFolder"));
    }

    void CheckForUpdate() override
    {
        Enable(L"btnUpdateFirmware", false);
        ShowResults({});
        const D& driver = GetDriver();
        bool newFormat = true;
        {
            const DeviceReading reading(Handle(), driver);
            newFormat = ReadFirmwareFormat(driver);
        }
        const DateTime date = driver.Get_ECRSoftDate();
        const TLocalFolderUpdateRec found =
            LocalFolderCheckForUpdate(std::get<std::wstring>(Get(L"edtFolder")), date, newFormat);
        std::vector<std::wstring> lines{GetRes(L"Текущая прошивка: ") + DateToStr(date),
                                        GetRes(L" Наличие обновления: ") + YesNo(found.UpdateAvailable)};
        if (found.UpdateAvailable)
        {
            lines.push_back(GetRes(L" Критическое обновление: ") + YesNo(found.Critical));
            lines.push_back(GetRes(L" Версия прошивки: ") + DateToStr(found.Version));
            lines.push_back(GetRes(L" Путь к файлу: ") + found.FileName);
            FFileName = found.FileName;
        }
        ShowResults(lines);
        if (found.UpdateAvailable)
            Enable(L"btnUpdateFirmware", true);
    }

    void StartUpdate() override
    {
        ShowResults({});
        Update(FFileName);
    }

    // A cancelled choice keeps the text.
    void ChooseFolder()
    {
        const std::wstring folder = std::get<std::wstring>(Get(L"edtFolder"));
        if (const auto chosen = ui::ChooseFolder(Handle(), folder, L"Select Directory"))
            Set(L"edtFolder", *chosen);
    }

    std::wstring FFileName; // the firmware file that the last check found
};

class LocalKeyServerPage final : public CheckingPage
{
public:
    explicit LocalKeyServerPage(std::function<int()> updateMethod)
        : CheckingPage(WithButtons({{.Name = L"edtLocalDravikAddress",
                                     .Label = L"Адрес сервера:",
                                     .Type = Kind::Text,
                                     .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                                    {.Name = L"edtLocalDravikPort", .Label = L"Порт сервера:", .Type = Kind::Digits}}),
                       TFirmwareUpdateParams::LocalKeyServer, std::move(updateMethod))
    {
    }

private:
    void ShowSettings(const TFirmwareUpdateParams& params) override
    {
        Set(L"edtLocalDravikAddress", params.LocalDravikServerAddress);
        Set(L"edtLocalDravikPort", params.LocalDravikServerPort);
    }
    // A port that is no number raises before anything is saved.
    void TakeSettings(TFirmwareUpdateParams& params) const override
    {
        params.LocalDravikServerAddress = std::get<std::wstring>(Get(L"edtLocalDravikAddress"));
        params.LocalDravikServerPort = std::get<int>(Get(L"edtLocalDravikPort"));
    }

    // No check enables it, so it is on from the start.
    bool UpdateAlwaysOffered() const override { return true; }
    bool UpdateErrorPrefixed() const override { return true; }

    struct Device
    {
        bool NewFormat = true;
        std::wstring Serial;
        DateTime Date;
    };

    Device ReadDevice() const
    {
        const D& driver = GetDriver();
        Device device;
        {
            const DeviceReading reading(Handle(), driver);
            device.NewFormat = ReadFirmwareFormat(driver);
            if (driver.ReadSerialNumber() != 0)
                DeviceError(driver);
        }
        device.Serial = driver.Get_SerialNumber();
        device.Date = driver.Get_ECRSoftDate();
        return device;
    }

    TDravikClient Client() const
    {
        return {std::get<std::wstring>(Get(L"edtLocalDravikAddress")), std::get<int>(Get(L"edtLocalDravikPort"))};
    }

    void CheckForUpdate() override
    {
        ShowResults({});
        const Device device = ReadDevice();
        const TDravikAnswerRec answer = Client().CheckForUpdate(device.Serial, device.NewFormat, device.Date);
        std::vector<std::wstring> lines{GetRes(L"Текущая прошивка: ") + DateToStr(device.Date),
                                        GetRes(L"Ответ сервера:")};
        if (answer.ErrorCode == 0)
        {
            lines.push_back(GetRes(L"  Флаги: ") + IntToStr(answer.FlagsServer));
            lines.push_back(GetRes(L"  Номер док: ") + IntToStr(answer.KKMDocNumber));
            lines.push_back(GetRes(L"  Версия прошивки: ") + DateToStr(answer.FirmwareVersion));
        }
        else
            lines.push_back(GetRes(L" Ошибка: ") + IntToStr(answer.ErrorCode));
        ShowResults(lines);
    }

    // The firmware goes where the update server's does, into the user's data folder.
    void StartUpdate() override
    {
        ShowResults({});
        const Device device = ReadDevice();
        TDravikClient client = Client();
        client.FFilePath = JoinPath(GetUserKalvorPath(), L"Temp");
        std::vector<std::wstring> lines{GetRes(L"Текущая прошивка: ") + DateToStr(device.Date)};
        ShowResults(lines);
        std::wstring fileName;
        DateTime date = device.Date;
        client.GetFirmware(device.Serial, device.NewFormat, fileName, date);
        lines.push_back(GetRes(L"Получена прошивка версии: ") + DateToStr(date));
        ShowResults(lines);
        Update(fileName);
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeUpdateSourcePage(int source, std::function<int()> updateMethod)
{
    switch (source)
    {
    case TFirmwareUpdateParams::UpdateServer:
        return std::make_unique<UpdateServerPage>(std::move(updateMethod));
    case TFirmwareUpdateParams::KeyService:
        return std::make_unique<KeyServicePage>();
    case TFirmwareUpdateParams::LocalFolder:
        return std::make_unique<LocalFolderPage>(std::move(updateMethod));
    case TFirmwareUpdateParams::LocalKeyServer:
        return std::make_unique<LocalKeyServerPage>(std::move(updateMethod));
    default:
        throw Exception(Format(L"No firmware source %d", source));
    }
}

} // namespace tovex::ui
