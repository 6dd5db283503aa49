#include "library/classes.h"

#include "typelib/identifiers.h"

namespace tovex
{

std::vector<ComClass> LibraryClasses()
{
    return {};
}

} // namespace tovex
