#include "plugins/firmware/update_server.h"

#include "foundation/folders.h"
#include "foundation/logger.h"
#include "foundation/translation.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/http.h"
#include "platform/numbers.h"
#include "platform/scope.h"
#include "platform/text.h"
#include "platform/win32.h"

#include <algorithm>
#include <array>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TUpdateService");

struct VendorModels
{
    std::wstring_view Vendor;
    std::array<std::wstring_view, 12> Models; // empty entries at the end
};

constexpr VendorModels Vendors[] = {
    {L"Kelmo", {L"0038", L"0138", L"0005", L"0028", L"0128", L"0105", L"0160", L"0161", L"0041", L"0027"}},
    {L"Zenmar",
     {L"0003", L"0103", L"0013", L"0113", L"0213", L"0014", L"0114", L"0214", L"0015", L"0045", L"0115", L"0215"}},
};

// The serial number's characters 7 to 10.
constexpr std::size_t ModelCodeOffset = 6;
constexpr std::size_t ModelCodeSize = 4;

// The server's own listing of every folder's files.
constexpr std::wstring_view ListingQuery = L"?tpl=list&folders-filter=%5C&recursive";

constexpr std::wstring_view CriticalMark = L"critical.ini";

// The part of a version that fits a family of the device's firmware.
std::wstring_view FamilyPrefix(std::wstring_view firmwareVersion)
{
    if (firmwareVersion == L"C.4")
        return L"3.4.";
    if (firmwareVersion == L"D.4")
        return L"4.4.";
    return {};
}

// What can be joined to a folder and stay in it.
bool IsPlainFileName(std::wstring_view name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return std::ranges::none_of(name, [](wchar_t c) {
        return c < 0x20 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
               c == L'>' || c == L'|';
    });
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

std::size_t DigitsAt(std::wstring_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - from;
}

// The first version in the name: digits, a point, digits, a point and three or four digits, such as "3.4.1234". One
// pass over the name, which comes from the server and may be of any length.
std::wstring_view FindVersion(std::wstring_view name)
{
    for (std::size_t start = 0; start < name.size();)
    {
        const std::size_t major = DigitsAt(name, start);
        if (major == 0)
        {
            ++start;
            continue;
        }
        std::size_t at = start + major;
        const std::size_t minor = at < name.size() && name[at] == L'.' ? DigitsAt(name, at + 1) : 0;
        at += 1 + minor;
        const std::size_t build = minor > 0 && at < name.size() && name[at] == L'.' ? DigitsAt(name, at + 1) : 0;
        if (build >= 3)
            return name.substr(start, at + 1 + std::min<std::size_t>(build, 4) - start);
        // A version that began inside these digits would end as this one does.
        start += major;
    }
    return {};
}

[[noreturn]] void RaiseHttpStatus(const HttpResponse& response)
{
    throw Exception(Format(GetRes(L"Ошибка HTTP: %d %s"), response.StatusCode, response.StatusText));
}

// A whole answer of success; anything else raises with a text that says which.
HttpResponse Get(const HttpRequest& request)
{
    HttpResponse response;
    try
    {
        response = HttpGet(request);
    }
    catch (const std::exception& error)
    {
        throw Exception(GetRes(L"Ошибка HTTP-запроса: ") + MessageOf(error));
    }
    if (!response.Succeeded())
        RaiseHttpStatus(response);
    return response;
}

} // namespace

std::wstring_view FirmwareImageName(bool newFormat)
{
    return newFormat ? L"upd_app.bin" : L"upd_app_for_old_frs.bin";
}

std::wstring VendorOfModel(std::wstring_view modelCode)
{
    for (const VendorModels& vendor : Vendors)
        if (std::ranges::find(vendor.Models, modelCode) != vendor.Models.end() && !modelCode.empty())
            return std::wstring(vendor.Vendor);
    return {};
}

std::vector<std::wstring> GetHTTPFileList(const std::wstring& serverUrl)
{
    HttpRequest request{.Url = serverUrl + std::wstring(ListingQuery)};
    request.Headers.push_back({L"Accept-Charset", L"utf-8"});
    return SplitLines(Get(request).Text());
}

std::optional<TFoundVersion> ExtractVersionStrings(const std::vector<std::wstring>& files, std::wstring_view serial,
                                                   std::wstring_view firmwareVersion)
{
    const std::wstring modelCode(serial.substr(std::min(serial.size(), ModelCodeOffset), ModelCodeSize));
    const std::wstring vendor = VendorOfModel(modelCode);
    if (vendor.empty())
    {
        GlobalLogger().Debug(Format(L"Для кода модели: %s не определен вендор. Невозможно определить наличие "
                                    L"обновления прошивки.",
                                    modelCode));
        return std::nullopt;
    }
    const std::wstring_view prefix = FamilyPrefix(firmwareVersion);
    for (const std::wstring& entry : files)
    {
        const std::wstring line = Trim(entry);
        const std::size_t slash = line.rfind(L'/');
        if (slash == std::wstring::npos || slash + 1 == line.size())
            continue;
        const std::wstring name = line.substr(slash + 1);
        if (!name.starts_with(vendor) || !IsPlainFileName(name))
            continue;
        const std::wstring_view version = FindVersion(name);
        if (prefix.empty() || !version.starts_with(prefix))
            continue;
        return TFoundVersion{std::wstring(version), name, line};
    }
    return std::nullopt;
}

