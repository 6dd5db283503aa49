/*
 * Runs the registered benchmarks one after another and prints a table of their results.
 * Constructors of namespace-scope Benchmark objects fill a shared table before main starts; main
 * then walks it in name order and runs the bodies whose names contain its first argument. A body
 * reports through ReportRatio or ReportAmount, which print a row and hold it against its limit. A
 * row over its limit, or an exception from a body, sets a flag that turns the exit code to 1,
 * while the remaining benchmarks still run.
 */
#include "harness.h"

#include "support/sandbox.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace tovex::bench
{
namespace
{

// An odd number gives Median a true middle: index 25, with 25 values on either side.
constexpr int Rounds = 51;
constexpr double BatchSeconds = 0.01;
// A Wine that has just started still starts what the first object asks of it, its services among them, after the
// rounds of the first row, which last about a second, have begun. So the first timed row of a run keeps both its
// sides busy, alternating, for this long before it measures.
constexpr double SettleSeconds = 3;

bool anyRowFailed = false;
bool settled = false;

// A static inside the function exists as soon as the first Benchmark constructor asks for it. A
// plain global could still be unconstructed then, since the order of initialisation between source
// files is not fixed. The keys are views, so a name has to outlive the run, as a literal does.
std::multimap<std::string_view, void (*)()>& Benchmarks()
{
    static std::multimap<std::string_view, void (*)()> benchmarks;
    return benchmarks;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The clock is read only around the whole batch, so its own cost and resolution are shared out
// over all the calls.
double SecondsPerCall(const std::function<void()>& operation, int calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (int call = 0; call < calls; ++call)
        operation();
    return SecondsSince(start) / calls;
}

void Settle(const std::function<void()>& ours, const std::function<void()>& baseline)
{
    // Sets the flag and tests its old value in one step, so only the first ReportRatio of the
    // process goes on to the loop.
    if (std::exchange(settled, true))
        return;
    const auto start = std::chrono::steady_clock::now();
    while (SecondsSince(start) < SettleSeconds)
    {
        ours();
        baseline();
    }
}

// Also warms the operation up.
int CallsPerBatch(const std::function<void()>& operation)
{
    operation();
    int calls = 1;
    // Doubles until a trial batch lasts 10 ms. For an operation of 3 us, 2048 calls take about 6.1
    // ms and 4096 take about 12.3 ms, so 4096 is chosen; one that takes 10 ms or more stays at a
    // single call.
    while (SecondsPerCall(operation, calls) * calls < BatchSeconds)
        calls *= 2;
    return calls;
}

// Sorts a copy, so the caller's values keep their order. There must be at least one value.
double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

std::string Microseconds(double seconds)
{
    return fmt::format("{:.2f} us", seconds * 1e6);
}

void PrintLine(std::string_view name, std::string_view ours, std::string_view baseline, std::string_view result,
               std::string_view limit, std::string_view verdict)
{
    std::puts(
        fmt::format("{:<60} {:>12} {:>12} {:>12} {:>7}  {}", name, ours, baseline, result, limit, verdict).c_str());
    // Shows each row as soon as it is done, even when the output goes to a file or a pipe.
    std::fflush(stdout);
}

// A result equal to the limit passes, so a limit of 0 accepts no growth but does accept a
// decrease. An earlier failure stays recorded whatever the later rows say.
std::string_view Judge(double result, double limit)
{
    anyRowFailed |= result > limit;
    return result > limit ? "OVER" : "ok";
}

void Run(std::string_view name, void (*body)())
{
    try
    {
        const test::Sandbox sandbox;
        body();
    }
    catch (const std::exception& error)
    {
        anyRowFailed = true;
        std::puts(fmt::format("{} FAILED: {}", name, error.what()).c_str());
    }
}

} // namespace

Benchmark::Benchmark(std::string_view name, void (*body)())
{
    Benchmarks().emplace(name, body);
}

void ReportRatio(std::string_view name, double limit, const std::function<void()>& ours,
                 const std::function<void()>& baseline)
{
    Settle(ours, baseline);
    const int ourCalls = CallsPerBatch(ours);
    const int baselineCalls = CallsPerBatch(baseline);

    std::vector<double> ourTimes, baselineTimes, ratios;
    for (int round = 0; round < Rounds; ++round)
    {
        ourTimes.push_back(SecondsPerCall(ours, ourCalls));
        baselineTimes.push_back(SecondsPerCall(baseline, baselineCalls));
        // Divided within the round, while both sides had the same load, so the result need not
        // equal the quotient of the two printed medians. Times of 2, 4, 9 against 1, 4, 3 give
        // ratios 2, 1, 3 with median 2, whereas the medians 4 and 3 would give 1.33.
        ratios.push_back(ourTimes.back() / baselineTimes.back());
    }
    const double ratio = Median(ratios);
    PrintLine(name, Microseconds(Median(ourTimes)), Microseconds(Median(baselineTimes)), fmt::format("{:.2f}", ratio),
              fmt::format("{:.2f}", limit), Judge(ratio, limit));
}

void ReportAmount(std::string_view name, double limit, double amount, std::string_view unit)
{
    // The verdict uses the unrounded amount: 1024.04 is printed as 1024, yet is over a limit of
    // 1024.
    PrintLine(name, "", "", fmt::format("{:.5g} {}", amount, unit), fmt::format("{:g}", limit), Judge(amount, limit));
}

} // namespace tovex::bench

int main(int argc, char** argv)
{
    using namespace tovex::bench;

    // An empty filter is found in every name, so without an argument everything runs.
    const std::string_view filter = argc > 1 ? argv[1] : "";
    PrintLine("", "ours", "baseline", "result", "limit", "");
    for (const auto& [name, body] : Benchmarks())
    {
        if (name.find(filter) != name.npos)
            Run(name, body);
    }
    return anyRowFailed ? 1 : 0;
}
