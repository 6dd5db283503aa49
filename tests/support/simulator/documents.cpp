/*
 * Forms fiscal documents, and on top of that registers the device and opens its shift. The host's
 * tags gather in the storage's draft, and FormDocument joins them to the common and the caller's
 * tags, signs the whole, stores it and clears the draft. It also prints, so Register and OpenShift
 * call it between BeginDocument and EndDocument.
 */
#include "support/simulator/documents.h"

#include "support/simulator/errors.h"
#include "support/simulator/printer.h"
#include "support/simulator/tlv.h"

#include <algorithm>

namespace tovex::sim
{
namespace
{

// Owner lays the two numbers out in these widths, and CommonTags cuts the 32 bytes apart again at
// byte 12.
constexpr std::size_t InnSize = 12;
constexpr std::size_t RegistrationNumberSize = 20;

constexpr std::pair<std::uint16_t, int> RegisteredTexts[] = {
    {Tag::User, StorageField::User},
    {Tag::Address, StorageField::Address},
    {Tag::Place, StorageField::Place},
    {Tag::OfdName, StorageField::OfdName},
    {Tag::OfdInn, StorageField::OfdInn},
    {Tag::TaxServiceSite, StorageField::TaxServiceSite},
    {Tag::SenderEmail, StorageField::SenderEmail},
};

// FNV-1a stands in for the storage's secret signature.
std::uint32_t Sign(OctetView tags)
{
    // The product wraps modulo 2^32, and the result depends on the order of the tags as well as on
    // their content.
    std::uint32_t sign = 2166136261u;
    for (const std::uint8_t byte : tags)
        sign = (sign ^ byte) * 16777619u;
    return sign;
}

// Unlike every other number, the sign is written most significant byte first, after two bytes of its own.
Octets SignTlv(std::uint32_t sign)
{
    // A sign of 0x01020304 ends up as 31 04 01 02 03 04.
    Octets bytes = Octets().U32(sign);
    std::ranges::reverse(bytes);
    return Tlv(Tag::FiscalSign, Octets{0x31, 0x04} + bytes);
}

Octets CommonTags(const Device& device, std::uint32_t number, int operatorNumber)
{
    const Octets owner = Owner(device);
    Octets tags = NumberTlv(Tag::FormatVersion, static_cast<int>(device.Model.Format), 1) +
                  TextTlv(Tag::StorageSerial, device.StorageText(StorageField::StorageSerial)) +
                  Tlv(Tag::RegistrationNumber, OctetView(owner).subspan(InnSize)) +
                  Tlv(Tag::Inn, OctetView(owner).first(InnSize)) + NumberTlv(Tag::DocumentNumber, number, 4) +
                  NumberTlv(Tag::Time, device.Clock.Now().time_since_epoch().count(), 4);
    // A cashier sent by the host takes the place of the name in the operators table; adding both
    // would repeat the tag.
    if (!FindTag(device.Storage.DraftTags, Tag::Cashier))
        tags.Add(TextTlv(Tag::Cashier, device.Tables.Text(OperatorsTable, operatorNumber, 2)));
    return tags;
}

Octets RegistrationTags(Device& device)
{
    Octets tags = TextTlv(Tag::DeviceSerial, device.StorageText(StorageField::DeviceSerial)) +
                  Tlv(Tag::TaxSystems, device.StorageCell(StorageField::TaxSystems));
    for (const auto& [tag, field] : RegisteredTexts)
    {
        // A text from the host overwrites the table and so lasts beyond this document. It is not
        // added here, because FormDocument appends the draft tags anyway and the tag would come
        // twice.
        if (const std::optional<std::string> sent = FindText(device.Storage.DraftTags, tag))
            device.Tables.SetText(device.Model.StorageTable, 1, field, *sent);
        else
            tags.Add(TextTlv(tag, device.StorageText(field)));
    }
    return tags;
}

} // namespace

void RequireDraft(const Device& device, Draft draft)
{
    const FiscalStorage& storage = device.Storage;
    // Registration is the one document allowed before the fiscal phase.
    const bool isFirstRegistration =
        draft == Draft::Registration && storage.Phase == StoragePhase::AwaitingRegistration;
    Require(storage.Phase == StoragePhase::Fiscal || isFirstRegistration, Error::WrongStorageState);
    Require(storage.Begun == Draft::None || storage.Begun == draft, Error::WrongStorageState);
}

void BeginDraft(Device& device, Draft draft)
{
    RequireDraft(device, draft);
    device.Storage.Begun = draft;
}

void DiscardDraft(Device& device)
{
    device.Storage.Begun = Draft::None;
    // Tags left behind would end up in the next document.
    device.Storage.DraftTags.clear();
}

const FiscalDocument& FormDocument(Device& device, DocumentType type, int operatorNumber, const Octets& tags,
                                   Octets summary)
{
    FiscalStorage& storage = device.Storage;
    const auto number = static_cast<std::uint32_t>(storage.Documents.size() + 1);
    // The sign covers all of these tags in this order, and its own tag is appended after signing.
    const Octets body = CommonTags(device, number, operatorNumber) + tags + storage.DraftTags;
    const std::uint32_t sign = Sign(body);
    storage.Documents.push_back({type, number, sign, device.Clock.Now(), body + SignTlv(sign), std::move(summary)});
    DiscardDraft(device);

    Print(device, "ФН", device.StorageText(StorageField::StorageSerial));
    Print(device, "ФД " + std::to_string(number), "ФП " + std::to_string(sign));
    return storage.Documents.back();
}

Octets NumberAndSign(const Device& device)
{
    // At least one document must be stored, since back() on an empty list is undefined.
    const FiscalDocument& latest = device.Storage.Documents.back();
    return Octets().U32(latest.Number).U32(latest.Sign);
}

Octets Owner(const Device& device)
{
    return Octets()
        .Field(device.StorageText(StorageField::Inn), InnSize, ' ')
        .Field(device.StorageText(StorageField::RegistrationNumber), RegistrationNumberSize, ' ');
}

void Register(Device& device, int operatorNumber, std::uint8_t reason)
{
    Profile& model = device.Model;
    const bool isFirst = device.Storage.Registrations.empty();
    // Must come before FormDocument, which writes this version into the common tags.
    model.Format = Ffd(device.Tables.Number(model.FfdTable, 1, model.FfdField));
    // Runs before the settings are gathered, because it may store a new OfdInn in the table that
    // they read.
    const Octets tags = RegistrationTags(device);

    Octets settings =
        Owner(device) + device.StorageCell(StorageField::TaxSystems) + device.StorageCell(StorageField::WorkMode);
    Octets reasons{reason};
    if (model.Has(Capability::FiscalStorage11))
    {
        settings.Add(device.StorageCell(StorageField::WorkModeEx));
        settings.Field(device.StorageText(StorageField::OfdInn), InnSize, ' ');
        // Here the reason codes of the table replace the reason argument.
        reasons = device.StorageCell(StorageField::ReasonCodes);
    }

    BeginDocument(device, isFirst ? "ОТЧЕТ О РЕГИСТРАЦИИ" : "ОТЧЕТ О ПЕРЕРЕГИСТРАЦИИ", operatorNumber);
    const FiscalDocument& report =
        FormDocument(device, isFirst ? DocumentType::Registration : DocumentType::Reregistration, operatorNumber, tags,
                     isFirst ? settings : settings + reasons);
    EndDocument(device);
    // This entry holds the reasons even for a first registration, whose summary above leaves them
    // out.
    device.Storage.Registrations.push_back(
        {report.Number, StorageTime(report.Time) + settings + reasons + NumberAndSign(device)});
    device.Storage.Phase = StoragePhase::Fiscal;
}

void OpenShift(Device& device, int operatorNumber)
{
    WorkShift& shift = device.Shift;
    Require(!shift.IsOpen, Error::WrongMode);
    // Checked before the shift changes, so a refusal leaves it closed and its number as it was.
    if (device.HasStorage())
        RequireDraft(device, Draft::ShiftOpening);
    shift.IsOpen = true;
    shift.OpenedAt = device.Clock.Now();
    ++shift.Number;
    if (!device.HasStorage())
        return;

    BeginDocument(device, "ОТЧЕТ ОБ ОТКРЫТИИ СМЕНЫ", operatorNumber);
    Print(device, "СМЕНА", std::to_string(shift.Number));
    // The shift number is written in four bytes in the tag but in two in the summary.
    FormDocument(device, DocumentType::ShiftOpening, operatorNumber, NumberTlv(Tag::ShiftNumber, shift.Number, 4),
                 Octets().U16(shift.Number));
    EndDocument(device);
}

} // namespace tovex::sim
