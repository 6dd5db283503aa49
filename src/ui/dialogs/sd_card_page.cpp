#include "foundation/translation.h"
#include "platform/code_page.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "ui/dialogs/service_pages.h"
#include "ui/kit/buttons.h"
#include "ui/kit/file_dialog.h"

#include <algorithm>
#include <array>

namespace tovex::ui
{
namespace
{

constexpr std::size_t BlockSize = 128;
// By file type: a shorter file cannot be a whole loader or firmware.
constexpr std::array<std::size_t, 2> LeastFileSizes{0x7000, 0x78000};

} // namespace

TfmLoadFileOnSDCard::TfmLoadFileOnSDCard()
    : TParamPage(L"Загрузка на SD карту",
                 {{.Name = L"btnWriteLoader",
                   .Label = L"Загрузить файл загрузчика на SD-карту...",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { WriteClick(ftLoader); }},
                  {.Name = L"btnWriteFirmware",
                   .Label = L"Загрузить файл прошивки на SD-карту...",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { WriteClick(ftFirmware); }},
                  {.Name = L"btnStop",
                   .Label = L"Прервать",
                   .Type = Kind::Button,
                   .OnClick = [this](Page&) { FStopFlag = true; }},
                  {.Name = L"Progress", .Type = Kind::Progress, .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                  {.Name = L"lblLoading", .Label = L"Загрузка: 0%", .Type = Kind::Note},
                  {.Name = L"lblSuccess", .Label = L"Запись прошла успешно", .Type = Kind::Note}})
{
}

void TfmLoadFileOnSDCard::Created()
{
    Enable(L"btnStop", false);
    ShowWindow(Control(L"lblSuccess"), SW_HIDE);
}

void TfmLoadFileOnSDCard::WriteClick(TFileType type)
{
    if (const auto chosen = ChooseFile(Handle(), false, L"*.bin|*.bin|*.*|*.*", L"", FFolder))
        WriteFile(chosen->FileName, type);
}

void TfmLoadFileOnSDCard::WriteFile(const std::wstring& fileName, TFileType type)
{
    const HWND success = Control(L"lblSuccess");
    // Messages are handled between the blocks: of the page's buttons only the stop button may be pressed meanwhile.
    const ButtonsOff off(Handle());
    Set(L"lblLoading", GetRes(L"Загрузка: 0%"));
    Set(L"Progress", 0);
    ShowWindow(success, SW_HIDE);
    ProcessMessages();
    try
    {
        WriteBlocks(fileName, type);
        Set(L"lblSuccess", GetRes(L"Запись прошла успешно"));
        ShowWindow(success, SW_SHOW);
    }
    catch (const std::exception& error)
    {
        const std::wstring text = GetRes(L"Ошибка: ") + MessageOf(error);
        Set(L"lblSuccess", text);
        ShowWindow(success, SW_SHOW);
        MessageBoxW(GetAncestor(Handle(), GA_ROOT), text.c_str(), GetRes(L"Ошибка").c_str(),
                    MB_ICONERROR | MB_DEFBUTTON2);
    }
    Enable(L"btnStop", false);
}

void TfmLoadFileOnSDCard::WriteBlocks(const std::wstring& fileName, TFileType type)
{
    const DriverClient& driver = GetDriver();
    driver.Set_FileType(type);
    const Bytes file = ReadFileData(fileName);
    const int fileType = driver.Get_FileType();
    if (fileType >= 0 && fileType < static_cast<int>(LeastFileSizes.size()) &&
        file.size() < LeastFileSizes[static_cast<std::size_t>(fileType)])
        throw Exception(L"Invalid file size");

    Set(L"Progress", 1);
    Enable(L"btnStop", true);
    FStopFlag = false;
    driver.Set_BlockNumber(0);
    std::size_t offset = 0;
    do
    {
        const std::size_t size = std::min(BlockSize, file.size() - offset);
        // Bytes cross as text in the ANSI code page, as a host's would.
        driver.Set_BlockData(FromAnsi(ByteView(file).subspan(offset, size)));
        Check(driver.LoadBlockOnSDCard());
        driver.Set_BlockNumber(driver.Get_BlockNumber() + 1);
        offset += size;
        const int percent = static_cast<int>(offset * 100 / file.size());
        Set(L"Progress", percent);
        Set(L"lblLoading", GetRes(L"Загрузка: ") + std::to_wstring(percent) + L"%");
        if (FStopFlag)
            throw Exception(GetRes(L"Операция отменена"));
        ProcessMessages();
    } while (offset < file.size());
}

} // namespace tovex::ui
