/*
 * Reads documents, notifications and registration data out of the simulated fiscal storage and
 * checks how the driver joins the blocks, bears lost links and saves an archive. A reading starts
 * with a request, and block commands then follow until the data ends. For an archive,
 * FNBeginReadArchive comes first, FNReadArchiveItem adds one document per call, and FNSaveArchive
 * writes what was gathered. Expected contents are taken from the simulator's own stored tags, and
 * Device.Execute prepares documents without going through the driver.
 */
#include "engine/operations/fn_archive.h"
#include "engine/operations/fn_documents.h"
#include "engine/operations/fn_tags.h"
#include "fiscaldata/tlv_codec.h"
#include "platform/files.h"
#include "support/engine/engine_test.h"
#include "support/sandbox.h"
#include "support/simulator/tlv.h"

namespace tovex::test
{
namespace
{

class FNArchive : public EngineTest
{
protected:
    FNArchive()
    {
        // Document 1 is the registration, so the tests can count on two stored documents. Clearing
        // the record keeps this command out of later traces and counts.
        Device.Execute("E0 | 1E 00 00 00"_hex); // the shift's report is document 2
        Device.ClearRecord();
    }

    sim::Octets Tags(std::uint32_t document) const { return Device.State().Storage.Document(document).Tags; }
};

TEST_F(FNArchive, ReadsANotificationBlockByBlockAndConfirmsIt)
{
    sim::Octets notification(200, 0);
    // The 200 bytes all differ, so a block repeated, skipped or put in the wrong place would spoil
    // the comparison.
    for (std::size_t i = 0; i < notification.size(); ++i)
        notification[i] = static_cast<std::uint8_t>(i);
    Device.Change([&](sim::Device& device) { device.Storage.Marking.Notifications.push_back(notification); });

    ASSERT_TRUE(Succeeds(FNBeginReadNotifications));
    EXPECT_EQ(Device.Last(), "FF 71 | 1E 00 00 00"_hex);
    EXPECT_EQ(Printer.NotificationCount, 1);
    EXPECT_EQ(Printer.NotificationNumber, 1);
    EXPECT_EQ(Printer.NotificationSize, 200);

    Bytes read;
    while (std::cmp_less(read.size(), Printer.NotificationSize))
    {
        ASSERT_TRUE(Succeeds(FNReadNotificationBlock));
        // The offset must equal the number of bytes gathered so far, which proves that the blocks
        // follow each other without gaps or overlap.
        EXPECT_EQ(Printer.DataOffset, static_cast<int>(read.size()));
        EXPECT_EQ(Printer.DataBlock.size(), static_cast<std::size_t>(Printer.DataBlockSize));
        Append(read, Printer.DataBlock);
    }
    EXPECT_EQ(read, notification);
    // 200 bytes took two blocks, so the loop did join parts.
    EXPECT_EQ(Device.Count(0xFF72), 2u);

    Printer.CheckSum = 0x34D2C; // a host's wider sum is sent as its low two bytes
    ASSERT_TRUE(Succeeds(FNConfirmNotificationRead));
    EXPECT_EQ(Device.Last(), "FF 73 | 1E 00 00 00 | 01 00 00 00 | 2C 4D"_hex);
    // Confirming removes the notification from the storage's queue; reading alone is not what this
    // checks.
    EXPECT_TRUE(Device.State().Storage.Marking.Notifications.empty());
}

TEST_F(FNArchive, AsksTheStorageOfItselfAndOfTheDocumentInWork)
{
    ASSERT_TRUE(Succeeds(FNGetImplementation));
    EXPECT_EQ(Printer.FNImplementation, L"FN-SIM");
    Printer.TLVData = MakeTLV(1008, Bytes(10, 'a'));
    ASSERT_TRUE(Succeeds(FNSendTLV));
    ASSERT_TRUE(Succeeds(FNGetDocumentSize));
    // Two bytes of tag, two of length and ten of value make 14. The tag has to be sent first, for
    // the size is that of the document in work.
    EXPECT_EQ(Printer.DocumentSize, 14);
    ASSERT_TRUE(Succeeds(FNGetOSUSupportStatus));
    EXPECT_EQ(Device.Last(), "FE 0F | 02 00 00 00"_hex);
    EXPECT_EQ(Printer.FNOSUSupportStatus, 1);
}

TEST_F(FNArchive, ReadsADocumentWholeToTheStoragesEndOfData)
{
    Printer.DocumentNumber = 2;
    ASSERT_TRUE(Succeeds(FNRequestFiscalDocumentTLV));
    EXPECT_EQ(Device.Last(), "FF 3A | 1E 00 00 00 | 02 00 00 00"_hex);
    EXPECT_EQ(Printer.DocumentType, 2);
    EXPECT_EQ(Printer.DataLength, static_cast<int>(Tags(2).size()));

    EXPECT_EQ(ReadFiscalDocumentTLV(Printer), Tags(2));
    // The storage's end of data closes the loop and must not remain as the driver's result.
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_GT(Device.Count(0xFF3B), 2u);
}

TEST_F(FNArchive, ALinkLostThreeTimesOverYieldsNoBytes)
{
    Printer.DocumentNumber = 2;
    ASSERT_TRUE(Succeeds(FNRequestFiscalDocumentTLV));
    // The second block request is dropped three times, after the first block has already arrived.
    Device.Inject(sim::Fault::DropBefore(), {.On = 0xFF3B, .Nth = 2, .Times = 3});
    // The lambda would return a byte count if the reading came back, so NoConnection shows that
    // the first block is not passed off as a whole document.
    EXPECT_EQ(Printer.Run([](TFiscalPrinter& p) { return static_cast<int>(ReadFiscalDocumentTLV(p).size()); }),
              DriverCode::NoConnection);
    EXPECT_TRUE(Device.FaultsSpent());

    // Two losses are borne.
    ASSERT_TRUE(Succeeds(FNRequestFiscalDocumentTLV));
    Device.Inject(sim::Fault::DropBefore(), {.On = 0xFF3B, .Nth = 2, .Times = 2});
    EXPECT_EQ(ReadFiscalDocumentTLV(Printer), Tags(2));
}

TEST_F(FNArchive, InterruptsAReadingLeftOpen)
{
    Printer.DocumentNumber = 2;
    ASSERT_TRUE(Succeeds(FNRequestFiscalDocumentTLV));
    // The interruption ends with the storage's code for no data and not with 0; the empty Reading
    // shows that it did its work.
    EXPECT_EQ(Printer.Run(FNInterruptFiscalDocumentReading), DeviceCode::FnNoRequestedData);
    EXPECT_TRUE(Device.State().Storage.Reading.empty());
}

// Gathers an archive through the driver and takes the saved binary file apart. ReadItem gives the
// operation's return value, which can differ from Printer.ResultCode.
class FNArchiveFile : public FNArchive
{
protected:
    int ReadItem(int number)
    {
        Printer.DocumentNumber = number;
        return Printer.Run(FNReadArchiveItem);
    }

