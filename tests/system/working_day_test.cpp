/*
 * Drives the driver object through whole working days against a simulated device and checks both
 * ends: the frames the device received and the state it was left in. A test sets properties on
 * Driver, calls a method that returns a result code, then reads Device.Last for a command's latest
 * frame, Device.Trace for the sequence of codes and Device.State for receipts, cash and storage.
 * Properties keep their values between calls, so a later command reuses what an earlier step set.
 * The derived fixtures differ in the device profile they start from.
 */
#include "platform/format.h"
#include "support/checks.h"
#include "support/simulator/tlv.h"
#include "support/typelib/driver_rig.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;
using testing::HasSubstr;

// A derived fixture picks another device by passing its own profile up to DriverRig. The default
// profile demands proof of a key, which shows in a trace as FF65 FF66 right before the command
// being proved.
class WorkingDay : public testing::Test, public DriverRig
{
public:
    explicit WorkingDay(const sim::Profile& profile = sim::Profile::Authorising()) : DriverRig(profile) {}

    // Sends nothing: it loads the properties that the next command, such as FNOperation, reads.
    // The name stays in StringForPrinting until it is replaced, so the tests blank it before they
    // close a receipt.
    void Item(std::wstring_view name, Currency price, double quantity)
    {
        Driver.Set_CheckType(1);
        Driver.Set_Quantity(quantity);
        Driver.Set_Price(price);
        Driver.Set_Tax1(1);
        Driver.Set_StringForPrinting(name);
    }
};

