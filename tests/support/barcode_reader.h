// Reads barcodes back from printed dots with an independent decoder, the zbarimg program of the Linux host.
#pragma once

#include <string>
#include <vector>

namespace tovex::test
{

// The texts of the symbols found in the rows of dots, true being black, a line each; empty when none is found. The
// picture is given a white margin, since a printout has one.
std::string ReadBarcodes(const std::vector<std::vector<bool>>& dots);

} // namespace tovex::test