    // The binary report, as the operator of the marking system reads it: each document an STLV of its type.
    std::vector<sim::Octets> SavedDocuments()
    {
        Printer.FNArchiveType = 0;
        Printer.FileName = ScratchPath(L"archive.bin");
        EXPECT_TRUE(Succeeds(FNSaveArchive));
        const sim::Octets file = ReadFileData(Printer.FileName);
        EXPECT_EQ(sim::Octets(file.begin(), file.begin() + 4), "43 52 50 54"_hex); // CRPT
        // The file has an eight-byte head with the count at byte 4, four bytes per document, the
        // documents, and four closing bytes. With 3 documents the data starts at 8 + 12 = 20. One
        // byte of the count is read, which is enough below 256 documents.
        const std::size_t count = file[4];
        const std::size_t dataStart = 8 + 4 * count;
        return sim::SplitTlv(sim::OctetView(file).subspan(dataStart, file.size() - dataStart - 4));
    }
};

TEST_F(FNArchiveFile, BeginsWithTheRegistrationAsTheStorageHoldsIt)
{
    ASSERT_TRUE(Succeeds(FNBeginReadArchive));
    // FF FF stands where a single tag's number would go and asks for the whole of registration 1.
    // Its data then comes through FF3B.
    EXPECT_EQ(Device.Last(0xFF0E), "FF 0E | 1E 00 00 00 | 01 | FF FF"_hex);
    EXPECT_EQ(Device.Trace().substr(0, 20), "FC F7 FF03 FF0E FF3B");
    EXPECT_THAT(SavedDocuments(), testing::ElementsAre(sim::Tlv(1, Tags(1))));

    // Read again as document 1, it is the same and stays once.
    EXPECT_EQ(ReadItem(1), 0);
    EXPECT_EQ(SavedDocuments().size(), 1u);
}

TEST_F(FNArchiveFile, AsksForNoMoreTicketsAfterADocumentWithout)
{
    Device.Execute("41 | 1E 00 00 00"_hex); // document 3 closes the shift
    // Index 2 is document 3. It is given a ticket while document 2 has none, so a missing ticket
    // below can only mean that it was not asked for.
    Device.Change([](sim::Device& device) { device.Storage.Documents.at(2).ConfirmedAt = device.Clock.Now(); });
    ASSERT_TRUE(Succeeds(FNBeginReadArchive));
    EXPECT_EQ(ReadItem(2), 0);
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_EQ(Device.Count(0xFF3C), 1u);
    EXPECT_EQ(ReadItem(3), 0);
    // The count stays at 1: document 2 had no ticket, and that ended the asking for later
    // documents too.
    EXPECT_EQ(Device.Count(0xFF3C), 1u);

    const std::vector<sim::Octets> documents = SavedDocuments();
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[1], sim::Tlv(2, Tags(2)));
    EXPECT_EQ(documents[2], sim::Tlv(5, Tags(3)));

