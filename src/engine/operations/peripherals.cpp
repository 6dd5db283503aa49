#include "engine/operations/peripherals.h"

#include "engine/arguments.h"
#include "foundation/device_texts.h"
#include "foundation/translation.h"
#include "platform/code_page.h"
#include "platform/format.h"

namespace tovex
{
namespace
{

constexpr int MaxTextBlockNumber = 255;
constexpr std::size_t MaxTextBlockLength = 255;

} // namespace

int GetCashAcceptorStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::GetCashAcceptorStatus);
}

int GetCashAcceptorRegisters(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::GetCashAcceptorRegisters).Byte(GetCARegisterNumber(printer)));
}

int CashAcceptorReport(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::CashAcceptorReport);
}

int ReadBanknoteCount(TFiscalPrinter& printer)
{
    printer.BanknoteCount = printer.Banknotes[GetBanknoteType(printer)];
    return printer.ClearResult();
}

std::wstring Get_PollDescription(const TFiscalPrinter& printer)
{
    return PollToDescription(printer.Poll1, printer.Poll2);
}

int ReadLastReceipt(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ReadLastReceipt);
}

int ReadLastReceiptLine(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ReadLastReceiptLine);
}

int ReadLastReceiptMac(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ReadLastReceiptMac);
}

int UlmakClearBuffer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::UlmakClearBuffer);
}

int UlmakAddTextBlock(TFiscalPrinter& printer)
{
    if (printer.TextBlockNumber < 0 || printer.TextBlockNumber > MaxTextBlockNumber)
        return printer.SetResult(
            DriverCode::InvalidProperty,
            Format(L"%s TextBlockNumber (%d).", GetRes(L"Неверное значение свойства"), printer.TextBlockNumber));
    if (printer.TextBlock.size() > MaxTextBlockLength)
        return printer.InvalidParam(L"TextBlock");
    // Under the older protocol the frame has room for 249 characters only.
    return printer.Send(printer.Command(Cmd::UlmakAddTextBlock)
                            .Byte(printer.TextBlockNumber)
                            .Payload(Encode(printer.TextBlock, Encoding::Windows1251), L"TextBlock"));
}

int UlmakCreateMac(TFiscalPrinter& printer)
{
    // Only the low byte counts: the device has no more blocks than that.
    return printer.Send(printer.Command(Cmd::UlmakCreateMac).Byte(printer.TextBlockNumber));
}

int GetInterval(TFiscalPrinter& printer)
{
    if (printer.IntervalNumber < 1 || printer.IntervalNumber > state::SlipLineCount)
        return printer.InvalidParam(L"IntervalNumber");
    printer.IntervalValue = printer.Intervals[printer.IntervalNumber - 1];
    return printer.ClearResult();
}

int SetInterval(TFiscalPrinter& printer)
{
    if (printer.IntervalNumber < 1 || printer.IntervalNumber > state::SlipLineCount)
        return printer.InvalidParam(L"IntervalNumber");
    if (printer.IntervalValue < 0 || printer.IntervalValue > 0xFF)
        return printer.InvalidParam(L"IntervalValue");
    printer.Intervals[printer.IntervalNumber - 1] = static_cast<Byte>(printer.IntervalValue);
    return printer.ClearResult();
}

int CardPayProperties(TFiscalPrinter& printer)
{
    return printer.ClearResult();
}

// Has nothing to ask for: the result of the member called before stays for the host to read.
int GetCloudCashdeskParams(TFiscalPrinter&)
{
    return DriverCode::Success;
}

} // namespace tovex
