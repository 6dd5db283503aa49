/*
 * Turns the octets of a command into the answer of its handler. Dispatch finds the row for the
 * code, cuts the password off, and checks length, password, authorisation and the device's state
 * in that order, so the first check that fails decides the error byte. The handler runs last and
 * reads what is left through the same Request.
 */
#include "support/simulator/command.h"

#include "support/simulator/authorisation.h"
#include "support/simulator/topics/topics.h"

namespace tovex::sim
{
namespace
{

constexpr std::uint8_t ServicePrefix = 0xFE;

const Command& Find(const Device& device, Code code)
{
    // Built once, on the first call. It keeps pointers into the topics' rows, so those must
    // outlive it, and a code listed twice resolves to the later row.
    static const std::map<Code, const Command*> known = [] {
        std::map<Code, const Command*> commands;
        for (const auto topic : Topics)
            for (const Command& command : topic())
                commands[command.Id] = &command;
        return commands;
    }();
    const auto found = known.find(code);
    Require(found != known.end(), Error::UnknownCommand);
    // A command that needs a fiscal storage answers as unknown on a device without one.
    Require(!(found->second->Conditions & Needs::Storage) || device.HasStorage(), Error::UnknownCommand);
    return *found->second;
}

std::uint8_t OperatorWith(const Device& device, Access access, OctetView password)
{
    const int lowestRow = access == Access::Administrator ? AdministratorRow : 1;
    // Goes down from the highest row, so when two rows share a password the higher one is the
    // operator.
    for (int row = SystemAdministratorRow; row >= lowestRow; --row)
        if (device.Tables.Number(OperatorsTable, row, 1) == ToNumber(password))
            return static_cast<std::uint8_t>(row);
    throw Refusal{Error::WrongPassword};
}

void CheckPaper(const Device& device)
{
    Require(device.HasPaper(), Error::NoPaper);
    Require(device.Paper != Submode::AwaitingContinue, Error::AwaitingContinue);
    Require(device.Paper == Submode::Ready && device.BusyPolls == 0, Error::StillPrinting);
}

void CheckConditions(const Device& device, unsigned conditions)
{
    if (conditions & Needs::Paper)
        CheckPaper(device);
    if (conditions & Needs::Idle)
        RequireIdle(device);
}

} // namespace

Code CodeOf(OctetView command)
{
    // FF 46 gives 0xFF46, while a lone FF stays the one-byte code 0xFF and an empty command counts
    // as code 0.
    if (command.size() > 1 && command[0] >= ServicePrefix)
        return static_cast<Code>(command[0] << 8 | command[1]);
    return command.empty() ? 0 : command[0];
}

Octets CodeBytes(Code code)
{
    return code > 0xFF ? Octets().U8(code >> 8).U8(code) : Octets().U8(code);
}

OctetView Request::Take(std::size_t size)
{
    Require(size <= FRest.size(), Error::BadParameters);
    const OctetView taken = FRest.first(size);
    FRest = FRest.subspan(size);
    return taken;
}

Octets OperatorNumber(Device&, Request& request)
{
    return {request.Operator};
}

Octets NoData(Device&, Request&)
{
    return {};
}

Octets Dispatch(Device& device, OctetView bytes)
{
    const Command& command = Find(device, CodeOf(bytes));
    Request request(bytes.subspan(CodeBytes(command.Id).size()));
    const OctetView password = request.Take(command.Password == Access::Open ? 0 : 4);
    Require(request.Remaining() >= command.Size.Min && request.Remaining() <= command.Size.Max, Error::BadParameters);
    if (command.Password != Access::Open)
        request.Operator = OperatorWith(device, command.Password, password);
    // Authorisation is given the whole command, code and password included, not just the fields
    // left in the request.
    if (command.Conditions & Needs::Authorisation)
        RequireAuthorisation(device, bytes);
    CheckConditions(device, command.Conditions);
    return command.Run(device, request);
}

} // namespace tovex::sim
