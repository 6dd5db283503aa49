// The pages of the additional parameters dialog that edit the settings of the driver's plug-ins. Each keeps its own
// copy of its plug-in's settings and writes it to the registry itself; the running plug-in reads it again when the
// driver saves its parameters.
#pragma once

#include "plugins/pinpad/pinpad_client.h"
#include "ui/pages/param_page.h"

#include <memory>

namespace tovex::ui
{

std::unique_ptr<TParamPage> MakeReceiptJournalPage();
std::unique_ptr<TParamPage> MakeFirmwareUpdatePage();
// The connection test reaches the pin-pad on this port.
std::unique_ptr<TParamPage> MakePinpadPage(int port = TPinpadPevra::DefaultPort);
std::unique_ptr<TParamPage> MakeOFDSlipPage();

} // namespace tovex::ui
