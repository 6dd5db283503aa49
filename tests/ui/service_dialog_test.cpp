#include "platform/clock.h"
#include "platform/files.h"
#include "platform/format.h"
#include "support/bitmap_files.h"
#include "support/checks.h"
#include "support/sandbox.h"
#include "support/typelib/driver_rig.h"
#include "support/window_robot.h"
#include "typelib/driver.h"
#include "ui/dialogs/service_dialog.h"
#include "ui/dialogs/service_pages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <functional>

namespace tovex::ui
{
namespace
{

using sim::operator""_hex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int ListId = 10;
constexpr int InitializePage = 0;
constexpr int PicturePage = 1;
constexpr int FontPage = 2;
constexpr int CardPage = 3;

// A 24-bit bitmap file, each pixel's colour as 0xRRGGBB.
std::wstring WriteBitmap(std::wstring_view name, int width, int height, const std::function<int(int, int)>& colour)
{
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    const BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    Bytes data(reinterpret_cast<const Byte*>(&file), reinterpret_cast<const Byte*>(&file) + sizeof file);
    data.insert(data.end(), reinterpret_cast<const Byte*>(&info), reinterpret_cast<const Byte*>(&info) + sizeof info);
    // The bottom line first.
    for (int y = height - 1; y >= 0; --y)
    {
        Bytes line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x)
        {
            const int rgb = colour(x, y);
            line[static_cast<std::size_t>(x * 3)] = static_cast<Byte>(rgb);
            line[static_cast<std::size_t>(x * 3 + 1)] = static_cast<Byte>(rgb >> 8);
            line[static_cast<std::size_t>(x * 3 + 2)] = static_cast<Byte>(rgb >> 16);
        }
        data.insert(data.end(), line.begin(), line.end());
    }
    const std::wstring path = test::ScratchPath(name);
    WriteFileData(path, data);
    return path;
}

std::wstring WriteFile(std::wstring_view name, const Bytes& data)
{
    const std::wstring path = test::ScratchPath(name);
    WriteFileData(path, data);
    return path;
}

sim::Octets Part(const sim::Octets& bytes, std::size_t from, std::size_t count)
{
    return sim::OctetView(bytes).subspan(from, std::min(count, bytes.size() - from));
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::wstring Row(HWND list, int index)
{
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, index, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

bool Visible(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

class ServiceDialog : public testing::Test, public test::DriverRig
{
protected:
    ServiceDialog() { Device.ClearRecord(); }

    template <class Page>
    Page& PageAt(int index)
    {
        return dynamic_cast<Page&>(Dialog.Pages().GetItem(index));
    }

    // The message boxes that the press showed.
    std::vector<std::wstring> Press(Page& page, std::wstring_view button)
    {
        const test::MessageBoxAnswerer answerer;
        test::Click(page.Control(button));
        return answerer.Texts();
    }

    std::vector<sim::Octets> Sent(sim::Code code) const { return Device.Executed(code); }

    TfmService Dialog{Driver};
};

TEST_F(ServiceDialog, ListsItsFourPagesAndKeepsTheChosenOneInTheDriverObject)
{
    EXPECT_EQ(GetText(Dialog.Handle()), L"Сервис");
    ASSERT_EQ(SendMessageW(Dialog.List(), LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(Row(Dialog.List(), 0), L"01. Инициализация ФР");
    EXPECT_EQ(Row(Dialog.List(), 1), L"02. Загрузка изображения");
    EXPECT_EQ(Row(Dialog.List(), 2), L"03. Загрузка шрифта");
    EXPECT_EQ(Row(Dialog.List(), 3), L"04. Загрузка на SD карту");
    EXPECT_EQ(Dialog.PageIndex(), 0);

    Driver.Set_ParamsPageIndex(7);
    SendMessageW(Dialog.List(), LB_SETCURSEL, CardPage, 0);
    SendMessageW(Dialog.Handle(), WM_COMMAND, MAKEWPARAM(ListId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Dialog.List()));
    EXPECT_EQ(Dialog.PageIndex(), CardPage);
    EXPECT_TRUE(Visible(Dialog.Pages().GetItem(CardPage).Handle()));
    EXPECT_FALSE(Visible(Dialog.Pages().GetItem(InitializePage).Handle()));
    EXPECT_EQ(Driver.Get_ParamsPageIndex(), CardPage);

    int shown = 0;
    const test::Robot robot([&] {
        const HWND window = test::AwaitWindow(L"Сервис");
        test::Click(test::FindChild(window, L"Закрыть"));
    });
    shown = Dialog.ShowModal(nullptr);
    EXPECT_EQ(shown, IDOK);
    EXPECT_THAT(Device.Received(), IsEmpty()) << "opening and closing talks to no device";
}

TEST_F(ServiceDialog, TheTechnologicalResetShowsItsResultAndTheStateAfterIt)
{
    auto& page = PageAt<TfmServiceInitialize>(InitializePage);
    EXPECT_EQ(GetText(page.Control(L"memState")), L"Состояние ФР:");
    EXPECT_THAT(GetText(page.Control(L"lblDateTime")), HasSubstr(DateToStr(Now())));
    EXPECT_THAT(Press(page, L"btnTechInit"), IsEmpty());
    EXPECT_EQ(Device.Trace().substr(0, 2), "16");
    EXPECT_THAT(GetText(page.Control(L"edtResult")), testing::StartsWith(L"Результат: 0, "));
    EXPECT_THAT(Lines(GetText(page.Control(L"memState"))),
                ElementsAre(L"Состояние ККТ:", L"Режим:", testing::StartsWith(L"  4, "), L"Подрежим:",
                            testing::StartsWith(L"  0, ")));
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnTechInit"))) << "buttons back on";

    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x37), {.On = 0x16});
    Press(page, L"btnTechInit");
    EXPECT_THAT(GetText(page.Control(L"edtResult")), testing::StartsWith(L"Результат: 55, "));
    EXPECT_EQ(GetText(page.Control(L"memState")), L"Состояние ККТ:") << "a failed reset leaves no state";
    EXPECT_EQ(Device.Count(0x11), 0u);
}

TEST_F(ServiceDialog, TheDateAndTimeAreThePCsAndTheTypedPasswordIsUsed)
{
    auto& page = PageAt<TfmServiceInitialize>(InitializePage);
    SetText(page.Control(L"edtPassword"), L"пароль");
    EXPECT_THAT(Press(page, L"btnSetDateTime"), ElementsAre(HasSubstr(L"пароль")));
    EXPECT_THAT(Device.Received(), IsEmpty());

    SetText(page.Control(L"edtPassword"), L"30");
    const DateTimeFields today = Now().Fields();
    EXPECT_THAT(Press(page, L"btnSetDateTime"), IsEmpty());
    EXPECT_EQ(Driver.Get_Password(), 30);
    const sim::Octets date{
        {static_cast<Byte>(today.Day), static_cast<Byte>(today.Month), static_cast<Byte>(today.Year % 100)}};
    const sim::Octets password = "1E 00 00 00"_hex;
    ASSERT_EQ(Sent(0x22).size(), 1u);
    EXPECT_EQ(Sent(0x22)[0], sim::Octets("22"_hex).Add(password).Add(date));
    ASSERT_EQ(Sent(0x23).size(), 1u);
    EXPECT_EQ(Sent(0x23)[0], sim::Octets("23"_hex).Add(password).Add(date));
    ASSERT_EQ(Sent(0x21).size(), 1u);
    EXPECT_EQ(Sent(0x21)[0].size(), 8u);
    EXPECT_THAT(GetText(page.Control(L"edtResult")), testing::StartsWith(L"Результат: 0, "));

    // A refused date stops before its confirmation.
    Device.ClearRecord();
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x22});
    Press(page, L"btnSetDateTime");
    EXPECT_EQ(Device.Count(0x23) + Device.Count(0x21), 0u);
    EXPECT_THAT(GetText(page.Control(L"edtResult")), testing::StartsWith(L"Результат: 51, "));
}

TEST_F(ServiceDialog, TheMaximumSpeedIsForTheLocalSerialPortOnlyAndBecomesTheStoredSetting)
{
    auto& page = PageAt<TfmServiceInitialize>(InitializePage);
    const HWND button = page.Control(L"btnSetMaxBaudrate");
    const int connection = Driver.Get_ConnectionType();
    for (int type = 0; type <= 6; ++type)
    {
        Driver.Set_ConnectionType(type);
        page.UpdatePage();
        EXPECT_EQ(IsWindowEnabled(button) != FALSE, type == 0) << type;
    }
    Driver.Set_ConnectionType(connection);
    page.UpdatePage();

    // Over the simulator's link, as if it were the local port. A refused speed keeps the one in use.
    Driver.Set_PortNumber(0);
    Driver.Set_BaudRate(2);
    ASSERT_EQ(Driver.SetExchangeParam(), 0);
    Device.ClearRecord();
    EnableWindow(button, TRUE);
    Device.Inject(sim::Fault::Error(0x33), {.On = 0x14});
    Press(page, L"btnSetMaxBaudrate");
    EXPECT_EQ(GetText(page.Control(L"lblMaxSpeed")), L"");
    EXPECT_THAT(GetText(page.Control(L"edtResult")), testing::StartsWith(L"Результат: 51, "));
    EXPECT_EQ(Driver.Get_BaudRate(), 2) << "the device's own speed again";
    EXPECT_EQ(Tovex_create().Get_BaudRate(), 2) << "and stored";

    Device.ClearRecord();
    EnableWindow(button, TRUE);
    Driver.Set_Timeout(150);
    EXPECT_THAT(Press(page, L"btnSetMaxBaudrate"), IsEmpty());
    ASSERT_EQ(Sent(0x14).size(), 1u);
    EXPECT_EQ(Part(Sent(0x14)[0], 0, 7), "14 1E 00 00 00 00 06"_hex) << "115200 baud on interface 0";
    EXPECT_EQ(GetText(page.Control(L"lblMaxSpeed")), L"Уст. 115200");
    EXPECT_EQ(Driver.Get_Timeout(), 150);
    EXPECT_EQ(Driver.Get_BaudRate(), 6);
    EXPECT_EQ(Tovex_create().Get_BaudRate(), 6) << "stored for the next object";
}

TEST_F(ServiceDialog, APictureIsLoadedLineByLineAsPrintedDotsAndPrintedFromLineOne)
{
    auto& page = PageAt<TfmPicture>(PicturePage);
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnDownload")));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnTestPrint")));

    // Line 0: black at 0, dark grey at 9 and 99; middle grey at 20 stays white. Line 1 white.
    page.Open(WriteBitmap(L"small.bmp", 100, 2, [](int x, int y) {
        if (y == 1)
            return 0xFFFFFF;
        switch (x)
        {
        case 0:
            return 0x000000;
        case 9:
        case 99:
            return 0x7F7F7F;
        case 20:
            return 0x808080;
        default:
            return 0xFFFFFF;
        }
    }));
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnDownload")));
    EXPECT_THAT(Press(page, L"btnDownload"), IsEmpty());
    const std::vector<sim::Octets> lines = Sent(0xC4);
    ASSERT_EQ(lines.size(), 2u);
    // 13 bytes of the line, then the rest of the 40 of a device line; bit 0 is the leftmost dot.
    EXPECT_EQ(lines[0], "C4 | 1E 00 00 00 | 00 00 | 01 02 00 00 00 00 00 00 00 00 00 00 08"
                        " | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"_hex);
    EXPECT_EQ(Part(lines[1], 0, 7), "C4 | 1E 00 00 00 | 01 00"_hex);
    EXPECT_EQ(page.Get(L"ProgressBar"), Value(0));

    Press(page, L"btnTestPrint");
    EXPECT_EQ(Device.Last(0xC1), "C1 | 1E 00 00 00 | 01 02"_hex);
}

