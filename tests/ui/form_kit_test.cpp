/*
 * Checks the kit that builds settings windows from tables of field descriptions. A page turns each
 * description into controls, Load copies the bound driver properties into them, and edits stay
 * there until Store writes them back row by row. Most tests share one page placed in a dialog and
 * either exchange values with the driver or measure the resulting windows. The last test covers
 * the progress window, which runs work that can be stopped and passes its failure on to the
 * caller.
 */
#include "platform/exception.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "ui/kit/dialog.h"
#include "ui/kit/page.h"
#include "ui/kit/progress.h"

#include <gmock/gmock.h>

#include <commctrl.h>

namespace tovex::ui
{
namespace
{

using namespace std::chrono_literals;
using D = DriverClient;
using testing::ElementsAre;
using testing::HasSubstr;

// The order of the rows matters beyond the layout: the tests rely on check, edit and spin being
// stored in that order. Rows without Bound, such as the note, the buttons and delay, have no
// driver property to load or store. The password row is bound to IPAddress because that is a
// string property whose value can be read back.
std::vector<Field> EveryKind()
{
    return {
        {.Name = L"note", .Label = L"Пояснение к полям ниже.\nВторая строка пояснения.", .Type = Kind::Note},
        {.Name = L"check",
         .Label = L"Проматывать чековую ленту после отрезки",
         .Type = Kind::Check,
         .Bound = Bind(L"FeedAfterCut", &D::Get_FeedAfterCut, &D::Set_FeedAfterCut),
         .Default = true},
        {.Name = L"edit",
         .Label = L"Таймаут блокировки порта, мс:",
         .Type = Kind::Edit,
         .Bound = Bind(L"LockTimeout", &D::Get_LockTimeout, &D::Set_LockTimeout),
         .Default = 700,
         .Browse = L"..."},
        {.Name = L"spin",
         .Label = L"Количество повторов:",
         .Type = Kind::Spin,
         .Bound = Bind(L"CommandRetryCount", &D::Get_CommandRetryCount, &D::Set_CommandRetryCount),
         .Min = 1,
         .Max = 100,
         .Remark = L"(Протокол ККТ 2.0)"},
        {.Name = L"list",
         .Label = L"Команда запроса состояния:",
         .Type = Kind::DropDown,
         .Bound = Bind(L"StatusCommand", &D::Get_StatusCommand, &D::Set_StatusCommand),
         .Items = {L"Выбор драйвера", L"Краткий запрос состояния, 10h", L"Полный запрос состояния, 11h"}},
        {.Name = L"text",
         .Label = L"Имя файла:",
         .Type = Kind::Text,
         .Bound = Bind(L"ComLogFile", &D::Get_ComLogFile, &D::Set_ComLogFile),
         .Browse = L"...",
         .Anchors = AnchorLeft | AnchorTop | AnchorRight},
        {.Name = L"secret",
         .Label = L"Пароль:",
         .Type = Kind::Password,
         .Bound = Bind(L"IPAddress", &D::Get_IPAddress, &D::Set_IPAddress)},
        {.Name = L"button",
         .Label = L"Проверить",
         .Type = Kind::Button,
         .OnClick = [](Page&) { throw Exception(L"Нет связи с устройством"); }},
        {.Name = L"beside", .Label = L"Проверить ещё раз", .Type = Kind::Button, .SameLine = true},
        {.Name = L"delay",
         .Label = L"Задержка перед поиском:",
         .Type = Kind::Spin,
         .Min = 1,
         .Max = 32000,
         .LabelBeside = true,
         .Unit = L"сек."},
        {.Name = L"address", .Label = L"Адрес:", .Type = Kind::Text, .LabelBeside = true},
    };
}

class FormKit : public testing::Test, public test::DriverRig
{
protected:
    // Runs when both members exist: the page needs the holder's window as its parent before its
    // controls can be read or set.
    FormKit() { FPage.Place(FHolder.Handle()); }

