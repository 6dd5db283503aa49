#include "integrations/monitoring/frames_131.h"

#include "platform/exception.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace tovex
{
namespace
{

constexpr std::wstring_view FrameMark = L"#CREP";
constexpr std::wstring_view Manufacturer = L"КАЛВОР-М";
constexpr int AdministratorType = 99;
constexpr int CashierType = 1;

// What goes into one field of a layout.
enum class Field
{
    Empty,
    Zero,
    One,
    NoPosition, // the ware's position, which the driver does not know: -1
    DocumentType,
    DocumentNumber,
    Text, // quoted
    Price,
    Quantity,
    GoodsSumm,
    RecSumm,
    DiscSumm,
    PayType,
    PaySumm,
    ChangeSumm,
    Summ,
};

struct Layout
{
    int EventID;
    std::initializer_list<Field> Fields; // after the header; the result code follows them all
};

using enum Field;

// clang-format off
const Layout Layouts[] = {
    {events131::EnterOperatorMode, {Zero}},
    {events131::ExitOperatorMode, {}},
    {events131::BeginDocument, {DocumentType, DocumentNumber, Empty}},
    {events131::EndDocument, {DocumentType, DocumentNumber, Text}},
    {events131::AddWare, {DocumentType, DocumentNumber, NoPosition, Empty, Empty, Text, Price, Quantity, GoodsSumm,
                          RecSumm, Empty, Empty, Empty, Empty, DiscSumm}},
    {events131::DelWare, {DocumentType, DocumentNumber, NoPosition, Empty, Empty, Text, Price, Quantity, Empty,
                          RecSumm, Empty, Empty, Empty, Empty, DiscSumm}},
    {events131::CancelReceipt, {DocumentType, DocumentNumber, RecSumm, DiscSumm}},
    {events131::SubTotal, {DocumentType, DocumentNumber, RecSumm, DiscSumm}},
    {events131::Total, {DocumentType, DocumentNumber, One, RecSumm, DiscSumm, Empty, Empty, Empty}},
    {events131::Payment, {DocumentType, DocumentNumber, RecSumm, DiscSumm, PayType, Empty, Empty, PaySumm, ChangeSumm}},
    {events131::PrintDocument, {DocumentType, DocumentNumber, One, Empty, Empty}},
    {events131::RecDiscount, {DocumentType, DocumentNumber, RecSumm, Empty, Empty, DiscSumm}},
    {events131::OpenDrawer, {DocumentType, DocumentNumber}},
    {events131::CashOut, {DocumentType, DocumentNumber, One, Summ}},
    {events131::CashIn, {DocumentType, DocumentNumber, One, Summ}},
};
// clang-format on

} // namespace

int TCashFrame_1_31::GetOperatorType() const
{
    return OperatorNumber == 29 || OperatorNumber == 30 ? AdministratorType : CashierType;
}

void TCashFrame_1_31::ParamsToHeader(int eventID)
{
    FFrame.Clear();
    FFrame.Add(FrameMark);
    FFrame.AddInt(eventID);
    FFrame.AddStr(Manufacturer);
    FFrame.Add(UModel);
    FFrame.Add(L""); // the retailer's name
    FFrame.Add(Serial);
    FFrame.AddDate(ECRDateTime);
    FFrame.AddInt(OperatorNumber);
    FFrame.AddStr(OperatorName);
    FFrame.AddInt(GetOperatorType());
}

Bytes TCashFrame_1_31::ParamsToFrame()
{
    if (EventID == events131::PrintString)
    {
        // No operator here, and the line goes unquoted: a ";" in it splits it at the server.
        FFrame.Clear();
        FFrame.Add(FrameMark);
        FFrame.AddInt(EventID);
        FFrame.AddStr(Manufacturer);
        FFrame.Add(UModel);
        FFrame.Add(L"");
        FFrame.Add(Serial);
        FFrame.AddDate(ECRDateTime);
        FFrame.AddInt(static_cast<int>(StringForPrinting.size()));
        FFrame.Add(StringForPrinting);
        FFrame.AddInt(ResultCode);
        return FFrame.Encode();
    }
    const auto layout = std::ranges::find(Layouts, EventID, &Layout::EventID);
    if (layout == std::end(Layouts))
        throw Exception(L"Неизвестный тип кадра");
    ParamsToHeader(EventID);
    for (const Field field : layout->Fields)
        switch (field)
        {
        case Field::Empty:
            FFrame.Add(L"");
            break;
        case Field::Zero:
            FFrame.AddInt(0);
            break;
        case Field::One:
            FFrame.AddInt(1);
            break;
        case Field::NoPosition:
            FFrame.AddInt(-1);
            break;
        case Field::DocumentType:
            FFrame.Add(DocumentType);
            break;
        case Field::DocumentNumber:
            FFrame.Add(DocumentNumber);
            break;
        case Field::Text:
            FFrame.AddStr(StringForPrinting);
            break;
        case Field::Price:
            FFrame.AddSumm(Price);
            break;
        case Field::Quantity:
            FFrame.AddQuantity(Quantity);
            break;
        case Field::GoodsSumm:
            FFrame.AddSumm(GoodsSumm);
            break;
        case Field::RecSumm:
            FFrame.AddSumm(RecSumm);
            break;
        case Field::DiscSumm:
            FFrame.AddSumm(DiscSumm);
            break;
        case Field::PayType:
            FFrame.AddInt(PayType);
            break;
        case Field::PaySumm:
            FFrame.AddSumm(PaySumm);
            break;
        case Field::ChangeSumm:
            FFrame.AddSumm(ChangeSumm);
            break;
        case Field::Summ:
            FFrame.AddSumm(Summ);
            break;
        }
    FFrame.AddInt(ResultCode);
    return FFrame.Encode();
}

} // namespace tovex
