// The electronic control journal of the older devices, and the short reports of their fiscal memory.
#include "support/simulator/printer.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Answers the journal commands with fixed or lightly computed data. A journal report is prepared
// by StartReport, which fills the lines in the device's JournalReport, and is then fetched by
// repeated NextLine calls; PrintReport puts a heading on the tape instead and leaves those lines
// alone. The activation flag lives in the same part and shows in the answer of Code1. The shift
// number comes from the device, while the sums and dates are constants.
constexpr std::uint64_t JournalNumber = 1234567890;
constexpr std::size_t DeviceTypeSize = 16;
constexpr std::size_t VersionSize = 18;

// A report asked for with B4h..BBh, read line by line with B3h.
struct JournalReport
{
    // Empty until the first StartReport, so NextLine then answers NoSuchData.
    std::vector<std::string> Lines;
    // Index of the line that NextLine gives next; equal to the number of lines once the report is
    // read out.
    std::size_t Next = 0;
    bool Activated = false;
    std::uint8_t ResultCode = 0;
};

JournalReport& Journal(Device& device)
{
    return device.Part<JournalReport>();
}

// Report type 0 or 1, then the department where there is one, then the range.
template <bool HasDepartment, std::size_t RangeSize>
Octets PrintReport(Device& device, Request& request)
{
    RequireIdle(device);
    Require(request.U8() <= 1, Error::BadParameters);
    if (HasDepartment)
        Require(request.U8() <= 16, Error::BadDepartment);
    request.Take(RangeSize);
    Print(device, "ОТЧЕТ ЭКЛЗ");
    return {request.Operator};
}

// One instance per parameter length, and FieldSize has to agree with the size in the command
// table. The parameters do not select data; they come back as hex in the second line.
template <std::size_t FieldSize>
Octets StartReport(Device& device, Request& request)
{
    RequireIdle(device);
    const OctetView fields = request.Take(FieldSize);
    Journal(device).Lines = {"ОТЧЕТ ЭКЛЗ", "ПАРАМЕТРЫ " + ToHex(fields), "КПК 00000001"};
    // Rewinds, so a new report starts at its first line even if the previous one was left half
    // read. Activated and ResultCode survive.
    Journal(device).Next = 0;
    return Octets().Field("ЭКЛЗ 01", DeviceTypeSize);
}

Octets NextLine(Device& device, Request&)
{
    JournalReport& report = Journal(device);
    Require(report.Next < report.Lines.size(), Error::NoSuchData);
    return Octets().Text(report.Lines[report.Next++]);
}

Octets Activate(Device& device, Request& request)
{
    // Activation works once per device state; a second attempt fails with WrongMode.
    Require(!Journal(device).Activated, Error::WrongMode);
    Journal(device).Activated = true;
    return {request.Operator};
}

Octets SetResultCode(Device& device, Request& request)
{
    Journal(device).ResultCode = request.U8();
    return {request.Operator};
}

Octets SerialNumber(Device&, Request&)
{
    return Octets().Int(JournalNumber, 5);
}

Octets Version(Device&, Request&)
{
    return Octets().Field("EKLZ 02.01", VersionSize);
}

// The last document's sum, date and time (5 March 2024, 10:30), control code, the journal's number and flags.
Octets Code1(Device& device, Request&)
{
    return Octets()
        .Int(12345, AmountSize)
        .U8(24)
        .U8(3)
        .U8(5)
        .U8(10)
        .U8(30)
        .U32(77)
        .Int(JournalNumber, 5)
        .U8(Journal(device).Activated ? 1 : 0);
}

// The shift's number and its four totals.
Octets Code2(Device& device, Request&)
{
    Octets answer = Octets().U16(device.Shift.Number);
    // The totals are 10000, 20000, 30000 and 40000, different from one another so that a reader
    // mixing up the fields is noticed.
    for (int total = 1; total <= 4; ++total)
        answer.Int(static_cast<std::uint64_t>(total) * 10000, 6);
    return answer;
}

Octets Code3(Device&, Request&)
{
    return Octets().U8(0).U32(0).U16(0).U32(0);
}

Octets ActivationParams(Device& device, Request& request)
{
    // One activation exists, number 1; another number gets NoSuchData.
    Require(request.U8() == 1, Error::NoSuchData);
    return Octets().U8(5).U8(3).U8(24).Int(JournalNumber, 5).U16(device.Shift.Number);
}

// Shifts 1 to the last one, between 5 March 2024 and 10 March 2024.
Octets ShortReport(Device& device, Request& request)
{
    // Serves both D2h with 4 bytes and D3h with 6, so it takes whatever range was sent; the answer
    // does not depend on it.
    request.Rest();
    Octets answer = Octets().U16(1).U16(device.Shift.Number).U8(5).U8(3).U8(24).U8(10).U8(3).U8(24);
    answer.Int(100000, 8);
    for (int total = 0; total < 3; ++total)
        answer.Int(0, 6);
    return answer;
}

// The sizes here and the template arguments must change together, since the handlers take their
// fields by those arguments.
constexpr Command Commands[] = {
    {0xA0, Access::Administrator, 8, Needs::Paper, PrintReport<true, 6>},
    {0xA1, Access::Administrator, 6, Needs::Paper, PrintReport<true, 4>},
    {0xA2, Access::Administrator, 7, Needs::Paper, PrintReport<false, 6>},
    {0xA3, Access::Administrator, 5, Needs::Paper, PrintReport<false, 4>},
    {0xA8, Access::Administrator, 0, Needs::Paper, OperatorNumber},
    {0xA9, Access::Administrator, 0, Needs::Nothing, Activate},
    {0xAA, Access::Administrator, 0, Needs::Nothing, OperatorNumber},
    {0xAB, Access::Administrator, 0, Needs::Nothing, SerialNumber},
    {0xAC, Access::Administrator, 0, Needs::Nothing, OperatorNumber},
    {0xAD, Access::Administrator, 0, Needs::Nothing, Code1},
    {0xAE, Access::Administrator, 0, Needs::Nothing, Code2},
    {0xAF, Access::Administrator, 0, Needs::Nothing, OperatorNumber},
    {0xB1, Access::Administrator, 0, Needs::Nothing, Version},
    {0xB2, Access::Administrator, 0, Needs::Nothing, OperatorNumber},
    {0xB3, Access::Administrator, 0, Needs::Nothing, NextLine},
    {0xB4, Access::Administrator, 2, Needs::Nothing, StartReport<2>},
    {0xB5, Access::Administrator, 4, Needs::Nothing, StartReport<4>},
    {0xB6, Access::Administrator, 8, Needs::Nothing, StartReport<8>},
    {0xB7, Access::Administrator, 6, Needs::Nothing, StartReport<6>},
    {0xB8, Access::Administrator, 7, Needs::Nothing, StartReport<7>},
    {0xB9, Access::Administrator, 5, Needs::Nothing, StartReport<5>},
    {0xBA, Access::Administrator, 2, Needs::Nothing, StartReport<2>},
    {0xBB, Access::Administrator, 0, Needs::Nothing, StartReport<0>},
    {0xBC, Access::Administrator, 1, Needs::Nothing, SetResultCode},
    {0xBD, Access::Administrator, 0, Needs::Nothing, Code3},
    {0xCD, Access::Administrator, 1, Needs::Nothing, ActivationParams},
    {0xD2, Access::Administrator, 4, Needs::Nothing, ShortReport},
    {0xD3, Access::Administrator, 6, Needs::Nothing, ShortReport},
};

} // namespace

Topic EklzCommands()
{
    return Commands;
}

} // namespace tovex::sim
