#include "engine/operations/marking.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

using sim::CodePage;
using sim::Octets;

Octets Fiscal(std::string_view text)
{
    return Octets().Text(text, CodePage::Fiscal);
}

// A receipt with one item is open, so that the storage has an item to bind codes and requisites to.
class Marking : public EngineTest
{
protected:
    void SetUp() override
    {
        ConnectDevice();
        Device.Change([](sim::Device& device) {
            device.Shift.IsOpen = true;
            device.OpenReceipt.emplace().Items.emplace_back();
        });
        Printer.Password = 30;
    }

    sim::Item BoundItem() const { return Device.State().OpenReceipt->Items.back(); }
};

struct ItemCode
{
    int MarkingType;
    std::wstring GTIN, SerialNumber, BarCode;
    Octets Value;
    std::wstring SerialNumberAfter;
};

TEST_F(Marking, TheProductCodeIsBuiltByItsType)
{
    const ItemCode cases[] = {
        {3, L"1", L"ABC1234", L"", "44 4D 00 00 00 00 00 01"_hex + Fiscal("ABC1234      "), L"ABC1234      "},
        {3, L"1", L"ABCDEFGHIJKLMNOP", L"", "44 4D 00 00 00 00 00 01"_hex + Fiscal("ABCDEFGHIJKLM"), L"ABCDEFGHIJKLM"},
        {0x444D, L"4601234567890", L"Код", L"", "44 4D 04 2F 4E F3 B2 D2"_hex + Fiscal("Код"), L"Код"},
        {5, L"46", std::wstring(30, L'7'), L"", "44 4D 00 00 00 00 00 2E"_hex + Fiscal(std::string(24, '7')),
         std::wstring(24, L'7')},
        {2, L"", L"RU-123", L"", "52 46"_hex + Fiscal("RU-123              "), L"RU-123              "},
        {0x450D, L"", L"", L"4601234567890", "45 0D 04 2F 4E F3 B2 D2"_hex, L""},
        {0, L"", L"", std::wstring(35, L'8'), "00 00"_hex + Fiscal(std::string(30, '8')), L""},
        {0x1234, L"", L"", L"Товар", "12 34"_hex + Fiscal("Товар"), L""},
    };
    for (const ItemCode& code : cases)
    {
        SCOPED_TRACE(code.MarkingType);
        Printer.MarkingType = code.MarkingType;
        Printer.GTIN = code.GTIN;
        Printer.SerialNumber = code.SerialNumber;
        Printer.BarCode = code.BarCode;
        const Octets tlv = "8A 04"_hex.U16(code.Value.size()) + code.Value;
        const std::size_t tagsBefore = BoundItem().Tags.size();

        ASSERT_TRUE(Succeeds(FNSendItemCodeData));
        EXPECT_EQ(Device.Last(0xFF4D), "FF 4D | 1E 00 00 00"_hex + tlv);
        const Octets tags = BoundItem().Tags;
        EXPECT_EQ(Octets(sim::OctetView(tags).subspan(tagsBefore)), tlv);
        EXPECT_EQ(Printer.SerialNumber, code.SerialNumberAfter);
    }
}

TEST_F(Marking, AProductCodeWithoutItsPartsIsRefused)
{
    const std::tuple<int, std::wstring, std::wstring, std::wstring, std::wstring_view> cases[] = {
        {3, L"", L"1234567", L"", L"GTIN"},
        {0x444D, L"1", L"", L"", L"SerialNumber"},
        {0x1520, L"1000000000000000", L"1234567", L"", L"GTIN"},
        {5, L"12x", L"1234567", L"", L"GTIN"},
        {2, L"", L"", L"", L"SerialNumber"},
        {0x4508, L"", L"", L"46012345678901234", L"BarCode"},
        {0x490E, L"", L"", L"EAN", L"BarCode"},
        {0x450D, L"", L"", L"$1F", L"BarCode"},
        {0x444D, L"-1", L"1234567", L"", L"GTIN"},
        {0x10000, L"", L"", L"1", L"MarkingType"},
    };
    for (const auto& [type, gtin, serial, barcode, property] : cases)
    {
        Printer.MarkingType = type;
        Printer.GTIN = gtin;
        Printer.SerialNumber = serial;
        Printer.BarCode = barcode;
        EXPECT_TRUE(Rejects(FNSendItemCodeData, property)) << type;
    }
}

