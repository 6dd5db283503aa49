#include "engine/operations/fn_archive.h"

#include "engine/arguments.h"
#include "engine/operations/fn_documents.h"

namespace tovex
{
namespace
{

// The parameter of FEh 0Fh.
constexpr int VolumeAccountingRequest = 2;

} // namespace

int FNBeginReadNotifications(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNBeginReadNotifications);
}

int FNReadNotificationBlock(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNReadNotificationBlock);
}

int FNConfirmNotificationRead(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::FNConfirmNotificationRead)
                            .DWord(printer.NotificationNumber)
                            .Word(CheckWordProp(printer.CheckSum, L"CheckSum")));
}

int FNGetImplementation(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetImplementation);
}

int FNGetDocumentSize(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::FNGetDocumentSize);
}

int FNGetOSUSupportStatus(TFiscalPrinter& printer)
{
    return printer.Send(printer.BareCommand(Cmd::FNGetOSUSupportStatus).DWord(VolumeAccountingRequest));
}

Bytes ReadFiscalDocumentTLV(TFiscalPrinter& printer)
{
    Bytes data;
    for (;;)
    {
        const int result = ReadFiscalDocumentBlock(printer);
        if (result < 0)
            printer.Check(result);
        if (result == DeviceCode::FnNoRequestedData)
            printer.ClearResult();
        if (result != 0 || printer.TLVData.empty())
            return data;
        Append(data, printer.TLVData);
    }
}

} // namespace tovex
