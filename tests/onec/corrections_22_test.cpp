/*
 * Runs correction packages through the logical device against the simulator. The bytes of command
 * FF4A are compared with the package, and the document that the storage then holds with the result
 * handed back to the caller. In each test "device" is the object under test and "Device" the
 * simulator it talks to. Connected opens the session before a correction is made.
 */
#include "device_fixture.h"

#include "onec/device/receipts_22.h"
#include "platform/date_time.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/simulator/tlv.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

constexpr std::wstring_view Package17 = LR"(<CheckCorrectionPackage>
  <Parameters PaymentType="1" TaxVariant="0"/><Payments Cash="100" CashLessType2="50"/>
</CheckCorrectionPackage>)";

constexpr std::wstring_view Package22 = LR"(<CheckCorrectionPackage>
  <Parameters CashierName="Иванова" CashierVATIN="500100732259" CorrectionType="1" TaxVariant="2" PaymentType="3"
    Sum="100" CorrectionBaseName="Акт" CorrectionBaseNumber="7" CorrectionBaseDate="2019-05-17T14:30:00"
    SumTAX20="20" SumTAX110="1"/>
  <Payments Cash="10" ElectronicPayment="20" AdvancePayment="30" Credit="15" CashProvision="25"/>
</CheckCorrectionPackage>)";

class Corrections22 : public Device1C
{
public:
    // The record is cleared last, so that the commands a test looks at come from the correction
    // and not from opening the session.
    TDevice1C& Connected()
    {
        TDevice1C& device = Opened();
        device.OpenSession();
        device.FAddressSiteInspections = L"www.nalog.gov.ru";
        Device.ClearRecord();
        return device;
    }

    // Returns a copy, which later commands cannot change. The storage must hold at least one
    // document.
    sim::FiscalDocument LastDocument() const { return Device.State().Storage.Documents.back(); }
};

TEST_F(Corrections22, BuildsTheCorrectionOfInterface17FromItsPayments)
{
    TDevice1C& device = Connected();
    TProcessedCheck result;
    // Sums are five bytes of kopecks, lowest first: 150.00 is 15000, 3A98h, sent as 98 3A 00 00
    // 00. The last byte has a bit for the taxation system: 0 gives 01, and 2 in the next test
    // gives 04.
    device.ProcessCheckCorrection(L"Петров", Package17, result);

    // Type 0, income; sum 150.00, cash 100.00, cashless 50.00, the other nine sums 0; taxation system 0.
    EXPECT_EQ(Device.Last(0xFF4A),
              "FF 4A | 1E 00 00 00 | 00 | 01 | 98 3A 00 00 00 | 10 27 00 00 00 | 88 13 00 00 00"_hex +
                  sim::Octets(45, 0) + "01"_hex);
    const sim::FiscalDocument document = LastDocument();
    EXPECT_EQ(result.CheckNumber, static_cast<int>(document.Number));
    EXPECT_EQ(result.FiscalSign, IntToStr(document.Sign));
    EXPECT_EQ(result.SessionNumber, Device.State().Shift.Number);
    // Connected has set a site address, but this interface leaves it out of the result; interface
    // 22 fills it in.
    EXPECT_EQ(result.AddressSiteInspections, L"");
    EXPECT_EQ(ToText(Device.State().Tables.Cell(2, 30, 2)), "Петров");
}

TEST_F(Corrections22, BuildsTheCorrectionOfInterface22WithItsBasis)
{
    TDevice1C& device = Connected();
    // A 3.x receipt left sums of 5 and 7 % in the shared object.
    Driver.Set_Summ17(5_rub);
    TProcessedCheck result;
    // After the password come CorrectionType 1 and PaymentType 3. The twenty zero octets are the
    // tax sums 2 to 5, between 20.00 in the first (D0 07) and 1.00 in the sixth (64h).
    device.ProcessCheckCorrection22(Package22, result);

    // Type 1, expense; sum, the five payments, VAT 20 % and 10/110; taxation system 2.
    EXPECT_EQ(Device.Last(0xFF4A), "FF 4A | 1E 00 00 00 | 01 | 03 | 10 27 00 00 00 | E8 03 00 00 00 | D0 07 00 00 00"
                                   "| B8 0B 00 00 00 | DC 05 00 00 00 | C4 09 00 00 00 | D0 07 00 00 00"_hex +
                                       sim::Octets(20, 0) + "64 00 00 00 00 | 04"_hex);
    const sim::FiscalDocument document = LastDocument();
    EXPECT_EQ(sim::FindText(document.Tags, 1177), "Акт");
    EXPECT_EQ(sim::FindText(document.Tags, 1179), "7");
    // The day of the basis, at midnight.
    EXPECT_EQ(sim::FindNumber(document.Tags, 1178), static_cast<std::uint64_t>(EncodeDate(2019, 5, 17).UnixSeconds()));
    EXPECT_EQ(sim::FindText(document.Tags, 1203), "500100732259");
    EXPECT_EQ(result.CheckNumber, static_cast<int>(document.Number));
    EXPECT_EQ(result.SessionNumber, Device.State().Shift.Number);
    EXPECT_EQ(result.AddressSiteInspections, L"www.nalog.gov.ru");
    // The correction has to reset the 5.00 set above, or the shared object would carry it on to a
    // later document.
    EXPECT_EQ(Driver.Get_Summ17(), Currency());
}

TEST_F(Corrections22, CancelsTheStorageDocumentWhenTheCorrectionFails)
{
    TDevice1C& device = Connected();
    // Counted before the failure, so that one more document after the second correction proves
    // that the failed one stored none.
    const std::size_t documents = Device.State().Storage.Documents.size();
    TProcessedCheck result;
    // The injected error is used up by the first attempt; the undated correction below gets
    // through.
    Device.Inject(sim::Fault::Error(0x45), {.On = 0xFF4A});
    EXPECT_EQ(CodeOf([&] { device.ProcessCheckCorrection22(Package22, result); }), 0x45);
    EXPECT_EQ(Device.Count(0xFF08), 1u);

    // A package without its date is sent without tag 1178, and one that lacks an attribute is refused before the
    // storage is asked for anything.
    const std::wstring undated = ReplaceAll(Package22, L" CorrectionBaseDate=\"2019-05-17T14:30:00\"", L"");
    device.ProcessCheckCorrection22(undated, result);
    EXPECT_FALSE(sim::FindTag(LastDocument().Tags, 1178));
    EXPECT_EQ(Device.State().Storage.Documents.size(), documents + 1);

    // The earlier attempts sent commands of their own, so the record is emptied before a count of
    // zero is expected.
    Device.ClearRecord();
    EXPECT_EQ(
        FailureOf([&] { device.ProcessCheckCorrection22(ReplaceAll(Package22, L" Credit=\"15\"", L""), result); }),
        L"No XML attribute Credit");
    EXPECT_EQ(Device.Count(0xFF35), 0u);
}

} // namespace
} // namespace tovex::test
