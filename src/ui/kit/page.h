// A borderless form laid out from its rows: labels over their controls or beside them, top to bottom in one column or
// more, in the system's message font and scaled for DPI. It moves values between its controls and the driver object and
// lets no exception out.
#pragma once

#include "ui/kit/anchors.h"
#include "ui/kit/fields.h"
#include "ui/kit/hints.h"
#include "ui/kit/window.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovex::ui
{

class Page : public Window
{
public:
    Page(std::wstring_view caption, std::vector<Field> fields);

    // Makes the window and its controls in the parent on first use, and moves it there afterwards. Hidden. A page
    // placed in an area of another is laid out to that width, in device pixels, rather than to the kit's own; one
    // placed under another may start the fields beside its first column's labels where the other's start.
    void Place(HWND parent, int width = 0, int labelColumn = 0);
    bool Placed() const { return Handle() != nullptr; }
    // Where the fields beside the labels of the first column start, in device pixels; 0 without such labels.
    int LabelColumn() const { return FLabelColumn; }

    const std::wstring& Caption() const { return FCaption; }
    // The size that the rows need, at this screen's DPI. Known once placed.
    SIZE DesignSize() const { return FDesignSize; }

    // Every bound row in order, from or to the driver object. Store stops at the first value that the control
    // cannot give (a text that is no integer) or that the driver refuses; the rows before it stay written.
    void Load(const DriverClient& driver);
    void Store(const DriverClient& driver) const;
    // The rows' defaults into their controls only.
    void LoadDefaults();

    HWND Control(std::wstring_view name) const;
    Value Get(std::wstring_view name) const;
    void Set(std::wstring_view name, const Value& value);
    // A control and its label.
    void Enable(std::wstring_view name, bool enabled);
    // The hint of a control, replacing the one that its row gave it.
    void SetHint(std::wstring_view name, std::wstring_view text);
    std::wstring Hint(std::wstring_view name) const;
    // The hint of the small button beside a text field.
    std::wstring BrowseHint(std::wstring_view name) const;

protected:
    // After the controls are made, before any value is loaded.
    virtual void Created() {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Row
    {
        Field Spec;
        HWND Control = nullptr;
        HWND Label = nullptr;
        HWND Remark = nullptr;
        HWND Arrows = nullptr; // a spin's up-down control
        HWND Browse = nullptr;
        HWND Unit = nullptr;
    };

    void LayOut(int pageWidth, int labelColumn);
    const Row& Find(std::wstring_view name) const;
    Value Read(const Row& row) const;
    void Write(const Row& row, const Value& value);

    std::wstring FCaption;
    std::vector<Row> FRows;
    SIZE FDesignSize{};
    int FLabelColumn = 0;
    AnchorLayout FAnchors;
    Hints FHints;
};

} // namespace tovex::ui
