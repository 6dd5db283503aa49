// The additional parameters dialog: a numbered list of settings pages at the left and the chosen page beside it.
#pragma once

#include "ui/pages/page_holder.h"

#include <functional>
#include <memory>
#include <vector>

namespace tovex::ui
{

using PageMaker = std::function<std::unique_ptr<TParamPage>()>;

// The pages of the dialog, in the order of its list.
const std::vector<PageMaker>& AdditionalPages();

class TfmParams final : public PageHolder
{
public:
    // Builds every page and shows the page that the driver object remembers.
    explicit TfmParams(const DriverClient& driver, const std::vector<PageMaker>& pages = AdditionalPages());

protected:
    void OnOK() override;
    void OnCommand(int id, int code, HWND control) override;
};

} // namespace tovex::ui
