#include "plugins/ofdslip/slip_plugin.h"

#include "engine/fiscal_printer.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/status.h"
#include "foundation/device_family.h"
#include "plugins/host/hook_log.h"
#include "plugins/host/settings_key.h"
#include "plugins/journal/journal_device.h"

namespace tovex
{
namespace
{

constexpr TLogger Logger(L"TOFDVeskoSlipPlugin");

constexpr std::wstring_view KeyName = L"OFDVESKOSLIPPlugin";

enum class Action
{
    None,
    PrintString,
    SendDoc,
    OpenDoc,
    CloseCheck,
    CancelCheck,
    OpenSession,
};

Action ActionOf(Cmd code)
{
    switch (code)
    {
    case Cmd::PrintWideString:
    case Cmd::PrintString:
    case Cmd::PrintStringWithFont:
        return Action::PrintString;
    case Cmd::PrintReportWithoutCleaning:
    case Cmd::PrintReportWithCleaning:
    case Cmd::CashIncome:
    case Cmd::CashOutcome:
        return Action::SendDoc;
    case Cmd::Sale:
    case Cmd::Buy:
    case Cmd::ReturnSale:
    case Cmd::ReturnBuy:
    case Cmd::OpenCheck:
    case Cmd::FNDiscountOperation:
    case Cmd::FNDiscountTaxOperation:
    case Cmd::FNOperation:
        return Action::OpenDoc;
    case Cmd::CloseCheck:
    case Cmd::CloseCheckEx:
    case Cmd::FNCloseCheckEx:
        return Action::CloseCheck;
    case Cmd::CancelCheck:
        return Action::CancelCheck;
    case Cmd::OpenSession:
        return Action::OpenSession;
    default:
        return Action::None;
    }
}

} // namespace

void TOFDVeskoSlipPluginParams::SetDefaults()
{
    Enabled = false;
    // There is no service to assume: the operator names its own.
    Host.clear();
    Port = 7779;
    Timeout = 20'000;
}

void TOFDVeskoSlipPluginParams::Load()
{
    LoadSettings(KeyName, *this);
}

void TOFDVeskoSlipPluginParams::Save() const
{
    SaveSettings(KeyName, *this);
}

TOFDVeskoSlipPlugin::TOFDVeskoSlipPlugin(TFiscalPrinter& driver) : FDriver(driver)
{
    FParams.Load();
    FSlipSender.Start();
}

bool TOFDVeskoSlipPlugin::Watches(Cmd code)
{
    return FParams.Enabled && ActionOf(code) != Action::None;
}

void TOFDVeskoSlipPlugin::Connect()
{
    if (FParams.Enabled)
        Logger.Debug(L"Connect");
}

void TOFDVeskoSlipPlugin::Disconnect()
{
    Logger.Debug(L"Disconnect");
}

void TOFDVeskoSlipPlugin::AfterCommand(Cmd code)
{
    if (FDriver.ResultCode != DriverCode::Success)
        return;
    const std::wstring codeText = HookCodeText(code);
    GlobalLogger().Debug(L"AfterCommand.begin %s", codeText);
    switch (ActionOf(code))
    {
    case Action::PrintString:
        FRecText += FDriver.StringForPrinting + L"\r\n";
        break;
    case Action::SendDoc:
        SendDoc();
        break;
    case Action::OpenDoc:
        OpenDoc();
        break;
    case Action::CloseCheck:
        FCheckOpened = false;
        CaptureIdentity();
        break;
    case Action::CancelCheck:
        FCheckOpened = false;
        FRecText.clear();
        break;
    case Action::OpenSession:
        CaptureIdentity();
        break;
    case Action::None:
        break;
    }
    GlobalLogger().Debug(L"AfterCommand.end %s", codeText);
}

void TOFDVeskoSlipPlugin::OpenDoc()
{
    if (FCheckOpened)
        return;
    try
    {
        SendDoc();
    }
    catch (...)
    {
        FRecText.clear();
        FCheckOpened = true;
        throw;
    }
    FRecText.clear();
    FCheckOpened = true;
}

void TOFDVeskoSlipPlugin::SendDoc()
{
    GlobalLogger().Debug(L"SendDoc FFDNumber");
    if (FSessionNumber == 0 || FINN.empty() || FRNM.empty() || FRecText.empty())
        return;
    TOFDSlipItem item;
    item.FRNM = FRNM;
    item.FSessionNumber = FSessionNumber;
    item.FFNNumber = FFNSerialNumber;
    item.FFDDateBefore = FDateTime;
    item.FFDNumberBefore = static_cast<int>(FFDNumber);
    item.FText = FRecText;
    item.FINN = FINN;
    item.FFFD = FFFDVersion;
    try
    {
        // A slip that the header cannot describe would block the queue for good.
        EncodeSlipPacket(item);
        FSlipSender.Add(std::move(item), FParams.Host, FParams.Port, FParams.Timeout);
    }
    catch (const std::exception& error)
    {
        Logger.Error(L"Slip not queued", error);
    }
    FRecText.clear();
    FCheckOpened = false;
}

void TOFDVeskoSlipPlugin::CaptureIdentity()
{
    try
    {
        FDriver.Check(GetECRStatus(FDriver));
        FSessionNumber = FDriver.SessionNumber + 1;
        FDriver.Check(GetDeviceMetrics(FDriver));
        FFFDVersion = journal::ReadTableInt(FDriver, IsModelType2(FDriver.UModel) ? journal::FFDVersionFieldInTable10
                                                                                  : journal::FFDVersionField);
        FDriver.Check(FNGetStatus(FDriver));
        FDriver.Check(FNFindDocument(FDriver));
        FFDNumber = static_cast<std::uint32_t>(FDriver.DocumentNumber);
        FDateTime = FDriver.Date.DateOnly().At(FDriver.Time);
        FDriver.Check(FNGetSerial(FDriver));
        FFNSerialNumber = journal::Serial16(FDriver.SerialNumber);
        FDriver.Check(FNGetFiscalizationResult(FDriver));
        FRNM = FDriver.KKTRegistrationNumber;
        FINN = FDriver.INN;
    }
    catch (const std::exception& error)
    {
        Logger.Error(MessageOf(error));
    }
}

} // namespace tovex
