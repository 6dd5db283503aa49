// The benchmark harness. A time means little on another machine, so a row is a ratio of two things measured side by
// side, with the limit that the ratio should keep:
//
//     const Benchmark exchange("link", [] {
//         Loopback loopback;
//         ReportRatio("exchange / bare socket loop", 1.25, [&] { ... }, [&] { ... });
//     });
#pragma once

#include <functional>
#include <string_view>

namespace tovex::bench
{

// Defined at namespace scope. The body runs in a sandbox like a test's, if its name passes the filter.
struct Benchmark
{
    Benchmark(std::string_view name, void (*body)());
};

// Each side is one operation. They run in short alternating batches, so that the machine's load hits both alike, and
// the row shows the median of the batches' ratios.
void ReportRatio(std::string_view name, double limit, const std::function<void()>& ours,
                 const std::function<void()>& baseline);

// A row for what is counted rather than timed, such as memory or handles.
void ReportAmount(std::string_view name, double limit, double amount, std::string_view unit);

} // namespace tovex::bench
