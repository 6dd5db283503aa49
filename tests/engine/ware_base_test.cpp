/*
 * Runs the ware, raw exchange and fuel dispenser operations against a simulated device. A test
 * connects, fills in properties of Printer, runs an operation and compares the last frame that
 * Device received with the expected octets. The same properties carry the input of one operation
 * and the output of the next, so their values persist between calls within a test. Refusals are
 * checked either as a rejected property or as a result code.
 */
#include "engine/operations/ware_base.h"
#include "platform/code_page.h"
#include "support/engine/engine_test.h"

namespace tovex::test
{
namespace
{

class WareBase : public EngineTest
{
protected:
    WareBase() : EngineTest(sim::Profile::Classic()) {}
};

TEST_F(WareBase, AWareIsWrittenReadBackAndRemoved)
{
    ConnectDevice();
    Printer.Password = 30;
    // 4660 is 0x1234 and goes out low byte first as 34 12. The price travels as 1250 hundredths,
    // 0x04E2, in five bytes, and the password 30 as 1E in four.
    Printer.WareCode = 4660;
    Printer.Price = 12.5_rub;
    Printer.Department = 3;
    Printer.Tax1 = 1;
    Printer.Tax4 = 4;
    Printer.StringForPrinting = L"Хлеб";
    ASSERT_TRUE(Succeeds(UpdateWare));
    // The name goes as it is: neither filled up nor cut.
    EXPECT_EQ(Device.Last(),
              "4A | 1E 00 00 00 | 34 12 | E2 04 00 00 00 | 03 | 01 00 00 04"_hex + sim::Octets().Text("Хлеб"));

    // Wiped so that the values checked after ReadWare can only have come from the device.
    Printer.Price = 0_rub;
    Printer.Department = 0;
    Printer.StringForPrinting.clear();
    ASSERT_TRUE(Succeeds(ReadWare));
    EXPECT_EQ(Device.Last(), "4B | 1E 00 00 00 | 34 12"_hex);
    EXPECT_EQ(Printer.Price, 12.5_rub);
    EXPECT_EQ(Printer.Department, 3);
    EXPECT_EQ(Printer.Tax4, 4);
    EXPECT_EQ(Printer.StringForPrinting, L"Хлеб");

    ASSERT_TRUE(Succeeds(RemoveWare));
    EXPECT_EQ(Device.Last(), "4C | 1E 00 00 00 | 34 12"_hex);
    // Run hands back the result code, here the device's refusal, because the ware is gone.
    EXPECT_EQ(Printer.Run(ReadWare), 0x08);
}

TEST_F(WareBase, AWareCodeOutOfRangeSendsNothing)
{
    ConnectDevice();
    // The nearest values outside the accepted range, 1 to 9999.
    for (const int code : {0, 10000})
    {
        Printer.WareCode = static_cast<std::uint16_t>(code);
        EXPECT_TRUE(Rejects(UpdateWare, L"WareCode"));
        EXPECT_TRUE(Rejects(ReadWare, L"WareCode"));
        EXPECT_TRUE(Rejects(RemoveWare, L"WareCode"));
    }
    // The code must be valid here, or the refusal would name WareCode instead of Department. 256
    // is the first department that does not fit its single byte.
    Printer.WareCode = 1;
    Printer.Department = 256;
    EXPECT_TRUE(Rejects(UpdateWare, L"Department"));
}

TEST_F(WareBase, TheRawExchangeHandsBackTheWholeAnswer)
{
    ConnectDevice();
    // With conversion on, TransferBytes holds hex text in both directions; with 0 it holds the
    // bytes themselves.
    Printer.BinaryConversion = 1;
    Printer.TransferBytes = ToAnsi(L"13 1E 00 00 00");
    ASSERT_TRUE(Succeeds(ExchangeBytes));
    EXPECT_EQ(Device.Last(), "13 | 1E 00 00 00"_hex);
    EXPECT_EQ(Device.State().Beeps, 1);
    EXPECT_EQ(FromAnsi(Printer.TransferBytes), L"13 00 1E");

    // As bytes, and with a code that the driver's decoders do not know.
    Printer.BinaryConversion = 0;
    Printer.TransferBytes = Bytes{0xE5, 0x1E, 0x00, 0x00, 0x00};
    ASSERT_TRUE(Succeeds(ExchangeBytes));
    EXPECT_EQ(Printer.TransferBytes, (Bytes{0xE5, 0x00, 0x1E, 0x01, 0x14, 0x00}));

    // A refusal keeps the command.
    Printer.TransferBytes = Bytes{0x4C, 0x1E, 0x00, 0x00, 0x00, 0x01, 0x00};
    // Ware 1 was never written in this test, so the device refuses its removal.
    EXPECT_EQ(Printer.Run(ExchangeBytes), 0x08);
    EXPECT_EQ(Printer.TransferBytes, (Bytes{0x4C, 0x1E, 0x00, 0x00, 0x00, 0x01, 0x00}));
}

TEST_F(WareBase, AnEmptyRawExchangeSendsNothing)
{
    ConnectDevice();
    Printer.TransferBytes.clear();
    // An empty command counts as success, not as an error.
    ASSERT_TRUE(Succeeds(ExchangeBytes));
    EXPECT_TRUE(Device.Received().empty());
    EXPECT_TRUE(Printer.TransferBytes.empty());
}

TEST_F(WareBase, FuelDispensersAreNotSupported)
{
    ConnectDevice();
    // The device is connected, so the refusal cannot be blamed on a missing connection.
    for (const auto operation :
         {DozeOilCheck, OilSale, SummOilCheck, LaunchRK, StopRK, ResetRK, ResetAllTRK, GetRKStatus, SetRKParameters,
          SetDozeInMilliliters, SetDozeInMoney, GetLiterSumCounter})
    {
        EXPECT_EQ(Printer.Run(operation), DriverCode::NotSupported);
        EXPECT_EQ(Printer.ResultCodeDescription, L"Не поддерживается в данной версии драйвера");
    }
    EXPECT_TRUE(Device.Received().empty());
}

} // namespace
} // namespace tovex::test
