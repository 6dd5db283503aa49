// The topics that the simulator knows. To teach it another, write topics/<name>.cpp and name it here.
#pragma once

#include "support/simulator/command.h"

namespace tovex::sim
{

using Topic = std::span<const Command>;

Topic ArchiveCommands();
Topic AuthorisationCommands();
Topic BufferCommands();
Topic MarkingCommands();
Topic OfdCommands();
Topic PaymentCommands();
Topic PrintingCommands();
Topic ReceiptCommands();
Topic RegisterCommands();
Topic RegistrationCommands();
Topic ServiceCommands();
Topic SettingCommands();
Topic ShiftCommands();
Topic StatusCommands();
Topic StorageCommands();
Topic TableCommands();

// clang-format off
inline constexpr Topic (*Topics[])() = {
    ArchiveCommands,
    AuthorisationCommands,
    BufferCommands,
    MarkingCommands,
    OfdCommands,
    PaymentCommands,
    PrintingCommands,
    ReceiptCommands,
    RegisterCommands,
    RegistrationCommands,
    ServiceCommands,
    SettingCommands,
    ShiftCommands,
    StatusCommands,
    StorageCommands,
    TableCommands,
};
// clang-format on

} // namespace tovex::sim
