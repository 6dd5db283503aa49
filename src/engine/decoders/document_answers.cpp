// The answers to printing, receipt, register and cash commands.
#include "engine/decoders/answer.h"
#include "engine/fiscal_printer.h"
#include "platform/text.h"

#include <algorithm>

namespace tovex
{
namespace
{

// These cash registers count in hundreds of the device's units.
constexpr int ScaledRegisters[] = {4228, 4229, 4230, 4243, 4256, 4269, 4282, 4283, 4285, 4287, 4289, 4291, 4292, 4293,
                                   4306, 4319, 4332, 4345, 4346, 4348, 4350, 4352, 4354, 4355, 4357, 4359, 4361};

// Takes the operator byte that opens these answers. The other functions here call it first, so
// that their own fields start at the second byte. On an empty answer it changes nothing, which
// lets it serve commands whose answer may come without an operator.
void DecodeOperator(TFiscalPrinter& printer, Answer& answer)
{
    if (!answer.AtEnd())
        printer.OperatorNumber = answer.ReadByte();
}

// The operator byte comes first and the number follows as a word, which makes the 3 bytes that the
// table asks for.
void DecodeDocumentNumber(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.DocumentNumber = answer.ReadWord();
}

// Shared with DecodeChangeAndKPK, whose answer begins with the same two fields. Reading the amount
// may change SummFactor, and DecodeAnswer then repeats the whole function, so the operator is
// simply read and stored again.
void DecodeChange(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.Change = answer.ReadAmount(AmountSize);
}

void DecodeChangeAndKPK(TFiscalPrinter& printer, Answer& answer)
{
    // The change has to be read first, because the text starts right behind it. The table asks for
    // 7 bytes here: 6 for the operator and the change, and at least one of the text.
    DecodeChange(printer, answer);
    printer.KPKStr = UpToZero(answer.ReadPlainText(16));
}

void DecodeSubtotal(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.Summ1 = answer.ReadAmount(AmountSize);
}

// The answer holds the contents but not the number of the register. RegisterNumber must therefore
// still be the one that was requested when this runs, as the scale depends on it.
void DecodeCashRegister(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    // The binary search needs ScaledRegisters in ascending order; a number added out of place
    // could be missed and its amount left unscaled. For register 4243 an amount read as 1.25 is
    // stored as 125, while for a register outside the list it stays 1.25.
    const int scale = std::ranges::binary_search(ScaledRegisters, printer.RegisterNumber) ? 100 : 1;
    printer.ContentsOfCashRegister = answer.ReadAmount(RegisterSize) * scale;
}

void DecodeOperationRegister(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.ContentsOfOperationRegister = answer.ReadWord();
}

// The fields fill exactly the 65 bytes of the table entry: operator 1, price 5, department 1, four
// taxes of 1 each and a name of 54. A change to one size has to be made in both places.
void DecodeWare(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.Price = answer.ReadAmount(AmountSize);
    printer.Department = answer.ReadByte();
    // The pointers are listed in the order of the bytes in the answer, so this order decides which
    // tax gets which byte.
    for (int* tax : {&printer.Tax1, &printer.Tax2, &printer.Tax3, &printer.Tax4})
        *tax = answer.ReadByte();
    printer.StringForPrinting = answer.ReadDeviceText(54);
}

// Eight totals of 6 bytes follow the operator, 49 bytes in all. The four receipt totals come
// before the four session totals, each group in the order sale, buy, sale return, buy return.
void DecodeWareTotals(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    for (Currency* total :
         {&printer.RegSaleRec, &printer.RegBuyRec, &printer.RegSaleReturnRec, &printer.RegBuyReturnRec,
          &printer.RegSaleSession, &printer.RegBuySession, &printer.RegSaleReturnSession, &printer.RegBuyReturnSession})
        *total = answer.ReadAmount(RegisterSize);
}

void DecodeAcceptorStatus(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.CashAcceptorPollingMode = answer.ReadByte();
    printer.Poll1 = answer.ReadByte();
    printer.Poll2 = answer.ReadByte();
}

// Here the register number comes from the answer and replaces RegisterNumber, unlike in
// DecodeCashRegister, which relies on the value already there.
void DecodeAcceptorRegisters(TFiscalPrinter& printer, Answer& answer)
{
    DecodeOperator(printer, answer);
    printer.RegisterNumber = answer.ReadByte();
    // The length of Banknotes decides how many counts are read. The 98 bytes in the table are the
    // operator, the register number and 24 counts of 4 bytes, so the array and that number have to
    // change together.
    for (int& count : printer.Banknotes)
        count = answer.ReadLong();
}

// The number before a function is the shortest answer its entry accepts. DecodeOperator stands
// with both 1 and 0: with 1 the operator byte is required, with 0 the answer may be empty. Give a
// command one entry only, since FindDecoder stops at the first match, and a second entry would
// never be used.
constexpr Decoder Decoders[] = {
    {Cmd::PrintDocumentTitle, {3, DecodeDocumentNumber}},
    {Cmd::CashIncome, {3, DecodeDocumentNumber}},
    {Cmd::CashOutcome, {3, DecodeDocumentNumber}},
    {Cmd::OpenFiscalSlipDocument, {3, DecodeDocumentNumber}},
    {Cmd::OpenStandardFiscalSlipDocument, {3, DecodeDocumentNumber}},
    {Cmd::CloseCheckBel, {6, DecodeChange}},
    {Cmd::CloseCheckOnSlipDocument, {6, DecodeChange}},
    {Cmd::StandardCloseCheckOnSlipDocument, {6, DecodeChange}},
    {Cmd::CloseCheck, {6, DecodeChange}},
    {Cmd::CloseCheckEx, {6, DecodeChange}},
    {Cmd::CloseCheckWithKPK, {7, DecodeChangeAndKPK}},
    {Cmd::CheckSubTotal, {6, DecodeSubtotal}},
    {Cmd::GetCashReg, {7, DecodeCashRegister}},
    {Cmd::GetOperationReg, {3, DecodeOperationRegister}},
    {Cmd::ReadWare, {65, DecodeWare}},
    {Cmd::GetWareBaseCashRegs, {49, DecodeWareTotals}},
    {Cmd::GetCashAcceptorStatus, {4, DecodeAcceptorStatus}},
    {Cmd::GetCashAcceptorRegisters, {98, DecodeAcceptorRegisters}},

    {Cmd::WriteModemParameter, {1, DecodeOperator}},
    {Cmd::OpenDrawer, {1, DecodeOperator}},
    {Cmd::DrawScale, {1, DecodeOperator}},
    {Cmd::ReadLastReceipt, {1, DecodeOperator}},
    {Cmd::UlmakClearBuffer, {1, DecodeOperator}},
    {Cmd::UlmakAddTextBlock, {1, DecodeOperator}},
    {Cmd::ControlScreen, {1, DecodeOperator}},
    {Cmd::OutputReceipt, {1, DecodeOperator}},

    {Cmd::PrintWideString, {0, DecodeOperator}},
    {Cmd::Beep, {0, DecodeOperator}},
    {Cmd::PrintString, {0, DecodeOperator}},
    {Cmd::Test, {0, DecodeOperator}},
    {Cmd::CutCheck, {0, DecodeOperator}},
    {Cmd::FeedDocument, {0, DecodeOperator}},
    {Cmd::EjectSlipDocument, {0, DecodeOperator}},
    {Cmd::InterruptTest, {0, DecodeOperator}},
    {Cmd::PrintOperationReg, {0, DecodeOperator}},
    {Cmd::PrintStringWithFont, {0, DecodeOperator}},
    {Cmd::PrintReportWithoutCleaning, {0, DecodeOperator}},
    {Cmd::PrintReportWithCleaning, {0, DecodeOperator}},
    {Cmd::PrintDepartmentReport, {0, DecodeOperator}},
    {Cmd::PrintTaxReport, {0, DecodeOperator}},
    {Cmd::PrintCashierReport, {0, DecodeOperator}},
    {Cmd::PrintHourlyReport, {0, DecodeOperator}},
    {Cmd::PrintWareReport, {0, DecodeOperator}},
    {Cmd::UpdateWare, {0, DecodeOperator}},
    {Cmd::RemoveWare, {0, DecodeOperator}},
    {Cmd::PrintGraphics512, {0, DecodeOperator}},
    {Cmd::LoadGraphics512, {0, DecodeOperator}},
    {Cmd::Annulment, {0, DecodeOperator}},
    {Cmd::AnnulmentRB, {0, DecodeOperator}},
    {Cmd::RegistrationOnSlipDocument, {0, DecodeOperator}},
    {Cmd::StandardRegistrationOnSlipDocument, {0, DecodeOperator}},
    {Cmd::DiscountOnSlipDocument, {0, DecodeOperator}},
    {Cmd::StandardDiscountOnSlipDocument, {0, DecodeOperator}},
    {Cmd::ConfigureSlipDocument, {0, DecodeOperator}},
    {Cmd::ConfigureStandardSlipDocument, {0, DecodeOperator}},
    {Cmd::FillSlipDocumentWithUnfiscalInfo, {0, DecodeOperator}},
    {Cmd::ClearSlipDocumentBufferString, {0, DecodeOperator}},
    {Cmd::ClearSlipDocumentBuffer, {0, DecodeOperator}},
    {Cmd::PrintSlipDocument, {0, DecodeOperator}},
    {Cmd::ConfigureGeneralSlipDocument, {0, DecodeOperator}},
    {Cmd::Sale, {0, DecodeOperator}},
    {Cmd::Buy, {0, DecodeOperator}},
    {Cmd::ReturnSale, {0, DecodeOperator}},
    {Cmd::ReturnBuy, {0, DecodeOperator}},
    {Cmd::Storno, {0, DecodeOperator}},
    {Cmd::Discount, {0, DecodeOperator}},
    {Cmd::Charge, {0, DecodeOperator}},
    {Cmd::CancelCheck, {0, DecodeOperator}},
    {Cmd::StornoDiscount, {0, DecodeOperator}},
    {Cmd::StornoCharge, {0, DecodeOperator}},
    {Cmd::RepeatDocument, {0, DecodeOperator}},
    {Cmd::OpenCheck, {0, DecodeOperator}},
    {Cmd::ExcisableOperation, {0, DecodeOperator}},
    {Cmd::ContinuePrint, {0, DecodeOperator}},
    {Cmd::LoadLineData, {0, DecodeOperator}},
    {Cmd::Draw, {0, DecodeOperator}},
    {Cmd::PrintBarCode, {0, DecodeOperator}},
    {Cmd::DrawEx, {0, DecodeOperator}},
    {Cmd::LoadLineDataEx, {0, DecodeOperator}},
    {Cmd::PrintLine, {0, DecodeOperator}},
    {Cmd::PrintBarcodeUsingPrinter, {0, DecodeOperator}},
    {Cmd::ClearReportBuffer, {0, DecodeOperator}},
    {Cmd::LoadBlockData, {0, DecodeOperator}},
    {Cmd::Print2DBarcode, {0, DecodeOperator}},
    {Cmd::JournalOperation, {0, DecodeOperator}},
    {Cmd::OpenSession, {0, DecodeOperator}},
    {Cmd::ReprintSlipDocument, {0, DecodeOperator}},
    {Cmd::OpenNonfiscalDocument, {0, DecodeOperator}},
    {Cmd::CloseNonfiscalDocument, {0, DecodeOperator}},
    {Cmd::PrintAttribute, {0, DecodeOperator}},
    {Cmd::CashAcceptorReport, {0, DecodeOperator}},
};

} // namespace

// The span refers to the static table and copies nothing. FindDecoder returns a pointer to an
// entry, which stays valid because the table lives as long as the program.
std::span<const Decoder> DocumentDecoders()
{
    return Decoders;
}

} // namespace tovex
