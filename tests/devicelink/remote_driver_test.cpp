#include "devicelink/printer_driver.h"
#include "foundation/driver_error.h"
#include "foundation/host.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/checks.h"
#include "support/devicelink/exchange.h"
#include "support/devicelink/fake_driver_server.h"
#include "support/foundation/captured_log.h"

#include <future>
#include <gtest/gtest.h>

namespace tovex::test
{
namespace
{

TConnectionParams ParamsFor(int port)
{
    return {.Timeout = 100,
            .ProtocolType = 1,
            .BaudRate = 6,
            .ComNumber = 5,
            .TCPPort = port,
            .UseIPAddress = true,
            .IPAddress = L"127.0.0.1"};
}

class RemoteDriver : public testing::TestWithParam<int>
{
protected:
    FakeDriverServer Server;
    TConnectionParams Params = ParamsFor(Server.Port());
    std::unique_ptr<IPrinterDriver> Driver = CreatePrinterDriver(GetParam(), Params);
    std::wstring Greeting = Format(L"Connect(%d,,%s)", GetCurrentProcessId(), GetCompName());
};

INSTANTIATE_TEST_SUITE_P(SocketAndDcom, RemoteDriver,
                         testing::Values(ConnectionTypes::ServerTcp, ConnectionTypes::ServerDcom));

TEST_P(RemoteDriver, ConnectsOnFirstNeedAndPassesEachRequestOn)
{
    Server.Answer(L"FileVersion", L"2.1");
    EXPECT_EQ(Driver->ServerVersion(), L"недоступна");
    Driver->ClosePort();
    EXPECT_EQ(Server.SessionCount(), 0);

    Driver->OpenPort();
    Driver->LockPort();
    EXPECT_TRUE(Driver->GetPortOpened() && Driver->GetPortLocked());
    EXPECT_EQ(Server.TakeCalls(), Greeting + L" ProtocolType=(1) OpenPort(5,6,100) LockPort(5)");
    EXPECT_EQ(Driver->ServerVersion(), L"2.1");
    EXPECT_TRUE(Driver->GetPortName().ends_with(L" COM5:115200"));

    Driver->OpenCheck(7, 30);
    Driver->CloseCheck(7);
    Driver->AdminUnlockPort(8);
    EXPECT_FALSE(Driver->GetPortLocked());
    EXPECT_EQ(Server.TakeCalls(), L"FileVersion() OpenCheck(7,30) CloseCheck(7) AdminUnlockPort(8)");

    Driver->Disconnect();
    EXPECT_FALSE(Driver->GetPortOpened());
    EXPECT_TRUE(Eventually([&] { return Server.SessionCount() == 0; }));
}

TEST_P(RemoteDriver, FillsTheRecordBeforeItRaisesTheServersCode)
{
    Server.Handle(L"SendData", [](auto& arguments) { return arguments.at(2) = 4, L"fc04A"; });
    Server.Answer(L"RawAnswer", L"0201");
    Server.Answer(L"RawTxData", L"0203");
    Server.Answer(L"ResultDescription", L"Сбой");

    TCommandRec command{.Command = {0xFC, 0x0A}, .Timeout = 700};
    try
    {
        Driver->Send(command);
        ADD_FAILURE();
    }
    catch (const EDriverError& error)
    {
        EXPECT_EQ(error.ErrorCode(), 4);
        EXPECT_EQ(error.Message(), L"Сбой");
    }
    EXPECT_EQ(Server.TakeCalls(), Greeting + L" SendData(700,FC0A,0) RawAnswer() RawTxData() ResultDescription()");
    EXPECT_EQ(command.Answer, (Bytes{0xFC, 0x04}));
    EXPECT_EQ(command.RxData, (Bytes{2, 1}));
    EXPECT_EQ(command.TxData, (Bytes{2, 3}));

    Server.Answer(L"SendData", L"FC0G");
    EXPECT_EQ(FailureOf([&] { Driver->Send(command); }), L"Неверный формат данных");
}

TEST_P(RemoteDriver, TakesOnlyTheCommandsOwnAnswer)
{
    Server.Answer(L"SendData", L"100007");
    EXPECT_EQ(FailureCodeOf([&] { Exchange(*Driver, Bytes{0xFF, 0x01}); }), DriverCode::NoConnection);
    Server.Answer(L"SendData", L"FF0100");
    EXPECT_EQ(Exchange(*Driver, Bytes{0xFF, 0x01}).Answer, (Bytes{0xFF, 0x01, 0x00}));
}

TEST_P(RemoteDriver, DoesNotCountAsConnectedAfterARefusal)
{
    Server.Answer(L"Connect", -20);
    Server.Answer(L"ResultDescription", L"Отказано");
    EXPECT_EQ(FailureOf([&] { Driver->Connect(); }), L"Отказано");
    Server.TakeCalls();
    EXPECT_THROW(Driver->LockPort(), EDriverError);
    EXPECT_EQ(Server.TakeCalls(), Greeting + L" ResultDescription()");
}

TEST_P(RemoteDriver, ReportsAFailedCallAsAnAutomationErrorAndNeverRepeatsIt)
{
    Server.Handle(L"OpenPort", [](auto&) -> Variant { throw EOleSysError(E_ACCESSDENIED, L"Нет прав"); });
    EXPECT_EQ(FailureOf([&] { Driver->OpenPort(); }), L"Нет прав");
    EXPECT_FALSE(Driver->GetPortOpened());
    Server.TakeCalls();

    Server.Handle(L"SendData", [](auto&) -> Variant { throw ESocketError(WSAECONNRESET); });
    EXPECT_THROW(Exchange(*Driver, Bytes{0x13}, 9), EOleSysError);
    EXPECT_EQ(Server.TakeCalls(), L"SendData(9,13,0)");
}

TEST_P(RemoteDriver, SendsAnAuthorisationKeyWithoutLoggingIt)
{
    const CapturedLog log;
    Exchange(*Driver, Bytes{0xFE, 0xE9, 0xAB, 0xCD});
    EXPECT_TRUE(Contains(Server.TakeCalls(), L"FEE9ABCD"));
    EXPECT_TRUE(Contains(log.Text(), L"-> (FEE9)"));
    EXPECT_FALSE(Contains(log.Text(), L"AB"));
}

TEST_P(RemoteDriver, ServesAWorkerThreadToo)
{
    Server.Answer(L"SendData", L"13001E");
    Driver->Connect();
    auto sent = std::async(std::launch::async, [&] { return Exchange(*Driver, BeepCommand); });
    ASSERT_TRUE(Eventually([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(sent.get().Answer, BeepAnswer);
}

TEST(RemoteWire, OpensWithTheClassAndRefusesMalformedReplies)
{
    const Bytes replies[] = {
        {0xFF, 0xFF, 0xFF, 0x7F},                     // too long
        {5, 0, 0, 0, 0, 0, 0, 0, 0x63},               // no such type
        {9, 0, 0, 0, 0, 0, 0, 0, 0x08, 9, 0, 0, 0x7F} // a text longer than its message
    };
    for (const Bytes& reply : replies)
    {
        const TcpServer server([&](TcpSocket& client, const std::stop_token& stop) {
            EXPECT_EQ(client.Read(9, Patience), (Bytes{43, 0, 0, 0, 0, 38, 0, 0, 0}));
            EXPECT_EQ(FromAnsi(client.Read(38, Patience)), L"{6B1D52C7-0E49-4F83-9A6E-27C45D90B31F}");
            client.Write(reply);
            StaySilent(client, stop);
        });
        TConnectionParams params = ParamsFor(server.Port());
        EXPECT_EQ(FailureOf([&] { CreatePrinterDriver(ConnectionTypes::ServerTcp, params)->Connect(); }),
                  EOleSysError(RPC_E_INVALID_DATAPACKET).Message());
    }

    TConnectionParams nobody = ParamsFor(UnusedTcpPort());
    EXPECT_THROW(CreatePrinterDriver(ConnectionTypes::ServerTcp, nobody)->Connect(), EOleSysError);
}

} // namespace
} // namespace tovex::test
