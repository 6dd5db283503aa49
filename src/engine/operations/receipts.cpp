#include "engine/operations/receipts.h"

#include "engine/amounts.h"
#include "engine/arguments.h"
#include "engine/device_text.h"
#include "engine/models/printer_model.h"
#include "engine/operations/authorization.h"
#include "engine/operations/connection.h"
#include "engine/operations/fn_status.h"
#include "engine/operations/line_width.h"
#include "engine/operations/marking_status.h"
#include "engine/operations/tables.h"
#include "engine/property_views.h"
#include "platform/rounding.h"
#include "platform/scope.h"

namespace tovex
{
namespace
{

// The bytes that precede a command's text, which the text may not crowd out of the frame.
constexpr std::size_t ItemTextRest = 20;
constexpr std::size_t BuyTextRest = 24;
constexpr std::size_t ClosingTextRest = 31;
constexpr std::size_t AdjustmentTextRest = 14;
constexpr std::size_t ExciseTextRest = 40;
// Sixteen payments come before the text of 8Eh: the text may have what is left of the frame, 162 characters.
constexpr std::size_t ExtendedClosingTextRest = 91;

constexpr int PaymentTypes = 4;
constexpr int ExtendedPaymentTypes = 16;
constexpr std::size_t ExciseBarcodeLength = 73;
// Whatever department the host set: a Brunvel device takes it from its ware base.
constexpr int WareDepartment = 0xFF;

// The cashiers of the operators' table, and the field that holds their passwords.
constexpr int OperatorsTable = 2;
constexpr int OperatorPasswordField = 1;
constexpr int LastCashier = 29;

// The operation types of 8Fh: sale, purchase and their returns, with or without bit 4.
constexpr bool IsExciseOperationType(int type)
{
    return (type >= 0 && type <= 3) || (type >= 16 && type <= 19);
}

// Sale, Buy and the returns may have to open the shift first. They do so only once the line is known to be sound, so
// that a bad argument sends nothing.
enum class Opening
{
    None,
    ShiftFirst
};

void AddTaxes(CommandBuilder& command, const TDriverState& state)
{
    command.Data(GetTaxes(state));
}

// A Brunvel device may take the ware's code in place of its department and name, and look both up in its ware base.
CommandBuilder ItemCommand(TFiscalPrinter& printer, Cmd code, std::size_t textRest)
{
    const bool byWareCode = printer.UseWareCode && printer.GetPrinterModel().GetCapBrunvel();
    if (!byWareCode)
        UpdateStringForPrinting(printer);
    CommandBuilder command = printer.Command(code);
    command.Data(GetQuantity(printer)).Amount(GetPrice(printer));
    command.Byte(byWareCode ? WareDepartment : GetDepartment(printer));
    AddTaxes(command, printer);
    command.Data(byWareCode ? GetWareCodeStr(printer) : GetStringForPrinting(printer, textRest));
    return command;
}

int SendOpening(TFiscalPrinter& printer, const CommandBuilder& command, Opening opening)
{
    if (opening == Opening::ShiftFirst)
        if (const int result = SafeOpenSession(printer))
            return result;
    const int result = printer.Send(command);
    DrvOpenCheck(printer);
    return result;
}

int ItemLine(TFiscalPrinter& printer, Cmd code, std::size_t textRest, Opening opening)
{
    // Sale has cleared it already.
    if (code != Cmd::Sale)
        printer.ClearResult();
    const CommandBuilder command = ItemCommand(printer, code, textRest);
    if (code == Cmd::Storno)
        return printer.Send(command);
    return SendOpening(printer, command, opening);
}

// The line of an Ex form as the host gave it, put back on every path.
class ExactLine
{
public:
    explicit ExactLine(TFiscalPrinter& printer)
        : FPrinter(printer), FQuantity(printer.Quantity), FPrice(printer.Price), FText(printer.StringForPrinting)
    {
    }
    ExactLine(const ExactLine&) = delete;
    ExactLine& operator=(const ExactLine&) = delete;
    ~ExactLine()
    {
        FPrinter.Quantity = FQuantity;
        FPrinter.Price = FPrice;
        FPrinter.StringForPrinting = std::move(FText);
    }