TEST_F(Marking, AScannedCodeIsBoundToTheItem)
{
    Printer.BarCode = L"460123456789";
    ASSERT_TRUE(Succeeds(FNSendItemBarcode));
    EXPECT_EQ(Device.Last(0xFF67), "FF 67 | 1E 00 00 00 | 0D"_hex + Octets().Text("0460123456789"));
    EXPECT_EQ(BoundItem().MarkingCode, Octets().Text("0460123456789"));
    EXPECT_EQ(Printer.BarCode, L"460123456789");
    EXPECT_EQ(Printer.MarkingType, 0x4500 + 13);

    Printer.BarCode = L"010460123456789021ABC";
    Printer.MCOSUSign = true;
    ASSERT_TRUE(Succeeds(FNSendItemBarcode));
    EXPECT_EQ(Device.Last(0xFF67), "FF 67 | 1E 00 00 00 | 15"_hex + Octets().Text("010460123456789021ABC") + "FF"_hex);
    EXPECT_EQ(Printer.MarkingType, 0x444D);
    EXPECT_EQ(Printer.CheckItemLocalResult, 3);
    EXPECT_EQ(Printer.KMServerCheckingStatus, 0x0F);

    Printer.BarCode = std::wstring(249, L'1');
    EXPECT_TRUE(Rejects(FNSendItemBarcode, L"Barcode"));
}

TEST_F(Marking, TheStorageChecksACodeWithTheHostsRequisites)
{
    Printer.BarCode = L"010460123456789021ABC";
    Printer.ItemStatus = 255;
    Printer.MCCheckWithOSU = true;
    Printer.TLVData = {0xEF, 0x04, 0x01, 0x00, 0x02};
    ASSERT_TRUE(Succeeds(FNCheckItemBarcode));
    EXPECT_EQ(Device.Last(0xFF61),
              "FF 61 | 1E 00 00 00 | FF 80 15 05"_hex + Octets().Text("010460123456789021ABC") + "EF 04 01 00 02"_hex);
    EXPECT_EQ(Device.State().Storage.Marking.Undecided, Octets().Text("010460123456789021ABC"));
    EXPECT_EQ(Printer.CheckItemLocalResult, 3);
    EXPECT_EQ(Printer.KMServerErrorCode, 0);
    EXPECT_EQ(Printer.KMServerCheckingStatus, 0x0F);

    Printer.ItemStatus = 1;
    Printer.MCCheckWithOSU = false;
    Printer.BarCode = L"123456789012";
    ASSERT_TRUE(Succeeds(FNCheckItemBarcode));
    EXPECT_EQ(Device.Last(0xFF61), "FF 61 | 1E 00 00 00 | 01 00 0D 00"_hex + Octets().Text("0123456789012"));

    const std::tuple<int, int, std::size_t, std::wstring_view> refused[] = {
        {0, 0, 10, L"ItemStatus"},    {7, 0, 10, L"ItemStatus"}, {254, 0, 10, L"ItemStatus"},
        {1, 1, 10, L"CheckItemMode"}, {1, 0, 256, L"BarCode"},
    };
    for (const auto& [status, mode, length, property] : refused)
    {
        Printer.ItemStatus = status;
        Printer.CheckItemMode = mode;
        Printer.BarCode = std::wstring(length, L'5');
        EXPECT_TRUE(Rejects(FNCheckItemBarcode, property)) << status;
        EXPECT_TRUE(Rejects(FNCheckItemBarcode2, property)) << status;
    }

    // Over the numbered protocol the frame would hold them, but their length byte would not.
    Printer.ConnectionParams.ProtocolType = ProtocolTypes::Numbered;
    Printer.ItemStatus = 1;
    Printer.CheckItemMode = 0;
    Printer.BarCode = L"010460123456789021ABC";
    Printer.TLVData = Bytes(256, 0x20);
    EXPECT_TRUE(Rejects(FNCheckItemBarcode, L"TLVData"));
}

