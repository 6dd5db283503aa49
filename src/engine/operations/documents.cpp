#include "engine/operations/documents.h"

#include "engine/arguments.h"
#include "platform/code_page.h"

namespace tovex
{
namespace
{

constexpr std::size_t MaxAttributeLength = 200;

} // namespace

int FinishDocument(TFiscalPrinter& printer)
{
    return printer.Send(
        printer.Command(Cmd::FinishDocument).Byte(CheckByteProp(printer.FinishDocumentMode, L"FinishDocumentMode")));
}

int PrintCliche(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintCliche);
}

int PrintTrailer(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::PrintTrailer);
}

int ReprintSlipDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ReprintSlipDocument);
}

int OpenNonfiscalDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::OpenNonfiscalDocument);
}

int CloseNonfiscalDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::CloseNonfiscalDocument);
}

int PrintAttribute(TFiscalPrinter& printer)
{
    const int number = CheckByteProp(printer.AttributeNumber, L"AttributeNumber");
    if (printer.AttributeValue.empty() || printer.AttributeValue.size() > MaxAttributeLength)
        InvalidProp(L"AttributeValue");
    return printer.Send(
        printer.Command(Cmd::PrintAttribute).Byte(number).Data(Encode(printer.AttributeValue, Encoding::Windows1251)));
}

} // namespace tovex
