// Fiscal documents whose lengths and nesting were damaged are printed as far as they go or refused, never overrun.

#include "fiscaldata/tlv_parser.h"
#include "support/mutation.h"
#include "support/simulator/octets.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

using namespace sim::literals;

TEST(BadTlv, IsPrintedAsFarAsItGoesOrRefused)
{
    // A receipt with an item inside a structure inside another, and a value of each type.
    const Bytes receipt = "FA 03 0C 00 37 37 30 31 32 33 34 35 36 37 20 20 10 04 04 00 2A 01 00 00 1E 04 01 00 01 "
                          "23 04 20 00 06 04 04 00 95 AB A5 A1 FF 03 03 00 03 DC 05 13 04 02 00 4C 1D "
                          "C8 04 07 00 C9 04 03 00 8E 8E 8E 4E 04 02 00 78 04 0F 27 02 00 41 42 "
                          "35 04 06 00 00 00 12 34 56 78"_hex;
    const Bytes report = "11 00 1C 00 24 04 0A 00 31 31 31 31 31 31 31 31 31 31 E8 03 04 00 90 E1 A7 AC "
                         "F4 03 04 00 00 00 00 65"_hex;
    const int tried = ForEachMutant(1, {receipt, report}, {}, [](ByteView data) {
        try
        {
            TTLVParser().ParseTLV(data);
        }
        catch (const std::exception&)
        {
        }
        try
        {
            ParseTags(data);
        }
        catch (const std::exception&)
        {
        }
    });
    EXPECT_GT(tried, 100);
}

} // namespace
} // namespace tovex::test
