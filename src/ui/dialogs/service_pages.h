// The pages of the service dialog: initialising the device, loading a picture, loading a user font and writing a
// loader or firmware file to the device's SD card. Each drives the dialog's driver object as a host would.
#pragma once

#include "ui/dialogs/mono_picture.h"
#include "ui/pages/param_page.h"

#include <optional>
#include <string>

namespace tovex::ui
{

// Handles the window messages that wait, so that the dialog is drawn and its stop button heard during a long action.
void ProcessMessages();

// The technological reset, the highest exchange speed and the PC's date and time, with the device's state below.
class TfmServiceInitialize final : public TParamPage
{
public:
    TfmServiceInitialize();

    void UpdatePage() override;
    void SetDefaults() override {}
    // UpdateObject writes the password, and raises when its text is no integer.

protected:
    void Created() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TechInit();
    void SetMaxBaudrate();
    void SetDateTime();
    void UpdateECRState();
    void ClearPage();
    // Shows the call's result; a result that leaves the mode known refreshes the state when asked. True on success.
    bool Report(bool refreshState);
    void ShowClock();
};

// A bitmap file loaded into the device's graphics memory line by line, and printed.
class TfmPicture final : public TParamPage
{
public:
    TfmPicture();
    ~TfmPicture() override;

    // What the open button does once a file is chosen.
    void Open(const std::wstring& fileName);
    const std::optional<MonoPicture>& Picture() const { return FPicture; }

protected:
    void Created() override;

private:
    void OpenClick();
    void Download();
    void TestPrint();
    void LoadLines();

    std::optional<MonoPicture> FPicture;
    HBITMAP FBitmap = nullptr;
    std::wstring FFolder;
};

// A user font file loaded into the device, and every character of it printed.
class TfmLoadFont final : public TParamPage
{
public:
    TfmLoadFont();

    // What the open button does once a file is chosen.
    void Load(const std::wstring& fileName);

private:
    void OpenClick();
    void TestPrint();

    std::wstring FFolder;
};

// The file types of the device's SD card.
enum TFileType
{
    ftLoader = 0,
    ftFirmware = 1,
};

// A loader or firmware file written to the SD card block by block, with progress and a stop button.
class TfmLoadFileOnSDCard final : public TParamPage
{
public:
    TfmLoadFileOnSDCard();

    // What the two write buttons do once a file is chosen; every failure is shown, none raised.
    void WriteFile(const std::wstring& fileName, TFileType type);

protected:
    void Created() override;

private:
    void WriteClick(TFileType type);
    void WriteBlocks(const std::wstring& fileName, TFileType type);

    bool FStopFlag = false;
    std::wstring FFolder;
};

} // namespace tovex::ui
