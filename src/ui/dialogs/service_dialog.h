// The service dialog: a technician's functions on the connected device, a page each, in a numbered list at the left.
#pragma once

#include "ui/pages/page_holder.h"

namespace tovex::ui
{

// The property page makes it on first use and keeps it, showing it modally as often as asked.
class TfmService final : public PageHolder
{
public:
    // Builds the four pages, reads their values and shows the first.
    explicit TfmService(const DriverClient& driver);
};

} // namespace tovex::ui
