// Device answers that are cut or damaged are refused or decoded as they stand; none may crash the driver.

#include "engine/decoders/answer.h"
#include "engine/decoders/decoders.h"
#include "engine/fiscal_printer.h"
#include "support/mutation.h"

#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

std::vector<Cmd> DecodedCommands()
{
    std::vector<Cmd> codes;
    for (const auto topic :
         {StatusDecoders, DocumentDecoders, StorageDecoders, TableDecoders, MarkingDecoders, ArchiveDecoders,
          IdentityDecoders, BufferDecoders, ServiceDecoders, FiscalMemoryDecoders, EKLZDecoders, IBMStatusDecoders})
        for (const Decoder& decoder : topic())
            codes.push_back(decoder.Code);
    return codes;
}

// Long enough for every layout, so that the cuts reach each field's bounds.
std::vector<Bytes> Answers()
{
    Bytes counting(96);
    for (std::size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<Byte>(i * 37 + 11);
    return {Bytes(96, 0x00), Bytes(96, 0xFF), counting};
}

TEST(BadAnswers, AreRefusedOrDecodedByEveryDecoder)
{
    const std::vector<Cmd> codes = DecodedCommands();
    ASSERT_GT(codes.size(), 50u);
    TFiscalPrinter printer;
    for (const Cmd code : codes)
    {
        SCOPED_TRACE(CodeOf(code));
        const int tried = ForEachMutant(CodeOf(code), Answers(),
                                        {.Iterations = 150, .Time = std::chrono::milliseconds(60)}, [&](ByteView data) {
                                            // With these, decoding asks the device for nothing.
                                            printer.ModelIdentified = printer.ECRFlagsValid = true;
                                            printer.SummFactor = 100;
                                            try
                                            {
                                                DecodeAnswer(printer, code, data);
                                            }
                                            catch (const std::exception&)
                                            {
                                            }
                                        });
        EXPECT_GT(tried, 3);
    }
}

} // namespace
} // namespace tovex::test
