// Two sources of new firmware: the update server, a plain HTTP file server whose listing names firmware files by
// vendor and version, and a local folder with one sub-folder per firmware date.
#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovex
{

struct TUpdateServerRec
{
    bool UpdateAvailable = false; // the version found has a higher build than the device's
    bool Critical = false;        // this source never says so
    std::wstring Version;         // such as "3.4.1234"
    std::wstring Description;     // the file's name
    std::wstring DownloadUrl;     // the listing's whole line
};

struct TLocalFolderUpdateRec
{
    bool UpdateAvailable = false;
    bool Critical = false; // the newest dated folder holds "critical.ini"
    DateTime Version;      // the date of the newest dated folder, once it was found
    std::wstring FileName;
};

// A line of the listing that fits the device.
struct TFoundVersion
{
    std::wstring Version;
    std::wstring FileName; // after the line's last "/"
    std::wstring Line;
};

// The image that a firmware folder holds for a device of the new format, whose identification field has no "-", or
// for an older one.
std::wstring_view FirmwareImageName(bool newFormat);

// The vendor code that begins the server's file names for a model code, the 7th to 10th characters of a serial
// number; empty for an unknown model.
std::wstring VendorOfModel(std::wstring_view modelCode);

// Raises "Ошибка HTTP: ..." for an error status and "Ошибка HTTP-запроса: ..." for any other failure.
std::vector<std::wstring> GetHTTPFileList(const std::wstring& serverUrl);

// The first line in the server's order whose file begins with the device's vendor code and carries a version of the
// device's family: "3.4." for "C.4", "4.4." for "D.4". A line whose name is no plain file name is passed over, since
// that name becomes a local file.
std::optional<TFoundVersion> ExtractVersionStrings(const std::vector<std::wstring>& files, std::wstring_view serial,
                                                   std::wstring_view firmwareVersion);

// Failures of the listing reach the caller.
TUpdateServerRec USCheckForUpdate(const std::wstring& serverUrl, std::wstring_view serial,
                                  std::wstring_view firmwareVersion, std::uint16_t build);

// The file is written only once the whole of a successful, non-empty answer has come; a failure raises as the
// listing's do.
void HttpDownloadFile(const std::wstring& url, const std::wstring& fileName);

// "yyyymmdd"; raises on anything else.
DateTime StrToDat(std::wstring_view text);
bool CorrectFolderName(std::wstring_view name);
// The names of the folder's sub-folders that are dates.
std::vector<std::wstring> GetDirList(const std::wstring& folder);

struct TFirmwareFolder
{
    std::wstring Path;
    DateTime Date;
};

// The newest dated sub-folder; raises when the folder is missing or has none.
TFirmwareFolder GetCurrentFirmwarePath(const std::wstring& folder);

// The newest dated folder's image for the device's format. Never raises: what goes wrong is
// logged, and the result says no update.
TLocalFolderUpdateRec LocalFolderCheckForUpdate(const std::wstring& folder, DateTime firmwareDate, bool newFormat);

// How the firmware update plug-in asks the update server. It polls nothing by itself: it answers its owner's calls.
class TUpdateService
{
public:
    TUpdateService();

    // Neither starts nor stops anything: the service only answers calls.
    void Start() {}
    void Stop() {}

    // A check that fails is logged and reports no update, so that an earlier answer cannot act again.
    void CheckUpdateServer();

    void SetFKKTFirmwareDate(DateTime value) { FKKTFirmwareDate = value; }
    void SetFKKTFirmwareVersion(std::wstring value) { FKKTFirmwareVersion = std::move(value); }
    void SetFKKTBuildVersion(std::uint16_t value) { FKKTBuildVersion = value; }

    std::wstring FServerURL;
    std::wstring FSerial;
    // Before a check, where firmware is kept; after one, the address of the file found.
    std::wstring FDownloadPath;

    bool FUpdateAvailable = false;
    bool FCritical = false;
    std::wstring FFirmwareVersion;
    std::wstring FFileName;

private:
    DateTime FKKTFirmwareDate;
    std::wstring FKKTFirmwareVersion;
    std::uint16_t FKKTBuildVersion = 0;
};

} // namespace tovex
