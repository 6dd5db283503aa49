// The printer's state as an IBM printer reports it, and the operational tax report.
#include "support/simulator/printer.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

// Command complete; the document is ready, the print buffer empty; bit 0 of the flags: "Print buffer empty" in the
// short status, "Serialized" in the full one.
Octets StatusBytes(const Device& device)
{
    const std::uint8_t first = 0x01 | (device.HasPaper() ? 0x00 : 0x40);
    return Octets().U8(first).U8(0x41).U8(0).U8(0).U8(0x20).U8(0).U8(device.DrawerOpen ? 0x28 : 0x20).U8(0).U8(0x01);
}

Octets FullStatus(Device& device, Request& request)
{
    Octets answer = Octets{request.Operator}.U8(14).U8(3).U8(25).U8(10).U8(30).U8(0);
    answer.U16(device.Shift.Number).U32(device.DocumentNumber);
    for (int counter = 1; counter <= 4; ++counter)
        answer.U16(counter);
    answer.U8(5).U8(3).U8(25).U8(9).U8(0).U8(0).Int(static_cast<std::uint64_t>(device.Cash), 6);
    return answer.Add(StatusBytes(device));
}

Octets ShortStatus(Device& device, Request& request)
{
    return Octets{request.Operator}.Add(StatusBytes(device));
}

// 0 when the printer is ready, 1 when it has no paper.
Octets PrinterStatus(Device& device, Request& request)
{
    return Octets{request.Operator}.U8(device.HasPaper() ? 0 : 1);
}

Octets OperationalTaxReport(Device& device, Request& request)
{
    BeginDocument(device, "ОПЕРАТИВНЫЙ НАЛОГОВЫЙ ОТЧЕТ", request.Operator);
    EndDocument(device);
    return {request.Operator};
}

constexpr Command Commands[] = {
    {0xD0, Access::Cashier, 0, Needs::Nothing, FullStatus},
    {0xD1, Access::Cashier, 0, Needs::Nothing, ShortStatus},
    {0xE8, Access::Administrator, 0, Needs::Paper | Needs::Idle, OperationalTaxReport},
    {0xF9, Access::Cashier, 0, Needs::Nothing, PrinterStatus},
};

} // namespace

Topic IbmStatusCommands()
{
    return Commands;
}

} // namespace tovex::sim
