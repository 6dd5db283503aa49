#include "engine/operations/fn_tags.h"
#include "engine/property_views.h"
#include "fiscaldata/tlv_codec.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using enum TTagType;

class FNTags : public EngineTest
{
protected:
    void Describe(int tag, TTagType type)
    {
        Printer.TagNumber = tag;
        Printer.TagType = static_cast<int>(type);
    }

    sim::Octets DocumentTags() const { return Device.State().Storage.DraftTags; }
};

TEST_F(FNTags, TurnsATagDescribedByPropertiesIntoItsTLV)
{
    struct Case
    {
        int Tag;
        TTagType Type;
        std::function<void(TDriverState&)> Value;
        sim::Octets TLV;
    };
    const Case cases[] = {
        {1212, ttByte, [](auto& s) { s.TagValueInt = 1; }, "BC 04 01 00 | 01"_hex},
        // Lengths are the dictionary's.
        {1023, ttFVLN,
         [](auto& s) {
             s.TagValueFVLN = 1.5_rub;
             s.TagValueLength = 3;
         },
         "FF 03 08 00 | 01 0F 00 00 00 00 00 00"_hex},
        {1012, ttUnixTime, [](auto& s) { s.TagValueDateTime = DateTime::FromUnixSeconds(1'000'000'000); },
         "F4 03 04 00 | 00 CA 9A 3B"_hex},
        // A fixed-length text is padded to the dictionary's length, whatever the host gave as length.
        {1018, ttString,
         [](auto& s) {
             s.TagValueStr = L"77";
             s.TagValueLength = 2;
         },
         "FA 03 0C 00 | 37 37 20 20 20 20 20 20 20 20 20 20"_hex},
        {1048, ttString, [](auto& s) { s.TagValueStr = L"Ёж"; }, "18 04 02 00 | F0 A6"_hex},
        {1162, ttByteArray, [](auto& s) { s.TagValueBin = "01 02 03"_hex; }, "8A 04 03 00 | 01 02 03"_hex},
        // Bytes of a VLN are a little-endian number, written in as many bytes as the length says.
        {1102, ttVLN, [](auto& s) { s.TagValueBin = "10 27"_hex; }, "4E 04 06 00 | 10 27 00 00 00 00"_hex},
        // A tag that the dictionary lacks keeps the host's description.
        {60000, ttByte, [](auto& s) { s.TagValueInt = 7; }, "60 EA 01 00 | 07"_hex},
        {60001, ttVLN,
         [](auto& s) {
             s.TagValueBin = "10 27"_hex;
             s.TagValueLength = 3;
         },
         "61 EA 03 00 | 10 27 00"_hex},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.Tag);
        Describe(test.Tag, test.Type);
        test.Value(Printer);
        ASSERT_TRUE(Succeeds(GetTagAsTLV));
        EXPECT_EQ(Printer.TLVData, test.TLV);
        EXPECT_EQ(Printer.TagType, static_cast<int>(test.Type));
    }
    EXPECT_EQ(Device.Received().size(), 0u);
}

TEST_F(FNTags, RefusesATypeItCannotEncodeAndAnEmptyText)
{
    Describe(1048, ttStringNotFixed);
    EXPECT_TRUE(Rejects(GetTagAsTLV, L"TagType"));
    Describe(1048, static_cast<TTagType>(12));
    EXPECT_TRUE(Rejects(FNSendTag, L"TagType"));
    Describe(1048, ttString);
    EXPECT_TRUE(Rejects(FNSendTagOperation, L"TagValueStr"));
}

TEST_F(FNTags, AVLNThatWasNoNumberFailsRatherThanCarryTheBytesBeforeIt)
{
    Describe(1229, ttVLN);
    Set_TagValueVLN(Printer, L"500");
    Set_TagValueVLN(Printer, L"abc");
    EXPECT_TRUE(Rejects(FNSendTagOperation, L"TagValueVLN"));

    // Each way of giving the bytes anew is taken.
    Set_TagValueBinHex(Printer, L"0A");
    ASSERT_TRUE(Succeeds(GetTagAsTLV));
    EXPECT_EQ(Printer.TLVData, "CD 04 06 00 | 0A 00 00 00 00 00"_hex);
    Set_TagValueVLN(Printer, L"abc");
    Set_TagValueBin(Printer, "0B"_hex);
    ASSERT_TRUE(Succeeds(GetTagAsTLV));
    EXPECT_EQ(Printer.TLVData, "CD 04 06 00 | 0B 00 00 00 00 00"_hex);
    Set_TagValueVLN(Printer, L"abc");
    Set_TagValueVLN(Printer, L"120");
    ASSERT_TRUE(Succeeds(GetTagAsTLV));
    EXPECT_EQ(Printer.TLVData, "CD 04 06 00 | 78 00 00 00 00 00"_hex);
}

TEST_F(FNTags, DescribesTagsFromTheDictionary)
{
    Printer.TagNumber = 1018;
    ASSERT_TRUE(Succeeds(FNGetTagDescription));
    EXPECT_EQ(Printer.TagType, static_cast<int>(ttString));
    EXPECT_EQ(Printer.TagValueLength, 12);
    EXPECT_EQ(Printer.TagDescription, L"ИНН пользователя");

    Printer.TagNumber = 60000;
    EXPECT_EQ(Printer.Run(FNGetTagDescription), DriverCode::UnknownTag);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Неизвестный тег");
}

TEST_F(FNTags, SendsATagForTheDocumentAndForTheItem)
{
    Describe(1212, ttByte);
    Printer.TagValueInt = 1;
    ASSERT_TRUE(Succeeds(FNSendTag));
    EXPECT_EQ(Device.Last(), "FF 0C | 1E 00 00 00 | BC 04 01 00 01"_hex);
    EXPECT_EQ(DocumentTags(), "BC 04 01 00 01"_hex);

    Device.Script(0xFF4D); // as after an item
    ASSERT_TRUE(Succeeds(FNSendTagOperation));
    EXPECT_EQ(Device.Last(), "FF 4D | 1E 00 00 00 | BC 04 01 00 01"_hex);
}

TEST_F(FNTags, ToleratesARefusedOptionalRequisiteOnly)
{
    Printer.TagValueStr = L"X";
    Describe(1119, ttString);
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF0C});
    EXPECT_TRUE(Succeeds(FNSendTag));
    EXPECT_EQ(Printer.ResultCode, 0);
    EXPECT_EQ(Device.Count(0xFF0C), 1u);

    Describe(1048, ttString);
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xFF0C});
    EXPECT_EQ(Printer.Run(FNSendTag), 0x33);
}

