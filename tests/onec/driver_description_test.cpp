#include "onec/objects/driver_description.h"

#include "foundation/xml.h"
#include "onec/objects/driver_1c30.h"
#include "platform/registry.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

class DriverDescription : public testing::Test, public DriverRig
{
public:
    // Other tests of the program find the settings as they were.
    void TearDown() override { StoreLog(FStoredFile, false); }

    // Stores the log settings that every main object made afterwards starts with. They go straight to the registry,
    // so that the running log never takes up a file that may be one in the current folder.
    static void StoreLog(const std::wstring& file, bool on)
    {
        RegistryKey key = RegistryKey::Create(RegistryRoot::CurrentUser, L"SOFTWARE\\Zenmar\\Tovex\\Param");
        key.WriteString(L"ComLogFile", file);
        key.WriteBool(L"LogOn", on);
    }

    XmlElement Described(int formatVersion)
    {
        std::wstring text;
        EXPECT_TRUE(DescribeDriver(TLogger(L"TDriver1Cst30"), formatVersion, text));
        FDocument = XmlDocument::Parse(text);
        return FDocument.Root(L"DriverDescription");
    }

private:
    const std::wstring FStoredFile = Driver.Get_ComLogFile();
    XmlDocument FDocument{L"none"};
};

TEST_F(DriverDescription, NamesTheInterfaceOfTheFormatVersion)
{
    for (const auto& [version, name] : std::initializer_list<std::pair<int, std::wstring_view>>{
             {30, L"Калвор-М: Ормета с передачей данных в ОФД 3.2 (Win64)"},
             {33, L"Калвор-М: Ормета с передачей данных в ОФД 3.2 (Win64)"},
             {34, L"Калвор-М: Ормета с передачей данных в ОФД 4.4 (Win64)"},
         })
    {
        const XmlElement root = Described(version);
        EXPECT_EQ(root.Attribute(L"Name"), name) << version;
        EXPECT_EQ(root.Attribute(L"Description"), name) << version;
    }
}

TEST_F(DriverDescription, TellsTheVersionsAndTheStoredLogSettings)
{
    StoreLog(L"C:\\logs\\tovex\\tovex.log", false);
    const XmlElement root = Described(30);
    std::vector<std::wstring> attributes;
    for (const std::wstring_view name : {L"EquipmentType", L"IntegrationComponent", L"MainDriverInstalled",
                                         L"DriverVersion", L"IntegrationComponentVersion", L"LogPath", L"LogIsEnabled"})
        attributes.push_back(root.Attribute(name).value_or(L"missing"));
    const std::wstring version = Driver.Get_DriverVersion();
    // The main object's LogOn reads true whether or not the log is written.
    EXPECT_THAT(attributes,
                testing::ElementsAre(L"ККТ", L"true", L"true", version, version, L"C:\\logs\\tovex\\", L"true"));
    EXPECT_THAT(*root.Attribute(L"DownloadURL"), testing::StartsWith(L"https://"));

    StoreLog(L"tovex.log", false);
    EXPECT_EQ(Described(30).Attribute(L"LogPath"), L"");
}

TEST_F(DriverDescription, IsWhatTheDriverObjectOf3xAnswersForItsFormatVersion)
{
    TDriver1Cst30 object;
    object.FFormatVersion = 34;
    std::wstring text;
    EXPECT_TRUE(object.GetDescription(text));
    EXPECT_EQ(XmlDocument::Parse(text).Root(L"DriverDescription").Attribute(L"Name"),
              L"Калвор-М: Ормета с передачей данных в ОФД 4.4 (Win64)");
}

} // namespace
} // namespace tovex::test
