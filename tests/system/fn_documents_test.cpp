// Documents of the fiscal storage through the registered library: read back as text, and gathered into an archive
// file.

#include "platform/files.h"
#include "support/sandbox.h"
#include "support/simulator/tlv.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

class FNDocuments : public testing::Test, public DriverRig
{
protected:
    FNDocuments() { Device.Execute("E0 | 1E 00 00 00"_hex); } // the shift's report is document 2
};

TEST_F(FNDocuments, ReadsADocumentAsTextAndTheArchiveIntoAFile)
{
    Driver.Set_DocumentNumber(2);
    ASSERT_EQ(Driver.FNGetDocumentAsString(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_THAT(ToUtf8(Driver.Get_StringForPrinting()), testing::HasSubstr("9999078900001234"));

    ASSERT_EQ(Driver.FNBeginReadArchive(), 0);
    for (const int document : {1, 2})
    {
        Driver.Set_DocumentNumber(document);
        ASSERT_EQ(Driver.FNReadArchiveItem(), 0);
    }
    Driver.Set_FNArchiveType(0);
    Driver.Set_FileName(ScratchPath(L"archive.bin"));
    ASSERT_EQ(Driver.FNSaveArchive(), 0);

    // The registration once, then the shift's report, each an STLV of its type, and a CRC at the end.
    const Bytes file = ReadFileData(ScratchPath(L"archive.bin"));
    ASSERT_GT(file.size(), 16u);
    EXPECT_EQ(sim::Octets(file.begin(), file.begin() + 8), "43 52 50 54 | 02 00 00 00"_hex);
    const std::size_t data = 8 + 2 * 4;
    const std::vector<sim::Octets> documents =
        sim::SplitTlv(sim::OctetView(file).subspan(data, file.size() - data - 4));
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0][0], 1);
    EXPECT_EQ(documents[1][0], 2);
}

} // namespace
} // namespace tovex::test
