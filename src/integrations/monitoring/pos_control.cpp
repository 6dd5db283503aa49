#include "integrations/monitoring/pos_control.h"

#include "engine/fiscal_printer.h"
#include "engine/models/printer_model.h"
#include "engine/operations/status.h"
#include "engine/property_views.h"
#include "foundation/device_family.h"
#include "integrations/monitoring/feed_frame.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/rounding.h"

#include <array>

namespace tovex
{
namespace
{

// Operation registers: the last numbers of each kind of receipt, and of the cash documents.
constexpr int LastSaleNumber = 148;
constexpr int LastCashInNumber = 155;
constexpr int LastCashOutNumber = 156;

// The titles of the two returns are each other's, and servers match on them as they are.
constexpr std::array<std::wstring_view, 5> DocumentTitles = {
    L"ПРОДАЖА", L"ПОКУПКА", L"ВОЗВРАТ ПОКУПКИ", L"ВОЗВРАТ ПРОДАЖИ", L"",
};

constexpr std::array<std::wstring_view, 4> TaxLetters = {L"А", L"Б", L"В", L"Г"};

std::wstring Summ2Str(double amount)
{
    return L"=" + AmountToStr(amount);
}

double Amount(Currency value)
{
    return value.ToDouble();
}

} // namespace

void TPosControlProtocol::AddLine(std::wstring_view text)
{
    const std::size_t width = static_cast<std::size_t>(DefaultPrintWidth(FDriver.UModel));
    if (text.size() > width)
        text = text.substr(text.size() - width);
    FPackets.push_back(Encode(text, Encoding::Windows1251));
}

std::wstring TPosControlProtocol::FormatStr(std::wstring_view left, std::wstring_view right) const
{
    const std::size_t width = static_cast<std::size_t>(DefaultPrintWidth(FDriver.UModel));
    if (left.size() + right.size() < width)
        return std::wstring(left) + std::wstring(width - left.size() - right.size(), L' ') + std::wstring(right);
    return std::wstring(left.substr(0, width));
}

std::wstring TPosControlProtocol::GetTaxData() const
{
    std::wstring letters;
    for (const int tax : {FDriver.Tax1, FDriver.Tax2, FDriver.Tax3, FDriver.Tax4})
    {
        if (tax <= 0)
            break;
        if (tax <= static_cast<int>(TaxLetters.size()))
            letters += TaxLetters[static_cast<std::size_t>(tax - 1)];
    }
    return letters.empty() ? letters : L"_" + letters;
}

int TPosControlProtocol::GetOperationReg(int registerNumber)
{
    FDriver.RegisterNumber = registerNumber;
    if (FDriver.Send(FDriver.Command(Cmd::GetOperationReg).Byte(registerNumber)) != 0)
        return 0;
    return FDriver.ContentsOfOperationRegister;
}

TPosControlProtocol::DocumentType TPosControlProtocol::GetDocumentType() const
{
    const int kind = FDriver.ECRMode8Status;
    return kind <= static_cast<int>(DocumentType::ReturnBuy) ? static_cast<DocumentType>(kind) : DocumentType::None;
}

void TPosControlProtocol::PrintStamp()
{
    const StateKeeper keeper(FDriver);
    AddLine(L"");
    if (!Params.PosControlReceiptSeparator.empty())
        AddLine(Params.PosControlReceiptSeparator);
    GetECRStatus(FDriver);

    // A device that has no serial number or taxpayer number (all bits set) leaves the engine's text empty.
    const std::wstring serialText =
        FDriver.SerialNumber.empty() ? L"????????"
                                     : Format(L"%.8d", static_cast<std::uint32_t>(Get_SerialNumberAsInteger(FDriver)));
    const std::wstring innText = FDriver.INN.empty()
                                     ? L"????????????"
                                     : Format(L"%.*d", FDriver.CurrentModel().GetInnDigitCount(),
                                              static_cast<std::uint64_t>(TryStrToInt64(FDriver.INN).value_or(0)));
    AddLine(Format(L"ККМ %s ИНН %s  #%.4d", serialText, innText, FDriver.DocumentNumber + 1));

    const DateTime moment = FDriver.Date.At(FDriver.Time);
    const std::wstring when = FormatDateTime(L"dd.mm.yy hh:nn", moment);
    AddLine(FormatStr(when, GetOperatorName()));
}

void TPosControlProtocol::OpenReceipt(DocumentType type)
{
    if (FReceiptOpened)
        return;
    PrintStamp();
    int number = 1;
    if (type != DocumentType::None)
        number = GetOperationReg(LastSaleNumber + static_cast<int>(type)) + 1;
    AddLine(FormatStr(DocumentTitles[static_cast<std::size_t>(type)], Format(L"№%.4d", number)));
    FReceiptOpened = true;
}

void TPosControlProtocol::PrintItem()
{
    AddLine(FDriver.StringForPrinting);
    const double quantity = FDriver.Quantity;
    const double price = Amount(FDriver.Price);
    AddLine(FormatStr(L"", Format(L"%s X %s", QuantityToStr(quantity), AmountToStr(price))));
    AddLine(FormatStr(Format(L"%.2d", FDriver.Department), Summ2Str(quantity * price) + GetTaxData()));
}

void TPosControlProtocol::PrintCashDocument(std::wstring_view title)
{
    PrintStamp();
    AddLine(FormatStr(title, Format(L"№%.4d", FDocNumber)));
    AddLine(FormatStr(L"", Summ2Str(Amount(FDriver.Summ1))));
}

void TPosControlProtocol::PrintAdjustment(std::wstring_view title)
{
    AddLine(FDriver.StringForPrinting);
    AddLine(FormatStr(title, Summ2Str(Amount(FDriver.Summ1))));
}

void TPosControlProtocol::CloseReceipt()
{
    FReceiptOpened = false;
    double total = FRecSumm;
    AddLine(FDriver.StringForPrinting);
    const double percent = FDriver.DiscountOnCheck;
    if (percent >= 0.005)
    {
        AddLine(FormatStr(L"ВСЕГО", Summ2Str(total)));
        const double discount = static_cast<double>(Round2(total * percent)) / 100;
        AddLine(FormatStr(Format(L"%s %s %%", L"СКИДКА", AmountToStr(percent)), Summ2Str(discount) + GetTaxData()));
        total -= discount;
    }
    AddLine(FormatStr(L"ИТОГ", Summ2Str(total)));
    const std::pair<Currency, std::wstring_view> payments[] = {
        {FDriver.Summ1, L"НАЛИЧНЫМИ"},
        {FDriver.Summ2, L"КРЕДИТОМ"},
        {FDriver.Summ3, L"ТАРОЙ"},
        {FDriver.Summ4, L"ПЛАТ. КАРТОЙ"},
    };
    for (const auto& [amount, label] : payments)
        if (amount > Currency())
            AddLine(FormatStr(label, Summ2Str(Amount(amount))));
    if (FDriver.Change > Currency())
        AddLine(FormatStr(L"СДАЧА", Summ2Str(Amount(FDriver.Change))));
}

void TPosControlProtocol::BeforeCommand(Cmd code)
{
    TCashProtocol::BeforeCommand(code);
    switch (code)
    {
    case Cmd::CashIncome:
        FDocNumber = GetOperationReg(LastCashInNumber) + 1;
        break;
    case Cmd::CashOutcome:
        FDocNumber = GetOperationReg(LastCashOutNumber) + 1;
        break;
    case Cmd::CloseCheck:
        FRecSumm = 0;
        if (FDriver.Send(FDriver.Command(Cmd::CheckSubTotal)) == 0)
            FRecSumm = Amount(FDriver.Summ1);
        break;
    default:
        break;
    }
}

void TPosControlProtocol::AfterCommand(Cmd code)
{
    TCashProtocol::AfterCommand(code);
    if (FDriver.ResultCode != 0)
        return;
    switch (code)
    {
    case Cmd::PrintWideString:
    case Cmd::PrintString:
    case Cmd::PrintStringWithFont:
        AddLine(FDriver.StringForPrinting);
        break;
    case Cmd::CashIncome:
        PrintCashDocument(L"ВНЕСЕНИЕ");
        break;
    case Cmd::CashOutcome:
        PrintCashDocument(L"ВЫПЛАТА");
        break;
    case Cmd::Sale:
    case Cmd::Buy:
    case Cmd::ReturnSale:
    case Cmd::ReturnBuy:
        OpenReceipt(static_cast<DocumentType>(static_cast<int>(code) - static_cast<int>(Cmd::Sale)));
        PrintItem();
        break;
    case Cmd::Storno:
    {
        AddLine(FDriver.StringForPrinting);
        const double quantity = FDriver.Quantity;
        const double price = Amount(FDriver.Price);
        AddLine(FormatStr(L"СТОРНО", Format(L"%s X %s", QuantityToStr(quantity), AmountToStr(price))));
        AddLine(FormatStr(Format(L"%.2d", FDriver.Department), Summ2Str(quantity * price)));
        break;
    }
    case Cmd::CloseCheck:
        CloseReceipt();
        break;
    case Cmd::Discount:
        PrintAdjustment(L"СКИДКА");
        break;
    case Cmd::Charge:
        PrintAdjustment(L"НАДБАВКА");
        break;
    case Cmd::CancelCheck:
        FReceiptOpened = false;
        AddLine(L"ЧЕК АННУЛИРОВАН");
        break;
    // Each storno is reported with the other's text, as servers know them.
    case Cmd::StornoDiscount:
        PrintAdjustment(L"СТОРНО НАДБАВКИ");
        break;
    case Cmd::StornoCharge:
        PrintAdjustment(L"СТОРНО СКИДКИ");
        break;
    case Cmd::OpenCheck:
        OpenReceipt(GetDocumentType());
        break;
    default:
        break;
    }
}

} // namespace tovex
