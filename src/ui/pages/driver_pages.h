// The pages of the additional parameters dialog that edit the driver object's own settings.
#pragma once

#include "ui/pages/param_page.h"

#include <memory>

namespace tovex::ui
{

std::unique_ptr<TParamPage> MakeLogPage();
std::unique_ptr<TParamPage> MakeLockPage();
std::unique_ptr<TParamPage> MakeTimeoutsPage();
std::unique_ptr<TParamPage> MakeCommandRetryPage();
std::unique_ptr<TParamPage> MakeCutPage();
std::unique_ptr<TParamPage> MakeWaitConnectionPage();
std::unique_ptr<TParamPage> MakeStatusCommandPage();
std::unique_ptr<TParamPage> MakeSaveSettingsPage();
std::unique_ptr<TParamPage> MakeReportPage();
std::unique_ptr<TParamPage> MakeTranslationPage();
std::unique_ptr<TParamPage> MakeBarcodePage();
std::unique_ptr<TParamPage> MakeLanguagePage();
std::unique_ptr<TParamPage> MakeErrorDescriptionPage();
std::unique_ptr<TParamPage> MakeOFDPage();

} // namespace tovex::ui
