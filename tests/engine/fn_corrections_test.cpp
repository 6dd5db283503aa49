/*
 * Checks correction receipts, the settlements report and registration against the simulated
 * storage. An operation that begins a document is run before the one that builds it, and the tests
 * compare the exact command bytes. Where AutoOpenSession is set, the driver opens the shift before
 * the correction, so the order of argument checks, session opening and sending matters. The
 * registration tests start from a device without any registration.
 */
#include "engine/operations/fn_corrections.h"
#include "engine/operations/fn_reports.h"
#include "engine/operations/session_opening.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class FNCorrections : public EngineTest
{
protected:
    void OpenShift()
    {
        ConnectDevice();
        ASSERT_TRUE(Succeeds(OpenSession));
        // Drops the commands of connecting and opening, so that counts start at the correction.
        Device.ClearRecord();
    }

    // Summ1 to Summ20 hold 1.01, 2.02 and so on.
    void SetSums()
    {
        // Each sum differs from the others, so a field swapped or left out changes the command.
        Currency* const sums[] = {&Printer.Summ1,  &Printer.Summ2,  &Printer.Summ3,  &Printer.Summ4,  &Printer.Summ5,
                                  &Printer.Summ6,  &Printer.Summ7,  &Printer.Summ8,  &Printer.Summ9,  &Printer.Summ10,
                                  &Printer.Summ11, &Printer.Summ12, &Printer.Summ13, &Printer.Summ14, &Printer.Summ15,
                                  &Printer.Summ16, &Printer.Summ17, &Printer.Summ18, &Printer.Summ19, &Printer.Summ20};
        for (std::size_t i = 0; i < std::size(sums); ++i)
            *sums[i] = Currency::FromKopecks(101 * static_cast<std::int64_t>(i + 1));
    }

    // Gives the same sums as SetSums, in kopecks and five bytes each: number 17 is 1717, or B5 06
    // 00 00 00.
    static sim::Octets Amounts(int first, int last)
    {
        sim::Octets amounts;
        for (int number = first; number <= last; ++number)
            amounts.Int(101 * number, 5);
        return amounts;
    }
};

TEST_F(FNCorrections, BuildsACorrectionInTheShortAndTheLongForm)
{
    OpenShift();
    SetSums();
    Printer.CorrectionType = 1;
    Printer.CalculationSign = 1;
    Printer.TaxType = 2;
    Printer.AddTaxesEnabled = true;
    ASSERT_TRUE(Succeeds(FNBeginCorrectionReceipt));
    ASSERT_TRUE(Succeeds(FNBuildCorrectionReceipt2));
    const sim::Octets command = Device.Last(0xFF4A);
    // The head takes 2 + 4 + 1 + 1 = 8 bytes, twelve sums 60, the tax type 1 and four more sums
    // 20, which makes 89. Summ13 to Summ16 are not sent.
    EXPECT_EQ(command.size(), 89u);
    EXPECT_EQ(command, sim::Octets("FF 4A | 1E 00 00 00 | 01 | 01"_hex).Add(Amounts(1, 12)).U8(2).Add(Amounts(17, 20)));
    EXPECT_TRUE(Device.State().Shift.Receipts.back().IsCorrection);

    // Firmware of the C.1 line takes no added taxes.
    Device.Change([](sim::Device& device) { device.Model.Firmware = "C1"; });
    ASSERT_TRUE(Succeeds(FNBeginCorrectionReceipt));
    ASSERT_TRUE(Succeeds(FNBuildCorrectionReceipt2));
    // The firmware changed on a live connection and the form followed it at once, although
    // AddTaxesEnabled is still set.
    EXPECT_EQ(Device.Last(0xFF4A), sim::Octets("FF 4A | 1E 00 00 00 | 01 | 01"_hex).Add(Amounts(1, 12)).U8(2));
}

TEST_F(FNCorrections, AFailedStatusRequestSendsNoCorrection)
{
    OpenShift();
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0x11, .Times = sim::Forever});
    // The error of the status request 11 becomes the result, and FF4A is not sent in either form.
    EXPECT_EQ(Printer.Run(FNBuildCorrectionReceipt2), 0x4F);
    EXPECT_EQ(Device.Count(0xFF4A), 0u);
}

TEST_F(FNCorrections, BuildsAShortCorrectionOfOneSum)
{
    OpenShift();
    Printer.Summ1 = 12.34_rub;
    Printer.CheckType = 2;
    ASSERT_TRUE(Succeeds(FNBeginCorrectionReceipt));
    ASSERT_TRUE(Succeeds(FNBuildCorrectionReceipt));
    // 12.34 is 1234 kopecks, or 04D2h, in five bytes; the receipt type follows it.
    EXPECT_EQ(Device.Last(0xFF36), "FF 36 | 1E 00 00 00 | D2 04 00 00 00 | 02"_hex);
    Printer.Summ1 = -1_rub;
    EXPECT_TRUE(Rejects(FNBuildCorrectionReceipt, L"Summ1"));
}

