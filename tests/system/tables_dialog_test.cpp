// The device tables as a script opens them: the dialogs modal on the host's thread, a user at work from another one.
#include "platform/files.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"

#include <commctrl.h>
#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using sim::operator""_hex;

constexpr int ReceiptTextTable = 4;

// A file dialog's field for the name, in both of its layouts.
constexpr int FileNameCombo = 0x47C;
constexpr int FileNameEdit = 0x480;

// A button pressed without waiting for what it opens.
void Press(HWND window, const wchar_t* caption)
{
    const HWND button = FindChild(window, caption);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

HWND ListOf(HWND window)
{
    return FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr);
}

void ChooseFile(const std::wstring& path)
{
    const HWND dialog = AwaitDialogBox();
    ASSERT_NE(dialog, nullptr);
    Sleep(200);
    if (!SetDlgItemTextW(dialog, FileNameCombo, path.c_str()))
        SetDlgItemTextW(dialog, FileNameEdit, path.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    while (IsWindow(dialog) && IsWindowVisible(dialog))
        Sleep(10);
}

class TablesDialog : public testing::Test, public DriverRig
{
};

TEST_F(TablesDialog, ATableIsEditedExportedAndImportedBack)
{
    const std::wstring file = ScratchPath(L"tables.csv");
    std::wstring message;
    {
        const Robot robot([&] {
            const HWND tables = AwaitWindow(L"Таблицы");
            ASSERT_NE(tables, nullptr);
            const HWND list = ListOf(tables);
            ListView_SetItemState(list, ReceiptTextTable - 1, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            Press(tables, L"Открыть...");

            // The first row of the receipt text becomes "ТЕСТ" as the editor leaves it.
            const HWND editor = AwaitWindow(L"Текст в чеке");
            if (editor != nullptr)
            {
                const HWND cell = FindWindowExW(ListOf(editor), nullptr, WC_EDITW, nullptr);
                SetWindowTextW(cell, L"ТЕСТ");
                SendMessageW(cell, WM_KEYDOWN, VK_DOWN, 0);
                PostMessageW(editor, WM_CLOSE, 0, 0);
            }

            Press(tables, L"Импорт/Экспорт");
            const HWND transfer = AwaitWindow(L"Импорт/экспорт таблиц");
            if (transfer != nullptr)
            {
                Click(FindChild(transfer, L"Сбросить"));
                ListView_SetCheckState(ListOf(transfer), ReceiptTextTable - 1, TRUE);
                Click(FindChild(transfer, L"Прочитать"));
                Press(transfer, L"Сохранить");
                ChooseFile(file);
                Device.Change([](sim::Device& device) { device.Tables.SetText(ReceiptTextTable, 1, 1, "ЧУЖОЙ"); });
                Press(transfer, L"Открыть");
                ChooseFile(file);
                Press(transfer, L"Записать");
                if (const HWND box = AwaitDialogBox())
                {
                    message = MessageBoxText(box);
                    PostMessageW(box, WM_COMMAND, IDOK, 0);
                    while (IsWindow(box) && IsWindowVisible(box))
                        Sleep(10);
                }
                PostMessageW(transfer, WM_CLOSE, 0, 0);
            }
            while (!IsWindowEnabled(tables))
                Sleep(10);
            PostMessageW(tables, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(Driver.ShowTablesDlg(), 0);
    }
    EXPECT_EQ(message, L"Данные в таблицы были успешно загружены");
    EXPECT_EQ(Device.State().Tables.Text(ReceiptTextTable, 1, 1), "ТЕСТ");
    // The editor wrote the cell, and the import wrote it again over what had changed meanwhile.
    const sim::Octets written = "1E | 1E 00 00 00 | 04 01 00 01 | D2 C5 D1 D2"_hex + sim::Octets(60, 0);
    EXPECT_EQ(Device.Executed(0x1E), (std::vector<sim::Octets>{written, written}));
    EXPECT_THAT(ReadTextFile(file), testing::HasSubstr(L"4,1,1,64,1,0,0,'Текст','ТЕСТ'"));
}

// Reading the tables opens the link again, and a serial port left open would be held from every other program.
TEST_F(TablesDialog, LeavesTheDeviceDisconnected)
{
    ASSERT_EQ(Driver.Connect(), 0);
    {
        const Robot robot([] {
            const HWND tables = AwaitWindow(L"Таблицы");
            ASSERT_NE(tables, nullptr);
            PostMessageW(tables, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(Driver.ShowTablesDlg(), 0);
    }
    EXPECT_FALSE(Driver.Get_Connected());

    // The next command comes over a link of its own.
    const int links = Server.ConnectionCount();
    EXPECT_EQ(Driver.GetECRStatus(), 0);
    EXPECT_EQ(Server.ConnectionCount(), links + 1);
}

} // namespace
} // namespace tovex::test
