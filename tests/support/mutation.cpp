#include "support/mutation.h"

#include <algorithm>

namespace tovex::test
{
namespace
{

constexpr Byte BoundaryValues[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
constexpr int MaxEdits = 3;
constexpr std::size_t MaxSpan = 16;

template <class Sample, class Parse>
int RunMutants(std::uint32_t seed, const std::vector<Sample>& samples, const MutationBudget& budget, const Parse& parse)
{
    Mutator mutator(seed);
    const auto deadline = std::chrono::steady_clock::now() + budget.Time;
    int tried = 0;
    for (const Sample& sample : samples)
    {
        parse(sample); // the good input first, whose failure would say more than any mutant's
        ++tried;
    }
    while (tried < budget.Iterations && std::chrono::steady_clock::now() < deadline)
    {
        const Sample& sample = samples[static_cast<std::size_t>(mutator.Below(static_cast<int>(samples.size())))];
        parse(mutator.Mutate(sample));
        ++tried;
    }
    return tried;
}

} // namespace

Bytes Mutator::Mutate(ByteView sample)
{
    Bytes data(sample.begin(), sample.end());
    const int edits = 1 + Below(MaxEdits);
    for (int i = 0; i < edits; ++i)
        EditOnce(data);
    return data;
}

std::string Mutator::Mutate(std::string_view sample)
{
    const Bytes data = Mutate(ByteView(reinterpret_cast<const Byte*>(sample.data()), sample.size()));
    return std::string(data.begin(), data.end());
}

Bytes Mutator::RandomBytes(std::size_t maxSize)
{
    Bytes data(static_cast<std::size_t>(Below(static_cast<int>(maxSize) + 1)));
    for (Byte& byte : data)
        byte = static_cast<Byte>(Below(256));
    return data;
}

void Mutator::EditOnce(Bytes& data)
{
    const auto at = [&](std::size_t limit) { return static_cast<std::size_t>(Below(static_cast<int>(limit))); };
    const auto span = [&](std::size_t from) { return std::min(data.size() - from, 1 + at(MaxSpan)); };
    if (data.empty())
    {
        data = RandomBytes(MaxSpan);
        return;
    }
    const std::size_t position = at(data.size());
    switch (Below(7))
    {
    case 0: // cut short
        data.resize(position);
        break;
    case 1:
        data[position] ^= static_cast<Byte>(1 << Below(8));
        break;
    case 2:
        data[position] = BoundaryValues[at(std::size(BoundaryValues))];
        break;
    case 3:
    {
        const auto from = data.begin() + static_cast<std::ptrdiff_t>(position);
        data.erase(from, from + static_cast<std::ptrdiff_t>(span(position)));
        break;
    }
    case 4:
    {
        const Bytes repeated(data.begin() + static_cast<std::ptrdiff_t>(position),
                             data.begin() + static_cast<std::ptrdiff_t>(position + span(position)));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(position), repeated.begin(), repeated.end());
        break;
    }
    case 5:
    {
        const Bytes inserted = RandomBytes(MaxSpan);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(position), inserted.begin(), inserted.end());
        break;
    }
    default: // a piece of the input where another belongs, as a length or an offset read from the wrong place
    {
        const std::size_t source = at(data.size());
        const std::size_t count = std::min(span(source), data.size() - position);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(source), count,
                    data.begin() + static_cast<std::ptrdiff_t>(position));
        break;
    }
    }
}

int ForEachMutant(std::uint32_t seed, const std::vector<Bytes>& samples, const MutationBudget& budget,
                  const std::function<void(ByteView)>& parse)
{
    return RunMutants(seed, samples, budget, [&](const Bytes& data) { parse(data); });
}

int ForEachMutant(std::uint32_t seed, const std::vector<std::string>& samples, const MutationBudget& budget,
                  const std::function<void(const std::string&)>& parse)
{
    return RunMutants(seed, samples, budget, parse);
}

} // namespace tovex::test
