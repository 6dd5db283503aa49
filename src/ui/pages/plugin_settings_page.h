// A page that edits the settings of one plug-in: its own copy, loaded when the page is made and written to the
// plug-in's registry key when the dialog takes the page's values.
#pragma once

#include "ui/pages/param_page.h"

namespace tovex::ui
{

template <class Params>
class PluginSettingsPage : public TParamPage
{
public:
    PluginSettingsPage(std::wstring_view caption, std::vector<Field> fields) : TParamPage(caption, std::move(fields))
    {
        FParams.Load();
    }

    void UpdatePage() override { ShowSettings(FParams); }

    // Nothing is written until UpdateObject.
    void SetDefaults() override
    {
        FParams.SetDefaults();
        UpdatePage();
    }

    // A value that the controls cannot give stops the copy there; the fields taken before it keep their new values,
    // and nothing is written.
    void UpdateObject() override
    {
        TakeSettings(FParams);
        FParams.Save();
    }

protected:
    virtual void ShowSettings(const Params& params) = 0;
    virtual void TakeSettings(Params& params) = 0;

private:
    Params FParams;
};

} // namespace tovex::ui
