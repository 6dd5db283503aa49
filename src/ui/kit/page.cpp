#include "ui/kit/page.h"

#include "foundation/translation.h"
#include "platform/exception.h"
#include "platform/module.h"
#include "platform/numbers.h"
#include "ui/kit/areas.h"
#include "ui/kit/picture_box.h"
#include "ui/kit/progress_bar.h"
#include "ui/kit/visual_styles.h"

#include <commctrl.h>

#include <algorithm>

namespace tovex::ui
{
namespace
{

// Lengths at 96 DPI.
constexpr int Margin = 10;
constexpr int ContentWidth = 440;
constexpr int ColumnWidth = 340; // each column of a page that has several
constexpr int ColumnGap = 20;
constexpr int RowGap = 8;
constexpr int LabelGap = 3;
constexpr int BesideGap = 6; // between a label and the field beside it, and between a field and its unit
constexpr int LabelSlack = 8;
constexpr int FieldHeight = 23;
constexpr int NumberWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int ButtonPadding = 24;
constexpr int DropDownListHeight = 200;
constexpr int ListHeight = 150;
constexpr int FillingColumnWidth = 40; // the least

constexpr int FirstControlId = 1000;
constexpr int FirstBrowseId = 3000;
constexpr int BrowseWidth = 26;

bool LabelledAbove(Kind kind)
{
    return kind == Kind::Edit || kind == Kind::Digits || kind == Kind::Spin || kind == Kind::DropDown ||
           kind == Kind::Text || kind == Kind::Password || kind == Kind::List;
}

// A label beside its field takes at most this part of the column, and wraps within it.
constexpr int BesideLabelShare = 60; // percent

// Measures wrapped text in the message font.
SIZE Measure(HWND window, std::wstring_view text, int width)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, MessageFont());
    RECT bounds{0, 0, width, 0};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {bounds.right, bounds.bottom};
}

HWND MakeControl(HWND parent, const wchar_t* className, std::wstring_view text, DWORD style, RECT bounds, int id,
                 DWORD exStyle = 0)
{
    const std::wstring caption(text);
    const HWND control =
        CreateWindowExW(exStyle, className, caption.c_str(), WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    if (control == nullptr)
        throw EOSError(GetLastError());
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(MessageFont()), FALSE);
    return control;
}

} // namespace

Page::Page(std::wstring_view caption, std::vector<Field> fields) : FCaption(caption)
{
    for (Field& field : fields)
        FRows.push_back({std::move(field)});
}

void Page::Place(HWND parent, int width, int labelColumn)
{
    if (Placed())
    {
        SetParent(Handle(), parent);
        return;
    }
    const VisualStyles styles;
    CreateHandle(WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, GetRes(FCaption), parent,
                 {0, 0, Scale(ContentWidth + 2 * Margin), Scale(100)});
    LayOut(width, labelColumn);
    Created();
}

