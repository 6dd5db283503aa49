// Forming fiscal documents: the steps that several commands share.
#pragma once

#include "support/simulator/device.h"

namespace tovex::sim
{

// Refuses unless the storage is in its fiscal phase and has begun no other document than this one.
void RequireDraft(const Device& device, Draft draft);
void BeginDraft(Device& device, Draft draft);
void DiscardDraft(Device& device);

// Adds the tags that every document has and those the host sent, signs and stores it, and prints its fiscal lines.
const FiscalDocument& FormDocument(Device& device, DocumentType type, int operatorNumber, const Octets& tags,
                                   Octets summary);
// The number and the sign of the latest document, as the answers carry them.
Octets NumberAndSign(const Device& device);
// The user's INN and the registration number, as the archive carries them.
Octets Owner(const Device& device);

// Registers, or registers anew, with what the storage's table holds and the host's tags say.
void Register(Device& device, int operatorNumber, std::uint8_t reason = 0);
void OpenShift(Device& device, int operatorNumber);

} // namespace tovex::sim