// The page loads and prints the first 200 lines of a picture's first 320 dots.
TEST_F(ServiceDialog, ALargePictureIsCutTo320DotsAnd200Lines)
{
    auto& page = PageAt<TfmPicture>(PicturePage);
    // A black band at the right edge of the lines loaded, and nothing below them.
    const auto band = [](int x, int y) { return x >= 312 && y < 200 ? 0 : 0xFFFFFF; };
    // Whole, both ways larger, and a logo as wide as a printer's line.
    for (const auto& [width, height] : {std::pair(320, 200), {400, 250}, {576, 120}})
    {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Device.ClearRecord();
        page.Open(WriteBitmap(L"large.bmp", width, height, band));
        EXPECT_THAT(Press(page, L"btnDownload"), IsEmpty());
        const std::vector<sim::Octets> lines = Sent(0xC4);
        const int loaded = std::min(height, 200);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(loaded));
        EXPECT_EQ(Part(lines.back(), 5, 2), sim::Octets().U16(loaded - 1));
        // 40 bytes, the last byte's dots 312 to 319 printed and nothing beyond.
        EXPECT_EQ(lines.back().size(), 7u + 40u);
        EXPECT_EQ(lines.back().back(), 0xFF);
        EXPECT_EQ(lines.back()[7 + 38], 0x00);
        Press(page, L"btnTestPrint");
        EXPECT_EQ(Device.Last(0xC1), "C1 | 1E 00 00 00 | 01"_hex + sim::Octets().U8(loaded));
    }
}

