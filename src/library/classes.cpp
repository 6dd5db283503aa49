#include "library/classes.h"

#include "automation/main_object.h"
#include "onec/objects/com_1c11.h"
#include "typelib/identifiers.h"

namespace tovex
{

std::vector<ComClass> LibraryClasses()
{
    return {
        {CLSID_Tovex, MakeControl<TTovex>},
        {CLSID_Ormeta1C11, MakeControl<TTovex1C11>},
    };
}

} // namespace tovex
