#include "library/classes.h"

#include "automation/main_object.h"
#include "typelib/identifiers.h"

namespace tovex
{

std::vector<ComClass> LibraryClasses()
{
    return {
        {CLSID_Tovex, MakeControl<TTovex>},
    };
}

} // namespace tovex
