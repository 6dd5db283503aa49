/*
 * Checks the event-driven serial port against the far end of a pseudo-terminal pair: what a closed
 * port answers, how arriving bytes reach a handler on another thread, how long a read waits and
 * how opening a missing port fails. Where the pair is used, the monitored events and the port name
 * are set before the port opens. Bytes arrive asynchronously, so the tests wait for a queue count
 * before they read or purge.
 */
#include "devicelink/async_serial_port.h"
#include "support/checks.h"
#include "support/serial_pair.h"

#include <chrono>

namespace tovex::test
{
namespace
{

using namespace std::chrono;
using testing::HasSubstr;

// A pseudo-terminal has no modem lines, and refuses to wait for their events.
constexpr std::uint32_t LineEvents = EV_RXCHAR | EV_RXFLAG | EV_TXEMPTY | EV_BREAK | EV_ERR;

TEST(AsyncSerialPort, TouchesNoDeviceUntilItIsOpened)
{
    TAsyncSerialPort port;
    port.SetPortName(L"COM250");
    port.SetBaudRate(CBR_19200);
    // An empty write must not open the port, though a write with data does, as the next test
    // shows.
    port.Write({});

    EXPECT_FALSE(port.GetEnabled());
    // -1 tells a closed port from an open one whose queue is empty, which gives 0.
    EXPECT_EQ(port.InQueCount(), -1);
    EXPECT_FALSE(port.CTS());
    EXPECT_FALSE(port.XoffHold());
    // Asking for no bytes succeeds even on a closed port; asking for one throws.
    EXPECT_TRUE(port.Read(0).empty());
    EXPECT_EQ(port.GetBaudRate(), CBR_19200);
    EXPECT_THROW(port.Read(1), EOSError);
}

TEST(AsyncSerialPort, ReportsArrivingBytesOnItsOwnThreadWhereTheHandlerMayReadThem)
{
    SerialPair pair;
    TAsyncSerialPort port;
    port.MonitorEvents = LineEvents;
    port.SetPortName(pair.PortName());
    std::mutex mutex;
    Bytes received;
    std::thread::id reporter;
    port.OnRxChar = [&](TAsyncSerialPort& sender, std::uint32_t count) {
        // A handler's failure is only logged.
        if (count == 1)
            throw Exception(L"a single byte");
        const Bytes data = sender.Read(count);
        const std::lock_guard lock(mutex);
        Append(received, data);
        reporter = std::this_thread::get_id();
    };
    // No Open comes before this: the write itself opens the port. Setting the same name again then
    // leaves it open.
    port.Write(Bytes{0x43, 0x15, 0x06});
    port.SetPortName(pair.PortName());
    ASSERT_TRUE(port.GetEnabled());
    EXPECT_EQ(pair.Read(3), (Bytes{0x43, 0x15, 0x06}));
    pair.Write(Bytes{0x15});
    // The handler threw before it read, so the lone byte is still queued. It is purged, or it
    // would come in front of the next two.
    EXPECT_TRUE(Eventually([&] { return port.InQueCount() == 1; }));
    port.PurgeIn();
    pair.Write(Bytes{0x06, 0x43});

    // These bytes arrive only if the reporting thread has outlived the handler's exception.
    EXPECT_TRUE(Eventually([&] {
        const std::lock_guard lock(mutex);
        return received == Bytes{0x06, 0x43};
    }));
    EXPECT_NE(reporter, std::this_thread::get_id());
    // The handler uses locals declared after the port, which are destroyed before it, so the port
    // is closed while they still exist.
    port.Close();
    EXPECT_FALSE(port.GetEnabled());
}

TEST(AsyncSerialPort, AReadTakesWhatHasArrivedAndGivesUpAfterItsTimeOut)
{
    SerialPair pair;
    TAsyncSerialPort port;
    port.MonitorEvents = LineEvents;
    port.SetPortName(pair.PortName());
    port.Open();
    pair.Write(Bytes{1, 2, 3});
    ASSERT_TRUE(Eventually([&] { return port.InQueCount() == 3; }));

    EXPECT_EQ(port.Read(3), (Bytes{1, 2, 3}));

    port.ReadTimeout = 200;
    const auto start = steady_clock::now();
    EXPECT_THROW(port.Read(1), EOSError);
    // The bound is 10 ms below the time-out, so a wait that ends slightly early still passes.
    EXPECT_GE(steady_clock::now() - start, 190ms);
    pair.Write(Bytes{4});
    EXPECT_TRUE(Eventually([&] { return port.InQueCount() == 1; }));
    port.PurgeIn();
    EXPECT_EQ(port.InQueCount(), 0);

    // Changing to a different name closes an open port.
    port.SetPortName(L"COM250");
    EXPECT_FALSE(port.GetEnabled());
}

TEST(AsyncSerialPort, GivesUpOpeningAMissingPortAfterTwoPauses)
{
    TAsyncSerialPort port;
    port.SetPortName(L"COM250");

    const auto start = steady_clock::now();
    const std::wstring message = FailureOf([&] { port.Open(); });

    EXPECT_GE(steady_clock::now() - start, 195ms);
    EXPECT_THAT(message, HasSubstr(L"Ошибка открытия порта COM250. "));
    EXPECT_FALSE(port.GetEnabled());
}

} // namespace
} // namespace tovex::test
