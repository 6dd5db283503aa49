// The main driver object. Its members are generated from the member table and lead to the engine that it owns.
#pragma once

#include "automation/active_x_control_1c.h"
#include "typelib/main_interface.h"

#include <map>

namespace tovex
{

class TFiscalPrinter;

class TTovex final : public Control1C<ITovex51>
{
public:
    // An engine that cannot be made is only logged: the first member to need it tries again.
    TTovex();
    ~TTovex() override;

    TFiscalPrinter& GetDriver();

    // The driver's property page, which ShowProperties shows.
    std::vector<CLSID> DefinePropertyPages() const override;

    // What the host last wrote to each Boolean that keeps its bits, by DISPID.
    std::map<DISPID, VARIANT_BOOL> WrittenBits;

#include "automation/member_overrides.inc"

private:
    std::unique_ptr<TFiscalPrinter> FDriver;
};

} // namespace tovex
