#include "onec/objects/additional_actions.h"

#include "foundation/xml.h"
#include "onec/device/device.h"

namespace tovex
{

TAdditionalAction* TAdditionalActions::ItemByName(std::wstring_view name) const
{
    for (const std::unique_ptr<TAdditionalAction>& action : FList)
        if (action->GetName() == name)
            return action.get();
    return nullptr;
}

std::wstring TAdditionalActions::ToString() const
{
    XmlDocument document(L"Actions");
    for (const std::unique_ptr<TAdditionalAction>& action : FList)
        document.Root()
            .AddChild(L"Action")
            .SetAttribute(L"Name", action->GetName())
            .SetAttribute(L"Caption", action->GetCaption());
    return document.Text();
}

void TPrintTaxReportAdditionalAction::Execute(TDevice1C& device)
{
    device.PrintTaxReport();
}

void TPrintDepartmentReportAdditionalAction::Execute(TDevice1C& device)
{
    device.PrintDepartmentReport();
}

} // namespace tovex