// Runs can declare a huge picture in a few bytes: one with more dots than any real picture is refused before its
// pixels are decoded.
TEST_F(ServiceDialog, APictureWithMoreDotsThanAnyRealOneIsRefusedBeforeItIsDecoded)
{
    auto& page = PageAt<TfmPicture>(PicturePage);
    // Runs that end the picture at once, all white, whatever size the header gives it.
    const auto declaring = [](std::uint32_t width, std::uint32_t height) {
        Bytes file = test::RunLengthBitmap({1, 1, {0xFFFFFF}, {0}}, 8);
        for (std::size_t part = 0; part < 4; ++part)
        {
            file[18 + part] = Byte(width >> (8 * part));
            file[22 + part] = Byte(height >> (8 * part));
        }
        return file;
    };
    page.Open(WriteFile(L"largest.bmp", declaring(4000, 4000)));
    ASSERT_TRUE(page.Picture());
    EXPECT_EQ(page.Picture()->Width, 4000);
    EXPECT_THAT(Press(page, L"btnDownload"), IsEmpty());
    EXPECT_EQ(Sent(0xC4).size(), 200u);

    const Bytes tall = declaring(1, 600'000'000);
    ASSERT_EQ(tall.size(), 60u);
    const std::tuple<std::wstring, int, int> refused[] = {
        {WriteFile(L"past.bmp", declaring(4001, 4000)), 4001, 4000},
        {WriteFile(L"tall.bmp", tall), 1, 600'000'000},
        {WriteFile(L"wide.bmp", declaring(600'000'000, 1)), 600'000'000, 1},
    };
    for (const auto& [path, width, height] : refused)
    {
        EXPECT_EQ(test::FailureOf([&] { page.Open(path); }),
                  Format(L"Картинка в файле %s размером %d × %d точек слишком велика: допускается не более 16000000 "
                         L"точек",
                         path, width, height));
        // The picture loaded before stays.
        ASSERT_TRUE(page.Picture());
        EXPECT_EQ(page.Picture()->Width, 4000);
    }
}

