// The pages of the additional parameters dialog that edit the settings of the services around the device.
#pragma once

#include "ui/pages/param_page.h"

#include <memory>

namespace tovex::ui
{

std::unique_ptr<TParamPage> MakeLindorPage();
std::unique_ptr<TParamPage> MakeMerkanPage();
std::unique_ptr<TParamPage> MakeTolmarPage();
std::unique_ptr<TParamPage> MakeAuthKeyPage();
std::unique_ptr<TParamPage> MakeCashControlPage();
std::unique_ptr<TParamPage> MakePPPPage();

} // namespace tovex::ui
