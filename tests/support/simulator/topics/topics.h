// The topics that the simulator knows. To teach it another, write topics/<name>.cpp and name it here.
#pragma once

#include "support/simulator/command.h"

namespace tovex::sim
{

using Topic = std::span<const Command>;

Topic StatusCommands();
Topic TableCommands();

inline constexpr Topic (*Topics[])() = {
    StatusCommands,
    TableCommands,
};

} // namespace tovex::sim
