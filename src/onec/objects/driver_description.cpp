#include "onec/objects/driver_description.h"

#include "foundation/xml.h"
#include "onec/objects/member_calls_1c.h"
#include "onec/packages/marking_documents.h"
#include "platform/files.h"
#include "typelib/driver.h"

namespace tovex
{
namespace
{

// The first format version of interface 4.x.
constexpr int FormatVersion44 = 34;

} // namespace

std::wstring GetDriverVersion()
{
    return Tovex_create().Get_DriverVersion();
}

std::wstring GetLogState(bool& logIsEnabled)
{
    const DriverClient driver = Tovex_create();
    logIsEnabled = driver.Get_LogOn();
    return ExtractFilePath(driver.Get_ComLogFile());
}

std::wstring GetDriverDescription(int formatVersion)
{
    const std::wstring name = std::wstring(L"Калвор-М: Ормета с передачей данных в ОФД ") +
                              (formatVersion < FormatVersion44 ? L"3.2" : L"4.4") + L" (Win64)";
    const std::wstring driverVersion = GetDriverVersion();
    const std::wstring componentVersion = GetDriverVersion();
    bool logIsEnabled = false;
    const std::wstring logPath = GetLogState(logIsEnabled);

    XmlDocument document(L"DriverDescription");
    document.Root()
        .SetAttribute(L"Name", name)
        .SetAttribute(L"Description", name)
        .SetAttribute(L"EquipmentType", L"ККТ")
        .SetAttribute(L"IntegrationComponent", To1Cbool(true))
        .SetAttribute(L"MainDriverInstalled", To1Cbool(true))
        .SetAttribute(L"DriverVersion", driverVersion)
        .SetAttribute(L"IntegrationComponentVersion", componentVersion)
        .SetAttribute(L"DownloadURL", DriverDownloadURL)
        .SetAttribute(L"LogPath", logPath)
        .SetAttribute(L"LogIsEnabled", To1Cbool(logIsEnabled));
    return document.Text();
}

bool DescribeDriver(const TLogger& logger, int formatVersion, std::wstring& driverDescription)
{
    logger.Debug(L"GetDescription");
    driverDescription = GetDriverDescription(formatVersion);
    logger.Debug(L"GetDescription.end");
    return true;
}

} // namespace tovex
