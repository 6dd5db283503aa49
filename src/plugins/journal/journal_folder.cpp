/*
 * Loads the journal's settings afresh at each call and returns their database folder.
 */
#include "plugins/journal/journal_folder.h"

#include "plugins/journal/journal_params.h"

namespace tovex
{

std::wstring ReadJournalDatabaseFolder()
{
    TDBReceiptFileParams params;
    params.Load();
    return params.FilePathDB;
}

} // namespace tovex
