// The rows that describe a page: what each control shows, which property of the driver object it edits, and within
// what range. One kit lays the rows out and moves the values between them and the driver object.
#pragma once

#include "typelib/driver_client.h"
#include "ui/kit/anchors.h"
#include "ui/kit/list.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tovex::ui
{

class Page;

enum class Kind
{
    Check,    // a Boolean
    Edit,     // an integer typed as decimal text
    Digits,   // an integer, the edit taking digits only
    Spin,     // an integer within Min..Max, with arrows
    DropDown, // an integer: the index of the chosen item
    Text,     // a text property
    Password, // a text property, shown masked
    Radio,    // a Boolean, one of a group that begins at the first radio row after another kind
    Note,     // information text over the rows that follow, no property
    Button,   // a push button that runs OnClick
    Picture,  // a framed bitmap, no property
    Progress, // a bar: the percent done
    List,     // a list of Columns, Min pixels high or the kit's height: the index of the selected row, -1 for none
    Memo,     // a read-only text of several lines, Min pixels high, no property
    Panel,    // an area Min pixels high in which the page shows pages of its own
    ListBox,  // a list box Min pixels high whose items the page fills, no property
};

using Value = std::variant<bool, int, std::wstring>;

// Reads and writes one property of the driver object. Property names it for messages.
struct Binding
{
    std::wstring_view Property;
    std::function<Value(const DriverClient&)> Read;
    std::function<void(const DriverClient&, const Value&)> Write;

    explicit operator bool() const { return static_cast<bool>(Read); }
};

// Binds a property through its two accessors of DriverClient.
template <class Got, class Taken>
Binding Bind(std::wstring_view property, Got (DriverClient::*get)() const, void (DriverClient::*set)(Taken) const)
{
    return {property, [get](const DriverClient& driver) { return Value((driver.*get)()); },
            [set](const DriverClient& driver, const Value& value) {
                using Stored = std::conditional_t<std::is_same_v<Got, std::wstring>, std::wstring, Got>;
                (driver.*set)(std::get<Stored>(value));
            }};
}

struct Field
{
    std::wstring_view Name;  // the control's name, by which the page's own code and the tests find it
    std::wstring_view Label; // a label over the control, or the caption of a check box, radio, button or note
    Kind Type = Kind::Check;
    Binding Bound{};
    int Min = 0;
    int Max = 0;
    std::optional<Value> Default{}; // what SetDefaults puts into the control
    std::vector<std::wstring_view> Items{};
    std::wstring_view Remark{};           // a second line under the label
    std::function<void(Page&)> OnClick{}; // buttons; for a check box or drop-down, after each change
    std::wstring_view Browse{};           // a small button right of a text field, with this caption, runs OnClick
    std::wstring_view BrowseHint{};       // the small button's hint
    unsigned Anchors = AnchorLeft | AnchorTop;
    bool Masked = false;      // an Edit or Digits row that holds a password: its digits show as dots
    std::wstring_view Hint{}; // shown when the mouse rests on the control; may have several lines
    // Lists.
    std::vector<Column> Columns{};
    bool Checks = false;                                 // a check box on each row
    std::function<void(Page&, ListEvent, int)> OnList{}; // with the row concerned
    // Layout. A label left of its field, on its line; the fields of such rows in one column line up.
    bool LabelBeside = false;
    std::wstring_view Unit{}; // a short text right of the field, such as "сек."
    bool SameLine = false;    // a button or note right of the control of the row before, while the line has room
    bool NextColumn = false;  // the row begins a column of its own right of the rows before it, at the top
};

} // namespace tovex::ui
