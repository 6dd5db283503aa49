// The receipt journal page: whether documents go to the receipt database and to text files, the two folders, and the
// print width of the text journal.
#include "platform/files.h"
#include "plugins/journal/journal_params.h"
#include "ui/kit/folder_dialog.h"
#include "ui/pages/plugin_pages.h"

namespace tovex::ui
{
namespace
{

class ReceiptJournalPage final : public TParamPage
{
public:
    ReceiptJournalPage()
        : TParamPage(L"БД чеков",
                     {{.Name = L"chkEnabledDB", .Label = L"Записывать данные чеков в базу данных"},
                      {.Name = L"edtFilePathDB",
                       .Label = L"Путь к файлам базы данных:",
                       .Type = Kind::Text,
                       .OnClick = [](Page& page) { static_cast<ReceiptJournalPage&>(page).Browse(L"edtFilePathDB"); },
                       .Browse = L"...",
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                      {.Name = L"chkEnabledTxt", .Label = L"Дублировать данные чеков в текстовые файлы"},
                      {.Name = L"edtFilePathTxt",
                       .Label = L"Путь к текстовым файлам:",
                       .Type = Kind::Text,
                       .OnClick = [](Page& page) { static_cast<ReceiptJournalPage&>(page).Browse(L"edtFilePathTxt"); },
                       .Browse = L"...",
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                      {.Name = L"chkAutoPrintWidth", .Label = L"Автоматически определять ширину печати"},
                      // Used only with the automatic width off, yet always editable.
                      {.Name = L"edtCustomPrintWidth", .Label = L"Использовать ширину печати:", .Type = Kind::Edit}})
    {
        FParams.Load();
    }

    void UpdatePage() override
    {
        Set(L"edtFilePathDB", FParams.FilePathDB);
        Set(L"chkEnabledDB", FParams.EnabledDB);
        Set(L"edtFilePathTxt", FParams.FilePathTxt);
        Set(L"chkEnabledTxt", FParams.EnabledTxt);
        Set(L"edtCustomPrintWidth", FParams.CustomPrintWidth);
        Set(L"chkAutoPrintWidth", FParams.AutoPrintWidth);
    }

    void SetDefaults() override
    {
        FParams.SetDefaults();
        UpdatePage();
    }

    // A width that is no integer stops here, before anything is written.
    void UpdateObject() override
    {
        FParams.FilePathDB = std::get<std::wstring>(Get(L"edtFilePathDB"));
        FParams.EnabledDB = std::get<bool>(Get(L"chkEnabledDB"));
        FParams.FilePathTxt = std::get<std::wstring>(Get(L"edtFilePathTxt"));
        FParams.EnabledTxt = std::get<bool>(Get(L"chkEnabledTxt"));
        FParams.CustomPrintWidth = std::get<int>(Get(L"edtCustomPrintWidth"));
        FParams.AutoPrintWidth = std::get<bool>(Get(L"chkAutoPrintWidth"));
        // One level each; a folder that cannot be made is not reported, and the journal then writes nothing there.
        CreateFolder(FParams.FilePathDB);
        CreateFolder(FParams.FilePathTxt);
        FParams.Save();
    }

private:
    void Browse(std::wstring_view edit)
    {
        if (const auto folder = ChooseFolder(Handle(), std::get<std::wstring>(Get(edit))))
            Set(edit, *folder);
    }

    TDBReceiptFileParams FParams;
};

} // namespace

std::unique_ptr<TParamPage> MakeReceiptJournalPage()
{
    return std::make_unique<ReceiptJournalPage>();
}

} // namespace tovex::ui
