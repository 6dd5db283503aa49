#include "platform/code_page.h"
#include "typelib/driver.h"
#include "ui/dialogs/device_session.h"
#include "ui/dialogs/service_pages.h"
#include "ui/kit/buttons.h"
#include "ui/kit/file_dialog.h"
#include "ui/kit/picture_box.h"

#include <algorithm>

namespace tovex::ui
{

TfmPicture::TfmPicture()
    : TParamPage(L"Загрузка изображения",
                 {{.Name = L"Image", .Type = Kind::Picture, .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                  {.Name = L"btnOpen",
                   .Label = L"Открыть файл",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { OpenClick(); }},
                  {.Name = L"btnDownload",
                   .Label = L"Записать в ФР",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { Download(); }},
                  {.Name = L"btnTestPrint",
                   .Label = L"Пробная печать",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { TestPrint(); }},
                  {.Name = L"ProgressBar", .Type = Kind::Progress, .Anchors = AnchorLeft | AnchorTop | AnchorRight}})
{
}

void TfmPicture::Created()
{
    Enable(L"btnDownload", false);
    Enable(L"btnTestPrint", false);
}

TfmPicture::~TfmPicture()
{
    if (FBitmap != nullptr)
        DeleteObject(FBitmap);
}

void TfmPicture::OpenClick()
{
    if (const auto chosen = ChooseFile(Handle(), false, L"Bitmaps (*.bmp)|*.bmp", L"", FFolder))
        Open(chosen->FileName);
}

void TfmPicture::Open(const std::wstring& fileName)
{
    MonoPicture picture = LoadMonoPicture(fileName);
    const HBITMAP bitmap = MakeBitmap(picture);
    ShowPicture(Control(L"Image"), bitmap);
    if (FBitmap != nullptr)
        DeleteObject(FBitmap);
    FBitmap = bitmap;
    FPicture = std::move(picture);
    Enable(L"btnDownload", true);
    Enable(L"btnTestPrint", true);
}

void TfmPicture::Download()
{
    if (!FPicture)
        return;
    // Messages are handled between the lines: no second action may start meanwhile.
    const ButtonsOff off(Handle());
    const DeviceSession session(GetDriver());
    LoadLines();
}

void TfmPicture::LoadLines()
{
    const DriverClient& driver = GetDriver();
    const int height = std::min(FPicture->Height, MaxPictureLines);
    for (int line = 0; line < height; ++line)
    {
        driver.Set_LineNumber(line);
        // Bytes cross as text in the ANSI code page, as a host's would.
        driver.Set_LineData(FromAnsi(PictureLine(*FPicture, line)));
        DrvCheck(driver, driver.LoadLineDataEx());
        // A picture of one line is done with its first.
        Set(L"ProgressBar", height > 1 ? line * 100 / (height - 1) : 100);
        ProcessMessages();
    }
    Set(L"ProgressBar", 0);
}

void TfmPicture::TestPrint()
{
    if (!FPicture)
        return;
    const DriverClient& driver = GetDriver();
    const ButtonsOff off(Handle());
    const DeviceSession session(driver);
    // Lines are loaded from 0 and printed from 1: the printed lines are the loaded ones.
    driver.Set_FirstLineNumber(1);
    driver.Set_LastLineNumber(std::min(FPicture->Height, MaxPictureLines));
    DrvCheck(driver, driver.Draw());
}

} // namespace tovex::ui
