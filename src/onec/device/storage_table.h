// Where a register keeps its registration: the fields of row 1 of its fiscal-storage table, the bits of its work
// mode, and the model parameters that name the tables.
#pragma once

namespace tovex
{

// The model parameters that hold the numbers of the fiscal-storage table and of the embedded (automat's) table.
inline constexpr int StorageTableParameter = 72;
inline constexpr int EmbeddedTableParameter = 75;
// The automat's table of interface 1.7, which knows no embedded table, and its one field.
inline constexpr int AutomatTable = 24;
inline constexpr int AutomatNumberField = 1;
// This model keeps no agent signs in its storage table: they go to the storage as a tag.
inline constexpr int ModelWithoutAgentSigns = 16;

namespace StorageField
{
enum : int
{
    KktSerialNumber = 1,
    Inn = 2,
    RegistrationNumber = 3,
    FnSerialNumber = 4,
    TaxSystems = 5,
    WorkMode = 6,
    OrganizationName = 7,
    Address = 9,
    OfdName = 10,
    OfdInn = 12,
    TaxServiceSite = 13,
    Place = 14,
    SenderEmail = 15,
    AgentSigns = 16,
};
} // namespace StorageField

namespace WorkModeBit
{
enum : int
{
    Encryption = 0x01,
    Offline = 0x02,
    Automatic = 0x04,
    Services = 0x08,
    StrictForms = 0x10,
    InternetOnly = 0x20,
};
} // namespace WorkModeBit

} // namespace tovex
