// The receipt journal page: whether documents go to the receipt database and to text files, the two folders, and the
// print width of the text journal.
#include "foundation/translation.h"
#include "platform/files.h"
#include "plugins/journal/journal_params.h"
#include "ui/kit/folder_dialog.h"
#include "ui/pages/plugin_pages.h"
#include "ui/pages/plugin_settings_page.h"

namespace tovex::ui
{
namespace
{

class ReceiptJournalPage final : public PluginSettingsPage<TDBReceiptFileParams>
{
public:
    ReceiptJournalPage()
        : PluginSettingsPage(
              Translatable(L"БД чеков"),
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
               {.Name = L"edtCustomPrintWidth",
                .Label = L"Использовать ширину печати:",
                .Type = Kind::Edit,
                .LabelBeside = true}})
    {
    }

private:
    void ShowSettings(const TDBReceiptFileParams& params) override
    {
        Set(L"edtFilePathDB", params.FilePathDB);
        Set(L"chkEnabledDB", params.EnabledDB);
        Set(L"edtFilePathTxt", params.FilePathTxt);
        Set(L"chkEnabledTxt", params.EnabledTxt);
        Set(L"edtCustomPrintWidth", params.CustomPrintWidth);
        Set(L"chkAutoPrintWidth", params.AutoPrintWidth);
    }

    void TakeSettings(TDBReceiptFileParams& params) override
    {
        params.FilePathDB = std::get<std::wstring>(Get(L"edtFilePathDB"));
        params.EnabledDB = std::get<bool>(Get(L"chkEnabledDB"));
        params.FilePathTxt = std::get<std::wstring>(Get(L"edtFilePathTxt"));
        params.EnabledTxt = std::get<bool>(Get(L"chkEnabledTxt"));
        params.CustomPrintWidth = std::get<int>(Get(L"edtCustomPrintWidth"));
        params.AutoPrintWidth = std::get<bool>(Get(L"chkAutoPrintWidth"));
        // One level each; a folder that cannot be made is not reported, and the journal then writes nothing there.
        CreateFolder(params.FilePathDB);
        CreateFolder(params.FilePathTxt);
    }

    void Browse(std::wstring_view edit)
    {
        if (const auto folder = ChooseFolder(Handle(), std::get<std::wstring>(Get(edit))))
            Set(edit, *folder);
    }
};

} // namespace

std::unique_ptr<TParamPage> MakeReceiptJournalPage()
{
    return std::make_unique<ReceiptJournalPage>();
}

} // namespace tovex::ui
