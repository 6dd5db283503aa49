/*
 * Exercises the blocking serial port, mostly over a pseudo-terminal pair: exact reads and writes,
 * time-outs, calls made in the wrong state and refused line settings. Failures arrive as
 * ECommError, whose type the tests compare directly or through the code and name in its message.
 * OpenPort supplies a connected port, and the far end of its pair plays the device.
 */
#include "devicelink/serial_port.h"
#include "support/checks.h"
#include "support/serial_pair.h"

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using ErrorType = ECommError::ErrorType;

constexpr std::uint32_t ReadTimeout = 300;

// Gives the type of the ECommError that the action throws; an exception of another kind passes
// through. If nothing is thrown the test is marked as failed, and the value returned is only a
// filler.
ErrorType FailureTypeOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const ECommError& error)
    {
        return error.Error;
    }
    ADD_FAILURE() << "no ECommError";
    return ErrorType::BadSerialPort;
}

// The pair is declared first, so it exists before the port opens and outlives it.
struct OpenPort
{
    OpenPort()
    {
        Port.SetPortName(LR"(\\.\)" + Pair.PortName());
        Port.Open();
    }

    SerialPair Pair;
    TSerialPort Port{ReadTimeout, ReadTimeout};
};

TEST(NamedSerialPort, ExchangesExactlyTheBytesAskedFor)
{
    OpenPort open;
    open.Pair.Write(Bytes{0x01, 0x02});
    // Purging before both bytes have arrived would let a late one survive and spoil the reads
    // below.
    ASSERT_TRUE(Eventually([&] { return open.Port.BytesAvailable() == 2; }));
    open.Port.Purge();
    EXPECT_EQ(open.Port.BytesAvailable(), 0u);

    open.Port.WriteBuffer(Bytes{0x10, 0x8F});
    open.Port.PutByte(0x00);
    open.Port.WriteString(L"Aя");
    open.Port.WriteBuffer({});
    // Two bytes, one byte and two characters make five, and the empty write adds nothing. The
    // Cyrillic letter does not fit in a byte and goes out as '?'.
    EXPECT_EQ(open.Pair.Read(5), (Bytes{0x10, 0x8F, 0x00, 'A', '?'}));

    open.Pair.Write(Bytes{0x7E, 'O', 'K', 0xC0});
    EXPECT_TRUE(Eventually([&] { return open.Port.BytesAvailable() == 4; }));
    EXPECT_EQ(open.Port.ReadByte(), 0x7E);
    // The string is made of the three bytes left after ReadByte, and 0xC0, which is not ASCII,
    // reads as '?'.
    EXPECT_EQ(open.Port.ReadString(3), L"OK?");
}

TEST(NamedSerialPort, AReadOrAWriteThatTheTimeOutCutsShortFails)
{
    OpenPort open;
    open.Pair.Write(Bytes{1, 2, 3});

    // Three of the five bytes come, so the read waits out its 300 ms and fails instead of
    // returning a part. The port stays connected.
    const std::wstring message = FailureOf([&] { open.Port.ReadBytes(5); });

    EXPECT_THAT(message,
                HasSubstr(L"Serial port \"\\\\.\\" + open.Pair.PortName() + L"\" failed with code 10, READ_ERROR: "));
    EXPECT_TRUE(open.Port.GetConnected());

    // Nobody reads at the far end, so the line fills up before the write time-out is over.
    EXPECT_THAT(FailureOf([&] { open.Port.WriteBuffer(Bytes(1 << 20, 0x55)); }),
                HasSubstr(L"failed with code 9, WRITE_ERROR: "));
}

TEST(NamedSerialPort, RefusesWhatItsStateDoesNotAllow)
{
    TSerialPort port(ReadTimeout, ReadTimeout);
    EXPECT_FALSE(port.GetConnected());
    EXPECT_EQ(port.GetPortName(), LR"(\\.\COM1)");
    for (const auto& action : std::initializer_list<std::function<void()>>{
             [&] { port.Purge(); }, [&] { port.ReadByte(); }, [&] { port.WriteBuffer(Bytes{1}); },
             [&] { port.BytesAvailable(); }, [&] { port.GetCommProp(); }})
        EXPECT_EQ(FailureTypeOf(action), ErrorType::PortNotOpen);

    port.SetPortName(LR"(\\.\COM199)");
    const std::wstring message = FailureOf([&] { port.Open(); });
    EXPECT_THAT(message, HasSubstr(L"Serial port \"\\\\.\\COM199\" failed with code 8, OPEN_ERROR: "));
    EXPECT_FALSE(port.GetConnected());
    // Closing a port that failed to open must not throw.
    port.Close();

    OpenPort open;
    const std::wstring name = open.Port.GetPortName();
    // The name can be changed only while the port is closed; a refused change leaves the old one
    // in place.
    EXPECT_EQ(FailureTypeOf([&] { open.Port.SetPortName(LR"(\\.\COM2)"); }), ErrorType::PortAlreadyOpen);
    EXPECT_EQ(open.Port.GetPortName(), name);
}

TEST(NamedSerialPort, TakesBackALineSettingThatTheSystemRefuses)
{
    OpenPort open;
    open.Port.SetBaudRate(CBR_9600);
    EXPECT_EQ(open.Port.GetBaudRate(), static_cast<std::uint32_t>(CBR_9600));

    // After each refusal the getter must give the former value again, not the one that was
    // refused.
    EXPECT_EQ(FailureTypeOf([&] { open.Port.SetByteSize(3); }), ErrorType::BadByteSize);
    EXPECT_EQ(open.Port.GetByteSize(), 8);
    EXPECT_EQ(FailureTypeOf([&] { open.Port.SetParity(9); }), ErrorType::BadParity);
    EXPECT_EQ(open.Port.GetParity(), NOPARITY);
    EXPECT_EQ(FailureTypeOf([&] { open.Port.SetStopBits(7); }), ErrorType::BadStopBits);
    EXPECT_EQ(open.Port.GetStopBits(), ONESTOPBIT);

    // The line still has to carry data after the three refusals.
    open.Port.WriteBuffer(Bytes{0x55});
    EXPECT_EQ(open.Pair.Read(1), Bytes{0x55});
}

} // namespace
} // namespace tovex::test