void Page::LayOut(int pageWidth, int labelColumn)
{
    const int margin = Scale(Margin);
    const int columns =
        1 + static_cast<int>(std::ranges::count_if(FRows, [](const Row& row) { return row.Spec.NextColumn; }));
    int width = Scale(columns > 1 ? ColumnWidth : ContentWidth);
    if (pageWidth > 0)
        width =
            std::max<int>(Scale(NumberWidth), (pageWidth - 2 * margin - (columns - 1) * Scale(ColumnGap)) / columns);
    const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK) + Scale(6);
    const int fieldHeight = Scale(FieldHeight);

    // The fields of a column's rows with a label beside them start where its longest such label ends.
    std::vector<int> besideWidths(static_cast<std::size_t>(columns), 0);
    for (std::size_t index = 0, column = 0; index < FRows.size(); ++index)
    {
        const Field& spec = FRows[index].Spec;
        column += spec.NextColumn && index > 0 ? 1 : 0;
        if (spec.LabelBeside)
            // A static control draws a little wider than its text measures.
            besideWidths[column] = std::max<int>(besideWidths[column],
                                                 Measure(Handle(), GetRes(spec.Label), width).cx + Scale(LabelSlack));
    }
    if (besideWidths[0] > 0)
        besideWidths[0] = std::max(besideWidths[0], labelColumn - Scale(Margin) - Scale(BesideGap));
    for (int& besideWidth : besideWidths)
        besideWidth = std::min(besideWidth, width * BesideLabelShare / 100);
    FLabelColumn = besideWidths[0] > 0 ? Scale(Margin) + besideWidths[0] + Scale(BesideGap) : 0;

    int left = margin;
    int top = margin;
    int bottom = margin;
    std::size_t column = 0;
    // The line of the row before, for a button that goes beside it.
    int lineTop = top;
    int lineRight = left;
    int lineBottom = top;
    bool inRadioGroup = false;

    for (std::size_t index = 0; index < FRows.size(); ++index)
    {
        Row& row = FRows[index];
        const Field& spec = row.Spec;
        const int id = FirstControlId + static_cast<int>(index);
        const std::wstring label = GetRes(spec.Label);
        DWORD group = WS_GROUP | WS_TABSTOP;
        if (spec.Type == Kind::Radio)
            group = inRadioGroup ? 0 : group;
        inRadioGroup = spec.Type == Kind::Radio;

        if (spec.NextColumn && index > 0)
        {
            bottom = std::max(bottom, top - Scale(RowGap));
            left += width + Scale(ColumnGap);
            top = margin;
            lineTop = lineBottom = top;
            lineRight = left;
            ++column;
        }
        const bool beside = spec.LabelBeside && LabelledAbove(spec.Type);
        int x = left;
        const int buttonWidth = spec.Type == Kind::Button
                                    ? std::min<int>(width, Measure(Handle(), label, width).cx + Scale(ButtonPadding))
                                    : 0;
        // A note beside a control takes what its line leaves, if that is room enough for a number.
        const int besideWidth = spec.Type == Kind::Button ? buttonWidth : Scale(NumberWidth);
        const bool sameLine = (spec.Type == Kind::Button || spec.Type == Kind::Note) && spec.SameLine &&
                              lineRight > left && lineRight + Scale(BesideGap) + besideWidth <= left + width;
        if (sameLine)
        {
            x = lineRight + Scale(BesideGap);
            top = lineTop;
        }
        int lineHeight = 0; // of a label beside its field, when it is higher than the field
        if (beside)
        {
            const int labelWidth = besideWidths[column];
            const SIZE size = Measure(Handle(), label, labelWidth - Scale(LabelSlack));
            // One line stands in the middle of the field's height, several from its top.
            const bool oneLine = size.cy <= fieldHeight;
            row.Label = MakeControl(Handle(), WC_STATICW, label, SS_LEFT | SS_NOPREFIX | (oneLine ? SS_CENTERIMAGE : 0),
                                    {left, top, left + labelWidth, top + (oneLine ? fieldHeight : size.cy)}, 0);
            x = left + labelWidth + Scale(BesideGap);
            lineHeight = size.cy;
        }
        else if (LabelledAbove(spec.Type) && !spec.Label.empty())
        {
            const SIZE size = Measure(Handle(), label, width);
            row.Label = MakeControl(Handle(), WC_STATICW, label, SS_LEFT | SS_NOPREFIX,
                                    {left, top, left + width, top + size.cy}, 0);
            top += size.cy + Scale(LabelGap);
            if (!spec.Remark.empty())
            {
                const std::wstring remark = GetRes(spec.Remark);
                const SIZE remarkSize = Measure(Handle(), remark, width);
                row.Remark = MakeControl(Handle(), WC_STATICW, remark, SS_LEFT | SS_NOPREFIX,
                                         {left, top, left + width, top + remarkSize.cy}, 0);
                top += remarkSize.cy + Scale(LabelGap);
            }
        }
        // What the control may take of the column's width, right of where it starts.
        const int room = left + width - x;
        const int rowTop = top;

        switch (spec.Type)
        {
        case Kind::Check:
        case Kind::Radio:
        {
            const SIZE size = Measure(Handle(), label, width - checkWidth - Scale(LabelSlack));
            const int height = std::max<int>(size.cy, Scale(17));
            const DWORD style =
                (spec.Type == Kind::Check ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON) | BS_MULTILINE | group;
            row.Control = MakeControl(Handle(), WC_BUTTONW, label, style, {left, top, left + width, top + height}, id);
            top += height;
            break;
        }
        case Kind::Note:
        {
            const SIZE size = Measure(Handle(), label, left + width - x);
            // Beside a control, in the middle of its height.
            const int height = sameLine ? std::max<int>(size.cy, lineBottom - lineTop) : size.cy;
            row.Control = MakeControl(Handle(), WC_STATICW, label,
                                      SS_LEFT | SS_NOPREFIX | (sameLine && size.cy < height ? SS_CENTERIMAGE : 0),
                                      {x, top, left + width, top + height}, 0);
            top += height;
            break;
        }
        case Kind::Button:
            row.Control = MakeControl(Handle(), WC_BUTTONW, label, BS_PUSHBUTTON | group,
                                      {x, top, x + buttonWidth, top + Scale(ButtonHeight)}, id);
            top += Scale(ButtonHeight);
            break;
        case Kind::Picture:
        case Kind::Progress:
        {
            const auto make = spec.Type == Kind::Picture ? MakePictureBox : MakeProgressBar;
            row.Control = make(Handle(), {left, top}, width, id);
            RECT bounds{};
            GetWindowRect(row.Control, &bounds);
            top += bounds.bottom - bounds.top;
            break;
        }
        case Kind::List:
        {
            const int height = Scale(spec.Min > 0 ? spec.Min : ListHeight);
            row.Control = MakeList(Handle(), spec, {left, top, left + width, top + height}, id);
            top += height;
            break;
        }
        case Kind::Memo:
        case Kind::Panel:
        case Kind::ListBox:
            row.Control = MakeArea(Handle(), spec, {left, top, left + width, top + Scale(spec.Min)}, id);
            top += Scale(spec.Min);
            break;
        case Kind::DropDown:
        {
            int itemsWidth = Scale(NumberWidth);
            for (std::wstring_view item : spec.Items)
                itemsWidth = std::max<int>(itemsWidth, Measure(Handle(), GetRes(item), width).cx + Scale(40));
            const int controlWidth = std::min(room, itemsWidth);
            row.Control = MakeControl(Handle(), WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | group,
                                      {x, top, x + controlWidth, top + fieldHeight + Scale(DropDownListHeight)}, id);
            for (std::wstring_view item : spec.Items)
                SendMessageW(row.Control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetRes(item).c_str()));
            top += fieldHeight;
            break;
        }
        default:
        {
            DWORD style = ES_AUTOHSCROLL | group;
            if (spec.Type == Kind::Digits)
                style |= ES_NUMBER;
            if (spec.Type == Kind::Password || spec.Masked)
                style |= ES_PASSWORD;
            const bool number = spec.Type == Kind::Edit || spec.Type == Kind::Digits || spec.Type == Kind::Spin;
            int controlWidth = number ? std::min(room, Scale(NumberWidth)) : room;
            // The small button goes beside a number's short field, or at the end of a text that spans the page.
            if (!spec.Browse.empty() && !number)
                controlWidth -= Scale(BrowseWidth + 4);
            row.Control = MakeControl(Handle(), WC_EDITW, L"", style, {x, top, x + controlWidth, top + fieldHeight}, id,
                                      WS_EX_CLIENTEDGE);
            // Made after its field, so that Tab reaches the field first.
            if (!spec.Browse.empty())
            {
                const int browseLeft = x + controlWidth + Scale(4);
                row.Browse = MakeControl(Handle(), WC_BUTTONW, spec.Browse, BS_PUSHBUTTON | WS_TABSTOP,
                                         {browseLeft, top, browseLeft + Scale(BrowseWidth), top + fieldHeight},
                                         FirstBrowseId + static_cast<int>(index));
            }
            if (spec.Type == Kind::Spin)
            {
                row.Arrows = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                             WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                                 UDS_NOTHOUSANDS,
                                             0, 0, 0, 0, Handle(), nullptr, ThisModule(), nullptr);
                SendMessageW(row.Arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(row.Control), 0);
                SendMessageW(row.Arrows, UDM_SETRANGE32, static_cast<WPARAM>(spec.Min), static_cast<LPARAM>(spec.Max));
            }
            top += fieldHeight;
            break;
        }
        }
        // The unit follows whatever the field's line ends with.
        if (!spec.Unit.empty() && row.Control != nullptr)
        {
            int end = 0;
            for (HWND window : {row.Control, row.Arrows, row.Browse})
                if (window != nullptr)
                {
                    RECT bounds{};
                    GetWindowRect(window, &bounds);
                    MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
                    end = std::max<int>(end, bounds.right);
                }
            const std::wstring unit = GetRes(spec.Unit);
            const int unitLeft = end + Scale(BesideGap);
            row.Unit = MakeControl(Handle(), WC_STATICW, unit, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE,
                                   {unitLeft, rowTop, unitLeft + Measure(Handle(), unit, width).cx + Scale(LabelSlack),
                                    rowTop + fieldHeight},
                                   0);
        }
        top = std::max({top, rowTop + lineHeight, sameLine ? lineBottom : 0});
        lineTop = rowTop;
        lineBottom = top;
        lineRight = left;
        for (HWND window : {row.Control, row.Arrows, row.Browse, row.Unit})
            if (window != nullptr && spec.Type != Kind::Check && spec.Type != Kind::Radio)
            {
                RECT bounds{};
                GetWindowRect(window, &bounds);
                MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
                lineRight = std::max<int>(lineRight, bounds.right);
            }
        top += Scale(RowGap);
        if (!spec.Hint.empty())
            FHints.Set(Handle(), row.Control, GetRes(spec.Hint));
        if (row.Browse != nullptr && !spec.BrowseHint.empty())
            FHints.Set(Handle(), row.Browse, GetRes(spec.BrowseHint));
    }
    bottom = std::max(bottom, top - Scale(RowGap));
    FDesignSize = {left + width + margin, bottom + margin};
    SetWindowPos(Handle(), nullptr, 0, 0, FDesignSize.cx, FDesignSize.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The anchors keep the distances of the design size.
    for (const Row& row : FRows)
    {
        for (HWND window : {row.Control, row.Arrows})
            if (window != nullptr)
                FAnchors.Add(window, row.Spec.Anchors);
        // A label stays over its control: it moves down with one kept to the bottom, and stays over one that grows.
        // One beside its control stays at the left.
        const unsigned anchors = row.Spec.Anchors;
        const unsigned vertical =
            (anchors & AnchorBottom) != 0 && (anchors & AnchorTop) == 0 ? AnchorBottom : AnchorTop;
        const unsigned sideways = row.Spec.LabelBeside ? AnchorLeft : anchors & (AnchorLeft | AnchorRight);
        for (HWND label : {row.Label, row.Remark})
            if (label != nullptr)
                FAnchors.Add(label, sideways | vertical);
        // A browse button and a unit keep to the field's right end.
        for (HWND after : {row.Browse, row.Unit})
            if (after != nullptr)
                FAnchors.Add(after, (anchors & AnchorRight) != 0 ? AnchorRight | vertical : AnchorLeft | vertical);
    }
}

