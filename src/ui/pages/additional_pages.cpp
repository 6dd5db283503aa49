// The pages of the additional parameters dialog, in the order of its list.
#include "ui/pages/driver_pages.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/params_dialog.h"
#include "ui/pages/plugin_pages.h"
#include "ui/propertypage/device_search.h"

namespace tovex::ui
{

const std::vector<PageMaker>& AdditionalPages()
{
    static const std::vector<PageMaker> pages{
        MakeLogPage,
        MakeCashControlPage,
        MakeLockPage,
        MakeTimeoutsPage,
        MakeCommandRetryPage,
        MakeCutPage,
        MakeWaitConnectionPage,
        MakeStatusCommandPage,
        MakeSaveSettingsPage,
        MakeReportPage,
        MakeTranslationPage,
        MakeBarcodePage,
        MakeLanguagePage,
        MakeSearchPage,
        MakeErrorDescriptionPage,
        MakeReceiptJournalPage,
        MakeOFDPage,
        MakeLindorPage,
        MakeFirmwareUpdatePage,
        MakeAuthKeyPage,
        [] { return MakePinpadPage(); },
        MakeOFDSlipPage,
        MakePPPPage,
        MakeMerkanPage,
        MakeTolmarPage,
    };
    return pages;
}

} // namespace tovex::ui
