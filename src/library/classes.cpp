#include "library/classes.h"

#include "automation/main_object.h"
#include "onec/objects/com_1c.h"
#include "onec/objects/com_1c11.h"
#include "typelib/identifiers.h"
#include "ui/propertypage/property_page.h"

namespace tovex
{

std::vector<ComClass> LibraryClasses()
{
    return {
        {ui::CLSID_TovexPropertyPage, ui::MakePropertyPage, L"Tovex property page"},
        {CLSID_Tovex, MakeControl<TTovex>},
        // The 1C classes of interfaces 1.7, 2.2 and 3.x take their places between these two.
        {CLSID_Ormeta1C11, MakeControl<TTovex1C11>},
        {CLSID_Ormeta1C, MakeControl<TTovex1C>},
    };
}

} // namespace tovex
