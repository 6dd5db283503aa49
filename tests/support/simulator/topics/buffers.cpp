// What the device remembers of its printing: the lines on the tape since the print buffer was last cleared, and the
// daily reports kept in the report buffer until they are printed.
#include "support/simulator/graphics.h"
#include "support/simulator/printer.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

constexpr std::size_t DotLineBytes = 40;
// A report line begins with its number, the document's and four reserved bytes.
constexpr std::size_t ReportLineHeader = 6;

struct PrintBuffer
{
    // Where the buffer begins on the tape.
    std::size_t Start = 0;
};

struct ReportBuffer
{
    std::vector<std::vector<std::string>> Reports;
};

std::vector<std::string> Buffered(Device& device)
{
    const std::size_t start = std::min(device.Part<PrintBuffer>().Start, device.Tape.size());
    return {device.Tape.begin() + static_cast<std::ptrdiff_t>(start), device.Tape.end()};
}

Octets PrintDotLine(Device& device, Request& request)
{
    const int line = request.U16();
    const std::size_t flags = device.Model.Has(Capability::GraphicsPrintFlags) ? 1 : 0;
    request.Take(flags);
    Require(request.Remaining() <= DotLineBytes, Error::BadParameters);
    // Unlike graphics memory, this line has its leftmost dot in the most significant bit.
    DotRow dots;
    for (const std::uint8_t byte : request.Rest())
        for (int bit = 7; bit >= 0; --bit)
            dots.push_back((byte >> bit & 1) != 0);
    device.Part<GraphicsMemory>().Printed.push_back(std::move(dots));
    Print(device, "<графика " + std::to_string(line) + ">");
    return {request.Operator};
}

Octets LineCount(Device& device, Request&)
{
    return Octets().U16(Buffered(device).size()).U16(device.Part<PrintBuffer>().Start + 1);
}

Octets BufferedLine(Device& device, Request& request)
{
    const std::vector<std::string> lines = Buffered(device);
    const std::size_t number = request.U16();
    Require(number >= 1 && number <= lines.size(), Error::BadParameters);
    return Octets().Text(lines[number - 1]);
}

Octets ClearLines(Device& device, Request& request)
{
    device.Part<PrintBuffer>().Start = device.Tape.size();
    return {request.Operator};
}

// The shift ends as with a daily report, whose lines wait in the buffer.
Octets KeepDailyReport(Device& device, Request& request)
{
    Require(device.Shift.IsOpen, Error::ShiftClosed);
    RequireIdle(device);
    device.Part<ReportBuffer>().Reports.push_back(
        {"СУТОЧНЫЙ ОТЧЕТ С ГАШЕНИЕМ", "СМЕНА " + std::to_string(device.Shift.Number)});
    device.Shift.IsOpen = false;
    return {request.Operator};
}

Octets PrintKeptReports(Device& device, Request& request)
{
    RequireIdle(device);
    for (const std::vector<std::string>& report : device.Part<ReportBuffer>().Reports)
        for (const std::string& line : report)
            Print(device, line);
    device.Part<ReportBuffer>().Reports.clear();
    return {request.Operator};
}

Octets KeptReportLine(Device& device, Request& request)
{
    const std::vector<std::vector<std::string>>& reports = device.Part<ReportBuffer>().Reports;
    const std::size_t document = request.U8();
    const std::size_t line = request.U8();
    Require(document < reports.size() && line < reports[document].size(), Error::BadParameters);
    return Octets{request.Operator, static_cast<std::uint8_t>(line), static_cast<std::uint8_t>(document), 0, 0, 0, 0}
        .Text(reports[document][line], CodePage::Fiscal);
}

Octets ClearReports(Device& device, Request& request)
{
    device.Part<ReportBuffer>().Reports.clear();
    return {request.Operator};
}

constexpr Command Commands[] = {
    {0xC5, Access::Cashier, AtLeast(2), Needs::Paper, PrintDotLine},
    {0xC6, Access::Administrator, 0, Needs::Nothing, KeepDailyReport},
    {0xC7, Access::Administrator, 0, Needs::Paper, PrintKeptReports},
    {0xC8, Access::Cashier, 0, Needs::Nothing, LineCount},
    {0xC9, Access::Cashier, 2, Needs::Nothing, BufferedLine},
    {0xCA, Access::Cashier, 0, Needs::Nothing, ClearLines},
    {0xDB, Access::Cashier, 2, Needs::Nothing, KeptReportLine},
    {0xDC, Access::Administrator, 0, Needs::Nothing, ClearReports},
};

} // namespace

Topic BufferCommands()
{
    return Commands;
}

} // namespace tovex::sim
