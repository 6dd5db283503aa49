/*
 * Runs the pin-pad client against terminals played by local TCP servers, and checks both the bytes
 * it sends and the results and errors it gives back. The Pinpad fixture joins a client to a fake
 * terminal that records requests and operations, for tests of amounts, RRNs, error texts and
 * register reads. The PinpadLink tests set up their own servers to look at the connection itself:
 * silence, false lengths, a closed port, hang-ups and damaged answers. In those that stall or lie,
 * short time-outs on the client are what keep the test bounded.
 */
#include "platform/code_page.h"
#include "plugins/pinpad/pinpad_client.h"
#include "support/checks.h"
#include "support/fake_pinpad.h"
#include "support/mutation.h"

#include <gmock/gmock.h>

namespace tovex::test
{
namespace
{

using testing::ElementsAre;
using testing::HasSubstr;

// Joins one client to one fake terminal. The long answer time-out suits operations that are meant
// to finish; tests that wait for a time-out lower it themselves.
class Pinpad : public testing::Test
{
protected:
    Pinpad()
    {
        Client.Host = L"127.0.0.1";
        Client.Port = Terminal.Port();
        Client.AnswerTimeout = Patience;
    }

    FakePinpad Terminal;
    TPinpadPevra Client;
};

TEST_F(Pinpad, APaymentWritesItsAmountInBCDAndBringsBackTheSlip)
{
    Terminal.Slip(L"ОПЛАТА\rКАРТА ****1234");
    std::wstring rrn, slip;
    // The amount is in ten-thousandths of a rouble: 12345650 is 1234.565, which the terminal must
    // receive as 1234.57. That is half a kopeck rounded up, then 123457 packed two digits to a
    // byte behind leading zeros.
    Client.Transaction(PinpadOperations::Payment, Currency::FromUnits(1234'5650), rrn, slip);

    const auto operations = Terminal.Operations();
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0].Type, 1);
    EXPECT_EQ(operations[0].Sum, (Bytes{0x00, 0x00, 0x00, 0x12, 0x34, 0x57}));
    EXPECT_EQ(operations[0].Currency, (Bytes{0x06, 0x43}));
    EXPECT_TRUE(operations[0].RRN.empty());
    EXPECT_EQ(rrn, L"123456789012");
    // The terminal separates lines with a lone carriage return, and the client turns it into CR
    // LF.
    EXPECT_EQ(slip, L"ОПЛАТА\r\nКАРТА ****1234");
    // Waits for the terminal to be idle, writes currency, sum and type, then polls until the operation is done.
    const auto requests = Terminal.Requests();
    // Request 2 carries the sum and is left out below, because the recorded operation already
    // shows its value. The polls after the type make up the rest, and their number may vary.
    ASSERT_GE(requests.size(), 8u);
    EXPECT_EQ(requests[0], (Bytes{0xF0, 0x07, 0x00}));
    EXPECT_EQ(requests[1], (Bytes{0xF1, 0x05, 0x00, 0x06, 0x43}));
    EXPECT_EQ(requests[3], (Bytes{0xF1, 0x03, 0x00, 0x01}));
}

// The RRN goes out as six bytes of packed digits. An odd count gets a zero in front, and whole
// zero bytes fill the end: "12345" becomes 01 23 45 00 00 00. A plain "0" therefore gives six zero
// bytes.
TEST_F(Pinpad, ARefundCarriesTheRRNWithItsZerosAtTheEnd)
{
    std::wstring rrn = L"0", slip;
    Client.Transaction(PinpadOperations::Refund, Currency::FromKopecks(10'00), rrn, slip);
    std::wstring rrn2 = L"12345", slip2;
    Client.Transaction(PinpadOperations::Refund, Currency::FromKopecks(10'00), rrn2, slip2);
    const auto operations = Terminal.Operations();
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0].RRN, Bytes(6, 0));
    EXPECT_EQ(operations[1].RRN, (Bytes{0x01, 0x23, 0x45, 0x00, 0x00, 0x00}));
    EXPECT_EQ(operations[1].Sum, (Bytes{0x00, 0x00, 0x00, 0x00, 0x10, 0x00}));

    // Letters have no packed digit form, so the refund raises instead of sending an altered
    // number.
    std::wstring notANumber = L"abc";
    EXPECT_THROW(Client.Transaction(PinpadOperations::Refund, Currency::FromKopecks(1), notANumber, slip), Exception);
}

// The cases share one terminal and run in order, so what one arranges stays in force until a later
// one replaces it.
TEST_F(Pinpad, RefusalsAndTimeOutsRaiseWithTheirTexts)
{
    const struct
    {
        std::function<void()> Arrange;
        std::string Message;
    } cases[] = {
        {[&] {
             // The two bytes are packed digits and are read as the decimal number 1228, whose
             // hexadecimal form 04CC ends the message. The refusals below are plain binary codes:
             // 0x3009 is 12297.
             Terminal.Finish({0x12, 0x28});
         },
         "Pinpad error: 1228, Ошибка пинпада - Неизвестная ошибка, 04CC"},
        {[&] { Terminal.Refuse(0x3009); }, "Pinpad error: 12297, Ошибка хоста - неизвестный номер ридера"},
        {[&] { Terminal.Refuse(0x2000); }, "Ошибка пинпада - Неизвестная ошибка, 2000"},
        {[&] {
             // Takes back the refusal and the failed finish left by the cases above. The operation
             // is then accepted but stays busy for more polls than 50 ms allow, which leads to the
             // time-out text.
             Terminal.Refuse(0);
             Terminal.Finish({0x00});
             Terminal.BusyPolls(1'000'000);
             Client.AnswerTimeout = 50;
         },
         "Pinpad: Истекло время ожидания завершения операции"},
    };
    for (const auto& [arrange, message] : cases)
    {
        SCOPED_TRACE(message);
        arrange();
        std::wstring rrn, slip;
        try
        {
            Client.Transaction(PinpadOperations::Payment, Currency::FromKopecks(1'00), rrn, slip);
            ADD_FAILURE() << "no error";
        }
        catch (const Exception& error)
        {
            EXPECT_THAT(ToUtf8(MessageOf(error)), HasSubstr(message));
        }
        // A failed operation must give the caller no slip to print.
        EXPECT_TRUE(slip.empty());
    }
}

// The terminal is busy before the client asks for anything, so the wait for idleness runs out
// after 50 ms. The error differs from the one for an operation that was started and did not
// finish.
TEST_F(Pinpad, ATerminalBusyWithAnotherOperationIsNotGivenOne)
{
    Terminal.BusyNow(1'000'000);
    Client.AnswerTimeout = 50;
    std::wstring rrn, slip;
    try
    {
        Client.Transaction(PinpadOperations::Payment, Currency::FromKopecks(1'00), rrn, slip);
        ADD_FAILURE() << "no error";
    }
    catch (const Exception& error)
    {
        EXPECT_EQ(MessageOf(error), L"Pinpad: Выполняется предыдущая операция");
    }
    EXPECT_TRUE(Terminal.Operations().empty());
    // Requests that begin with 0xF0 read and those with 0xF1 write, so reads alone show that
    // neither currency, sum nor type reached the busy terminal.
    for (const Bytes& request : Terminal.Requests())
        EXPECT_EQ(request[0], 0xF0) << "nothing is written";
}

TEST_F(Pinpad, ReadsItsModelAndProtocolVersion)
{
    // Two different codes share one description.
    EXPECT_EQ(PinpadErrorToDescription(0x3008), PinpadErrorToDescription(0x3009));
    Client.SetRegister(1, Bytes{'P', '1', '0'});
    EXPECT_EQ(Client.ReadModelName(), L"P10");
    // The version is one byte with a digit in each half: 0x12 reads "1.2". When the upper half is
    // zero it is dropped together with the point, so 0x05 reads "5".
    Client.SetRegister(2, Bytes{0x12});
    EXPECT_EQ(Client.ReadProtocolVersion(), L"1.2");
    Client.SetRegister(2, Bytes{0x05});
    EXPECT_EQ(Client.ReadProtocolVersion(), L"5");
    EXPECT_EQ(Client.ReadOperationStatus(), 0);
}

// The answer time-out stays long on purpose. The silent terminal has to be given up on through the
// 200 ms read time-out, and the lying one through the check of its length.
TEST(PinpadLink, ATerminalThatStallsOrLiesFailsInBoundedTime)
{
    TcpServer silent(StaySilent);
    TcpServer liar([](TcpSocket& client, const std::stop_token& stop) {
        client.Read(5, Patience, stop);
        // The length comes low byte first, so this says 1.
        client.Write(Bytes{0x01, 0x00, 0x00, 0x00}); // a length that cannot hold the result code
        StaySilent(client, stop);
    });
    const struct
    {
        int Port;
        const char* Message;
    } cases[] = {{silent.Port(), ""}, {liar.Port(), "Pinpad: answer length 1"}};
    for (const auto& [port, message] : cases)
    {
        SCOPED_TRACE(message);
        TPinpadPevra client;
        client.Host = L"127.0.0.1";
        client.Port = port;
        client.ReadTimeout = 200;
        client.AnswerTimeout = Patience;
        std::wstring rrn, slip;
        const std::wstring failure =
            FailureOf([&] { client.Transaction(PinpadOperations::Payment, Currency::FromKopecks(1), rrn, slip); });
        // FailureOf gives this text when the call raised nothing.
        EXPECT_NE(failure, L"(no failure)");
        EXPECT_THAT(ToUtf8(failure), HasSubstr(message));
    }
}

// The socket error reaches the caller under its own type and is not turned into a pin-pad error.
TEST(PinpadLink, ANoOneListeningFailsTheOperation)
{
    TPinpadPevra client;
    client.Host = L"127.0.0.1";
    client.Port = UnusedTcpPort();
    client.AnswerTimeout = 1000;
    std::wstring rrn, slip;
    EXPECT_THROW(client.Transaction(PinpadOperations::Payment, Currency::FromKopecks(1), rrn, slip), ESocketError);
}

// A whole payment, with its writes and polls, runs over one connection, and the client keeps that
// connection for later calls. Once the terminal has closed it, the next request has to notice and
// connect again without failing the caller.
TEST(PinpadLink, EachRequestGoesOverAConnectionThatTheTerminalStillHolds)
{
    FakePinpad terminal;
    terminal.Describe(L"PAD", {0x12});
    TPinpadPevra client;
    client.Host = L"127.0.0.1";
    client.Port = terminal.Port();
    client.AnswerTimeout = Patience;
    std::wstring rrn, slip;
    client.Transaction(PinpadOperations::Payment, Currency::FromKopecks(1'00), rrn, slip);
    EXPECT_EQ(slip, L"SLIP");
    EXPECT_EQ(terminal.ConnectionCount(), 1);

    // The terminal closes the connection after its next answer; the request after that opens another. The close
    // is awaited, since a request that crosses it on its way is lost with the connection.
    terminal.HangUpAfterEachAnswer();
    EXPECT_EQ(client.ReadModelName(), L"PAD");
    ASSERT_TRUE(Eventually([&] { return terminal.HangUps() == 1; }));
    EXPECT_EQ(client.ReadProtocolVersion(), L"1.2");
    EXPECT_EQ(terminal.ConnectionCount(), 2);
}

TEST(PinpadLink, ACutOrDamagedAnswerFailsTheOperationInBoundedTime)
{
    // The terminal answers every request with a damaged copy of a good answer: length, result 0, a register's value.
    const Bytes good{0x06, 0x00, 0x00, 0x00, 'P', 'A', 'D', 0x00};
    Mutator mutator(23);
    // Guards the mutator, which the handlers of successive connections share.
    std::mutex lock;
    TcpServer terminal([&](TcpSocket& client, const std::stop_token& stop) {
        for (;;)
        {
            // A request is two bytes of length, low byte first, and then that many bytes. Reading
            // it whole keeps the next read at the start of a request. A short read means that the
            // client has gone or stalled, and ends the handler.
            const Bytes length = client.Read(2, Patience, stop);
            if (length.size() < 2)
                return;
            client.Read(std::size_t(length[0] | length[1] << 8), Patience, stop);
            const std::scoped_lock guard(lock);
            client.Write(mutator.Mutate(good));
        }
    });
    // The mutants are the terminal's; the budget alone is taken from here.
    const int tried =
        ForEachMutant(29, {Bytes{0}}, {.Iterations = 300, .Time = std::chrono::milliseconds(2000)}, [&](ByteView) {
            TPinpadPevra client;
            client.Host = L"127.0.0.1";
            client.Port = terminal.Port();
            // A mutated length can promise more bytes than arrive. The short time-outs end such a
            // wait, so that many mutants fit into the budget.
            client.ReadTimeout = 50;
            client.AnswerTimeout = 50;
            std::wstring rrn, slip;
            try
            {
                // Either call may raise, or may accept a mutant that still makes sense, and both
                // outcomes pass. What fails the test is a crash, or a stall that eats the budget.
                client.ReadModelName();
                client.Transaction(PinpadOperations::Payment, Currency::FromKopecks(1), rrn, slip);
            }
            catch (const std::exception&)
            {
            }
        });
    // With 2000 ms in all, more than five rounds means that a round may not take much longer than
    // a third of a second on average.
    EXPECT_GT(tried, 5);
}

} // namespace
} // namespace tovex::test