TUpdateServerRec USCheckForUpdate(const std::wstring& serverUrl, std::wstring_view serial,
                                  std::wstring_view firmwareVersion, std::uint16_t build)
{
    TUpdateServerRec result;
    const auto found = ExtractVersionStrings(GetHTTPFileList(serverUrl), serial, firmwareVersion);
    if (!found)
        return result;
    // A family's prefix is four characters, the build follows it.
    result.UpdateAvailable = StrToInt(std::wstring_view(found->Version).substr(4)) > build;
    result.Version = found->Version;
    result.Description = found->FileName;
    result.DownloadUrl = found->Line;
    return result;
}

void HttpDownloadFile(const std::wstring& url, const std::wstring& fileName)
{
    GlobalLogger().Debug(Format(L"HTTP download file:%s, to: %s", url, fileName));
    const HttpResponse response = Get(HttpRequest{.Url = url});
    if (response.Body.empty())
        throw Exception(GetRes(L"Сервер обновления прислал пустой файл: ") + url);
    WriteFileData(fileName, response.Body);
}

DateTime StrToDat(std::wstring_view text)
{
    if (text.size() != 8 || !IsDigits(text))
        throw Exception(Format(GetRes(L"\"%s\" не является датой"), text));
    const auto date = TryEncodeDate(StrToInt(text.substr(0, 4)), StrToInt(text.substr(4, 2)), StrToInt(text.substr(6)));
    if (!date)
        throw Exception(Format(GetRes(L"\"%s\" не является датой"), text));
    return *date;
}

bool CorrectFolderName(std::wstring_view name)
{
    try
    {
        StrToDat(name);
        return true;
    }
    catch (const Exception&)
    {
        return false;
    }
}

std::vector<std::wstring> GetDirList(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(JoinPath(folder, L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    const ScopeExit close([&] { FindClose(search); });
    do
    {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && CorrectFolderName(entry.cFileName))
            names.emplace_back(entry.cFileName);
    } while (FindNextFileW(search, &entry));
    return names;
}

TFirmwareFolder GetCurrentFirmwarePath(const std::wstring& folder)
{
    if (!FolderExists(folder))
        throw Exception(L"Cannot find directory for firmware update " + folder);
    std::vector<std::wstring> names = GetDirList(folder);
    if (names.empty())
        throw Exception(L"Cannot find folders with firmware in " + folder);
    std::ranges::sort(names);
    return {JoinPath(folder, names.back()), StrToDat(names.back())};
}

TLocalFolderUpdateRec LocalFolderCheckForUpdate(const std::wstring& folder, DateTime firmwareDate, bool newFormat)
{
    GlobalLogger().Debug(L"Check for local folder update: fwversion: " + DateToStr(firmwareDate));
    TLocalFolderUpdateRec result;
    try
    {
        const TFirmwareFolder newest = GetCurrentFirmwarePath(folder);
        result.Version = newest.Date;
        if (firmwareDate >= newest.Date)
            throw Exception(Format(L"Local folder update: No update needed: Last found ver: %s. KKT ver: %s",
                                   DateToStr(newest.Date), DateToStr(firmwareDate)));
        const std::wstring file = JoinPath(newest.Path, FirmwareImageName(newFormat));
        if (!FileExists(file))
            throw Exception(L"Local folder update: Cannot find firmware file " + file);
        result.FileName = file;
        result.UpdateAvailable = true;
        result.Critical = FileExists(JoinPath(newest.Path, CriticalMark));
        GlobalLogger().Debug(L"Update available " + file);
        if (result.Critical)
            GlobalLogger().Debug(L"Critical update");
    }
    catch (const std::exception& error)
    {
        GlobalLogger().Error(MessageOf(error));
    }
    return result;
}

TUpdateService::TUpdateService() : FDownloadPath(JoinPath(GetUserKalvorPath(), L"Firmware")) {}

void TUpdateService::CheckUpdateServer()
{
    Logger.Debug(L"Check for server update: %s fwversion %s", FServerURL, DateToStr(FKKTFirmwareDate));
    TUpdateServerRec result;
    try
    {
        result = USCheckForUpdate(FServerURL, FSerial, FKKTFirmwareVersion, FKKTBuildVersion);
    }
    catch (const std::exception& error)
    {
        Logger.Error(MessageOf(error));
        result = {};
    }
    FCritical = result.Critical;
    FFirmwareVersion = result.Version;
    FUpdateAvailable = result.UpdateAvailable;
    FFileName = result.Description;
    FDownloadPath = result.DownloadUrl;
}

} // namespace tovex
