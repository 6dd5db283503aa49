// The topics that the simulator knows. To teach it another, write topics/<name>.cpp and name it here.
#pragma once

#include "support/simulator/command.h"

namespace tovex::sim
{

using Topic = std::span<const Command>;

Topic ArchiveCommands();
Topic AuthorisationCommands();
Topic BufferCommands();
Topic DeviceFileCommands();
Topic EklzCommands();
Topic GraphicsCommands();
Topic IbmStatusCommands();
Topic MarkingCommands();
Topic OfdCommands();
Topic PaymentCommands();
Topic PeripheralCommands();
Topic PrintingCommands();
Topic ReceiptCommands();
Topic RegisterCommands();
Topic RegistrationCommands();
Topic ServiceCommands();
Topic SettingCommands();
Topic ShiftCommands();
Topic SlipCommands();
Topic StatusCommands();
Topic StorageCommands();
Topic TableCommands();

// clang-format off
inline constexpr Topic (*Topics[])() = {
    ArchiveCommands,
    AuthorisationCommands,
    BufferCommands,
    DeviceFileCommands,
    EklzCommands,
    GraphicsCommands,
    IbmStatusCommands,
    MarkingCommands,
    OfdCommands,
    PaymentCommands,
    PeripheralCommands,
    PrintingCommands,
    ReceiptCommands,
    RegisterCommands,
    RegistrationCommands,
    ServiceCommands,
    SettingCommands,
    ShiftCommands,
    SlipCommands,
    StatusCommands,
    StorageCommands,
    TableCommands,
};
// clang-format on

} // namespace tovex::sim
