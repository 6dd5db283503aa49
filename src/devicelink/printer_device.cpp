#include "devicelink/printer_device.h"

#include "foundation/driver_error.h"
#include "foundation/logger.h"
#include "foundation/strings.h"

#include <algorithm>

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TPrinterDevice");

// Lengths and offsets are 16 bits wide.
constexpr std::size_t MaxBufferLength = 0xFFFF;

constexpr int OfdTable = 19;
// One model keeps these settings elsewhere.
constexpr int OddModel = 19;
constexpr int OddModelOfdTable = 15;
constexpr int OfdRow = 1;
constexpr int OfdServerField = 1;
constexpr int OfdPortField = 2;

void LogBlocks(int length, int blockSize)
{
    Logger.Debug(L"Length: %d", length);
    Logger.Debug(L"BlockSize: %d", blockSize);
    Logger.Debug(L"BlockCount: %d", (length + blockSize - 1) / blockSize);
}

} // namespace

template <class Command>
Command TPrinterDevice::WithPassword() const
{
    Command command;
    command.InPassword = SysAdminPassword;
    return command;
}

template <class Command>
auto TPrinterDevice::ReadTable(int tableNumber, int rowNumber, int fieldNumber)
{
    auto field = WithPassword<TReadFieldStructCommand>();
    field.InTableNumber = tableNumber;
    field.InFieldNumber = fieldNumber;
    ExecuteOrRaise(field);
    constexpr bool WantsString = std::is_same_v<Command, TReadTableStrCommand>;
    if (field.OutIsString != WantsString)
        throw Exception(WantsString ? L"Field is not string type" : L"Field is not integer type");

    auto read = WithPassword<Command>();
    read.InTableNumber = tableNumber;
    read.InRowNumber = rowNumber;
    read.InFieldNumber = fieldNumber;
    read.InFieldSize = field.OutFieldSize;
    ExecuteOrRaise(read);
    return read.OutValue;
}

int TPrinterDevice::ReadOFDData(Bytes& data)
{
    data.clear();
    auto buffer = WithPassword<TFNGetBufferDataCommand>();
    FCommandSender.Execute(buffer);
    const int length = buffer.OutDataLength;
    const int blockSize = buffer.OutDataBlockSize;
    Logger.Debug(L"DataLength = %d", length);
    Logger.Debug(L"DataBlockSize = %d", blockSize);
    if (buffer.ResultCode != DriverCode::Success || length == 0 || blockSize == 0)
        return buffer.ResultCode;

    LogBlocks(length, blockSize);
    auto block = WithPassword<TFNReadBufferDataBlockCommand>();
    for (int offset = 0; offset < length; offset += blockSize)
    {
        Logger.Debug(L"ReadOffset: %d", offset);
        block.InDataBlockNumber = offset;
        block.InDataLength = std::min(length - offset, blockSize);
        if (FCommandSender.Execute(block) != DriverCode::Success)
            return block.ResultCode;
        Append(data, block.OutDataBlock);
    }
    Logger.Debug(L"FN Read: %s", data);
    return DriverCode::Success;
}

int TPrinterDevice::WriteOFDData(ByteView data)
{
    Logger.Debug(L"FN Write: %s", data);
    if (data.size() > MaxBufferLength)
        return DriverCode::InvalidAnswerLength;
    const int length = static_cast<int>(data.size());
    auto start = WithPassword<TFNStartWriteBufferDataCommand>();
    start.InDataLength = length;
    if (FCommandSender.Execute(start) != DriverCode::Success || start.OutDataBlockSize == 0)
        return start.ResultCode;

    const int blockSize = start.OutDataBlockSize;
    LogBlocks(length, blockSize);
    auto block = WithPassword<TFNWriteBufferDataBlockCommand>();
    for (int offset = 0; offset < length; offset += blockSize)
    {
        Logger.Debug(L"WriteOffset: %d", offset);
        block.InDataBlockNumber = offset;
        block.InDataBlock = ToBytes(Slice(data, offset, blockSize));
        if (FCommandSender.Execute(block) != DriverCode::Success)
            return block.ResultCode;
    }
    return DriverCode::Success;
}

OFDParams TPrinterDevice::ReadOFDParams()
{
    const int table = GetOFDTableNumber();
    return {Trim2(ReadTableStr(table, OfdRow, OfdServerField)), ReadTableInt(table, OfdRow, OfdPortField)};
}

int TPrinterDevice::GetOFDTableNumber()
{
    return ReadModel() == OddModel ? OddModelOfdTable : OfdTable;
}

int TPrinterDevice::ReadModel()
{
    TGetDeviceMetricsCommand metrics;
    ExecuteOrRaise(metrics);
    return metrics.OutModel;
}

int TPrinterDevice::ReadTableInt(int tableNumber, int rowNumber, int fieldNumber)
{
    return ReadTable<TReadTableIntCommand>(tableNumber, rowNumber, fieldNumber);
}

std::wstring TPrinterDevice::ReadTableStr(int tableNumber, int rowNumber, int fieldNumber)
{
    return ReadTable<TReadTableStrCommand>(tableNumber, rowNumber, fieldNumber);
}

void TPrinterDevice::ExecuteOrRaise(TCommand& command)
{
    if (FCommandSender.Execute(command) != DriverCode::Success)
        throw Exception(command.ResultCodeDescription);
}

} // namespace tovex
