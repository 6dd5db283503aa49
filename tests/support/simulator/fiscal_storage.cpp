/*
 * Looks up archived documents by number, by their place in the vector, and scans them in order for
 * ones without a confirmation time.
 */
#include "support/simulator/fiscal_storage.h"

#include "support/simulator/errors.h"

#include <algorithm>

namespace tovex::sim
{
namespace
{

bool IsUnconfirmed(const FiscalDocument& document)
{
    return !document.ConfirmedAt;
}

} // namespace

const FiscalDocument& FiscalStorage::Document(std::uint32_t number) const
{
    // Zero is refused first, since number - 1 would wrap; with three documents, 1 to 3 pass.
    Require(number >= 1 && number <= Documents.size(), Error::NoSuchData);
    return Documents[number - 1];
}

const FiscalDocument* FiscalStorage::FirstUnconfirmed() const
{
    const auto found = std::ranges::find_if(Documents, IsUnconfirmed);
    return found == Documents.end() ? nullptr : &*found;
}

std::size_t FiscalStorage::UnconfirmedCount() const
{
    return std::ranges::count_if(Documents, IsUnconfirmed);
}

} // namespace tovex::sim
