#include "engine/operations/marking_status.h"

#include "engine/operations/barcode_blocks.h"
#include "platform/code_page.h"

namespace tovex
{
namespace
{

// The decisions of FF69h.
enum class MarkingDecision : Byte
{
    Decline = 0,
    Accept = 1,
    ClearBuffer = 2,
};

constexpr std::size_t MaxMarkingCodeLength = 255;

int Decide(TFiscalPrinter& printer, MarkingDecision decision)
{
    return printer.Send(printer.Command(Cmd::FNAcceptMarkingCode).Byte(static_cast<Byte>(decision)));
}

} // namespace

int FNAcceptMakringCode(TFiscalPrinter& printer)
{
    return Decide(printer, MarkingDecision::Accept);
}

int FNAcceptMarkingCode(TFiscalPrinter& printer)
{
    return FNAcceptMakringCode(printer);
}

int FNDeclineMarkingCode(TFiscalPrinter& printer)
{
    return Decide(printer, MarkingDecision::Decline);
}

int FNMarkingClearBuffer(TFiscalPrinter& printer)
{
    return Decide(printer, MarkingDecision::ClearBuffer);
}

int FNBindMarkingItem(TFiscalPrinter& printer)
{
    if (printer.BarCode.size() > MaxMarkingCodeLength)
        InvalidProp(L"BarCode");
    if (const int result = LoadBarcodeData(printer, BlockTypes::FiscalData, ToAnsi(printer.BarCode)))
        return result;
    return printer.Send(printer.Command(Cmd::FNSendItemBarcode).Byte(static_cast<int>(printer.BarCode.size())));
}

int FNGetKMServerExchangeStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetKMServerExchangeStatus);
}

int FNGetMarkingCodeWorkStatus(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetMarkingCodeWorkStatus);
}

void UpdateStringForPrinting(TDriverState& state)
{
    if (state.ItemNameLength > 0 && state.StringForPrinting.size() > static_cast<std::size_t>(state.ItemNameLength))
        state.StringForPrinting.resize(state.ItemNameLength);
}

} // namespace tovex
