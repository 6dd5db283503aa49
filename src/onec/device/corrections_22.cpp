// The correction receipts of interfaces 1.7 and 2.2: totals that the storage builds into one document.
#include "onec/device/receipts_22.h"

#include "onec/device/shared_receipt.h"
#include "onec/packages/correction_package.h"

namespace tovex
{
namespace
{

constexpr int CorrectionBaseNameTag = 1177;
constexpr int CorrectionBaseDateTag = 1178;
constexpr int CorrectionBaseNumberTag = 1179;

// Summ1 to Summ20 of the correction command.
using CorrectionSums = std::array<Currency, 20>;

void SetCorrectionSums(const DriverClient& driver, const CorrectionSums& sums)
{
    // Summ13 to Summ16 are no part of the correction and stay as they are.
    for (int number = 1; number <= static_cast<int>(sums.size()); ++number)
        if (number <= 12 || number >= 17)
            SetSumm(driver, number, sums[static_cast<std::size_t>(number - 1)]);
}

} // namespace

void TDevice1C::ReadCorrectionResult(TProcessedCheck& result) const
{
    const DriverClient& driver = GetDriver();
    // The build command's answer has no shift number: what stands is the last closed shift's.
    result.SessionNumber = driver.Get_SessionNumber() + 1;
    result.CheckNumber = driver.Get_DocumentNumber();
    // Unsigned: a fiscal sign from 2^31 up is no negative number.
    result.FiscalSign = driver.Get_FiscalSignAsString();
}

void TDevice1C::ProcessCheckCorrection(std::wstring_view cashierName, std::wstring_view package,
                                       TProcessedCheck& result)
{
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    Log().Debug(L"ProcessCheckCorrection: %s", package);
    SetCashierPassword(cashierName);
    const TCheckCorrectionParamsRec correction = ParseCheckCorrection(package);
    driver.Set_CorrectionType(0);
    driver.Set_CalculationSign(correction.OperationType);
    // The three cashless kinds of interface 1.7 come as one electronic payment.
    CorrectionSums sums{};
    sums[0] = correction.Sum;
    sums[1] = correction.Payments.Cash;
    sums[2] = correction.Payments.ElectronicPayment;
    SetCorrectionSums(driver, sums);
    driver.Set_TaxType(TaxToBin(correction.TaxationSystem));
    Check(driver.FNBuildCorrectionReceipt2());
    WaitForPrinting();
    ReadCorrectionResult(result);
    result.AddressSiteInspections.clear();
}

void TDevice1C::ProcessCheckCorrection22(std::wstring_view package, TProcessedCheck& result)
{
    if (FParams.ODEnabled)
    {
        Log().Debug(L"ProcessCheckCorrection Orange Data: %s", package);
        doProcessCheckCorrectionOD(package, result);
        return;
    }
    const DriverClient& driver = GetDriver();
    const TPortLock lock(*this);
    Log().Debug(L"ProcessCheckCorrection: %s", package);
    const TCheckCorrectionParamsRec correction = ParseCheckCorrection22(package);
    SetCashierPassword(correction.CashierName);
    Check(driver.FNBeginCorrectionReceipt());
    try
    {
        SetCashierVATIN(correction.CashierINN);
        const TCorrectionData& basis = correction.CorrectionData;
        SendStrTag(CorrectionBaseNameTag, basis.Description);
        SendStrTag(CorrectionBaseNumberTag, basis.Number);
        // An absent date is zero, and no tag.
        if (!basis.Date.IsZero())
        {
            driver.Set_TagNumber(CorrectionBaseDateTag);
            driver.Set_TagType(TagTypeOf(TTagType::ttUnixTime));
            driver.Set_TagValueDateTime(basis.Date.DateOnly());
            Check(driver.FNSendTag());
        }
        driver.Set_CorrectionType(basis.Type);
        driver.Set_CalculationSign(correction.OperationType);
        const TPayments& paid = correction.Payments;
        const TaxSums& taxes = correction.Taxes;
        // Interface 2.2 knows no rates of 5 and 7 %: their sums are 0, whatever an earlier document left there.
        const CorrectionSums sums = {
            correction.Sum,
            paid.Cash,
            paid.ElectronicPayment,
            paid.PrePayment,
            paid.PostPayment,
            paid.Barter,
            taxes[TaxNumber::Vat20],
            taxes[TaxNumber::Vat10],
            taxes[TaxNumber::Vat0],
            taxes[TaxNumber::None],
            taxes[TaxNumber::Vat20Of120],
            taxes[TaxNumber::Vat10Of110],
        };
        SetCorrectionSums(driver, sums);
        driver.Set_TaxType(TaxToBin(correction.TaxationSystem));
        Check(driver.FNBuildCorrectionReceipt2());
    }
    catch (...)
    {
        driver.FNCancelDocument();
        throw;
    }
    WaitForPrinting();
    ReadCorrectionResult(result);
    result.AddressSiteInspections = FAddressSiteInspections;
}

} // namespace tovex
