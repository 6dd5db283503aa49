// A device with three small tables, and a table manager on a driver object that reaches it.
#pragma once

#include "support/typelib/driver_rig.h"
#include "typelib/driver_table_writer.h"
#include "ui/tables/table_manager.h"

namespace tovex::test
{

// Table 1 of one row: a number of 1 to 99 and a text of 8 bytes. Table 2: the device's own passwords, which it checks
// every command against, 30 rows of two fields. Table 3 of two rows: a field that the device refuses to change.
class TableRig : public DriverRig
{
public:
    TableRig();

    std::vector<sim::Octets> Writes() const { return Device.Executed(0x1E); }

    DriverTableWriter Writer{Driver};
    ui::TTableManager Manager{Writer};
};

} // namespace tovex::test
