// A correction receipt of interface 3.x on an FFD 1.05 device, which takes it as totals in one command.
#include "onec/device/device3.h"

#include "foundation/driver_error.h"
#include "onec/device/shared_receipt.h"

namespace tovex
{
namespace
{

constexpr int CorrectionDescriptionTag = 1177;
constexpr int CorrectionDateTag = 1178;
constexpr int CorrectionNumberTag = 1179;

// Tax numbers run from 1 to 10. The array gets one slot more so that the number is the index, and
// slot 0 stays unused.
constexpr int TaxCount = 10;

} // namespace

// The command takes totals, so the taxes of the positions are added up before the document is
// begun. The order is then begin, tags, sums, build. A failure before the build is cancelled in
// the catch block, a refused build right where it is noticed.
void TDevice1C3::doProcessCheckCorrectionOld(std::wstring_view checkPackage)
{
    const DriverClient& driver = GetDriver();
    TPortLock lock(*this);
    Log().Debug(L"ProcessCheckCorrectionOld: %s", checkPackage);
    bool built = false;
    try
    {
        const TPositions1C3 package = ParsePositions1C3(checkPackage, PackageKind::Receipt, Params().ItemNameLength);
        CheckTypeOf(package.OperationType);
        std::array<Currency, TaxCount + 1> taxSums{};
        for (const TPosition1C3& position : package.Positions)
        {
            if (const auto* line = std::get_if<TFiscalString32>(&position))
            {
                // The range test also guards the index. Two lines of tax 2 with 10.00 and 5.50
                // give taxSums[2] = 15.50, which goes to Summ8; a line with a number outside the
                // range adds nothing.
                if (line->Tax >= 1 && line->Tax <= TaxCount)
                    taxSums[static_cast<std::size_t>(line->Tax)] += CheckedCurrency(line->TaxSumm);
            }
        }
        SetCashierPassword(package.CashierName);
        Check(driver.FNBeginCorrectionReceipt());
        SetCashierVATIN(package.CashierINN);
        // Without correction data the description and number tags are still sent, from an empty
        // record; the date tag is left out.
        const TCorrectionData correction = package.CorrectionData.value_or(TCorrectionData{});
        Log().Debug(L"Correction description: %s", correction.Description);
        SendStrTag(CorrectionDescriptionTag, correction.Description);
        SendStrTag(CorrectionNumberTag, correction.Number);
        // An absent date would wrap to one decades ahead.
        if (package.CorrectionData && !correction.Date.IsZero())
        {
            driver.Set_TagNumber(CorrectionDateTag);
            driver.Set_TagType(TagTypeOf(TTagType::ttUnixTime));
            driver.Set_TagValueDateTime(correction.Date.DateOnly());
            Check(driver.FNSendTag());
        }
        driver.Set_CorrectionType(correction.Type);
        driver.Set_CalculationSign(package.OperationType);
        const TPayments& payments = package.Payments;
        driver.Set_Summ1(payments.Total());
        driver.Set_Summ2(payments.Cash);
        driver.Set_Summ3(payments.ElectronicPayment);
        driver.Set_Summ4(payments.PrePayment);
        driver.Set_Summ5(payments.PostPayment);
        driver.Set_Summ6(payments.Barter);
        driver.Set_Summ7(taxSums[1]);
        driver.Set_Summ8(taxSums[2]);
        driver.Set_Summ9(taxSums[3]);
        driver.Set_Summ10(taxSums[4]);
        driver.Set_Summ11(taxSums[5]);
        driver.Set_Summ12(taxSums[6]);
        // The numbering jumps: taxes 1 to 6 go to Summ7 to Summ12, but 7 to 10 go to Summ17 to
        // Summ20.
        driver.Set_Summ17(taxSums[7]);
        driver.Set_Summ18(taxSums[8]);
        driver.Set_Summ19(taxSums[9]);
        driver.Set_Summ20(taxSums[10]);
        // The 5 % and 7 % sums count only with the long form switched on.
        if (std::any_of(taxSums.begin() + 7, taxSums.end(), [](Currency sum) { return sum != Currency(); }))
            driver.Set_AddTaxesEnabled(true);
        driver.Set_TaxType(TaxToBin(package.TaxationSystem));
        // Set before the command is sent, because from here on the refusal branch does the
        // cancelling and the catch block must not repeat it.
        built = true;
        const int code = driver.FNBuildCorrectionReceipt2();
        NoteClosing(code);
        if (code != 0)
        {
            // The text comes from the driver's latest result, so it is fetched before the cancel
            // command produces another.
            const std::wstring description = GetResultCodeDescription(code);
            const bool cancelled = driver.FNCancelDocument() == 0;
            // True only when the storage gave no answer and the cancel failed as well; a
            // successful cancel settles the matter.
            FClosingUnanswered = code == DeviceCode::EklzNotAnswering && !cancelled;
            // Raises with the code and text of the build, not those of the cancel.
            CheckCustom(code, description);
        }
    }
    catch (...)
    {
        // A refused build has been cancelled already.
        if (!built)
            driver.FNCancelDocument();
        throw;
    }
    // The port lock is still held during this wait.
    WaitForPrinting();
}

} // namespace tovex
