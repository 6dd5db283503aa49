// The pages of the firmware sources that the firmware update page shows below its choice of source, one for each
// source of TFirmwareUpdateParams. Each saves its own field of the settings and can check its source at once.
#pragma once

#include "ui/pages/param_page.h"

#include <functional>
#include <memory>

namespace tovex::ui
{

// The page of the source with that number, tagged with it. updateMethod gives the method chosen on the host page.
std::unique_ptr<TParamPage> MakeUpdateSourcePage(int source, std::function<int()> updateMethod);

} // namespace tovex::ui
