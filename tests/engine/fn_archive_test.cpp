#include "engine/operations/fn_archive.h"
#include "engine/operations/fn_documents.h"
#include "engine/operations/fn_tags.h"
#include "fiscaldata/tlv_codec.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class FNArchive : public EngineTest
{
protected:
    FNArchive() { Device.Execute("E0 | 1E 00 00 00"_hex); } // the shift's report is document 2

    sim::Octets Tags(std::uint32_t document) const { return Device.State().Storage.Document(document).Tags; }
};

TEST_F(FNArchive, ReadsANotificationBlockByBlockAndConfirmsIt)
{
    sim::Octets notification(200, 0);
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
        EXPECT_EQ(Printer.DataOffset, static_cast<int>(read.size()));
        EXPECT_EQ(Printer.DataBlock.size(), static_cast<std::size_t>(Printer.DataBlockSize));
        Append(read, Printer.DataBlock);
    }
    EXPECT_EQ(read, notification);
    EXPECT_EQ(Device.Count(0xFF72), 2u);

    Printer.CheckSum = 0x10000;
    EXPECT_TRUE(Rejects(FNConfirmNotificationRead, L"CheckSum"));
    Printer.CheckSum = 0x4D2C;
    ASSERT_TRUE(Succeeds(FNConfirmNotificationRead));
    EXPECT_EQ(Device.Last(), "FF 73 | 1E 00 00 00 | 01 00 00 00 | 2C 4D"_hex);
    EXPECT_TRUE(Device.State().Storage.Marking.Notifications.empty());
}

TEST_F(FNArchive, AsksTheStorageOfItselfAndOfTheDocumentInWork)
{
    ASSERT_TRUE(Succeeds(FNGetImplementation));
    EXPECT_EQ(Printer.FNImplementation, L"FN-SIM");
    Printer.TLVData = MakeTLV(1008, Bytes(10, 'a'));
    ASSERT_TRUE(Succeeds(FNSendTLV));
    ASSERT_TRUE(Succeeds(FNGetDocumentSize));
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
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_GT(Device.Count(0xFF3B), 2u);
}

TEST_F(FNArchive, ALinkLostThreeTimesOverYieldsNoBytes)
{
    Printer.DocumentNumber = 2;
    ASSERT_TRUE(Succeeds(FNRequestFiscalDocumentTLV));
    Device.Inject(sim::Fault::DropBefore(), {.On = 0xFF3B, .Nth = 2, .Times = 3});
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
    EXPECT_EQ(Printer.Run(FNInterruptFiscalDocumentReading), DeviceCode::FnNoRequestedData);
    EXPECT_TRUE(Device.State().Storage.Reading.empty());
}

} // namespace
} // namespace tovex::test
