/*
 * Runs the client of a QR display against a fake one at the other end of a serial pair, and checks
 * both the bytes it sends and what it makes of the answers. A test settles the answer first, then
 * calls the client, then reads back what arrived. The fake's serving callback and the test share
 * the received text, which a mutex guards. The later tests turn to damaged, missing and endless
 * answers.
 */
#include "foundation/driver_error.h"
#include "integrations/devices/qr_display.h"
#include "platform/code_page.h"
#include "support/mutation.h"
#include "support/serial_pair.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace tovex::test
{
namespace
{

constexpr int Baud115200 = 6;

// A display that answers each request line with the given bytes, and keeps what it received.
struct FakeDisplay
{
    explicit FakeDisplay(std::string answer) : FakeDisplay([answer] { return answer; }) {}

    // The function is called anew for each piece received that holds a line end, so a test can
    // change the answer between commands. A piece without one gets no answer yet, which keeps a
    // request that arrives in two parts from being answered twice.
    explicit FakeDisplay(std::function<std::string()> answer)
    {
        Line.Serve([this, answer = std::move(answer)](ByteView received) {
            // The lock is still held while answer() runs, so an answer function must not call
            // Received(): the mutex is not recursive.
            const std::scoped_lock lock(FLock);
            FReceived.append(received.begin(), received.end());
            return std::ranges::count(received, '\n') > 0 ? ToBytes(AsBytes(answer())) : Bytes();
        });
    }

    std::string Received() const
    {
        const std::scoped_lock lock(FLock);
        return FReceived;
    }

    SerialPair Line;

private:
    mutable std::mutex FLock;
    std::string FReceived;
};

TEST(QrDisplay, SendsEachCommandAsALineAndWaitsForItsAnswer)
{
    FakeDisplay display("[OK]\r\n");
    TQirexDisplay client(display.Line.ComNumber(), Baud115200);
    client.ShowQr(L"abc");
    client.SetText1(L"Итого");
    client.SetText2(L"5.00 руб");
    client.ClearScreen();
    client.SwitchOff();
    EXPECT_EQ(display.Received(), "[QL]abc\r\n[T1]Итого\r\n[T2]5.00 руб\r\n[CQ]\r\n[OFF]\r\n");
}

TEST(QrDisplay, TakesTheAnswerAfterItsFirstBracket)
{
    // The tag is not compared with the request: a serial number is taken from a [V] answer too.
    // Only the first bracket ends the tag, so "[V]1.2]b" gives "1.2]b"; a line without a bracket
    // is the value as a whole, and a bare tag gives an empty value, not a failure.
    const std::pair<std::string, std::wstring> cases[] = {
        {"[ID]4711\r\n", L"4711"},
        {"4711\r\n", L"4711"},
        {"[V]1.2]b\r\n", L"1.2]b"},
        {"[V]\r\n", L""},
    };
    for (const auto& [answer, value] : cases)
    {
        FakeDisplay display(answer);
        EXPECT_EQ(TQirexDisplay(display.Line.ComNumber(), Baud115200).ReadSerialNumber(), value) << answer;
    }
    FakeDisplay display("[V]2.07\r\n");
    EXPECT_EQ(TQirexDisplay(display.Line.ComNumber(), Baud115200).ReadVersion(), L"2.07");
    EXPECT_EQ(display.Received(), "[V]\r\n");
}

// Each damaged answer ends with a line end, as a display's answer does; the line that never ends is the case below.
// Whatever the line holds, the command ends with it, and the value read is a piece of it.
TEST(QrDisplay, ADamagedAnswerLineEndsTheCommandAndItsValueIsPartOfIt)
{
    std::mutex lock;
    std::string answer;
    FakeDisplay display([&] {
        const std::scoped_lock guard(lock);
        return answer;
    });
    TQirexDisplay client(display.Line.ComNumber(), Baud115200);
    const int tried =
        ForEachMutant(71, {std::string("[ID]4711\r\n"), std::string("[OK]\r\n")},
                      {.Iterations = 300, .Time = std::chrono::milliseconds(2000)}, [&](const std::string& mutant) {
                          {
                              // The lock must be released before the client is called, because the
                              // display takes it to fetch its answer.
                              const std::scoped_lock guard(lock);
                              answer = mutant + "\r\n";
                          }
                          std::wstring value;
                          EXPECT_NO_THROW(client.ShowQr(L"https://qr.example/AD100"));
                          EXPECT_NO_THROW(value = client.ReadSerialNumber());
                          EXPECT_EQ(value.find(L"\r\n"), std::wstring::npos);
                          EXPECT_LE(value.size(), answer.size());
                      });
    EXPECT_GT(tried, 20);
    {
        const std::scoped_lock guard(lock);
        answer = "[ID]4711\r\n";
    }
    // The same client has read each mutant before, so this also shows that damaged answers leave
    // the connection usable.
    EXPECT_EQ(client.ReadSerialNumber(), L"4711");
}

TEST(QrDisplay, FailsOnASilentDisplayAndOnALineThatNeverEnds)
{
    FakeDisplay silent("");
    try
    {
        TQirexDisplay(silent.Line.ComNumber(), Baud115200).ClearScreen();
        ADD_FAILURE() << "no failure";
    }
    catch (const EDriverError& error)
    {
        EXPECT_EQ(error.ErrorCode(), DriverCode::NoConnection);
    }
    // The command went out once: silence does not make the client send it again.
    EXPECT_EQ(silent.Received(), "[CQ]\r\n");

    SerialPair chatty;
    std::atomic<bool> asked = false;
    chatty.Serve([&](ByteView) {
        asked = true;
        return Bytes();
    });
    // One byte every 20 ms, from the request on, and never a line end: a time limit that started
    // afresh with each byte would not run out. Being declared last, the thread is joined before
    // the port and the flag it uses are destroyed.
    std::jthread babble([&](std::stop_token stop) {
        while (!stop.stop_requested())
        {
            if (asked)
                chatty.Write(Bytes{'x'});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    try
    {
        TQirexDisplay(chatty.ComNumber(), Baud115200).ReadVersion();
        ADD_FAILURE() << "no failure";
    }
    catch (const Exception& error)
    {
        EXPECT_EQ(error.Message(), L"Нет ответа от дисплея QR-кода");
    }
}

} // namespace
} // namespace tovex::test
