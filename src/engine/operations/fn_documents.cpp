#include "engine/operations/fn_documents.h"

#include "platform/format.h"

namespace tovex
{

int FNRequestFiscalDocumentTLV(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNRequestFiscalDocumentTLV).DWord(printer.DocumentNumber));
}

int FNReadFiscalDocumentTLV(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNReadFiscalDocumentTLV);
}

int ReadFiscalDocumentBlock(TFiscalPrinter& printer)
{
    constexpr int Attempts = 3;
    int result = 0;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        result = FNReadFiscalDocumentTLV(printer);
        if (result != DriverCode::NoConnection)
            break;
    }
    return result;
}

int FNInterruptFiscalDocumentReading(TFiscalPrinter& printer)
{
    for (;;)
    {
        const int result = ReadFiscalDocumentBlock(printer);
        if (result != 0 || printer.TLVData.empty())
            return result;
    }
}

std::wstring MakeFiscalQR(DateTime moment, Currency amount, std::wstring_view fnNumber, std::wstring_view document,
                          std::wstring_view fiscalSign, int operationType)
{
    return Format(L"t=%sT%s&s=%.2f&fn=%s&i=%s&fp=%s&n=%d", FormatDateTime(L"yyyymmdd", moment),
                  FormatDateTime(L"hhnn", moment), amount, fnNumber, document, fiscalSign, operationType);
}

} // namespace tovex
