// The monitoring feed page: the feed's switch and mode, and for each parameter set its server, password and
// protocol, with the protocol's own options on one of two sub-pages. The page edits its own copy of "CashControl.cfg",
// writes the file at OK and then has the driver object read it again.
#include "foundation/translation.h"
#include "integrations/monitoring/feed_params.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "ui/kit/visual_styles.h"
#include "ui/pages/integration_pages.h"

#include <algorithm>

namespace tovex::ui
{
namespace
{

constexpr int ListHeight = 110;    // pixels at 96 DPI
constexpr int OptionsHeight = 150; // the taller sub-page
constexpr int PasswordLength = 10; // characters
constexpr int ItemPadding = 12;    // pixels at 96 DPI beside the text of a drop-down list's item

// The Pos Control protocol's options: the receipt separator.
class PosControlOptions final : public Page
{
public:
    PosControlOptions()
        : Page(L"",
               {{.Name = L"edtPosControlReceiptSeparator",
                 .Label = L"Разделитель чеков:",
                 .Type = Kind::Text,
                 .Anchors = AnchorLeft | AnchorTop | AnchorRight},
                {.Name = L"lblDescription",
                 .Label = L"Разделитель чеков передается в начале каждого чека.\r\nПустой разделитель не передается.",
                 .Type = Kind::Note}})
    {
    }

    void UpdatePage(const TCashParamRec& set) { Set(L"edtPosControlReceiptSeparator", set.PosControlReceiptSeparator); }
    void UpdateObject(TCashParamRec& set) const
    {
        set.PosControlReceiptSeparator = std::get<std::wstring>(Get(L"edtPosControlReceiptSeparator"));
    }
};

// The Cash Control protocols' options: how the ware's name is found in the receipt's text.
class CashControlOptions final : public Page
{
public:
    CashControlOptions()
        : Page(L"", {{.Name = L"chbUseTextAsWareName", .Label = L"Использовать текст как название товара"},
                     {.Name = L"udWareNameLineNumber",
                      .Label = L"Номер строки названия товара:",
                      .Type = Kind::Spin,
                      .Min = 1,
                      .Max = 100,
                      .LabelBeside = true},
                     {.Name = L"udHeaderLineCount",
                      .Label = L"Количество строк в заголовке чека:",
                      .Type = Kind::Spin,
                      .Min = 0,
                      .Max = 100,
                      .LabelBeside = true}})
    {
    }

