// Cut and damaged copies of good inputs, for parsers that must refuse bad ones without crashing or hanging. The
// copies follow from the seed alone, so a failure comes back on every run and its input can become a fixed case.
#pragma once

#include "platform/bytes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tovex::test
{

class Mutator
{
public:
    explicit Mutator(std::uint32_t seed) : FRandom(seed) {}

    // One to three edits of the sample: a cut, flipped bits, a byte at a boundary value (0, 1, 7Fh, 80h, FFh), a span
    // removed, repeated or inserted, or bytes copied from elsewhere in it.
    Bytes Mutate(ByteView sample);
    std::string Mutate(std::string_view sample);

    int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(FRandom); }
    Bytes RandomBytes(std::size_t maxSize);

private:
    void EditOnce(Bytes& data);

    std::mt19937 FRandom;
};

// How long one kind of input is worked on: whichever ends first. The time keeps ./dev test quick on a loaded machine;
// the iterations keep a fast one from doing more than it needs.
struct MutationBudget
{
    int Iterations = 2000;
    std::chrono::milliseconds Time{1500};
};

// Hands each mutant of the samples, in turn, to the parser. What it returns or raises is its own affair; a crash or a
// hang ends the test program with the stack. Returns how many inputs were tried, so that a test can tell it ran.
int ForEachMutant(std::uint32_t seed, const std::vector<Bytes>& samples, const MutationBudget& budget,
                  const std::function<void(ByteView)>& parse);
int ForEachMutant(std::uint32_t seed, const std::vector<std::string>& samples, const MutationBudget& budget,
                  const std::function<void(const std::string&)>& parse);

} // namespace tovex::test
