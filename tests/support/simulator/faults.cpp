#include "support/simulator/faults.h"

namespace tovex::sim
{

// Of several faults that are due, the one injected first strikes and the others wait for the next occasion.
std::optional<Fault> FaultPlan::Take(Code code, bool answering)
{
    std::optional<Fault> struck;
    for (Entry& entry : FEntries)
    {
        if (entry.What.StrikesAnswer() != answering || entry.Due.On.value_or(code) != code)
            continue;
        if (entry.Due.Nth > 1)
            --entry.Due.Nth;
        else if (!struck)
        {
            struck = entry.What;
            --entry.Due.Times;
        }
    }
    std::erase_if(FEntries, [](const Entry& entry) { return entry.Due.Times <= 0; });
    return struck;
}

} // namespace tovex::sim
