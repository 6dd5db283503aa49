// The life of a receipt, whichever family of commands drives it.
#pragma once

#include "support/simulator/device.h"

namespace tovex::sim
{

// Refuses unless a document may be begun in the shift. A device without a fiscal storage opens the shift by itself.
void RequireShift(Device& device, int operatorNumber);
void OpenReceipt(Device& device, ReceiptKind kind, int operatorNumber, bool isCorrection = false);
// The open receipt; refuses when there is none, or when it is another operator's.
Receipt& OwnReceipt(Device& device, int operatorNumber);
// The first item opens the receipt.
void AddItem(Device& device, ReceiptKind kind, int operatorNumber, Item item);
// The item that tags and marking codes are bound to: the last one, or on a Brunvel model the next one.
Item& BoundItem(Device& device);
// A negative amount takes an earlier discount or charge back.
void Adjust(Device& device, int operatorNumber, Money discount, Money charge);

struct Settlement
{
    Payments Tendered = {};
    // Comes off the total before the payments are weighed against it; negative for a charge.
    Money Discount = 0;
    std::uint8_t TaxSystem = 0;
    std::string Text;
};

// Returns the change.
Money CloseReceipt(Device& device, int operatorNumber, const Settlement& settlement);
// Books a receipt whose payments are settled, and forms its fiscal document.
void BookReceipt(Device& device, Receipt receipt, const Octets& moreTags = {});
void CancelReceipt(Device& device);

} // namespace tovex::sim
