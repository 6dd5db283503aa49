// Where the receipt journal keeps its database files, as its settings say.
#pragma once

#include <string>

namespace tovex
{

// "FilePathDB" of the journal's settings; by default "Documents\DB\" beside the library. A setting that cannot be read
// is logged and leaves the default.
std::wstring ReadJournalDatabaseFolder();

} // namespace tovex
