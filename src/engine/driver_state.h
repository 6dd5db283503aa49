// The driver's property bag: what a host sets before an operation and what an operation leaves behind. A field that
// backs an automation property has that property's name.
#pragma once

#include "engine/state/fiscal_storage.h"
#include "engine/state/printing.h"
#include "engine/state/receipt.h"
#include "engine/state/services.h"
#include "engine/state/session.h"
#include "engine/state/settings.h"
#include "engine/state/slip.h"
#include "engine/state/status.h"

namespace tovex
{

// What a snapshot brings back. It is copied around every command while a hook is active.
struct RestorableState : state::CommandOutcome,
                         state::Passwords,
                         state::DeviceIdentity,
                         state::ConnectionKnowledge,
                         state::StatusReadings,
                         state::ReceiptItem,
                         state::ReceiptTotals,
                         state::OptionalAmounts,
                         state::Registers,
                         state::ReportArguments,
                         state::TextPrinting,
                         state::Graphics,
                         state::SlipDocument,
                         state::SlipHeaderLayout,
                         state::SlipOperationLayout,
                         state::SlipTotalLayout,
                         state::SlipPaymentLayout,
                         state::SlipTaxLayout,
                         state::StorageStatus,
                         state::Registration,
                         state::FiscalDocument,
                         state::TagValues,
                         state::MarkingCheck,
                         state::TableAccess,
                         state::RawTransfer,
                         state::CashHandling,
                         state::FuelDispenser,
                         state::MarkingScanner,
                         state::OnlinePayment,
                         state::FastPayment,
                         state::LinkSettings,
                         state::BehaviourSettings,
                         state::OFDSettings,
                         state::FirmwareUpdateSettings
{
};

// What a snapshot leaves alone: it keeps whatever the latest command, a hook's included, put there.
struct LastingState : state::DeviceKnowledge,
                      state::PendingRequest,
                      state::DriverIdentity,
                      state::DeviceStatus,
                      state::DeviceFlags,
                      state::FiscalMemoryStatus,
                      state::EKLZStatus,
                      state::IBMStatus,
                      state::FurtherPayments,
                      state::TaxAmounts,
                      state::ReportDates,
                      state::FontMetrics,
                      state::PrintOutput,
                      state::BarcodeOptions,
                      state::SlipIntervals,
                      state::StorageExtras,
                      state::MarkingEvent,
                      state::DataEncryption,
                      state::FastPaymentLogin,
                      state::Enquiries,
                      state::LastingLinkSettings,
                      state::LastingBehaviourSettings
{
};

struct TDriverState : RestorableState, LastingState
{
};

// Reading a fiscalization record shows the host that record's password, while commands go on carrying the host's own.
int Get_Password(const TDriverState& driver);
void Set_Password(TDriverState& driver, int value);

// Writing gives every line of a slip document that interval.
int Get_SlipStringInterval(const TDriverState& driver);
void Set_SlipStringInterval(TDriverState& driver, int value);

} // namespace tovex