TEST_F(ServiceDialog, ThePicturePageTakesCompressedBitmapsAndRefusesOnesCutShort)
{
    auto& page = PageAt<TfmPicture>(PicturePage);
    const test::PalettePicture picture = test::MixedPicture();
    page.Open(WriteFile(L"runs.bmp", test::RunLengthBitmap(picture, 4)));
    ASSERT_TRUE(page.Picture());
    // Black, the grey just short of it and red are all darker than middle grey; what the runs leave out is white.
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            ASSERT_EQ(page.Picture()->Dot(x, y), picture.Colour(x, y) != 0xFFFFFF) << x << ", " << y;

    // A file cut short is no picture, however much of it is there.
    Bytes cut = test::UncompressedBitmap(picture, 24);
    cut.resize(cut.size() - 1);
    EXPECT_EQ(test::FailureOf([&] { page.Open(WriteFile(L"cut.bmp", cut)); }),
              L"Файл " + test::ScratchPath(L"cut.bmp") + L" не является точечным рисунком");
    // Nor is a picture without dots.
    for (const auto& [name, width, height] : {std::tuple(L"no columns.bmp", 0, 10), std::tuple(L"no lines.bmp", 10, 0)})
    {
        const std::wstring path = WriteBitmap(name, width, height, [](int, int) { return 0; });
        EXPECT_EQ(test::FailureOf([&] { page.Open(path); }), L"Файл " + path + L" не является точечным рисунком");
    }
}

TEST_F(ServiceDialog, AFailingLineStopsTheLoadingAndShowsTheDriverError)
{
    auto& page = PageAt<TfmPicture>(PicturePage);
    page.Open(WriteBitmap(L"three.bmp", 8, 3, [](int, int) { return 0; }));
    Device.Inject(sim::Fault::Error(0x33), {.On = 0xC4, .Nth = 2});
    EXPECT_THAT(Press(page, L"btnDownload"), ElementsAre(HasSubstr(L"Некорректные параметры")));
    EXPECT_EQ(Sent(0xC4).size(), 2u);
    // The port was released: loading again works to the end.
    EXPECT_THAT(Press(page, L"btnDownload"), IsEmpty());
    EXPECT_EQ(Sent(0xC4).size(), 5u);
}

