/*
 * Tests the settings page on which the user enters the authorisation key and chooses where it is
 * kept. The two parts are stored differently: the key goes to its own file as soon as the page's
 * button is pressed, whatever closes the dialog later, while the storage type reaches the driver's
 * stored parameters at OK. The tests work the real controls and then read the key file, or a newly
 * created driver object, to see what was kept.
 */
#include "foundation/auth_key_file.h"
#include "foundation/byte_text.h"
#include "platform/files.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/pages/integration_pages.h"
#include "ui/pages/params_dialog.h"

#include <gmock/gmock.h>

namespace tovex::ui
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

class AuthKeyPage : public testing::Test, public test::DriverRig
{
protected:
    // The key file outlives a test, so it is removed on both sides of it.
    AuthKeyPage() { RemoveFile(GetAuthKeyFileName()); }
    ~AuthKeyPage() override { RemoveFile(GetAuthKeyFileName()); }

    TParamPage& Page() { return Dialog.Pages().GetItem(0); }
    void Press(const wchar_t* caption) { test::Click(test::FindChild(Dialog.Handle(), caption)); }

    // Typed, then saved with the page's button; the texts of the message boxes that followed.
    std::vector<std::wstring> Save(std::wstring_view typed)
    {
        // Has to exist before the click: a message box blocks its caller until it is answered.
        const test::MessageBoxAnswerer answerer;
        SetText(Page().Control(L"edtAuthKey"), typed);
        test::Click(Page().Control(L"btnSaveAuthKey"));
        return answerer.Texts();
    }

    TfmParams Dialog{Driver, {MakeAuthKeyPage}};
};

TEST_F(AuthKeyPage, SixteenBytesOfHexAreStoredAtOnce)
{
    const Bytes key = HexToStr(L"00112233445566778899AABBCCDDEEFF");
    // Case and spaces make no difference, and the trailing ZZ, being no hex digits, is dropped
    // without spoiling the sixteen bytes before it.
    for (const wchar_t* typed :
         {L"00112233445566778899AABBCCDDEEFF", L"00112233445566778899aabbccddeeff",
          L"00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF", L"00112233445566778899AABBCCDDEEFFZZ"})
    {
        // Without this, the key stored in the previous round could satisfy the check.
        RemoveFile(GetAuthKeyFileName());
        EXPECT_THAT(Save(typed), ElementsAre(L"Ключ успешно сохранен!")) << typed;
        EXPECT_EQ(ReadAuthKey(), key) << typed;
        EXPECT_EQ(GetText(Page().Control(L"edtAuthKey")), L"") << typed;
    }
    Press(L"Отмена");
    EXPECT_EQ(ReadAuthKey(), key) << "the key stays stored after Cancel";
}

TEST_F(AuthKeyPage, AKeyOfAnotherLengthIsRefusedAndNothingIsStored)
{
    StartLog();
    // Fifteen bytes, seventeen bytes, a stray letter among the digits and an empty field. The
    // typed text stays in the field after the refusal.
    for (const wchar_t* typed : {L"00112233445566778899AABBCCDDEE", L"00112233445566778899AABBCCDDEEFF00",
                                 L"0011223344556677889XAABBCCDDEEFF", L""})
    {
        EXPECT_THAT(Save(typed), ElementsAre(L"Ключ введен некорректно")) << typed;
        EXPECT_EQ(GetText(Page().Control(L"edtAuthKey")), typed);
    }
    EXPECT_THAT(ReadAuthKey(), IsEmpty());
    for (const std::wstring& line : TakeLog())
        EXPECT_EQ(line.find(L"AuthKey"), std::wstring::npos) << "the driver object was not asked: " << line;
}

TEST_F(AuthKeyPage, ShowsTheStorageTypeAndWritesZeroOrOneAtOK)
{
    // A value other than 0 and 1 is shown as the driver's own storage, and OK then writes it back
    // as 1.
    Driver.Set_AuthKeyStorageType(5);
    Dialog.UpdatePage();
    EXPECT_EQ(Page().Get(L"rbKeepDriver"), Value(true));
    EXPECT_EQ(Page().Get(L"rbUseProperty"), Value(false));
    Press(L"OK");
    ASSERT_EQ(Dialog.Result(), IDOK);
    EXPECT_EQ(Tovex_create().Get_AuthKeyStorageType(), 1);
}

TEST_F(AuthKeyPage, CancelKeepsTheStorageType)
{
    Driver.Set_AuthKeyStorageType(0);
    ASSERT_EQ(Driver.SaveParams(), 0);
    Dialog.UpdatePage();
    EXPECT_EQ(Page().Get(L"rbUseProperty"), Value(true));
    // A real click, so that the other radio button of the pair is cleared as it would be for a
    // user.
    SendMessageW(Page().Control(L"rbKeepDriver"), BM_CLICK, 0, 0);
    EXPECT_EQ(Page().Get(L"rbUseProperty"), Value(false));
    Press(L"Отмена");
    EXPECT_EQ(Dialog.Result(), IDCANCEL);
    EXPECT_EQ(Driver.Get_AuthKeyStorageType(), 0);
    EXPECT_EQ(Tovex_create().Get_AuthKeyStorageType(), 0);
}

} // namespace
} // namespace tovex::ui
