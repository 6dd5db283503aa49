// The event frames of the Cash Control 1.31 protocol: a fixed header, the fields of the event, and the result code of
// the device command. The layouts are rows of a table; the protocol fills the values and names the event.
#pragma once

#include "integrations/monitoring/feed_frame.h"

#include <string>

namespace tovex
{

// Fields that no layout writes have an empty place or a fixed value in the frame.
struct TCashFrame_1_31
{
    // Raises for an event without a layout.
    Bytes ParamsToFrame();
    int GetOperatorType() const;

    double Summ = 0;
    std::wstring UModel;
    std::wstring Serial;
    double PaySumm = 0;
    double Price = 0; // each amount to four decimals
    int PayType = 0;  // 1 cash, 2 to 4 the device's other payment sums
    double Quantity = 0;
    double RecSumm = 0;
    double GoodsSumm = 0;
    double DiscSumm = 0;
    double ChangeSumm = 0;
    int ResultCode = 0;
    std::wstring OperatorName;
    std::wstring DocumentType;
    std::wstring DocumentNumber;
    DateTime ECRDateTime;
    int OperatorNumber = 0;
    int EventID = 0;
    std::wstring StringForPrinting;

private:
    void ParamsToHeader(int eventID);

    TCashControlFrame FFrame;
};

// The events of the protocol.
namespace events131
{
inline constexpr int EnterOperatorMode = 1001;
inline constexpr int ExitOperatorMode = 1003;
inline constexpr int BeginDocument = 2000;
inline constexpr int EndDocument = 2001;
inline constexpr int AddWare = 2002;
inline constexpr int DelWare = 2006;
inline constexpr int CancelReceipt = 2015;
inline constexpr int SubTotal = 2018;
inline constexpr int Total = 2022;
inline constexpr int Payment = 2024;
inline constexpr int PrintDocument = 2025;
inline constexpr int RecDiscount = 2027;
inline constexpr int OpenDrawer = 3000;
inline constexpr int CashOut = 3001;
inline constexpr int CashIn = 3002;
inline constexpr int PrintString = 9001;
} // namespace events131

} // namespace tovex
