// The short requests to the fiscal storage and to the register around it: status, number, validity, version,
// documents, the exchange with the OFD, counters and memory, a few service requests, and the automatic opening of
// the session with which every receipt operation begins.
#pragma once

#include "engine/fiscal_printer.h"

#include <string_view>

namespace tovex
{

int FNGetStatus(TFiscalPrinter& printer);
int FNGetSerial(TFiscalPrinter& printer);
int FNGetExpirationTime(TFiscalPrinter& printer);
int FNGetVersion(TFiscalPrinter& printer);
int FNCancelDocument(TFiscalPrinter& printer);
int FNGetFiscalizationResult(TFiscalPrinter& printer);
// The same request by the one exchange that leaves out identification, hooks and repeats.
int FNGetFiscalizationResult2(TFiscalPrinter& printer);
int FNGetInfoExchangeStatus(TFiscalPrinter& printer);
int FNBeginCloseFiscalMode(TFiscalPrinter& printer);
int FNCloseFiscalMode(TFiscalPrinter& printer);
int FNGetUnconfirmedDocCount(TFiscalPrinter& printer);
int FNGetCurrentSessionParams(TFiscalPrinter& printer);
int FNBeginOpenSession(TFiscalPrinter& printer);
int FNBeginCloseSession(TFiscalPrinter& printer);
int FNCountersSync(TFiscalPrinter& printer);
int FNGetFreeMemoryResource(TFiscalPrinter& printer);
int FNResetState(TFiscalPrinter& printer);
// DocumentNumber stays as the host set it, also when the device's sum factor must be asked for first.
int FNFindDocument(TFiscalPrinter& printer);
int FNGetOFDTicketByDocNumber(TFiscalPrinter& printer);
int FNGetFiscalizationResultByNumber(TFiscalPrinter& printer);

// There is no fiscalization command behind these two; they answer success.
int FNBeginFiscalization(TFiscalPrinter& printer);
int FNFiscalization(TFiscalPrinter& printer);
int FNOpenSession(TFiscalPrinter& printer);
// The daily report, which clears the shift's totals.
int FNCloseSession(TFiscalPrinter& printer);

// The registration number of the family that keeps it in 16 bytes.
int ReadRNMTj(TFiscalPrinter& printer);
int WriteRNMTj(TFiscalPrinter& printer);

int Ping(TFiscalPrinter& printer);
int RebootKKT(TFiscalPrinter& printer);
int ReadLoaderVersion(TFiscalPrinter& printer);
// Summ1 to Summ4 by type of receipt; the extended request, by CheckType, gives Summ1 to Summ16 by type of payment.
int FNGetNonClearableSumm(TFiscalPrinter& printer);
int FNGetNonClearableSummEx(TFiscalPrinter& printer);

// Into SerialNumber: from the fiscal storage's table on a model with one, else from the full status.
int ReadSerialNumber(TFiscalPrinter& printer);

// With AutoOpenSession on, opens a closed session and waits for its report to be printed. A device that cannot open
// one this way (55) lets the caller go on; any other failure is the result, and the caller sends nothing after it.
int SafeOpenSession(TFiscalPrinter& printer);

// One line, or as many as the text takes when wrapped. StringForPrinting is put back afterwards.
int PrintText(TFiscalPrinter& printer, std::wstring_view text, bool wrap);

} // namespace tovex