void Page::Load(const DriverClient& driver)
{
    for (const Row& row : FRows)
        if (row.Spec.Bound)
            Write(row, row.Spec.Bound.Read(driver));
}

void Page::Store(const DriverClient& driver) const
{
    for (const Row& row : FRows)
        if (row.Spec.Bound)
            row.Spec.Bound.Write(driver, Read(row));
}

void Page::LoadDefaults()
{
    for (const Row& row : FRows)
        if (row.Spec.Default)
            Write(row, *row.Spec.Default);
}

HWND Page::Control(std::wstring_view name) const
{
    return Find(name).Control;
}

Value Page::Get(std::wstring_view name) const
{
    return Read(Find(name));
}

void Page::Set(std::wstring_view name, const Value& value)
{
    Write(Find(name), value);
}

void Page::Enable(std::wstring_view name, bool enabled)
{
    const Row& row = Find(name);
    for (HWND window : {row.Control, row.Label, row.Remark, row.Arrows, row.Browse, row.Unit})
        if (window != nullptr)
            EnableWindow(window, enabled);
}

void Page::SetHint(std::wstring_view name, std::wstring_view text)
{
    FHints.Set(Handle(), Find(name).Control, text);
}

std::wstring Page::Hint(std::wstring_view name) const
{
    return FHints.Get(Find(name).Control);
}

