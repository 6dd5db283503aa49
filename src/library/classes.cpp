#include "library/classes.h"

#include "automation/main_object.h"
#include "onec/objects/com_1c.h"
#include "onec/objects/com_1c11.h"
#include "onec/objects/com_1c17.h"
#include "onec/objects/com_1c22.h"
#include "onec/objects/com_1c30.h"
#include "typelib/identifiers.h"
#include "ui/propertypage/property_page.h"

namespace tovex
{

std::vector<ComClass> LibraryClasses()
{
    return {
        {ui::CLSID_TovexPropertyPage, ui::MakePropertyPage, L"Tovex property page"},
        {CLSID_Tovex, MakeControl<TTovex>},
        {CLSID_Ormeta1C11, MakeControl<TTovex1C11>},
        {CLSID_Ormeta1C17, MakeControl<TTovex1C17>},
        {CLSID_Ormeta1C22, MakeControl<TTovex1C22>},
        {CLSID_Ormeta1C30, MakeControl<TTovex1C30>},
        {CLSID_Ormeta1C, MakeControl<TTovex1C>},
    };
}

} // namespace tovex
