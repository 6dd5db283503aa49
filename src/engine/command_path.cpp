// The road of a command, from the outside in: Send, DoSend, SendCommand, Exchange, SendCmd, and back by DecodeOutput.
#include "devicelink/command_sender.h"
#include "devicelink/printer_protocol.h"
#include "devicelink/typed_commands.h"
#include "engine/amounts.h"
#include "engine/decoders/decoders.h"
#include "engine/fiscal_printer_parts.h"
#include "foundation/byte_text.h"
#include "foundation/device_texts.h"
#include "foundation/translation.h"
#include "platform/clock.h"
#include "platform/scope.h"

#include <algorithm>

namespace tovex
{
namespace
{

// Running one of these twice does no harm.
constexpr Cmd RepeatableCommands[] = {
    Cmd::GetShortECRStatus, Cmd::GetECRStatus,   Cmd::WriteTable,     Cmd::ReadTable,
    Cmd::GetFontMetrics,    Cmd::GetFieldStruct, Cmd::GetECRParams,   Cmd::GetDeviceMetrics,
    Cmd::FNGetStatus,       Cmd::FNGetVersion,   Cmd::FNFindDocument,
};

// These go to a device of any model, so nothing that depends on the model is done for them.
constexpr Cmd ModelFreeCommands[] = {Cmd::GetDeviceMetrics, Cmd::ResetSettings, Cmd::GetECRParams};

constexpr Cmd TaxInspectorCommands[] = {
    Cmd::GetRangeDatesAndSessions,   Cmd::Fiscalization,
    Cmd::FiscalReportForDatesRange,  Cmd::FiscalReportForSessionRange,
    Cmd::InterruptFullReport,        Cmd::GetFiscalizationParameters,
    Cmd::ReadEKLZActivizationParams, Cmd::GetShortReportInSessionRange,
    Cmd::GetShortReportInDatesRange,
};

constexpr Byte TwoByteCodePrefix = 0xFF;
constexpr int PowerSupplyError = 0x75;
constexpr int TableTimeoutsForAll = 1;

bool IsOneOf(Cmd code, std::span<const Cmd> set)
{
    return std::ranges::find(set, code) != set.end();
}

bool IsDeviceError(int result)
{
    return result > 0;
}

// Whether a failure of the transport leaves it open whether a device is there.
bool IsLinkFailure(const std::exception& error)
{
    const int code = ResultCodeOf(error);
    return code != DriverCode::InvalidProperty && code != DriverCode::PortLocked;
}

// The frame with its start byte, length, code, error byte and check byte set apart: "02 | 05 | 10 | 00 | 1E 2A | 0D".
std::wstring AnswerToHex(ByteView frame)
{
    const std::size_t header = frame.size() > 2 && frame[2] == TwoByteCodePrefix ? 5 : 4;
    std::wstring text;
    for (std::size_t i = 0; i < frame.size(); ++i)
    {
        if (i > 0)
            text += i <= header || i + 1 == frame.size() ? L" | " : L" ";
        text += StrToHex(frame.subspan(i, 1));
    }
    return text;
}

// The frame as far as the host and the log may see it: of the command that carries a key, only up to its code.
ByteView PublicPartOfFrame(const TCommandRec& record)
{
    if (CommandOf(record.Command) != Cmd::WriteAuthKey)
        return record.TxData;
    const Bytes code = CommandBytes(Cmd::WriteAuthKey);
    const auto found = std::ranges::search(record.TxData, code);
    return found.empty() ? ByteView() : ByteView(record.TxData.begin(), found.end());
}

// The totals of all payment types share their sub-code with the totals of the four receipt types.
int ServiceSelector(ByteView command, int requested)
{
    const int subCode = CodeOf(CommandOf(command)) & 0xFF;
    return requested >> 8 == subCode ? requested : subCode;
}

} // namespace

int TFiscalPrinter::Send(ByteView command)
{
    if (UpdatingFirmware)
        return SetResult(DriverCode::FirmwareUpdateRunning);

    ReviewOFDExchange();
    const int result = Run([&](TFiscalPrinter&) {
        const Lock lock(*this);
        return DoSend(command);
    });
    if (result == DriverCode::NoConnection)
    {
        FConnected = false;
        OFDStopPoll();
    }
    else if (result == DriverCode::Success)
    {
        FConnected = true;
        if (OFDExchangeAllowed())
            FParts->OFD.Start();
    }
    FParts->LastCommandTime = TickCount();
    FParts->DisconnectTimer.Start();
    return result;
}

// A transport driver keeps the protocol with which it was made, whatever the setting says since.
int TFiscalPrinter::ProtocolInUse() const
{
    return FParts->Driver ? CurrentProtocolType : ConnectionParams.ProtocolType;
}

int TFiscalPrinter::DoSend(ByteView command)
{
    ClearResult();
    const Cmd code = CommandIdentity(CommandOf(command));
    Logger().Debug(L"CommandCode=%.4x", code);
    // Before anything else reaches the device: the length byte of the standard protocol would wrap.
    CheckCommandLength(command, ProtocolInUse());

    int result = SendCommand(command);
    for (int attempt = 1; IsDeviceError(result) && IsOneOf(code, RepeatableCommands); ++attempt)
    {
        Logger().Debug(L"Повтор команды %d/%d", attempt, CommandRetryCount);
        if (attempt >= CommandRetryCount)
            break;
        result = SendCommand(command);
    }

    if (IsDeviceError(result) && result != DeviceCode::PrintingPreviousCommand && result != PowerSupplyError &&
        !IsOneOf(code, ModelFreeCommands) && !ReadingErrorDescription && RequestErrorDescription &&
        CurrentModel().GetCapErrorDescription())
        RequestErrorText(result);
    return result;
}

// The host goes on seeing the command that failed; only the description may become the device's own.
void TFiscalPrinter::RequestErrorText(int error)
{
    CommandOutcome failure = *this;
    failure.ResultCode = error;
    // The request is the driver's own, even when the command that failed was the host's.
    const ScopedValue own(RawExchange, false);
    const int result = SendCommand(BareCommand(Cmd::ReadErrorDescription).Byte(error));
    const bool broughtNoText = result == DriverCode::InvalidAnswerLength;
    if (result < 0 && !broughtNoText)
    {
        SetResult(error, GetRes(L"Ошибка запроса описания ошибки"));
        return;
    }
    if (ResultCode == DriverCode::Success && !ResultCodeDescription.empty())
        failure.ResultCodeDescription = ResultCodeDescription;
    static_cast<CommandOutcome&>(*this) = std::move(failure);
}

int TFiscalPrinter::SendCommand(ByteView command)
{
    const Cmd code = CommandIdentity(CommandOf(command));
    // Only the host's own bytes take whatever answers them, not what the hooks send on their account.
    const bool raw = RawExchange;
    const ScopedValue own(RawExchange, false);
    TCommandRec record;
    const int result = Run([&](TFiscalPrinter&) {
        {
            // Identification and hooks send commands of their own before this one is answered.
            const ScopedValue<PendingRequest> request(*this);
            static_cast<PendingRequest&>(*this) = {};
            if (!IsOneOf(code, ModelFreeCommands) && code != Cmd::GetShortIBMStatus)
                GetPrinterModel();
            record = StartCommand(command);
            record.Raw = raw;
            BeforeCommand(code);
        }
        return Exchange(record);
    });

    if (IsOneOf(code, TaxInspectorCommands))
    {
        Devices.LDTaxPassword = Password;
        Devices.LDIsEnteredTaxPassword = true;
    }
    RecordTraffic(record, result);
    Run([&](TFiscalPrinter&) {
        AfterCommand(code);
        return result;
    });
    return result;
}

int TFiscalPrinter::SimpleSendCommand(ByteView command)
{
    if (UpdatingFirmware)
        return SetResult(DriverCode::FirmwareUpdateRunning);
    const Lock lock(*this);
    TCommandRec record;
    const int result = Run([&](TFiscalPrinter&) {
        CheckCommandLength(command, ProtocolInUse());
        record = StartCommand(command);
        return Exchange(record);
    });
    RecordTraffic(record, result);
    return result;
}

TCommandRec TFiscalPrinter::StartCommand(ByteView command)
{
    TCommandRec record;
    record.Code = CommandIdentity(CommandOf(command));
    record.Command = ToBytes(command);
    record.Name = CommandTitle(record.Code);
    record.Timeout = GetCmdTimeout(record.Code);
    Logger().WriteSeparator();
    Logger().Debug(record.Name);
    Logger().WriteSeparator();
    return record;
}

int TFiscalPrinter::GetCmdTimeout(Cmd code)
{
    if (UseCommandTimeout)
        return CommandTimeout;
    const bool byTable = Model == dmUnknown || Commands.TimeoutsUsing == TableTimeoutsForAll;
    const auto* row = byTable ? Commands.ItemByCode(code) : nullptr;
    return row ? row->Timeout : GetCommandTimeout(code);
}

int TFiscalPrinter::Exchange(TCommandRec& record)
{
    const int result = SendCmd(record);
    if (result != DriverCode::Success || GetDriver().IsCommandBuffered())
        return result;
    RxData = record.Answer;
    return DecodeOutput(record.Command, record.Answer);
}

int TFiscalPrinter::SendCmd(TCommandRec& record)
{
    try
    {
        SendCmd2(record);
        FConnected = true;
        return ClearResult();
    }
    catch (const std::exception& error)
    {
        if (IsLinkFailure(error))
            FConnected = false;
        const int result = HandleException(error);
        Logger().Error(L"Exception:%s", MessageOf(error));
        return result;
    }
}

void TFiscalPrinter::SendCmd2(TCommandRec& record)
{
    try
    {
        OpenPort();
        GetDriver().Send(record);
    }
    catch (const std::exception&)
    {
        // A late answer on this socket would be taken for the next command's.
        if (ConnectionType == ConnectionTypes::TcpSocket)
        {
            Logger().Debug(L"Close socket due exception");
            ClosePort();
        }
        throw;
    }
}

int TFiscalPrinter::DecodeOutput(ByteView command, ByteView answer)
{
    if (CommandOf(command) == Cmd::ServiceWithoutResult)
        return ClearResult();

    CheckMinLength(answer, 2);
    ByteReader reader(answer);
    const auto code = static_cast<Cmd>(reader.ReadIntRev(answer[0] == TwoByteCodePrefix && answer.size() > 2 ? 2 : 1));
    if (const int error = reader.ReadByte())
        return SetResult(error, TPrinterError::GetDescription(error, ModelIdentified && CurrentModel().GetCapFN()));

    if (code == Cmd::Service)
        FECode = ServiceSelector(command, FECode);
    DecodeAnswer(*this, code, reader.ReadRest());
    // The decoder has made the device's text the description of the error that the request carries.
    if (code == Cmd::ReadErrorDescription && !ReadingErrorDescription)
        return command.size() > 1 ? command[1] : 0;
    return ClearResult();
}

void TFiscalPrinter::RecordTraffic(const TCommandRec& record, int result)
{
    ECRInput = StrToHex(PublicPartOfFrame(record)) + L" ";
    ECROutput = AnswerToHex(record.RxData);
    if (result != DriverCode::Success)
        Logger().Error(L"(%d%s) %s", result, IsDeviceError(result) ? Format(L", %.2xh", result) : L"",
                       ResultCodeDescription);
}

void TFiscalPrinter::BeforeCommand(Cmd code)
{
    if (!PluginsEnabled)
        return;
    if (ICashControl* feed = GetCashControl())
        CallHook(*this, *feed, &ICommandHook::BeforeCommand, code);
    GetPlugins().BeforeCommand(code);
}

void TFiscalPrinter::AfterCommand(Cmd code)
{
    if (!PluginsEnabled)
        return;
    if (ICashControl* feed = GetCashControl())
        CallHook(*this, *feed, &ICommandHook::AfterCommand, code);
    GetPlugins().AfterCommand(code);
}

} // namespace tovex