    // One unit at the line's total, with the quantity and price at the right end of the printed name:
    // "Молоко      1.500000 X 10.50".
    void Rewrite(int lineWidth)
    {
        constexpr std::int64_t Millionths = 1'000'000;
        const int factor = GetSummFactor(FPrinter);
        const std::wstring tail = Format(L"%.6f X %.*f", FQuantity, factor == 100 ? 2 : 0, FPrice);
        const int nameWidth = std::max(lineWidth - static_cast<int>(tail.size()) - 1, 0);
        FPrinter.StringForPrinting = Format(L"%-*s %s", nameWidth, FText.substr(0, nameWidth), tail);

        const std::int64_t quantity = Round2(FQuantity * Millionths);
        const std::int64_t price = RoundedQuotient(FPrice.Units() * factor, Currency::UnitsPerWhole);
        const std::int64_t total = Round2(static_cast<double>(quantity) / Millionths * price);
        FPrinter.Quantity = 1;
        FPrinter.Price = Currency::FromUnits(total * Currency::UnitsPerWhole / factor);
    }

private:
    TFiscalPrinter& FPrinter;
    double FQuantity;
    Currency FPrice;
    std::wstring FText;
};

int ExactItemLine(TFiscalPrinter& printer, int (*line)(TFiscalPrinter&))
{
    if (const int result = GetCharLineLength(printer))
        return result;
    int result = 0;
    {
        ExactLine exact(printer);
        exact.Rewrite(Get_CharLineLength(printer));
        result = printer.Run(line);
    }
    // The transport is told once more, now that the host's line is back; a storno opens nothing.
    if (line != Storno)
        DrvOpenCheck(printer);
    return result;
}

int Adjustment(TFiscalPrinter& printer, Cmd code)
{
    CommandBuilder command = printer.Command(code);
    command.Amount(GetSumm1(printer));
    AddTaxes(command, printer);
    command.Data(GetStringForPrinting(printer, AdjustmentTextRest));
    return printer.Send(command);
}

CommandBuilder Closing(TFiscalPrinter& printer, Cmd code, int paymentTypes, std::size_t textRest)
{
    CommandBuilder command = printer.Command(code);
    for (int type = 1; type <= paymentTypes; ++type)
        command.Amount(GetSumm(printer, type));
    command.Data(GetDiscountOnCheck(printer));
    AddTaxes(command, printer);
    command.Data(GetStringForPrinting(printer, textRest));
    return command;
}

int CloseAuthorised(TFiscalPrinter& printer, Cmd code, int paymentTypes, std::size_t textRest)
{
    const int result = SendAuth(printer, Closing(printer, code, paymentTypes, textRest));
    DrvCloseCheck(printer);
    return result;
}

} // namespace

int Sale(TFiscalPrinter& printer)
{
    // Fast payments at the till are not offered: a sale in their department is refused, and nothing is sent.
    if (printer.MobilePayEnabled && printer.Department == printer.PayDepartment)
        return printer.NotSupported();
    printer.ClearResult();
    return ItemLine(printer, Cmd::Sale, ItemTextRest, Opening::ShiftFirst);
}

int Sale2(TFiscalPrinter& printer)
{
    return ItemLine(printer, Cmd::Sale, ItemTextRest, Opening::None);
}

int Buy(TFiscalPrinter& printer)
{
    return ItemLine(printer, Cmd::Buy, BuyTextRest, Opening::ShiftFirst);
}

int ReturnSale(TFiscalPrinter& printer)
{
    return ItemLine(printer, Cmd::ReturnSale, ItemTextRest, Opening::ShiftFirst);
}

int ReturnBuy(TFiscalPrinter& printer)
{
    return ItemLine(printer, Cmd::ReturnBuy, ItemTextRest, Opening::ShiftFirst);
}

int Storno(TFiscalPrinter& printer)
{
    return ItemLine(printer, Cmd::Storno, ItemTextRest, Opening::None);
}

int SaleEx(TFiscalPrinter& printer)
{
    return ExactItemLine(printer, Sale);
}

int BuyEx(TFiscalPrinter& printer)
{
    return ExactItemLine(printer, Buy);
}

int ReturnSaleEx(TFiscalPrinter& printer)
{
    return ExactItemLine(printer, ReturnSale);
}

int ReturnBuyEx(TFiscalPrinter& printer)
{
    return ExactItemLine(printer, ReturnBuy);
}

int StornoEx(TFiscalPrinter& printer)
{
    return ExactItemLine(printer, Storno);
}

int OpenCheck(TFiscalPrinter& printer)
{
    return SendOpening(printer, printer.Command(Cmd::OpenCheck).Byte(GetCheckType(printer)), Opening::ShiftFirst);
}

int Discount(TFiscalPrinter& printer)
{
    return Adjustment(printer, Cmd::Discount);
}

int Charge(TFiscalPrinter& printer)
{
    return Adjustment(printer, Cmd::Charge);
}

int StornoDiscount(TFiscalPrinter& printer)
{
    return Adjustment(printer, Cmd::StornoDiscount);
}

int StornoCharge(TFiscalPrinter& printer)
{
    return Adjustment(printer, Cmd::StornoCharge);
}

int CheckSubTotal(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::CheckSubTotal);
}

