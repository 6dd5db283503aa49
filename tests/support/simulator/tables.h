// The device's settings: numbered tables of rows and typed fields, all counted from 1.
#pragma once

#include "support/simulator/octets.h"
#include "support/simulator/profile.h"

#include <map>

namespace tovex::sim
{

constexpr int ModeTable = 1;
constexpr int OperatorsTable = 2;
constexpr int AdministratorRow = 29;
constexpr int SystemAdministratorRow = 30;
constexpr int ReceiptTextTable = 4;
constexpr int PaymentNamesTable = 5;
constexpr int DepartmentCount = 16;
constexpr int RegionalTable = 17;
constexpr int MonitoringTable = 23;
constexpr int UinField = 11;

// The fields of the fiscal-storage table, `Profile::StorageTable`.
namespace StorageField
{
enum : int
{
    DeviceSerial = 1,
    Inn = 2,
    RegistrationNumber = 3,
    StorageSerial = 4,
    TaxSystems = 5,
    WorkMode = 6,
    User = 7,
    Cashier = 8,
    Address = 9,
    OfdName = 10,
    OfdSite = 11,
    OfdInn = 12,
    TaxServiceSite = 13,
    Place = 14,
    SenderEmail = 15,
    AgentSigns = 16,
    WorkModeEx = 21,
    ReasonCodes = 22,
    CashierInn = 23
};
} // namespace StorageField

struct Field
{
    std::string Name = "Резерв";
    bool IsText = false;
    std::uint8_t Size = 1;
    std::uint32_t Min = 0;
    std::uint32_t Max = 0xFF;
    bool ReadOnly = false;
};

struct Table
{
    std::string Name = "Резерв";
    int RowCount = 1;
    std::vector<Field> Fields = {Field{}};
    // By row and field; a cell that is not here holds zero bytes.
    std::map<std::pair<int, int>, Octets> Cells = {};
};

// An address that does not exist is refused as a device refuses it.
class TableSet
{
public:
    // The factory settings of a model. Operator N has the password N.
    explicit TableSet(const Profile& profile);

    const Table& At(int table) const;
    const Field& FieldAt(int table, int field) const;
    Octets Cell(int table, int row, int field) const;
    std::uint32_t Number(int table, int row, int field) const;
    std::string Text(int table, int row, int field) const;

    void SetCell(int table, int row, int field, Octets value);
    void SetNumber(int table, int row, int field, std::uint32_t value);
    void SetText(int table, int row, int field, std::string_view value);

    // For a test that needs another structure; table N is at N - 1.
    std::vector<Table> All;
};

} // namespace tovex::sim