std::wstring Page::BrowseHint(std::wstring_view name) const
{
    return FHints.Get(Find(name).Browse);
}

const Page::Row& Page::Find(std::wstring_view name) const
{
    const auto found = std::ranges::find(FRows, name, [](const Row& row) { return row.Spec.Name; });
    if (found == FRows.end() || !Placed())
        throw Exception(L"No control " + std::wstring(name) + L" on the page " + FCaption);
    return *found;
}

Value Page::Read(const Row& row) const
{
    switch (row.Spec.Type)
    {
    case Kind::Check:
    case Kind::Radio:
        return SendMessageW(row.Control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    case Kind::Spin:
        return static_cast<int>(SendMessageW(row.Arrows, UDM_GETPOS32, 0, 0));
    case Kind::DropDown:
        return static_cast<int>(SendMessageW(row.Control, CB_GETCURSEL, 0, 0));
    case Kind::Progress:
        return GetProgress(row.Control);
    case Kind::List:
        return SelectedListRow(row.Control);
    case Kind::Edit:
    case Kind::Digits:
        return StrToInt(GetText(row.Control));
    default:
        return GetText(row.Control);
    }
}

void Page::Write(const Row& row, const Value& value)
{
    switch (row.Spec.Type)
    {
    case Kind::Check:
    case Kind::Radio:
        SendMessageW(row.Control, BM_SETCHECK, std::get<bool>(value) ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case Kind::Spin:
        SendMessageW(row.Arrows, UDM_SETPOS32, 0, std::get<int>(value));
        break;
    case Kind::DropDown:
    {
        // An index beyond the items selects none, as -1 does; not every list clears its selection by itself.
        const int index = std::get<int>(value);
        const bool listed = index >= 0 && index < static_cast<int>(SendMessageW(row.Control, CB_GETCOUNT, 0, 0));
        SendMessageW(row.Control, CB_SETCURSEL, static_cast<WPARAM>(listed ? index : -1), 0);
        break;
    }
    case Kind::List:
        SelectListRow(row.Control, std::get<int>(value));
        break;
    case Kind::Edit:
    case Kind::Digits:
        SetText(row.Control, IntToStr(std::get<int>(value)));
        break;
    case Kind::Progress:
        SetProgress(row.Control, std::get<int>(value));
        break;
    default:
        SetText(row.Control, std::get<std::wstring>(value));
        break;
    }
}

LRESULT Page::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
    {
        const int code = HIWORD(wParam);
        const int browsed = LOWORD(wParam) - FirstBrowseId;
        if (code == BN_CLICKED && browsed >= 0 && static_cast<std::size_t>(browsed) < FRows.size())
        {
            if (const Field& spec = FRows[static_cast<std::size_t>(browsed)].Spec; spec.OnClick)
                spec.OnClick(*this);
            return 0;
        }
        const int index = LOWORD(wParam) - FirstControlId;
        if (index >= 0 && static_cast<std::size_t>(index) < FRows.size())
        {
            const Field& spec = FRows[static_cast<std::size_t>(index)].Spec;
            const bool clicked = code == BN_CLICKED &&
                                 (spec.Type == Kind::Button || spec.Type == Kind::Check || spec.Type == Kind::Radio);
            if (spec.OnClick && (clicked || (code == CBN_SELCHANGE && spec.Type == Kind::DropDown)))
                spec.OnClick(*this);
            return 0;
        }
        break;
    }
    case WM_NOTIFY:
    {
        const auto& notification = *reinterpret_cast<const NMHDR*>(lParam);
        const auto index = static_cast<std::size_t>(notification.idFrom - FirstControlId);
        ListEvent event{};
        int item = -1;
        if (index < FRows.size() && FRows[index].Spec.OnList && ListEventOf(notification, event, item))
            FRows[index].Spec.OnList(*this, event, item);
        return 0;
    }
    case WM_SIZE:
        FAnchors.Resize(LOWORD(lParam), HIWORD(lParam));
        // A list's filling column follows its width.
        for (const Row& row : FRows)
            if (row.Spec.Type == Kind::List)
                if (const auto filling = std::ranges::find(row.Spec.Columns, 0, &Column::Width);
                    filling != row.Spec.Columns.end())
                    StretchListColumn(row.Control, static_cast<int>(filling - row.Spec.Columns.begin()),
                                      Scale(FillingColumnWidth), true);
        return 0;
    default:
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

} // namespace tovex::ui
