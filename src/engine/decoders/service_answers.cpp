// The answers to service commands, and those of the online payment that the device makes itself.
#include "engine/decoders/answer.h"
#include "engine/decoders/decoders.h"
#include "engine/fiscal_printer.h"
#include "foundation/byte_text.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

void DecodeFontHash(TFiscalPrinter& printer, Answer& answer)
{
    printer.FontHashHex = StrToHex(answer.ReadRest());
}

void DecodeScannerStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.MCScannerStatusHex = StrToHex(answer.ReadRest());
    printer.Logger().Debug(L"MCScannerStatus: %s", printer.MCScannerStatusHex);
}

void DecodeScannerKey(TFiscalPrinter& printer, Answer& answer)
{
    printer.BarcodeStartBlockNumber = 0;
    printer.BarcodeDataLength = answer.ReadByte();
}

void DecodeOSUSupport(TFiscalPrinter& printer, Answer& answer)
{
    printer.FNOSUSupportStatus = answer.ReadByte();
}

void DecodeLoaderVersion(TFiscalPrinter& printer, Answer& answer)
{
    printer.LoaderVersion = IntToStr(answer.ReadDWord());
}

void DecodePing(TFiscalPrinter& printer, Answer& answer)
{
    printer.PingResult = answer.ReadByte();
    printer.PingTime = answer.ReadLong();
}

// The list of pointers fixes the order in which the amounts are taken from the answer.
// DecodeTotalsByPayment uses this for the first four of its totals too.
void DecodeTotalsByOperation(TFiscalPrinter& printer, Answer& answer)
{
    for (Currency* total : {&printer.Summ1, &printer.Summ2, &printer.Summ3, &printer.Summ4})
        *total = answer.ReadAmount(GrandTotalSize);
}

void DecodeTotalsByPayment(TFiscalPrinter& printer, Answer& answer)
{
    // With this CheckType the device gives the four totals of correction receipts in place of the sixteen payments.
    constexpr int FourTotalsType = 5;
    const bool four = printer.CheckType == FourTotalsType;
    // The size depends on CheckType, which a fixed number in ServiceLayouts cannot express, so it
    // is checked here, before the first total is stored.
    answer.Require((four ? 4 : 16) * GrandTotalSize);
    DecodeTotalsByOperation(printer, answer);
    if (four)
        return;
    for (Currency* total :
         {&printer.Summ5, &printer.Summ6, &printer.Summ7, &printer.Summ8, &printer.Summ9, &printer.Summ10,
          &printer.Summ11, &printer.Summ12, &printer.Summ13, &printer.Summ14, &printer.Summ15, &printer.Summ16})
        *total = answer.ReadAmount(GrandTotalSize);
}

// Only the low byte of the command's code is kept, as that is what FECode is compared with: a code
// of 0x1234 would give 0x34.
constexpr int SubCode(Cmd command)
{
    return CodeOf(command) & 0xFF;
}

// Ties a subcommand to its layout, as Decoder does for whole commands.
struct ServiceLayout
{
    int FECode;
    AnswerLayout Layout;
};

// The search takes the first row that matches, so a subcommand needs a row of its own with a
// distinct FECode.
constexpr ServiceLayout ServiceLayouts[] = {
    {SubCode(Cmd::ReadFontHash), {32, DecodeFontHash}},
    {SubCode(Cmd::MCScannerGetLastMCStatus), {49, DecodeScannerStatus}},
    {SubCode(Cmd::MCScannerKeyAgreement), {1, DecodeScannerKey}},
    {SubCode(Cmd::FNGetOSUSupportStatus), {1, DecodeOSUSupport}},
    {SubCode(Cmd::ReadLoaderVersion), {4, DecodeLoaderVersion}},
    {SubCode(Cmd::Ping), {5, DecodePing}},
    {SubCode(Cmd::FNGetNonClearableSumm), {32, DecodeTotalsByOperation}},
    {ExtendedTotalsFECode, {32, DecodeTotalsByPayment}},
};

// The answer does not name its subcommand, so FECode must still hold the value of the request. The
// inner decoder gets the remaining bytes as an answer of its own, and its sizes count from there.
// An FECode without a row is not an error: the answer is left undecoded.
void DecodeService(TFiscalPrinter& printer, Answer& answer)
{
    const auto* row = std::ranges::find(ServiceLayouts, printer.FECode, &ServiceLayout::FECode);
    if (row != std::end(ServiceLayouts))
        row->Layout.Read(printer, answer.ReadRest());
}

// The minimum of 8 bytes covers the fields before the identifier: three single bytes and an amount
// of 5. The identifier takes what follows, up to 255 characters, and may be empty.
void DecodePaymentStatus(TFiscalPrinter& printer, Answer& answer)
{
    printer.OPSystem = answer.ReadByte();
    printer.OPTransactionType = answer.ReadByte();
    printer.Summ1 = answer.ReadAmount(AmountSize);
    printer.OPTransactionStatus = answer.ReadByte();
    printer.OPIdPayment = TrimRight(answer.ReadPlainText(255));
}

void DecodePaymentRequisite(TFiscalPrinter& printer, Answer& answer)
{
    printer.OPRequisiteValue = TrimRight(answer.ReadPlainText());
}

// The token has a fixed length of ten and, unlike the payment texts above, is not trimmed, so
// blanks at its end are kept.
void DecodeToken(TFiscalPrinter& printer, Answer& answer)
{
    printer.Token = answer.ReadPlainText(10);
}

// Service has a minimum of 0 because its answers differ in size by subcommand; their own sizes
// stand in ServiceLayouts.
constexpr Decoder Decoders[] = {
    {Cmd::Service, {0, DecodeService}},
    {Cmd::OPGetLastStatus, {8, DecodePaymentStatus}},
    {Cmd::OPGetLastRequisite, {0, DecodePaymentRequisite}},
    {Cmd::GenerateMonoToken, {10, DecodeToken}},
};

} // namespace

std::span<const Decoder> ServiceDecoders()
{
    return Decoders;
}

} // namespace tovex