TEST_F(FNCorrections, OpensTheSessionFirstWhenTheHostWantsIt)
{
    ConnectDevice();
    Printer.AutoOpenSession = true;
    ASSERT_TRUE(Succeeds(FNBeginCorrectionReceipt));
    EXPECT_TRUE(Device.State().Shift.IsOpen);
    // FF35 is the last command, so the opening of the session came before it.
    EXPECT_EQ(Device.Trace().substr(Device.Trace().size() - 4), "FF35");

    // A session that cannot open stops the correction before it is sent.
    Device.Execute("FF 08 | 1E 00 00 00"_hex);
    Device.Execute("41 | 1E 00 00 00"_hex);
    ASSERT_FALSE(Device.State().Shift.IsOpen);
    Device.ClearRecord();
    // Errors are set on both E0 and FF41, so that neither command can open the session.
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0xE0, .Times = sim::Forever});
    Device.Inject(sim::Fault::Error(0x4F), {.On = 0xFF41, .Times = sim::Forever});
    EXPECT_NE(Printer.Run(FNOpenCheckCorrection), 0);
    EXPECT_EQ(Device.Count(0x8D), 0u);
}

TEST_F(FNCorrections, OpensAReceiptAsACorrection)
{
    OpenShift();
    Printer.CheckType = 1;
    ASSERT_TRUE(Succeeds(FNOpenCheckCorrection));
    // The type 1 is sent with the high bit set: 80h + 1 = 81h marks the receipt as a correction.
    EXPECT_EQ(Device.Last(0x8D), "8D | 1E 00 00 00 | 81"_hex);
    ASSERT_TRUE(Device.State().OpenReceipt.has_value());
}

TEST_F(FNCorrections, RefusesAReceiptTypeThatNoByteHoldsBeforeOpeningTheSession)
{
    ConnectDevice();
    Printer.AutoOpenSession = true;
    const std::pair<const char*, int (*)(TFiscalPrinter&)> operations[] = {
        {"FNOpenCheckCorrection", FNOpenCheckCorrection}, {"FNBuildCorrectionReceipt", FNBuildCorrectionReceipt}};
    for (const auto& [name, operation] : operations)
        for (const int checkType : {256, 257, -1})
        {
            Printer.CheckType = checkType;
            EXPECT_TRUE(Rejects(operation, L"CheckType")) << name << ", " << checkType;
        }
    // The type is checked before the session is opened, so a refused call leaves no open shift
    // behind even with AutoOpenSession set.
    EXPECT_FALSE(Device.State().Shift.IsOpen);
    EXPECT_FALSE(Device.State().OpenReceipt.has_value());
}

TEST_F(FNCorrections, ReportsTheStateOfSettlements)
{
    ConnectDevice();
    ASSERT_TRUE(Succeeds(FNBeginCalculationStateReport));
    ASSERT_TRUE(Succeeds(FNBuildCalculationStateReport));
    // The report takes two commands, a beginning and a building, and the test opens no shift for
    // it.
    EXPECT_EQ(Device.Trace(), "FF37 FF38");
    EXPECT_EQ(Device.State().Storage.Documents.back().Type, sim::DocumentType::SettlementsReport);
}

class FNRegistration : public EngineTest
{
protected:
    // The profile has no registration, so the one made below is number 1.
    FNRegistration() : EngineTest(sim::Profile::Ffd12().Unregistered()) {}
};

TEST_F(FNRegistration, RegistersWithTheOwnerAsFixedTexts)
{
    Printer.ReportTypeInt = 0;
    ASSERT_TRUE(Succeeds(FNBeginRegistrationReport));
    EXPECT_EQ(Device.Last(), "FF 05 | 1E 00 00 00 | 00"_hex);

    // A letter in the number is refused before anything is built; the begun report can go on once
    // the value is put right.
    Printer.INN = L"12a4";
    EXPECT_TRUE(Rejects(FNBuildRegistrationReport, L"INN"));
    Printer.INN = L"1234";
    Printer.KKTRegistrationNumber = L"0000000001012345";
    Printer.TaxType = 1;
    Printer.WorkMode = 0x20;
    ASSERT_TRUE(Succeeds(FNBuildRegistrationReport));
    // Both texts are filled with spaces to fixed widths, 12 and 20, and the tax type and work mode
    // follow as one byte each.
    EXPECT_EQ(Device.Last(0xFF06), sim::Octets("FF 06 | 1E 00 00 00"_hex)
                                       .Field("1234", 12, ' ')
                                       .Field("0000000001012345", 20, ' ')
                                       .U8(1)
                                       .U8(0x20));
    ASSERT_EQ(Device.State().Storage.Registrations.size(), 1u);

    // The data of that registration, a tag at a time.
    Printer.RegistrationNumber = 1;
    Printer.TagNumber = 1018;
    ASSERT_TRUE(Succeeds(FNRequestRegistrationTLV));
    // Tag 1018 is 03FAh, sent as FA 03 after the registration's number.
    EXPECT_EQ(Device.Last(), "FF 0E | 1E 00 00 00 | 01 | FA 03"_hex);
    // The length is 12 (0C 00), not 4: the spaces added in FF06 are stored and come back with the
    // value.
    EXPECT_EQ(Printer.TLVData, sim::Octets("FA 03 0C 00"_hex).Field("1234", 12, ' '));
}

TEST_F(FNRegistration, AsksOnlyForATagAndARegistrationThatCanBeNamed)
{
    Printer.RegistrationNumber = 1;
    // The tag's number goes in two bytes and the registration's in one, so 70000 and 256 cannot be
    // sent.
    Printer.TagNumber = 70000;
    EXPECT_TRUE(Rejects(FNRequestRegistrationTLV, L"TagNumber"));
    Printer.TagNumber = 1018;
    Printer.RegistrationNumber = 256;
    EXPECT_TRUE(Rejects(FNRequestRegistrationTLV, L"RegistrationNumber"));
}

} // namespace
} // namespace tovex::test
