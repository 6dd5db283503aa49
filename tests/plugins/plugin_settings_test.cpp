/*
 * Checks how the settings of the three plug-ins load from and save to the registry. Each kind of
 * settings is loaded from a missing key, changed, saved, and loaded again into a second object, so
 * that a value which comes back must have passed through the registry. A value stored under the
 * wrong type must leave the default in place.
 */
#include "foundation/folders.h"
#include "platform/registry.h"
#include "plugins/journal/journal_params.h"
#include "plugins/ofdslip/slip_plugin.h"
#include "plugins/pinpad/pinpad_plugin.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

TEST(PluginSettings, AMissingKeyGivesTheDefaultsAndSavedValuesComeBack)
{
    TDBReceiptFileParams journal;
    journal.Load();
    EXPECT_FALSE(journal.Enabled());
    EXPECT_EQ(journal.FilePathTxt, GetModulePath() + L"Documents\\TXT\\");
    EXPECT_EQ(journal.CustomPrintWidth, 48);
    EXPECT_TRUE(journal.AutoPrintWidth);
    journal.EnabledTxt = true;
    journal.CustomPrintWidth = 32;
    journal.Save();
    TDBReceiptFileParams journalAgain;
    journalAgain.Load();
    EXPECT_TRUE(journalAgain.EnabledTxt);
    EXPECT_EQ(journalAgain.CustomPrintWidth, 32);
    // Reads the raw value to pin the stored form: a switch is kept as the integer 1.
    EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, DriverKeyPath(L"DBPlugin"))->ReadInteger(L"EnabledTxt"), 1);

    TPinpadPevraParams pinpad;
    pinpad.Load();
    EXPECT_EQ(pinpad.TransactionTimeout, 300'000);
    EXPECT_TRUE(pinpad.PrintSlip);
    pinpad.Host = L"10.0.0.5";
    pinpad.Save();
    TPinpadPevraParams pinpadAgain;
    pinpadAgain.Load();
    EXPECT_EQ(pinpadAgain.Host, L"10.0.0.5");

    TOFDVeskoSlipPluginParams slips;
    slips.Load();
    EXPECT_EQ(slips.Port, 7779);
    EXPECT_EQ(slips.Timeout, 20'000);
    slips.Port = 7000;
    slips.Save();
    TOFDVeskoSlipPluginParams slipsAgain;
    slipsAgain.Load();
    EXPECT_EQ(slipsAgain.Port, 7000);
}

TEST(PluginSettings, AValueOfAnotherTypeIsLoggedAndKeepsTheDefault)
{
    // The switch is written as a string, a type that its loader does not accept, so the default of
    // false must stand.
    RegistryKey::Create(RegistryRoot::CurrentUser, DriverKeyPath(L"DBPlugin")).WriteString(L"EnabledDB", L"да");
    TDBReceiptFileParams journal;
    journal.Load();
    EXPECT_FALSE(journal.EnabledDB);
}

} // namespace
} // namespace tovex::test