TEST_F(FNTags, ALongTLVGoesThroughTheDataBufferInProtocol1)
{
    const Bytes tlv = MakeTLV(1048, Bytes(244, 'A'));
    ASSERT_EQ(tlv.size(), 248u);
    Printer.TLVData = tlv;
    ASSERT_TRUE(Succeeds(FNSendTLV));
    EXPECT_EQ(Device.Trace(), "FC F7 DD DD DD DD FF64");
    EXPECT_EQ(Device.Executed(0xDD).at(3), sim::Octets("DD | 1E 00 00 00 | 01 03"_hex).Add(Slice(tlv, 192)));
    EXPECT_EQ(Device.Last(0xFF64), "FF 64 | 1E 00 00 00"_hex);
    EXPECT_EQ(DocumentTags(), tlv);

    // The same reaches a device that speaks protocol 2 in one command.
    sim::Simulator device;
    sim::TcpServer server(device, sim::Protocol::Two);
    TFiscalPrinter printer;
    PointAt(printer, server);
    printer.ConnectionParams.ProtocolType = ProtocolTypes::Numbered;
    printer.TLVData = tlv;
    ASSERT_EQ(printer.Run(FNSendTLV), 0);
    EXPECT_EQ(device.Last(), sim::Octets("FF 0C | 1E 00 00 00"_hex).Add(tlv));
}

TEST_F(FNTags, AnItemTLVTooLongForProtocol1IsRefusedUnsent)
{
    Printer.TLVData = MakeTLV(1191, Bytes(246, 'A'));
    EXPECT_EQ(Printer.Run(FNSendTLVOperation), DriverCode::TlvTooLong);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Длина данных TLV структуры превышает допустимую");
    EXPECT_EQ(Device.Received().size(), 0u);
}

