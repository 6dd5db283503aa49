// The tag-length-value form of fiscal documents.
#pragma once

#include "support/simulator/octets.h"

#include <optional>

namespace tovex::sim
{

namespace Tag
{
enum : std::uint16_t
{
    Address = 1009,
    Time = 1012,
    DeviceSerial = 1013,
    OfdInn = 1017,
    Inn = 1018,
    Total = 1020,
    Cashier = 1021,
    Quantity = 1023,
    ItemName = 1030,
    Cash = 1031,
    RegistrationNumber = 1037,
    ShiftNumber = 1038,
    DocumentNumber = 1040,
    StorageSerial = 1041,
    ReceiptNumber = 1042,
    ItemSum = 1043,
    OfdName = 1046,
    User = 1048,
    SettlementSign = 1054,
    TaxSystem = 1055,
    Item = 1059,
    TaxServiceSite = 1060,
    TaxSystems = 1062,
    FiscalSign = 1077,
    Price = 1079,
    Cashless = 1081,
    UnsentDocuments = 1097,
    SenderEmail = 1117,
    ReceiptsInShift = 1118,
    CorrectionType = 1173,
    Place = 1187,
    VatRate = 1199,
    ItemVat = 1200,
    FormatVersion = 1209,
    PaymentObject = 1212,
    PaymentMethod = 1214,
    Prepaid = 1215,
    Credit = 1216,
    Barter = 1217,
    MarkingCode = 2000
};
} // namespace Tag

Octets Tlv(std::uint16_t tag, OctetView value);
Octets TextTlv(std::uint16_t tag, std::string_view text);
Octets NumberTlv(std::uint16_t tag, std::uint64_t value, std::size_t size);
// A number in as few bytes as hold it.
Octets Vln(std::uint64_t value);

// Each TLV of a run, whole. A run that ends inside a TLV is refused.
std::vector<Octets> SplitTlv(OctetView run);
// The values of all the top-level TLVs with that tag.
std::vector<Octets> FindTags(OctetView run, std::uint16_t tag);
std::optional<Octets> FindTag(OctetView run, std::uint16_t tag);
std::optional<std::string> FindText(OctetView run, std::uint16_t tag);
std::optional<std::uint64_t> FindNumber(OctetView run, std::uint16_t tag);

} // namespace tovex::sim
