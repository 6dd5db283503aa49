#include "devicelink/command_sender.h"

#include "foundation/device_texts.h"
#include "foundation/driver_error.h"
#include "foundation/logger.h"
#include "foundation/translation.h"

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TCommandSender");

constexpr Byte ExtendedPrefix = 0xFF;

// The answer's data. A device's error is raised.
ByteView DecodeOutput(ByteView request, ByteView answer)
{
    if (IsUnanswered(request))
        return {};
    CheckMinLength(answer, 2);
    Logger.Debug(L"Len: %d", answer.size());

    ByteReader reader(answer);
    // A device that knows no two-byte commands answers the prefix alone.
    reader.Skip(answer[0] == ExtendedPrefix && answer.size() > 2 ? 2 : 1);
    if (const Byte error = reader.ReadByte())
        RaiseError(error, TPrinterError::GetDescription(error, true));
    return reader.ReadRest();
}

// Logs the failure and gives its result code.
int HandleException(const std::exception& error)
{
    if (const auto* comError = dynamic_cast<const EOleSysError*>(&error))
    {
        Logger.Error(L"EOleSysError 0x%8x %s", comError->ErrorCode(), comError->Message());
        return DriverCode::ConnectionFailed;
    }
    if (const auto* driverError = dynamic_cast<const EDriverError*>(&error))
    {
        Logger.Error(L"%d %s", driverError->ErrorCode(), driverError->Message());
        return driverError->ErrorCode();
    }
    Logger.Error(MessageOf(error));
    return DriverCode::Unknown;
}

} // namespace

int TCommandSender::Execute(TCommand& command)
{
    try
    {
        ByteWriter request;
        command.Encode(request.WriteBytes(CommandBytes(command.GetCode())));
        const Bytes answer = DoSend(request.Data(), command.GetCanRepeat());
        command.Decode(DecodeOutput(request.Data(), answer));
        command.ResultCode = DriverCode::Success;
        command.ResultCodeDescription = ResultText(DriverCode::Success);
    }
    catch (const std::exception& error)
    {
        command.ResultCode = HandleException(error);
        command.ResultCodeDescription = MessageOf(error);
    }
    FPrinter.ChangeConnected(command.ResultCode >= 0);
    return command.ResultCode;
}

Bytes TCommandSender::DoSend(ByteView request, bool canRepeat)
{
    Logger.Debug(L"DoSend");
    Logger.Debug(L"CommandCode=%.4x", CommandIdentity(CommandOf(request)));
    const int attempts = canRepeat ? FPrinter.GetCommandRetryCount() : 1;
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            Bytes answer = SendCommand(request);
            Logger.Debug(L"Data: %s", LoggablePart(request));
            Logger.Debug(L"Answer: %s", answer);
            return answer;
        }
        catch (const std::exception& error)
        {
            if (attempt >= attempts)
                throw;
            HandleException(error);
            Logger.Debug(GetRes(L"Повтор команды %d/%d"), attempt, attempts);
        }
    }
}

Bytes TCommandSender::SendCommand(ByteView request)
{
    const Cmd code = CommandIdentity(CommandOf(request));
    TCommandRec command{
        .Code = code, .Name = CommandTitle(code), .Command = ToBytes(request), .Timeout = FPrinter.GetCmdTimeout(code)};
    Logger.WriteSeparator();
    Logger.Debug(command.Name);
    Logger.WriteSeparator();
    FPrinter.SendCmd2(command);
    return std::move(command.Answer);
}

std::wstring CommandTitle(Cmd code)
{
    return Format(L"%s: %.2xh, %s", GetRes(L"Команда"), code, GetCommandName(code));
}

} // namespace tovex