TEST_F(FNTags, BuildsAnSTLVTagByTagAndSendsItWhole)
{
    Describe(1084, ttSTLV);
    ASSERT_TRUE(Succeeds(FNBeginSTLVTag));
    EXPECT_EQ(Printer.TagID, 0);
    Describe(1085, ttString);
    Printer.TagValueStr = L"N";
    ASSERT_TRUE(Succeeds(FNAddTag));
    Describe(1223, ttSTLV);
    ASSERT_TRUE(Succeeds(FNBeginSTLVTag));
    const int inner = Printer.TagID;
    EXPECT_NE(inner, 0);
    Describe(1073, ttString);
    Printer.TagValueStr = L"1";
    ASSERT_TRUE(Succeeds(FNAddTag));
    Printer.TagID = 0;
    Describe(1086, ttString);
    Printer.TagValueStr = L"V";
    ASSERT_TRUE(Succeeds(FNAddTag));

    ASSERT_TRUE(Succeeds(FNSendSTLVTag));
    const sim::Octets stlv = "3C 04 13 00 | 3D 04 01 00 4E | C7 04 05 00 31 04 01 00 31 | 3E 04 01 00 56"_hex;
    EXPECT_EQ(Device.Last(), sim::Octets("FF 0C | 1E 00 00 00"_hex).Add(stlv));
    EXPECT_EQ(Printer.TLVData, stlv);

    // Sent, the structure is finished: nothing more may be added until another is begun.
    EXPECT_EQ(Printer.Run(FNAddTag), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Call FNBeginSTLVTag first");
    Describe(1084, ttSTLV);
    ASSERT_TRUE(Succeeds(GetTagAsTLV));
    EXPECT_EQ(Printer.TLVData, stlv);
}

TEST_F(FNTags, RefusesToMisbuildAnSTLV)
{
    Describe(1084, ttSTLV);
    ASSERT_TRUE(Succeeds(FNBeginSTLVTag));
    EXPECT_EQ(Printer.Run(FNAddTag), DriverCode::Unknown);
    EXPECT_EQ(Printer.ResultCodeDescription, L"Use FNBeginSTLVTag to add STLV");
    Printer.TagID = 5;
    Describe(1085, ttString);
    EXPECT_TRUE(Rejects(FNAddTag, L"TagID"));
    EXPECT_TRUE(Rejects(FNBeginSTLVTag, L"TagID"));
}

TEST_F(FNTags, MovesDataThroughTheStoragesBuffer)
{
    Device.Execute("E0 | 1E 00 00 00"_hex); // a shift report awaits the operator
    Printer.Password = 30;
    ASSERT_TRUE(Succeeds(FNGetBufferData));
    ASSERT_GT(Printer.DataLength, 0);
    const int length = Printer.DataLength;
    Printer.DataBlockNumber = 0;
    Printer.DataLength = 4;
    ASSERT_TRUE(Succeeds(FNReadBufferDataBlock));
    EXPECT_EQ(Device.Last(), "FF 31 | 1E 00 00 00 | 00 00 | 04"_hex);
    EXPECT_EQ(Printer.DataBlock.size(), 4u);
    EXPECT_LE(4, length);

    Printer.DataLength = 256;
    EXPECT_TRUE(Rejects(FNReadBufferDataBlock, L"DataLength"));
    Printer.DataLength = 3;
    ASSERT_TRUE(Succeeds(FNStartWriteBufferData));
    EXPECT_EQ(Device.Last(), "FF 32 | 1E 00 00 00 | 03 00"_hex);
    Printer.DataBlock = "AA BB CC"_hex;
    ASSERT_TRUE(Succeeds(FNWriteBufferDataBlock));
    EXPECT_EQ(Device.Last(), "FF 33 | 1E 00 00 00 | 00 00 | 03 | AA BB CC"_hex);
    EXPECT_EQ(Device.State().Storage.Ofd.Answers.size(), 1u);
}

TEST_F(FNTags, ReadsWhetherReceiptsPrintTheUsersRequisiteAsTheAdministrator)
{
    Device.Change([](sim::Device& device) { device.Tables.SetNumber(17, 1, 12, 1); });
    Printer.SysAdminPassword = 30;
    Printer.Password = 1;
    int value = -1;
    ASSERT_EQ(ReadPrintUserRequisite(Printer, value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(Device.Last(0x1F), "1F | 1E 00 00 00 | 11 | 01 00 | 0C"_hex);
    EXPECT_EQ(Printer.Password, 1);

    Device.Inject(sim::Fault::Error(0x5D), {.On = 0x1F, .Times = sim::Forever});
    EXPECT_EQ(ReadPrintUserRequisite(Printer, value), 0x5D);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Printer.Password, 1);
}

} // namespace
} // namespace tovex::test
