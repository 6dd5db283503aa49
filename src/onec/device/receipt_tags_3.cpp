// The receipt-wide tags of a 3.x receipt, sent after the opening and before the first line.
#include "onec/device/device3.h"

#include "onec/device/shared_receipt.h"
#include "platform/code_page.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tovex
{
namespace
{

// A VLN amount of an electronic payment takes six bytes.
constexpr int PaymentAmountLength = 6;

constexpr int Ffd105 = 2;
constexpr int Ffd12 = 4;

// The small builders of a structured tag on the main object.
class TTagBuilder
{
public:
    // Keeps references only, so the builder must not outlive the device; SendTags32 creates it on
    // the stack for one call.
    explicit TTagBuilder(const TDevice1C& device) : FDevice(device), FDriver(device.GetDriver()) {}

    // Opens the structured tag that the Add methods then fill. Send must follow with the same
    // number, and since the driver is shared, one structure has to be finished before the next
    // begins.
    void Begin(int tag) const
    {
        FDriver.Set_TagNumber(tag);
        FDevice.Check(FDriver.FNBeginSTLVTag());
    }
    void AddStr(int tag, std::wstring_view text) const { FDevice.AddStrTag(tag, text); }
    void AddByte(int tag, int value) const
    {
        FDriver.Set_TagNumber(tag);
        FDriver.Set_TagType(TagTypeOf(TTagType::ttByte));
        // Only the low byte is kept: 255 passes unchanged, 256 becomes 0.
        FDriver.Set_TagValueInt(value & 0xFF);
        FDevice.Check(FDriver.FNAddTag());
    }
    // TagValueVLN takes whole numbers: an amount goes in kopecks.
    void AddVLN(int tag, Currency amount) const
    {
        FDriver.Set_TagNumber(tag);
        FDriver.Set_TagType(TagTypeOf(TTagType::ttVLN));
        FDriver.Set_TagValueLength(PaymentAmountLength);
        // An amount of 12.34 goes as the text 1234.
        FDriver.Set_TagValueVLN(IntToStr(amount.Units() / Currency::UnitsPerKopeck));
        FDevice.Check(FDriver.FNAddTag());
    }
    // An absent date is left out: sent as zero it would wrap to a date decades ahead.
    void AddUnixTime(int tag, DateTime value) const
    {
        if (value.IsZero())
            return;
        FDriver.Set_TagNumber(tag);
        FDriver.Set_TagType(TagTypeOf(TTagType::ttUnixTime));
        FDriver.Set_TagValueDateTime(value);
        FDevice.Check(FDriver.FNAddTag());
    }
    void Send(int tag) const
    {
        FDriver.Set_TagNumber(tag);
        FDevice.Check(FDriver.FNSendSTLVTag(), Format(L"Ошибка отправки тега %d", tag));
    }

private:
    const TDevice1C& FDevice;
    const DriverClient& FDriver;
};

} // namespace

// Sends each group of receipt data only if the package has it. A failed Check ends the sending,
// with the tags before it already passed to the device.
void TDevice1C3::SendTags32(const TPositions1C3& package, bool isCorrection)
{
    const DriverClient& driver = GetDriver();
    const TTagBuilder stlv(*this);
    SendReceiptAgentTags(*this, package, true);
    // Both conditions matter: correction data that comes with an ordinary receipt is ignored.
    if (isCorrection && package.CorrectionData)
    {
        const TCorrectionData& correction = *package.CorrectionData;
        SendStrTag(1179, correction.Number);
        driver.Set_TagNumber(1173);
        driver.Set_TagType(TagTypeOf(TTagType::ttByte));
        driver.Set_TagValueInt(correction.Type);
        Check(driver.FNSendTag(), L"Ошибка передачи тега 1173");
    }
    // The date is tested apart from the number and type, so a correction without a date still
    // sends those two.
    if (isCorrection && package.CorrectionData && !package.CorrectionData->Date.IsZero())
    {
        driver.Set_TagNumber(1178);
        driver.Set_TagType(TagTypeOf(TTagType::ttUnixTime));
        // The time of day is cut off, so 14:30 becomes midnight of the same day.
        driver.Set_TagValueDateTime(package.CorrectionData->Date.DateOnly());
        Check(driver.FNSendTag(), L"Ошибка передачи тега 1178");
    }
    if (const auto& customer = package.CustomerDetail)
    {
        // Version 2 takes the buyer's name and INN as two separate tags, version 4 and later
        // inside structure 1256 with the further details. Version 3 matches neither branch, so no
        // buyer data is sent from here.
        if (FFFDVersion == Ffd105)
        {
            SendStrTag(1227, customer->Info);
            SendStrTag(1228, customer->INN);
        }
        else if (FFFDVersion >= Ffd12)
        {
            stlv.Begin(1256);
            stlv.AddStr(1227, customer->Info);
            stlv.AddStr(1228, customer->INN);
            // Unlike the other dates in this method, this one travels as text, day first, and is
            // left out when absent.
            if (customer->DateOfBirth)
                stlv.AddStr(1243, FormatDateTime(L"dd.mm.yyyy", *customer->DateOfBirth));
            stlv.AddStr(1244, customer->Citizenship);
            if (customer->DocumentTypeCode)
                stlv.AddStr(1245, IntToStr(*customer->DocumentTypeCode));
            stlv.AddStr(1246, customer->DocumentData);
            stlv.AddStr(1254, customer->Address);
            stlv.Send(1256);
        }
    }
    // This group and the two after it are sent whenever they are present, with no look at
    // FFFDVersion.
    if (const auto& operational = package.OperationalAttribute)
    {
        stlv.Begin(1270);
        stlv.AddByte(1271, operational->OperationID);
        stlv.AddStr(1272, operational->OperationData);
        // With a zero date the structure still goes, only without tag 1273.
        stlv.AddUnixTime(1273, operational->DateTime);
        stlv.Send(1270);
    }
    if (const auto& industry = package.IndustryAttribute)
    {
        // The same four tags, 1262 to 1265, describe a single item in BindTags; here they are
        // wrapped in 1261 and concern the whole receipt.
        stlv.Begin(1261);
        stlv.AddStr(1262, industry->IdentifierFOIV);
        stlv.AddStr(1263, industry->DocumentDate);
        stlv.AddStr(1264, industry->DocumentNumber);
        stlv.AddStr(1265, industry->AttributeValue);
        stlv.Send(1261);
    }
    if (const auto& payment = package.ElectronicPayment)
    {
        stlv.Begin(1235);
        // The amount is converted to kopecks by the builder, so it is passed here as ordinary
        // money.
        stlv.AddVLN(1082, payment->Amount);
        stlv.AddByte(1236, payment->PaymentMethod);
        stlv.AddStr(1237, payment->Identifiers);
        stlv.AddStr(1238, payment->AdditionalInformation);
        stlv.Send(1235);
    }
}

} // namespace tovex
