#include "engine/operations/waiting.h"

#include "engine/operations/device_settings.h"
#include "engine/operations/fn_documents.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/receipts.h"
#include "engine/operations/service.h"
#include "engine/operations/status.h"
#include "platform/clock.h"

#include <algorithm>
#include <initializer_list>

namespace tovex
{
namespace
{

// The low four bits of the mode byte.
namespace Mode
{
enum : int
{
    DataOutput = 1,
    AwaitingDateConfirmation = 6,
    DocumentOpen = 8,
    TestRun = 10,
    PrintingFullReport = 11,
    PrintingEKLZReport = 12,
    PrintingSlip = 14,
};
} // namespace Mode

namespace Submode
{
enum : int
{
    PaperPresent = 0,
    PassiveNoPaper = 1,
    ActiveNoPaper = 2,
    AfterActiveNoPaper = 3, // waits for the command to continue
    PrintingFullReport = 4,
    Printing = 5,
};
} // namespace Submode

constexpr int ResetPasses = 10;
constexpr int ReceiptBufferFull = 0x4B;

bool IsOneOf(int mode, std::initializer_list<int> modes)
{
    return std::ranges::find(modes, mode) != modes.end();
}

int WaitWhile(TFiscalPrinter& printer, std::initializer_list<int> busyModes)
{
    const std::int64_t start = TickCount();
    while (true)
    {
        const int result = WaitForAdvancedMode(printer);
        if (result == DriverCode::NoConnection)
        {
            if (static_cast<std::uint64_t>(TickCount() - start) >= printer.ConnectionTimeout)
                return result;
            continue;
        }
        if (result != DriverCode::Success || !IsOneOf(printer.ECRMode, busyModes))
            return result;
        SleepFor(printer.WaitForPrintingDelay);
    }
}

// A reading of fiscal documents ends when the storage has no more data to give.
int EndDocumentReading(TFiscalPrinter& printer)
{
    const int result = FNInterruptFiscalDocumentReading(printer);
    return result == DeviceCode::FnNoRequestedData ? printer.ClearResult() : result;
}

// The command that takes the device out of its present mode. Nothing is to be done in a printing mode but wait.
std::optional<int> LeaveMode(TFiscalPrinter& printer)
{
    switch (printer.ECRMode)
    {
    case Mode::DataOutput:
        return EndDocumentReading(printer);
    case Mode::AwaitingDateConfirmation:
        return ConfirmDate(printer);
    case Mode::DocumentOpen:
        return CancelCheck(printer);
    case Mode::TestRun:
        return InterruptTest(printer);
    case Mode::PrintingFullReport:
    case Mode::PrintingEKLZReport:
    case Mode::PrintingSlip:
        return DriverCode::Success;
    default:
        return std::nullopt;
    }
}

} // namespace

int WaitForAdvancedMode(TFiscalPrinter& printer)
{
    while (true)
    {
        if (const int result = GetShortECRStatus(printer))
            return result;
        switch (printer.ECRAdvancedMode)
        {
        case Submode::PassiveNoPaper:
        case Submode::ActiveNoPaper:
            return printer.SetResult(DriverCode::NoPaper, Get_ECRAdvancedModeDescription(printer));
        case Submode::AfterActiveNoPaper:
            if (const int result = ContinuePrint(printer))
                return result;
            break;
        case Submode::PrintingFullReport:
        case Submode::Printing:
            SleepFor(printer.WaitForPrintingDelay);
            break;
        default:
            return DriverCode::Success;
        }
    }
}

int WaitForPrinting(TFiscalPrinter& printer)
{
    return WaitWhile(printer, {Mode::PrintingFullReport, Mode::PrintingEKLZReport, Mode::PrintingSlip});
}

int WaitForCheckClose(TFiscalPrinter& printer)
{
    return WaitWhile(printer,
                     {Mode::DocumentOpen, Mode::PrintingFullReport, Mode::PrintingEKLZReport, Mode::PrintingSlip});
}

int ResetECR(TFiscalPrinter& printer)
{
    for (int pass = 1; pass <= ResetPasses; ++pass)
    {
        if (const int result = WaitForPrinting(printer))
            return result;
        const std::optional<int> result = LeaveMode(printer);
        if (!result)
            return DriverCode::Success;
        if (*result != DriverCode::Success)
            return *result;
    }
    if (FNGetStatus(printer) == DriverCode::Success && printer.FNCurrentDocument != 0)
        FNCancelDocument(printer);
    return printer.SetResult(DriverCode::ResetFailed);
}

bool IsStillPrinting(int result)
{
    return result == DeviceCode::PrintingPreviousCommand || result == ReceiptBufferFull;
}

int ResetFont(TFiscalPrinter& printer)
{
    // The four zero bytes stand where a password would, and are not one.
    return printer.Send(printer.Command(Cmd::ResetFont, 0));
}

} // namespace tovex