// The steps build on one another: the code is checked and accepted, the item is registered, the
// code is bound to it, and the receipt is closed last. ASSERT_EQ stops the test at the first step
// that fails.
TEST_F(WorkingDay, SellsAMarkedItemOnADeviceThatDemandsProof)
{
    const std::string code = "010460406000600021N4N57RSCBUZTQ";
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    // Nothing below opens the shift by hand; this property lets the first item open it.
    Driver.Set_AutoOpenSession(true);
    ASSERT_EQ(Driver.Connect(), 0);

    Driver.Set_BarCode(std::wstring(code.begin(), code.end()));
    Driver.Set_ItemStatus(1);
    Driver.Set_CheckItemMode(0);
    Driver.Set_TLVData(L"");
    ASSERT_EQ(Driver.FNCheckItemBarcode(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    ASSERT_EQ(Driver.FNAcceptMarkingCode(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());

    Item(L"Молоко", 89.9_rub, 2.5);
    Driver.Set_PaymentItemSign(33);
    Driver.Set_ProductAssignedStatus(1);
    ASSERT_EQ(Driver.FNOperation(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    ASSERT_EQ(Driver.FNBindMarkingItem(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    // After the command code comes the password, 30 as 1E 00 00 00, then one tag: number 083Eh,
    // which is 2110, low byte first, length 1 and value 1.
    EXPECT_EQ(Device.Last(0xFF4D), "FF 4D | 1E 00 00 00 | 3E 08 01 00 01"_hex);

    // 224.75 in all: 200 by card and 24.75 of 50 in cash.
    Driver.Set_Summ1(50_rub);
    Driver.Set_Summ2(200_rub);
    Driver.Set_StringForPrinting(L"");
    ASSERT_EQ(Driver.FNCloseCheckEx(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    // 250.00 paid less 89.90 × 2.5 = 224.75 leaves 25.25.
    EXPECT_EQ(Driver.Get_Change(), 25.25_rub);
    EXPECT_THAT(Device.Trace(), HasSubstr("11 FF65 FF66 FF45"));
    EXPECT_EQ(Device.State().Shift.Receipts.back().Items.front().MarkingCode, sim::Octets().Text(code));
}

TEST_F(WorkingDay, RefusesToSignWithAKeyOfTheWrongLength)
{
    Driver.Set_AuthKey(L"00 11 22");
    ASSERT_EQ(Driver.Connect(), 0);
    // Drops the exchange made by Connect, which accepts the three-byte key. The empty record below
    // then proves that WriteAuthKey refused it without sending anything.
    Device.ClearRecord();
    EXPECT_EQ(Driver.WriteAuthKey(), -9);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Неверное значение свойства AuthKey.");
    EXPECT_TRUE(Device.Received().empty());
}

// The classic commands on a device that demands proof: each document that counts is authorised, and the shift ends
// with the daily report.
TEST_F(WorkingDay, RunsAClassicDayFromCashInToTheDailyReport)
{
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    ASSERT_EQ(Driver.Connect(), 0);
    Device.ClearRecord();
    ASSERT_EQ(Driver.OpenSession(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_THAT(Device.Trace(), HasSubstr("FF65 FF66 E0"));

    Driver.Set_Summ1(100_rub);
    ASSERT_EQ(Driver.CashIncome(), 0);
    // Money travels in kopecks as five bytes, low byte first: 100.00 is 10000, or 2710h.
    EXPECT_EQ(Device.Last(0x50), "50 | 1E 00 00 00 | 10 27 00 00 00"_hex);

    Driver.Set_Quantity(1.5);
    Driver.Set_Price(10.5_rub);
    Driver.Set_Department(1);
    Driver.Set_Tax1(1);
    Driver.Set_StringForPrinting(L"Молоко");
    ASSERT_EQ(Driver.Sale(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    // Quantity goes in thousandths and price in kopecks: 1.5 is 1500, or 05DCh, and 10.50 is 1050,
    // or 041Ah. The department, four tax bytes and the name filled up to 40 bytes follow.
    EXPECT_EQ(Device.Last(0x80), "80 | 1E 00 00 00 | DC 05 00 00 00 | 1A 04 00 00 00 | 01 | 01 00 00 00"_hex +
                                     sim::Octets().Field("Молоко", 40));
    Driver.Set_Summ1(1_rub);
    Driver.Set_StringForPrinting(L"Скидка");
    ASSERT_EQ(Driver.Discount(), 0);
    EXPECT_EQ(Device.Last(0x86),
              "86 | 1E 00 00 00 | 64 00 00 00 00 | 01 00 00 00"_hex + sim::Octets().Field("Скидка", 40));
    Driver.Set_Summ1(20_rub);
    Driver.Set_StringForPrinting(L"");
    // Cleared so that the trace can be compared whole: closing takes the proof and 85h, nothing
    // more.
    Device.ClearRecord();
    ASSERT_EQ(Driver.CloseCheck(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Device.Trace(), "FF65 FF66 85");
    // 10.50 × 1.5 = 15.75, less the discount of 1.00 is 14.75, so 20.00 tendered gives back 5.25.
    EXPECT_EQ(Driver.Get_Change(), 5.25_rub);

    // Price, department and tax carry over from the sale. A quantity of 1 goes out as 1000, or
    // 03E8h.
    Driver.Set_Quantity(1);
    Driver.Set_StringForPrinting(L"Молоко");
    ASSERT_EQ(Driver.ReturnSale(), 0);
    EXPECT_EQ(Device.Last(0x82), "82 | 1E 00 00 00 | E8 03 00 00 00 | 1A 04 00 00 00 | 01 | 01 00 00 00"_hex +
                                     sim::Octets().Field("Молоко", 40));
    Driver.Set_Summ1(10.5_rub);
    Driver.Set_StringForPrinting(L"");
    ASSERT_EQ(Driver.CloseCheck(), 0);

    Driver.Set_Summ1(50_rub);
    ASSERT_EQ(Driver.CashOutcome(), 0);
    EXPECT_EQ(Device.Last(0x51), "51 | 1E 00 00 00 | 88 13 00 00 00"_hex);

    const sim::Device day = Device.State();
    ASSERT_EQ(day.Shift.Receipts.size(), 2u);
    // The literals are kopecks, with the digit separator where the decimal point would be: 14'75
    // is 1475.
    EXPECT_EQ(day.Shift.Receipts[0].Total(), 14'75);
    EXPECT_EQ(day.Shift.Receipts[1].Kind, sim::ReceiptKind::SaleReturn);
    // The sale adds 14.75 and not the 20.00 tendered, because the change went back. The sum is
    // 54.25.
    EXPECT_EQ(day.Cash, 100'00 + 14'75 - 10'50 - 50'00);

    ASSERT_EQ(Driver.PrintReportWithoutCleaning(), 0);
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    // The report without cleaning has left the shift open. Clearing the record here makes the
    // trace begin with the proof for the report that closes it.
    Device.ClearRecord();
    ASSERT_EQ(Driver.PrintReportWithCleaning(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_THAT(Device.Trace(), testing::StartsWith("FF65 FF66 41"));
    EXPECT_FALSE(Device.State().Shift.IsOpen);
}

// A receipt of a fractional quantity with a tag of its own, then a correction, and the receipt read back from the
// storage tag by tag.
TEST_F(WorkingDay, ReadsBackAReceiptWithItsTagsAfterACorrection)
{
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    Driver.Set_AutoOpenSession(true);
    ASSERT_EQ(Driver.Connect(), 0);
    // A quarter of a loaf: one unit, and the fraction in two tags of the item.
    Item(L"Хлеб", 45_rub, 1);
    Driver.Set_DivisionalQuantity(true);
    Driver.Set_Numerator(L"1");
    Driver.Set_Denominator(L"4");
    ASSERT_EQ(Driver.FNOperation(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    const sim::Octets item = Device.Last(0xFF46);
    // Bytes 7 to 12 come after the command code, the password and one more byte. They hold the
    // quantity in millionths: 1 is 1000000, or 0F4240h.
    EXPECT_EQ(sim::Octets(item.begin() + 7, item.begin() + 13), "40 42 0F 00 00 00"_hex);
    std::vector<std::uint64_t> fraction;
    // The tags start at byte 6, past the command code and the password. A command without either
    // tag adds nothing, so the list must come out as the numerator 1 followed by the denominator
    // 4.
    for (const sim::Octets& command : Device.Executed(0xFF4D))
        for (const std::uint16_t tag : {1293, 1294})
            if (const auto value = sim::FindNumber(sim::OctetView(command).subspan(6), tag))
                fraction.push_back(*value);
    EXPECT_THAT(fraction, testing::ElementsAre(1u, 4u));
    Driver.Set_DivisionalQuantity(false);
    Driver.Set_TagNumber(1021);
    Driver.Set_TagType(7);
    Driver.Set_TagValueStr(L"Петрова");
    ASSERT_EQ(Driver.FNSendTag(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    // Tag 1021 is 03FDh, low byte first. The length is 7 because the fiscal code page takes one
    // byte for a letter.
    EXPECT_EQ(Device.Last(0xFF0C),
              "FF 0C | 1E 00 00 00 | FD 03 07 00"_hex + sim::Octets().Text("Петрова", sim::CodePage::Fiscal));
    Driver.Set_Summ1(45_rub);
    Driver.Set_StringForPrinting(L"");
    ASSERT_EQ(Driver.FNCloseCheckEx(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    // Copied now, since back() will be another document once a later one is stored.
    const sim::FiscalDocument receipt = Device.State().Storage.Documents.back();
    EXPECT_EQ(sim::FindText(receipt.Tags, 1021), "Петрова");

    Driver.Set_Summ1(12.34_rub);
    Driver.Set_CheckType(2);
    ASSERT_EQ(Driver.FNBeginCorrectionReceipt(), 0);
    Device.ClearRecord();
    ASSERT_EQ(Driver.FNBuildCorrectionReceipt(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_THAT(Device.Trace(), testing::EndsWith("FF65 FF66 FF36"));
    // 12.34 is 1234 kopecks, or 04D2h, and the last byte is the check type set above.
    EXPECT_EQ(Device.Last(0xFF36), "FF 36 | 1E 00 00 00 | D2 04 00 00 00 | 02"_hex);
    EXPECT_TRUE(Device.State().Shift.Receipts.back().IsCorrection);

    Driver.Set_DocumentNumber(static_cast<int>(receipt.Number));
    ASSERT_EQ(Driver.FNRequestFiscalDocumentTLV(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    sim::Octets tags;
    int result = 0;
    // Reads until a call returns something other than 0. The limit of 100 blocks keeps a storage
    // that reports no end from hanging the test: result would stay 0 and the check for 8 would
    // fail.
    for (int block = 0; block < 100 && (result = Driver.FNReadFiscalDocumentTLV()) == 0; ++block)
        tags.Add(sim::FromHex(ToUtf8(Driver.Get_TLVDataHex())));
    EXPECT_EQ(result, 8) << "the storage's end of data";
    // The blocks are joined before the comparison, so it does not matter where the storage cuts
    // the data.
    EXPECT_EQ(tags, receipt.Tags);
}

// The same device with a storage that has not been registered yet, so that the registration made
// by the test is the first one on record.
class NewStorage : public WorkingDay
{
public:
    NewStorage() : WorkingDay(sim::Profile::Authorising().Unregistered()) {}
};

TEST_F(NewStorage, IsRegisteredUnderProof)
{
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    ASSERT_EQ(Driver.Connect(), 0);
    Driver.Set_ReportTypeInt(0);
    ASSERT_EQ(Driver.FNBeginRegistrationReport(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    Driver.Set_INN(L"1234");
    Driver.Set_KKTRegistrationNumber(L"0000000001012345");
    Driver.Set_TaxType(1);
    Driver.Set_WorkMode(0x20);
    Device.ClearRecord();
    ASSERT_EQ(Driver.FNBuildRegistrationReport(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Device.Trace(), "FF65 FF66 FF06");
    // Both numbers are filled up with spaces to a fixed width: four digits to 12 bytes, sixteen to
    // 20. The tax type and the work mode follow as one byte apiece.
    EXPECT_EQ(Device.Last(0xFF06), sim::Octets("FF 06 | 1E 00 00 00"_hex)
                                       .Field("1234", 12, ' ')
                                       .Field("0000000001012345", 20, ' ')
                                       .U8(1)
                                       .U8(0x20));
    EXPECT_EQ(Device.State().Storage.Registrations.size(), 1u);
}

TEST_F(WorkingDay, MakesAJsonReceiptUnderProofAndAnswersWithItsParticulars)
{
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    ASSERT_EQ(Driver.Connect(), 0);
    // No session is opened beforehand, so the document has to open one itself, which is the E0h in
    // the trace. The total is 2 × 45.90 = 91.80, so 100 in cash gives the change of 8.2 expected
    // in the answer.
    Driver.Set_DeclarativeInput(LR"({"operation_type": "in", "tax_system_type": 1, "total_cash": 100,
        "cashier": "Петрова А. В.",
        "items": [{"name": "Хлеб", "price": 45.9, "quantity": 2, "vat_type": 1}]})");
    Device.ClearRecord();
    ASSERT_EQ(Driver.RenderDeclarativeDocument(), 0) << ToUtf8(Driver.Get_DeclarativeOutput());
    EXPECT_THAT(Device.Trace(), HasSubstr("FF65 FF66 E0"));
    EXPECT_THAT(Device.Trace(), HasSubstr("FF65 FF66 FF45"));
    const sim::FiscalDocument receipt = Device.State().Storage.Documents.back();
    EXPECT_EQ(sim::FindText(receipt.Tags, 1021), "Петрова А. В.");
    const std::wstring answer = Driver.Get_DeclarativeOutput();
    // The number and the sign are taken from the document in the device's storage, so the answer
    // is held against what was really recorded.
    EXPECT_THAT(answer, HasSubstr(Format(L"{\"status\":\"done\",\"result\":{\"number\":%d,\"fp\":\"%u\",",
                                         receipt.Number, receipt.Sign)))
        << ToUtf8(answer);
    EXPECT_THAT(answer, HasSubstr(L"\"change\":8.2,")) << ToUtf8(answer);
}

// A JSON receipt that fails, before the device or in the middle of its chain: the failure is the answer, the receipt
// is cancelled and the host's password is back.
TEST_F(WorkingDay, AJsonReceiptThatFailsAnswersWithTheFailureAndLeavesNothingOpen)
{
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    ASSERT_EQ(Driver.Connect(), 0);
    // The frames in the tests above carry 30, so a password of 1 shows whether the host's own
    // value comes back after the failure.
    Driver.Set_Password(1);
    Device.ClearRecord();
    Driver.Set_DeclarativeInput(L"{\"operation_type\": \"in\",");
    EXPECT_EQ(Driver.RenderDeclarativeDocument(), -100);
    EXPECT_EQ(Driver.Get_DeclarativeOutput(),
              L"{\"status\":\"error\",\"error\":{\"code\":-100,\"description\":\"Json parse error\"}}");
    EXPECT_EQ(Driver.Get_ResultCode(), -100);
    EXPECT_EQ(Driver.Get_ResultCodeDescription(), L"Json parse error");
    EXPECT_EQ(Device.Count(0x88), 1u) << "a receipt is cancelled whatever failed";
    EXPECT_EQ(Driver.Get_Password(), 1);

    // The device refuses the second item.
    Device.Inject(sim::Fault::Error(0x7E), {.On = 0xFF46, .Nth = 2});
    Driver.Set_DeclarativeInput(LR"({"operation_type": "in", "tax_system_type": 1, "total_cash": 30,
        "items": [{"name": "Хлеб", "price": 10, "quantity": 1, "vat_type": 1},
                  {"name": "Сыр", "price": 20, "quantity": 1, "vat_type": 1}]})");
    // Starts the counts afresh, so they cover this receipt alone: two items sent, the second one
    // refused, and no closing command.
    Device.ClearRecord();
    EXPECT_EQ(Driver.RenderDeclarativeDocument(), 0x7E);
    EXPECT_EQ(Driver.Get_ResultCode(), 0x7E);
    const std::wstring answer = Driver.Get_DeclarativeOutput();
    // The device's code stands in the answer in decimal: 7Eh is 126.
    EXPECT_THAT(answer, HasSubstr(L"{\"status\":\"error\",\"error\":{\"code\":126,")) << ToUtf8(answer);
    EXPECT_EQ(Device.Count(0xFF46), 2u);
    EXPECT_EQ(Device.Count(0xFF45), 0u) << "nothing after the refused item";
    EXPECT_FALSE(Device.State().OpenReceipt);
    EXPECT_EQ(Device.State().Shift.Receipts.size(), 0u);
    EXPECT_EQ(Driver.Get_Password(), 1);
}

// Starts from a device still working under FFD 1.05, which the test has to move to the newer
// format.
class FfdSwitchThroughTheLibrary : public WorkingDay
{
public:
    FfdSwitchThroughTheLibrary() : WorkingDay(sim::Profile::Ffd105()) {}
};

TEST_F(FfdSwitchThroughTheLibrary, OpensTheSessionUnderFfd12)
{
    // The OFD takes each document at once.
    Device.Script(0xFF39, sim::Octets(13, 0));
    // With this property set, FNOpenSession first re-registers the storage, seen as a single
    // FF34h, and then opens the shift. The format shows as the value 4 in table 17.
    Driver.Set_FWUpdateFFDParams(1);
    ASSERT_EQ(Driver.FNOpenSession(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 17), 4u);
    EXPECT_EQ(Device.Count(0xFF34), 1u);
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    EXPECT_THAT(Device.Tape(), HasSubstr("ПРОИЗВЕДЕНА АВТОМАТИЧЕСКАЯ ПЕРЕРЕГИСТРАЦИЯ"));
}

// Joins the older format with the demand for proof, so the re-registration itself has to be
// proved.
class AuthorisingFfdSwitch : public WorkingDay
{
public:
    AuthorisingFfdSwitch() : WorkingDay(sim::Profile::Ffd105().With(sim::Capability::Authorisation)) {}
};

TEST_F(AuthorisingFfdSwitch, ProvesTheKeyForTheReregistrationAndTheSession)
{
    Device.Script(0xFF39, sim::Octets(13, 0));
    Driver.Set_AuthKey(L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
    Driver.Set_FWUpdateFFDParams(1);
    ASSERT_EQ(Driver.FNOpenSession(), 0) << ToUtf8(Driver.Get_ResultCodeDescription());
    EXPECT_EQ(Device.State().Tables.Number(17, 1, 17), 4u);
    EXPECT_THAT(Device.Trace(), HasSubstr("FF65 FF66 FF34"));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
}

} // namespace
} // namespace tovex::test