    // Declared before the page so that it is created first and destroyed last; destroying a parent
    // window takes its children with it.
    Dialog FHolder{L"Проверка", 480, 400};
    Page FPage{L"Страница", EveryKind()};
};

TEST_F(FormKit, LoadsAndStoresEveryKindOfControl)
{
    Driver.Set_FeedAfterCut(true);
    Driver.Set_LockTimeout(1500);
    Driver.Set_CommandRetryCount(7);
    Driver.Set_StatusCommand(2);
    Driver.Set_ComLogFile(L"C:\\Журнал\\tovex.log");
    Driver.Set_IPAddress(L"10.0.0.5");

    FPage.Load(Driver);
    EXPECT_EQ(FPage.Get(L"check"), Value(true));
    EXPECT_EQ(GetText(FPage.Control(L"edit")), L"1500");
    EXPECT_EQ(FPage.Get(L"spin"), Value(7));
    EXPECT_EQ(FPage.Get(L"list"), Value(2));
    EXPECT_EQ(FPage.Get(L"text"), Value(std::wstring(L"C:\\Журнал\\tovex.log")));

    FPage.Set(L"check", false);
    // A leading blank and a minus sign are accepted. An edit row has no range here, unlike the
    // spin, so -20 reaches the driver unchanged.
    SetText(FPage.Control(L"edit"), L" -20");
    FPage.Set(L"spin", 99);
    FPage.Set(L"list", 0);
    SetText(FPage.Control(L"text"), L"D:\\tovex.log");
    SetText(FPage.Control(L"secret"), L"секрет");
    FPage.Store(Driver);
    EXPECT_FALSE(Driver.Get_FeedAfterCut());
    EXPECT_EQ(Driver.Get_LockTimeout(), -20);
    EXPECT_EQ(Driver.Get_CommandRetryCount(), 99);
    EXPECT_EQ(Driver.Get_StatusCommand(), 0);
    EXPECT_EQ(Driver.Get_ComLogFile(), L"D:\\tovex.log");
    EXPECT_EQ(Driver.Get_IPAddress(), L"секрет");
}

// Rows are stored in table order with no rollback. The check box comes before the bad edit and is
// written, the edit keeps 1500, and the spin after it is not reached, so 50 is not stored and 7
// remains.
TEST_F(FormKit, StoreStopsAtTheFirstBadValueKeepingTheRowsBefore)
{
    Driver.Set_LockTimeout(1500);
    Driver.Set_CommandRetryCount(7);
    FPage.Load(Driver);
    FPage.Set(L"check", true);
    FPage.Set(L"spin", 50);
    // The third character is the letter o, not a zero, so the text looks like a number but does
    // not convert.
    SetText(FPage.Control(L"edit"), L"15o0");

    try
    {
        FPage.Store(Driver);
        // Reached when Store does not throw. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "a text that is no number was stored";
    }
    catch (const EConvertError& error)
    {
        EXPECT_THAT(error.Message(), HasSubstr(L"15o0"));
    }
    EXPECT_TRUE(Driver.Get_FeedAfterCut());
    EXPECT_EQ(Driver.Get_LockTimeout(), 1500);
    EXPECT_EQ(Driver.Get_CommandRetryCount(), 7);
}

// The row's range is 1 to 100. Loading and storing without an edit already brings a value inside
// it: 500 becomes 100, -5 and 0 become 1, and 42 passes unchanged.
TEST_F(FormKit, SpinWritesOnlyValuesWithinItsRange)
{
    for (const auto& [stored, written] : {std::pair{500, 100}, {-5, 1}, {0, 1}, {42, 42}})
    {
        Driver.Set_CommandRetryCount(stored);
        FPage.Load(Driver);
        FPage.Store(Driver);
        EXPECT_EQ(Driver.Get_CommandRetryCount(), written) << stored;
    }
}

TEST_F(FormKit, DefaultsChangeTheControlsOnly)
{
    Driver.Set_FeedAfterCut(false);
    Driver.Set_LockTimeout(1500);
    FPage.Load(Driver);
    // Replaces the loaded values in the controls by each row's Default, here true and 700. The
    // driver keeps false and 1500 because Store is not called.
    FPage.LoadDefaults();
    EXPECT_EQ(FPage.Get(L"check"), Value(true));
    EXPECT_EQ(FPage.Get(L"edit"), Value(700));
    EXPECT_FALSE(Driver.Get_FeedAfterCut());
    EXPECT_EQ(Driver.Get_LockTimeout(), 1500);
}

// No two controls overlap, each lies within the page, and each comes after the one above it in the tab order.
TEST_F(FormKit, LaysTheRowsOutWithoutOverlapInTabOrder)
{
    std::vector<RECT> placed;
    // Child windows are walked in z-order, which is also the order in which Tab visits them, so
    // comparing each with the one before it checks both the layout and the tab order.
    for (HWND child = GetWindow(FPage.Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    {
        RECT bounds{};
        GetWindowRect(child, &bounds);
        // Treats the rectangle as two points and turns screen coordinates into the page's own, in
        // which DesignSize is measured.
        MapWindowPoints(HWND_DESKTOP, FPage.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        wchar_t name[32]{};
        GetClassNameW(child, name, 32);
        // A spin's arrows sit on its edit by design, and a drop-down's window includes its closed list.
        if (std::wstring_view(name) == UPDOWN_CLASSW)
            continue;
        if (std::wstring_view(name) == WC_COMBOBOXW)
        {
            // With -1 the message asks for the height of the selection field and not of a list
            // item, so the closed list no longer counts as covering the rows below.
            bounds.bottom =
                bounds.top + static_cast<LONG>(SendMessageW(child, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
        }
        EXPECT_GE(bounds.left, 0);
        EXPECT_LE(bounds.right, FPage.DesignSize().cx);
        EXPECT_LE(bounds.bottom, FPage.DesignSize().cy);
        for (const RECT& other : placed)
        {
            RECT overlap{};
            // Rectangles that merely touch along an edge do not intersect, so controls may stand
            // side by side without a gap.
            EXPECT_FALSE(IntersectRect(&overlap, &bounds, &other)) << test::MessageBoxText(child);
        }
        if (!placed.empty())
        {
            EXPECT_GE(bounds.top, placed.back().top);
            // A control beside another, such as a field's small button, follows it from left to right.
            if (bounds.top < placed.back().bottom)
            {
                EXPECT_GE(bounds.left, placed.back().right) << test::MessageBoxText(child);
            }
        }
        placed.push_back(bounds);
    }
    // Without this the test would pass on a page that created no controls, as the loop would check
    // nothing.
    EXPECT_GT(placed.size(), 10u);
}

// The fields of rows with their labels beside them line up, and a row that begins a column lies right of the rows
// before it, from the top.
TEST_F(FormKit, LabelsBesideTheirFieldsLineUpAndAColumnStartsAtTheTop)
{
    // Gives screen coordinates. They are compared with one another here, so they need no
    // conversion to the page.
    const auto bounds = [](HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        return place;
    };
    for (const auto& [name, label] : {std::pair{L"delay", L"Задержка перед поиском:"}, {L"address", L"Адрес:"}})
    {
        const RECT field = bounds(FPage.Control(name));
        const RECT caption = bounds(test::FindChild(FPage.Handle(), label));
        EXPECT_EQ(caption.top, field.top) << name;
        EXPECT_LE(caption.right, field.left) << name;
    }
    // The two captions differ in length, yet both fields have to start at the same left edge.
    EXPECT_EQ(bounds(FPage.Control(L"delay")).left, bounds(FPage.Control(L"address")).left);
    const RECT unit = bounds(test::FindChild(FPage.Handle(), L"сек."));
    EXPECT_EQ(unit.top, bounds(FPage.Control(L"delay")).top);
    EXPECT_GT(unit.left, bounds(FPage.Control(L"delay")).right);
    EXPECT_EQ(bounds(FPage.Control(L"beside")).top, bounds(FPage.Control(L"button")).top);
    EXPECT_GT(bounds(FPage.Control(L"beside")).left, bounds(FPage.Control(L"button")).right);

    // A page of its own, because the shared one has no row with NextColumn.
    Page columns{L"Столбцы",
                 {{.Name = L"first", .Label = L"Первый столбец"},
                  {.Name = L"number", .Label = L"Число:", .Type = Kind::Edit},
                  {.Name = L"second", .Label = L"Второй столбец", .NextColumn = true}}};
    columns.Place(FHolder.Handle());
    const RECT second = bounds(columns.Control(L"second"));
    for (const wchar_t* name : {L"first", L"number"})
        EXPECT_GE(second.left, bounds(columns.Control(name)).right) << name;
    EXPECT_EQ(second.top, bounds(columns.Control(L"first")).top);
    // Subtracting the page's left edge turns the screen position into one within the page,
    // comparable with its design width.
    EXPECT_LE(second.right - bounds(columns.Handle()).left, columns.DesignSize().cx);
}

TEST_F(FormKit, MasksPasswords)
{
    EXPECT_TRUE(GetWindowLongPtrW(FPage.Control(L"secret"), GWL_STYLE) & ES_PASSWORD);
    // The plain text row is the counter-check: it shows that the style comes from the password
    // kind and is not given to each edit.
    EXPECT_FALSE(GetWindowLongPtrW(FPage.Control(L"text"), GWL_STYLE) & ES_PASSWORD);
}

// The text row is anchored left, top and right, so 100 more pixels of page width make it 100 wider
// with its left edge in place. The edit row names no anchors and stays as it was.
TEST_F(FormKit, AnchoredControlsFollowAResize)
{
    auto boundsOf = [&](std::wstring_view name) {
        RECT bounds{};
        GetWindowRect(FPage.Control(name), &bounds);
        return bounds;
    };
    const RECT text = boundsOf(L"text");
    const RECT edit = boundsOf(L"edit");
    const SIZE size = FPage.DesignSize();
    // SWP_NOMOVE makes the two zeros ignored. The page stays where it is, so screen rectangles
    // from before and after can be compared directly.
    SetWindowPos(FPage.Handle(), nullptr, 0, 0, size.cx + 100, size.cy + 50, SWP_NOZORDER | SWP_NOMOVE);

    EXPECT_EQ(boundsOf(L"text").right - boundsOf(L"text").left, text.right - text.left + 100);
    EXPECT_EQ(boundsOf(L"text").left, text.left);
    const RECT moved = boundsOf(L"edit");
    EXPECT_TRUE(EqualRect(&edit, &moved));
}

// The button's handler throws inside a window procedure, and an exception must not travel through
// the system's code that called it. The kit has to catch it and show its message instead.
TEST_F(FormKit, AFailingActionShowsItsMessageAndNoExceptionLeavesTheWindow)
{
    const test::MessageBoxAnswerer answerer;
    test::Click(FPage.Control(L"button"));
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Нет связи с устройством"));
}

TEST_F(FormKit, EnterPressesOKAndEscCancels)
{
    for (const auto& [key, result] : {std::pair{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}})
    {
        // Posted before the dialog runs: the key waits in the thread's queue until the modal loop
        // takes it out. A sent message would go straight to the edit and miss the loop's handling
        // of Enter and Esc.
        PostMessageW(FPage.Control(L"edit"), WM_KEYDOWN, key, 0);
        EXPECT_EQ(FHolder.ShowModal(nullptr), result);
    }
}

TEST(Progress, StopEndsTheWorkAndAFailureIsRaisedAgain)
{
    // Has to be running first, because RunWithProgress blocks this thread and the work below ends
    // only when a stop is requested.
    const test::Robot robot([] {
        if (const HWND window = test::AwaitWindow(L""); window != nullptr)
            test::Click(test::FindChild(window, L"Стоп"));
    });
    bool stopped = false;
    RunWithProgress(nullptr, L"Поиск устройства…", [&](std::stop_token stop, const ProgressReport& report) {
        report.Percent(10);
        while (!stop.stop_requested())
            std::this_thread::sleep_for(5ms);
        stopped = true;
    });
    // Read without a lock, which relies on RunWithProgress returning after the work has ended.
    EXPECT_TRUE(stopped);

    EXPECT_THROW(RunWithProgress(nullptr, L"Поиск",
                                 [](std::stop_token, const ProgressReport&) { throw Exception(L"Порт занят"); }),
                 Exception);
}

} // namespace
} // namespace tovex::ui