TEST_F(Marking, AMeasuredPieceCarriesItsQuantityToTheCheck)
{
    const Octets code = Octets().Text("010460123456789021ABC");
    Printer.BarCode = L"010460123456789021ABC";
    Printer.MeasureUnit = 11;
    Printer.Quantity = 1.5;
    Printer.Numerator = L"1";
    Printer.Denominator = L"3";

    Printer.ItemStatus = 1;
    ASSERT_TRUE(Succeeds(FNCheckItemBarcode2));
    EXPECT_EQ(Device.Last(0xFF61), "FF 61 | 1E 00 00 00 | 01 00 15 00"_hex + code);

    Printer.ItemStatus = 2;
    ASSERT_TRUE(Succeeds(FNCheckItemBarcode2));
    const Octets unit = "3C 08 01 00 0B"_hex;
    EXPECT_EQ(Device.Last(0xFF61),
              "FF 61 | 1E 00 00 00 | 02 00 15 11"_hex + code + unit + "FF 03 08 00 | 01 0F 00 00 00 00 00 00"_hex);

    Printer.ItemStatus = 4;
    Printer.DivisionalQuantity = true;
    ASSERT_TRUE(Succeeds(FNCheckItemBarcode2));
    EXPECT_EQ(Device.Last(0xFF61),
              "FF 61 | 1E 00 00 00 | 04 00 15 2D"_hex + code + unit + "FF 03 08 00 | 00 01 00 00 00 00 00 00"_hex +
                  "0B 05 18 00 | 0D 05 08 00 01 00 00 00 00 00 00 00"_hex + "0E 05 08 00 03 00 00 00 00 00 00 00"_hex);

    // A fraction that is no number is refused whatever the status.
    Printer.ItemStatus = 1;
    Printer.Denominator = L"1/3";
    const std::size_t sent = Device.Received().size();
    EXPECT_EQ(Printer.Run(FNCheckItemBarcode2), -8);
    EXPECT_EQ(Printer.ResultCodeDescription, L"IncorrectDenominatorvalue");
    EXPECT_EQ(Device.Received().size(), sent);
}

TEST_F(Marking, WithoutAScannerToTakeTheStatusTheHandOverFailsButARefusalComesFirst)
{
    Printer.MCScannerAutoSendMCStatus = true;
    Printer.BarCode = L"010460123456789021ABC";
    Printer.ItemStatus = 1;

    EXPECT_EQ(Printer.Run(FNSendItemBarcode), DriverCode::NotSupported);
    EXPECT_EQ(Printer.Run(FNCheckItemBarcode), DriverCode::NotSupported);
    EXPECT_EQ(Device.Count(0xFF61), 1u);

    Device.Inject(sim::Fault::Error(0x7E), {.On = 0xFF67});
    EXPECT_EQ(Printer.Run(FNSendItemBarcode), 0x7E);
    EXPECT_EQ(Printer.ResultCode, 0x7E);
    EXPECT_NE(Printer.ResultCodeDescription, ResultText(DriverCode::NotSupported));
    Device.Inject(sim::Fault::Error(0x7E), {.On = 0xFF61});
    EXPECT_EQ(Printer.Run(FNCheckItemBarcode), 0x7E);
}

TEST_F(Marking, TheOtherCheckIsNotOffered)
{
    EXPECT_EQ(Printer.Run(FNCheckItemBarcodeCrpt), DriverCode::NotSupported);
    EXPECT_EQ(Printer.ResultCode, DriverCode::NotSupported);
    EXPECT_EQ(Device.Received().size(), 0u);
}

} // namespace
} // namespace tovex::test