    void UpdatePage(const TCashParamRec& set)
    {
        Set(L"udHeaderLineCount", set.HeaderLineCount);
        Set(L"udWareNameLineNumber", set.WareNameLineNumber);
        Set(L"chbUseTextAsWareName", set.UseTextAsWareName);
    }
    void UpdateObject(TCashParamRec& set) const
    {
        set.HeaderLineCount = std::get<int>(Get(L"udHeaderLineCount"));
        set.WareNameLineNumber = std::get<int>(Get(L"udWareNameLineNumber"));
        set.UseTextAsWareName = std::get<bool>(Get(L"chbUseTextAsWareName"));
    }
};

// Widens a drop-down list whose items came after it was laid out, so that the longest one shows whole.
void FitToItems(HWND box, const std::vector<std::wstring>& items)
{
    const HDC dc = GetDC(box);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& item : items)
    {
        SIZE size{};
        GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    RECT bounds{};
    GetWindowRect(box, &bounds);
    const int width = widest + GetSystemMetrics(SM_CXVSCROLL) + Scale(ItemPadding);
    if (width > bounds.right - bounds.left)
        SetWindowPos(box, nullptr, 0, 0, width, bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class CashControlPage final : public TParamPage
{
public:
    CashControlPage()
        : TParamPage(L"Cash Control",
                     {{.Name = L"chbCashControl", .Label = L"Использовать систему CashControl"},
                      {.Name = L"rbCommonParams",
                       .Label = L"Использовать общие параметры для всех COM портов",
                       .Type = Kind::Radio},
                      {.Name = L"rbPortParams",
                       .Label = L"Использовать различные параметры для каждого COM порта",
                       .Type = Kind::Radio},
                      {.Name = L"lblComPorts", .Label = L"COM порт:", .Type = Kind::Note},
                      {.Name = L"ListBox", .Type = Kind::ListBox, .Min = ListHeight},
                      // The values of the set chosen in the list, in a column of their own.
                      {.Name = L"gsParams", .Label = L"Параметры", .Type = Kind::Note, .NextColumn = true},
                      {.Name = L"cbNetProtocol",
                       .Label = L"Сетевой протокол:",
                       .Type = Kind::DropDown,
                       .Items = {L"UDP", L"TCP"},
                       .LabelBeside = true},
                      {.Name = L"edtHost",
                       .Label = L"IP адрес:",
                       .Type = Kind::Text,
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight,
                       .LabelBeside = true},
                      {.Name = L"edtPort", .Label = L"Порт:", .Type = Kind::Text, .LabelBeside = true},
                      // Only digits are typed; the text is read as a number at OK.
                      {.Name = L"edtPassword",
                       .Label = L"Пароль ФР:",
                       .Type = Kind::Digits,
                       .Masked = true,
                       .LabelBeside = true},
                      {.Name = L"cbCashProtocol",
                       .Label = L"Протокол:",
                       .Type = Kind::DropDown,
                       .OnClick = [](Page& page) { static_cast<CashControlPage&>(page).ShowProtocolOptions(); },
                       .LabelBeside = true},
                      {.Name = L"pnlData",
                       .Type = Kind::Panel,
                       .Min = OptionsHeight,
                       .Anchors = AnchorLeft | AnchorTop | AnchorRight}})
    {
        FParams.Load();
    }

    void UpdatePage() override
    {
        const std::vector<std::wstring> protocols = SplitLines(GetDriver().Get_CashControlProtocols());
        const HWND box = Control(L"cbCashProtocol");
        SendMessageW(box, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& name : protocols)
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        FitToItems(box, protocols);
        Set(L"chbCashControl", FParams.Enabled);
        Set(L"rbPortParams", FParams.Mode == TCashControlMode::cmPortParams);
        Set(L"rbCommonParams", FParams.Mode == TCashControlMode::cmCommonParams);
        const HWND list = Control(L"ListBox");
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (std::size_t index = 0; index < FParams.GetCount(); ++index)
        {
            const std::wstring caption = GetRes(FParams.GetItem(index).Caption);
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
        }
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        // The file may name a set that it does not hold; the first is shown then.
        if (FParams.GetCount() > 0)
            ShowSet(FParams.ItemIndex >= 0 && static_cast<std::size_t>(FParams.ItemIndex) < FParams.GetCount()
                        ? FParams.ItemIndex
                        : 0);
        ShowProtocolOptions();
    }

    // Nothing reaches the file until UpdateObject.
    void SetDefaults() override
    {
        FParams.SetDefaults();
        UpdatePage();
    }

    void UpdateObject() override
    {
        SaveParams();
        FParams.Save();
        Check(GetDriver().LoadCashControlParams());
    }

private:
    void Created() override
    {
        SendMessageW(Control(L"edtPassword"), EM_SETLIMITTEXT, PasswordLength, 0);
        const HWND panel = Control(L"pnlData");
        RECT area{};
        GetClientRect(panel, &area);
        for (Page* options : {static_cast<Page*>(&FPosControl), static_cast<Page*>(&FCashControl)})
            options->Place(panel, area.right);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == Control(L"ListBox") &&
            HIWORD(wParam) == LBN_SELCHANGE)
        {
            ListClicked();
            return 0;
        }
        const LRESULT result = TParamPage::HandleMessage(message, wParam, lParam);
        if (message == WM_SIZE)
            FitOptions();
        return result;
    }

    // What was typed for the set on view stays in the page's copy when another is chosen.
    void ListClicked()
    {
        const int chosen = static_cast<int>(SendMessageW(Control(L"ListBox"), LB_GETCURSEL, 0, 0));
        SaveParams();
        if (chosen >= 0)
            ShowSet(chosen);
    }

    // The sub-page on view stays as it is: only the protocol box changes it.
    void ShowSet(int index)
    {
        FParams.ItemIndex = index;
        SendMessageW(Control(L"ListBox"), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        const TCashParamRec& set = FParams.GetItem(static_cast<std::size_t>(index));
        Set(L"edtPort", set.Port);
        Set(L"edtHost", set.Host);
        SetText(Control(L"edtPassword"), IntToStr(set.Password));
        Set(L"cbNetProtocol", static_cast<int>(set.NetProtocol));
        Set(L"cbCashProtocol", static_cast<int>(set.CashProtocol));
        FPosControl.UpdatePage(set);
        FCashControl.UpdatePage(set);
    }

    // Into the set on view. A password that is no number is shown and the set keeps its own; the rest is taken.
    void SaveParams()
    {
        FParams.Mode =
            std::get<bool>(Get(L"rbCommonParams")) ? TCashControlMode::cmCommonParams : TCashControlMode::cmPortParams;
        FParams.Enabled = std::get<bool>(Get(L"chbCashControl"));
        if (FParams.GetCount() == 0)
            return;
        TCashParamRec& set = FParams.GetItem(static_cast<std::size_t>(FParams.ItemIndex));
        const HWND password = Control(L"edtPassword");
        if (const auto number = TryStrToInt(GetText(password)))
            set.Password = *number;
        else
        {
            SetFocus(password);
            SendMessageW(password, EM_SETSEL, 0, -1);
            MessageBoxW(GetAncestor(Handle(), GA_ROOT), GetRes(L"Неверное значение пароля").c_str(), L"Rudovad IVA",
                        MB_OK | MB_ICONERROR);
        }
        set.Port = std::get<std::wstring>(Get(L"edtPort"));
        set.Host = std::get<std::wstring>(Get(L"edtHost"));
        set.NetProtocol = static_cast<TNetProtocol>(std::get<int>(Get(L"cbNetProtocol")));
        set.CashProtocol = static_cast<std::uint32_t>(std::get<int>(Get(L"cbCashProtocol")));
        FPosControl.UpdateObject(set);
        FCashControl.UpdateObject(set);
    }

    Page& ProtocolOptions()
    {
        const HWND box = Control(L"cbCashProtocol");
        const int chosen = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        std::wstring name;
        if (chosen >= 0)
        {
            name.resize(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(chosen), 0)) +
                        1);
            SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(chosen), reinterpret_cast<LPARAM>(name.data()));
        }
        if (Contains(name, L"Pos Control"))
            return FPosControl;
        return FCashControl;
    }

    void ShowProtocolOptions()
    {
        Page& options = ProtocolOptions();
        if (&options == FShown)
            return;
        if (FShown != nullptr)
            ShowWindow(FShown->Handle(), SW_HIDE);
        FShown = &options;
        FitOptions();
    }

    void FitOptions()
    {
        if (FShown == nullptr)
            return;
        RECT area{};
        GetClientRect(Control(L"pnlData"), &area);
        SetWindowPos(FShown->Handle(), HWND_TOP, 0, 0, area.right, area.bottom, SWP_SHOWWINDOW);
    }

    TCashParams FParams;
    PosControlOptions FPosControl;
    CashControlOptions FCashControl;
    Page* FShown = nullptr;
};

} // namespace

std::unique_ptr<TParamPage> MakeCashControlPage()
{
    return std::make_unique<CashControlPage>();
}

} // namespace tovex::ui