int CloseCheck(TFiscalPrinter& printer)
{
    return CloseAuthorised(printer, Cmd::CloseCheck, PaymentTypes, ClosingTextRest);
}

int CloseCheckEx(TFiscalPrinter& printer)
{
    return CloseAuthorised(printer, Cmd::CloseCheckEx, ExtendedPaymentTypes, ExtendedClosingTextRest);
}

int CloseCheckWithKPK(TFiscalPrinter& printer)
{
    const int result = printer.Send(Closing(printer, Cmd::CloseCheckWithKPK, PaymentTypes, ClosingTextRest));
    DrvCloseCheck(printer);
    return result;
}

// The transport keeps its mark of an open receipt: only a closing takes it away.
int CancelCheck(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::CancelCheck);
}

int SysAdminCancelCheck(TFiscalPrinter& printer)
{
    int result = CancelCheck(printer);
    if (result != DeviceCode::OpenedByAnotherOperator)
        return result;

    printer.TableNumber = OperatorsTable;
    printer.FieldNumber = OperatorPasswordField;
    const int password = printer.Password;
    const ScopedValue keepPassword(printer.Password);
    for (int cashier = 1; cashier <= LastCashier && result == DeviceCode::OpenedByAnotherOperator; ++cashier)
    {
        printer.RowNumber = cashier;
        printer.Password = password;
        if ((result = ReadTable(printer)) != DriverCode::Success)
            break;
        printer.Password = Get_ValueOfFieldInteger(printer);
        result = CancelCheck(printer);
    }
    return result;
}

int CashIncome(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::CashIncome).Amount(GetSumm1(printer)));
}

int CashOutcome(TFiscalPrinter& printer)
{
    return printer.Send(printer.Command(Cmd::CashOutcome).Amount(GetSumm1(printer)));
}

int RepeatDocument(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::RepeatDocument);
}

int ContinuePrint(TFiscalPrinter& printer)
{
    return printer.Send(Cmd::ContinuePrint);
}

int ExcisableOperation(TFiscalPrinter& printer)
{
    if (!IsExciseOperationType(printer.OperationType))
        InvalidProp(L"OperationType");
    UpdateStringForPrinting(printer);
    CommandBuilder command = printer.Command(Cmd::ExcisableOperation);
    command.Byte(printer.OperationType)
        .Byte(GetExciseCode(printer))
        .Byte(GetDepartment(printer))
        .Amount(GetPrice(printer));
    AddTaxes(command, printer);
    command.Data(GetStringForPrinting(printer, ExciseTextRest));
    const std::wstring_view barcode = printer.BarCode;
    command.Payload(StrToDevice(printer, barcode.substr(0, ExciseBarcodeLength)), L"BarCode");
    return SendOpening(printer, command, Opening::None);
}

int Correction(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

int CloseCheckWithResult(TFiscalPrinter& printer)
{
    return printer.NotSupported();
}

} // namespace tovex