    // A document that the storage does not have is left out, and its error stays to be seen.
    EXPECT_EQ(ReadItem(9), 0);
    EXPECT_EQ(Printer.ResultCode, 0x08);
    EXPECT_EQ(SavedDocuments().size(), 3u);
}

TEST_F(FNArchiveFile, ALostLinkIsTheResultAndNeitherAddsADocumentNorEndsTheTickets)
{
    ASSERT_TRUE(Succeeds(FNBeginReadArchive));
    // The link fails first while the document's tags are being read, and then, with the next
    // fault, while its ticket is requested. In both cases the document must be left out whole, so
    // the archive still holds one.
    Device.Inject(sim::Fault::DropBefore(), {.On = 0xFF3B, .Nth = 2, .Times = 3});
    EXPECT_EQ(ReadItem(2), DriverCode::NoConnection);
    Device.Inject(sim::Fault::DropBefore(), {.On = 0xFF3C, .Times = sim::Forever});
    EXPECT_EQ(ReadItem(2), DriverCode::NoConnection);
    Device.ClearFaults();
    EXPECT_EQ(SavedDocuments().size(), 1u);

    Device.Change([](sim::Device& device) { device.Storage.Documents.at(1).ConfirmedAt = device.Clock.Now(); });
    // Taken as a base, since the failed attempts above may have added to the count.
    const std::size_t asked = Device.Count(0xFF3C);
    EXPECT_EQ(ReadItem(2), 0);
    // A lost link is no answer about tickets, so the next reading asks again.
    EXPECT_EQ(Device.Count(0xFF3C), asked + 1);
    const std::vector<sim::Octets> documents = SavedDocuments();
    ASSERT_EQ(documents.size(), 2u);
    // The value of the outer tag 2 differs from the bare tags because the ticket was added to it.
    EXPECT_NE(sim::FindTag(sim::Tlv(2, Tags(2)), 2), sim::FindTag(documents[1], 2)); // it carries its ticket
}

TEST_F(FNArchiveFile, SavesTextOrBinaryOnly)
{
    ASSERT_TRUE(Succeeds(FNBeginReadArchive));
    Printer.FileName = ScratchPath(L"archive.txt");
    Printer.FNArchiveType = 1;
    ASSERT_TRUE(Succeeds(FNSaveArchive));
    EXPECT_THAT(ReadTextFile(Printer.FileName), testing::HasSubstr(L"Количество документов: 1"));
    Printer.FNArchiveType = 2;
    // A new name is needed, as archive.txt already exists and could not show that a refusal
    // creates no file.
    Printer.FileName = ScratchPath(L"other.txt");
    EXPECT_TRUE(Rejects(FNSaveArchive, L"FNArchiveType"));
    EXPECT_FALSE(FileExists(Printer.FileName));
}

TEST_F(FNArchive, BuildsTheQRTextOfAStoredReceiptOnly)
{
    Device.Execute("8D | 1E 00 00 00 | 00"_hex);
    // The quantity is 1000 thousandths (E8 03) and the price 123 kopecks (7B), which gives the
    // s=1.23 expected below.
    sim::Octets item = "80 | 1E 00 00 00 | E8 03 00 00 00 | 7B 00 00 00 00 | 01 | 00 00 00 00"_hex;
    item.Field("Хлеб", 40);
    Device.Execute(item);
    sim::Octets close =
        "85 | 1E 00 00 00 | 7B 00 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | 00 00 00 00 00 | 00 00 | 00 00 00 00"_hex;
    close.Field("", 40);
    // The second byte of the answer is the error code. Without this check a refused receipt would
    // make the last stored document the shift's report.
    ASSERT_EQ(Device.Execute(close).at(1), 0);
    const sim::FiscalDocument receipt = Device.State().Storage.Documents.back();

    Printer.DocumentNumber = static_cast<int>(receipt.Number);
    ASSERT_TRUE(Succeeds(FNReadFiscalBarcode));
    EXPECT_EQ(Printer.DocumentNumber, static_cast<int>(receipt.Number));
    // The storage's number, though finding the document may have the device tell its own.
    EXPECT_EQ(ToUtf8(Printer.BarCode),
              "t=20250314T1030&s=1.23&fn=9999078900001234&i=3&fp=" + std::to_string(receipt.Sign) + "&n=1");

    // Document 2 is the shift's report, not a receipt, so the refusal names its type.
    Printer.DocumentNumber = 2;
    EXPECT_EQ(Printer.Run(FNReadFiscalBarcode), DriverCode::InvalidProperty);
    EXPECT_EQ(Printer.ResultCodeDescription, InvalidPropText(L"DocumentType (2)"));
}

} // namespace
} // namespace tovex::test