TEST_F(ServiceDialog, AFontIsLoadedAndEveryCodePrintedInFontNine)
{
    auto& page = PageAt<TfmLoadFont>(FontPage);
    Bytes font = {'S', 'P', 'F', 0, 1, 8, 0, 8, 0, 0x41, 1, 2, 3, 4, 5, 6, 7, 8};
    page.Load(WriteFile(L"user.spf", font));
    EXPECT_EQ(Device.Last(0xFE03), "FE 03 | 41 | 08 00 | 08 00 | 01 02 03 04 05 06 07 08"_hex);
    EXPECT_THROW(page.Load(WriteFile(L"bad.spf", {'B', 'M'})), Exception);

    Device.ClearRecord();
    EXPECT_THAT(Press(page, L"btnTestPrint"), IsEmpty());
    const std::vector<sim::Octets> lines = Sent(0x2F);
    ASSERT_EQ(lines.size(), 16u);
    // Flags, font 9, then "0x40 " and the codes 40h to 4Fh; the engine fills the line up with zeros.
    EXPECT_EQ(Part(lines[4], 0, 5), "2F 1E 00 00 00"_hex);
    EXPECT_EQ(lines[4][6], 9);
    EXPECT_EQ(Part(lines[4], 7, 21), "30 78 34 30 20 40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F"_hex);
    EXPECT_EQ(Part(lines[0], 7, 5), "30 78 30 30 20"_hex);
    EXPECT_EQ(Part(lines[1], 12, 16), "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F"_hex);
    EXPECT_EQ(Part(lines[15], 7, 5), "30 78 46 30 20"_hex);
    EXPECT_EQ(Device.Last(0x29).back(), 15);
}

TEST_F(ServiceDialog, AFileIsWrittenToTheCardInBlocksOfItsType)
{
    auto& page = PageAt<TfmLoadFileOnSDCard>(CardPage);
    const HWND success = page.Control(L"lblSuccess");
    EXPECT_FALSE(Visible(success));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStop")));

    Bytes firmware(491520);
    for (std::size_t at = 0; at < firmware.size(); ++at)
        firmware[at] = static_cast<Byte>(at * 7);
    const std::wstring whole = WriteFile(L"firmware.bin", firmware);
    firmware.pop_back();
    const std::wstring cut = WriteFile(L"cut.bin", firmware);

    {
        const test::MessageBoxAnswerer answerer;
        page.WriteFile(cut, ftFirmware);
        EXPECT_THAT(answerer.Texts(), ElementsAre(L"Ошибка: Invalid file size"));
    }
    EXPECT_TRUE(Visible(success));
    EXPECT_EQ(GetText(success), L"Ошибка: Invalid file size");
    EXPECT_THAT(Device.Received(), IsEmpty());

    page.WriteFile(whole, ftFirmware);
    const std::vector<sim::Octets> blocks = Sent(0xFF4E);
    ASSERT_EQ(blocks.size(), 3840u);
    EXPECT_EQ(Part(blocks[0], 0, 12), "FF 4E | 1E 00 00 00 | 01 | 00 00 | 00 07 0E"_hex);
    EXPECT_EQ(Part(blocks[3839], 7, 2), "FF 0E"_hex);
    EXPECT_EQ(blocks[3839].size(), 9u + 128u);
    EXPECT_TRUE(Visible(success));
    EXPECT_EQ(GetText(success), L"Запись прошла успешно");
    EXPECT_EQ(GetText(page.Control(L"lblLoading")), L"Загрузка: 100%");
    EXPECT_EQ(page.Get(L"Progress"), Value(100));
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStop")));
}

TEST_F(ServiceDialog, StopEndsTheWritingAfterTheCurrentBlock)
{
    auto& page = PageAt<TfmLoadFileOnSDCard>(CardPage);
    const std::wstring loader = WriteFile(L"loader.bin", Bytes(491520, 0x5A));
    const test::MessageBoxAnswerer answerer;
    std::atomic<bool> writeButtonsOff = false;
    const test::Robot robot([&] {
        const HWND stop = page.Control(L"btnStop");
        for (int waited = 0; !IsWindowEnabled(stop) && waited < 10'000; waited += 5)
            Sleep(5);
        writeButtonsOff =
            !IsWindowEnabled(page.Control(L"btnWriteLoader")) && !IsWindowEnabled(page.Control(L"btnWriteFirmware"));
        test::Click(stop);
    });
    page.WriteFile(loader, ftLoader);
    EXPECT_THAT(answerer.Texts(), ElementsAre(L"Ошибка: Операция отменена"));
    EXPECT_EQ(GetText(page.Control(L"lblSuccess")), L"Ошибка: Операция отменена");
    const std::size_t written = Sent(0xFF4E).size();
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, 3840u);
    EXPECT_EQ(Sent(0xFF4E)[0][6], 0x00) << "the loader's type";
    EXPECT_FALSE(IsWindowEnabled(page.Control(L"btnStop")));
    EXPECT_TRUE(writeButtonsOff) << "no second file is started meanwhile";
    EXPECT_TRUE(IsWindowEnabled(page.Control(L"btnWriteLoader")));
}

} // namespace
} // namespace tovex::ui
