// The receipt steps that the FN receipts of every 1C interface share: opening, the receipt's agent tags, the item's
// agent, supplier and excise tags, the paper feed, and the answer to a device that stopped answering its storage (2Fh)
// in the middle of one.
#pragma once

#include "fiscaldata/tlv_codec.h"
#include "foundation/driver_error.h"
#include "onec/device/device.h"
#include "onec/packages/attribute_blocks.h"
#include "onec/packages/receipt_package.h"

#include <functional>

namespace tovex
{

// The main object's TagType for a kind of tag value.
constexpr int TagTypeOf(TTagType type)
{
    return static_cast<int>(type);
}

// The receipt types of 1C's operations, 1 to 4, and the main object's CheckType for each.
int CheckTypeOf(int receiptType);

// Opens a fiscal receipt or a correction receipt and leaves the port locked while it is open. A receipt type other
// than 1 to 4 raises -9 before anything is sent. The numbers are those of the receipt and of its shift.
struct TOpenedCheck
{
    int ReceiptNumber = 0;
    int SessionNumber = 0;
};
TOpenedCheck OpenCheckFN(TDevice1C& device, std::wstring_view cashierName, int receiptType, bool cancelFirst,
                         bool vat20, bool correction);

// The device's open-receipt command, on models that have one.
void SafeOpenCheck(TDevice1C& device, bool vat20);

// Summ1 to Summ20 of the main object by number.
void SetSumm(const DriverClient& driver, int number, Currency value);

// What FNCloseCheckEx closes a fiscal receipt with: the sums by payment type (Summ1 to Summ20), the tax sums
// (TaxValue1 to TaxValue10), with addTaxes the rates of 5 % and 7 % switched on, and the taxation-system bits. The
// rounding, the receipt discount, the text and the tax groups are written as 0.
using ClosingSums = std::array<Currency, 20>;
using ClosingTaxes = std::array<Currency, 10>;
void SetClosingSums(const TDevice1C& device, const ClosingSums& sums, const ClosingTaxes& taxValues, bool addTaxes,
                    int taxType);

// Cancels the receipt that a failure left open on the device, and so frees the port lock. A failure of the cancel is
// logged and dropped: the error that led here is the one to report.
void CancelFailedCheck(TDevice1C& device);

// Feeds the paper out of the cutter and cuts it where the device can.
void FeedAndCut(const TDevice1C& device);

// Prints a text line by line, each line wrapped at the line width or cut to it.
void PrintText2(TDevice1C& device, std::wstring_view text, bool wrap);

// The byte of tags 1057 and 1222: only the bit that the trimmed decimal text names.
std::uint8_t AgentSignByte(std::wstring_view agentType);

// The receipt-wide tags that interfaces 2.2 and 3.x send alike: the additional attribute (also printed), the agent,
// the supplier's telephone, the agent sign and the user attribute. Interface 3.x names the refused agent sign or user
// attribute in its error; 2.2 gives the device's description alone.
void SendReceiptAgentTags(TDevice1C& device, const ReceiptPackage& package, bool nameRefusedTags);

// The agent, supplier and agent-sign tags of the item operation just registered.
void SendAgentDataOperation(const TDevice1C& device, const std::optional<TAgentData>& agentData,
                            const std::optional<TVendorData>& vendorData, std::wstring_view agentType);

// Tag 1229 of the item in whole kopecks. The excise amount is information only: a text that is no amount, and a
// device that refuses the tag, are logged and the line goes on without it.
void SendExciseTagOperation(const TDevice1C& device, std::wstring_view exciseAmount);

// What a device does after it lost its storage (2Fh) during a receipt: it is restarted and, when it still shows the
// receipt open, the receipt is cancelled and made once more by repeat. When no receipt is open the outcome stands only
// if it was the closing command that answered 2Fh and nothing cancelled the receipt since; otherwise the receipt was
// never fiscalised and the original error is raised again.
void RecoverFromStorageLoss(TDevice1C& device, const EDriverError& error, bool closingUnanswered,
                            const std::function<void()>& repeat);

} // namespace tovex
