// What the OFD exchange does with a device, made of typed commands.
#pragma once

#include "devicelink/typed_commands.h"
#include "foundation/device_family.h"

namespace tovex
{

struct OFDParams
{
    std::wstring Server;
    int Port = 0;
};

// The caller holds the engine's lock.
class TPrinterDevice
{
public:
    explicit TPrinterDevice(ICommandExecutor& commandSender) : FCommandSender(commandSender) {}

    // These move a message out of and into the fiscal storage's buffer, and return the last command's result code.
    // After a failure the data are the blocks read before it.
    int ReadOFDData(Bytes& data);
    int WriteOFDData(ByteView data);

    // These raise a plain Exception with the text of the command that has failed.
    OFDParams ReadOFDParams();
    int GetOFDTableNumber();
    int ReadModel();
    int ReadTableInt(int tableNumber, int rowNumber, int fieldNumber);
    std::wstring ReadTableStr(int tableNumber, int rowNumber, int fieldNumber);

    int SysAdminPassword = FactoryAdminPassword;

private:
    template <class Command>
    Command WithPassword() const;
    template <class Command>
    auto ReadTable(int tableNumber, int rowNumber, int fieldNumber);
    void ExecuteOrRaise(TCommand& command);

    ICommandExecutor& FCommandSender;
};

} // namespace tovex
