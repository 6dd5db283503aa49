#include "devicelink/ip_address.h"
#include "devicelink/printer_driver.h"
#include "devicelink/tcp_socket_port.h"
#include "platform/handle.h"
#include "support/certificates.h"
#include "support/checks.h"
#include "support/devicelink/exchange.h"
#include "support/foundation/captured_log.h"
#include "support/simulator/tcp_server.h"

#include <openssl/ssl.h>

#include <string_view>
#include <utility>

namespace tovex::test
{
namespace
{

using testing::HasSubstr;
using testing::Not;

TConnectionParams Loopback(int port)
{
    return {.Timeout = Patience, .TCPPort = port, .UseIPAddress = true, .IPAddress = L"127.0.0.1"};
}

Bytes Beep(IPrinterDriver& driver)
{
    driver.OpenPort();
    return Exchange(driver, BeepCommand).Answer;
}

// The device behind TLS, in one version of it.
TcpServer::Handler OverTls(sim::Simulator& device, const Credentials& credentials, int version = TLS1_2_VERSION)
{
    return [&device, credentials, version](TcpSocket& client, const std::stop_token& stop) {
        const Owned<SSL_CTX*, SSL_CTX_free> context(SSL_CTX_new(TLS_server_method()));
        SSL_CTX_set_security_level(context.get(), 0);
        SSL_CTX_set_min_proto_version(context.get(), version);
        SSL_CTX_set_max_proto_version(context.get(), version);
        credentials.UseIn(context.get());
        const Owned<SSL*, SSL_free> session(SSL_new(context.get()));
        SSL_set_bio(session.get(), BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
        SSL_set_accept_state(session.get());

        sim::Link link(device);
        std::array<Byte, 4096> buffer;
        while (true)
        {
            const Bytes input = client.ReadSome(NoTimeout, stop);
            BIO_write(SSL_get_rbio(session.get()), input.data(), input.size());
            for (int count; (count = SSL_read(session.get(), buffer.data(), buffer.size())) > 0;)
            {
                const sim::Octets reply = link.Receive(std::span(buffer).first(count)).Data();
                SSL_write(session.get(), reply.data(), reply.size());
            }
            for (int count; (count = BIO_read(SSL_get_wbio(session.get()), buffer.data(), buffer.size())) > 0;)
                client.Write(std::span(buffer).first(count));
        }
    };
}

TEST(TcpLink, CarriesCommandsInEveryFramingAndReconnectsAfterAHangUp)
{
    for (const auto& [protocol, plain] : {std::pair{0, 0}, {0, 1}, {1, 0}})
    {
        sim::Simulator device;
        sim::TcpServer server(device);
        TConnectionParams params = Loopback(server.Port());
        params.ProtocolType = protocol;
        params.PlainTransferMode = plain;
        const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
        device.Inject(sim::Fault::SplitAnswer(), {.On = 0x13});

        EXPECT_EQ(Beep(*driver), BeepAnswer);
        EXPECT_EQ(Beep(*driver), BeepAnswer);
        server.DropConnections();
        ASSERT_TRUE(Eventually([&] { return !driver->GetPortOpened(); }));
        EXPECT_EQ(Beep(*driver), BeepAnswer);

        EXPECT_EQ(device.Trace(), plain ? "FE05 13 13 FE05 13" : "13 13 13");
        EXPECT_EQ(server.ConnectionCount(), 2);
    }
}

TEST(TcpLink, FetchesTheAnswerOverANewConnectionWhenTheLinkDropsMidway)
{
    sim::Simulator device;
    const sim::TcpServer server(device);
    TConnectionParams params = Loopback(server.Port());
    const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
    device.Inject(sim::Fault::DropAfter());

    EXPECT_EQ(Beep(*driver), BeepAnswer);
    EXPECT_EQ(device.Trace(), "13");
}

// An answer cut short breaks the read off; after a silence the connection stays open, and the device hears nothing
// more on it.
TEST(TcpLink, FetchesAnAnswerThatCameCutShortOrNeverCameOverANewConnection)
{
    const std::pair<std::string_view, sim::Fault> faults[] = {
        {"answer cut short", sim::Fault::CutAnswer()},
        {"silence after the device acts", sim::Fault::SilenceAfter()},
    };
    for (const auto& [name, fault] : faults)
    {
        for (const int protocol : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << name << ", ProtocolType " << protocol);
            sim::Simulator device;
            const sim::TcpServer server(device);
            TConnectionParams params = Loopback(server.Port());
            params.Timeout = 200;
            params.ProtocolType = protocol;
            const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
            device.Inject(fault);

            Bytes answer;
            EXPECT_EQ(FailureCodeOf([&] {
                          driver->OpenPort();
                          answer = Exchange(*driver, BeepCommand, 500).Answer;
                      }),
                      DriverCode::Success);
            EXPECT_EQ(answer, BeepAnswer);
            EXPECT_EQ(device.Trace(), "13");
            EXPECT_EQ(server.ConnectionCount(), 2);
        }
    }
}

// Under protocol 1 the link can fall silent before the device's ACK. A poll over a new connection then asks the device
// for the answer that it holds; a NAK says that the frame never reached it, and the frame is not sent again.
TEST(TcpLink, PollsOverANewConnectionForTheAnswerToAFrameThatMetWithSilence)
{
    const struct
    {
        std::string_view Name;
        sim::Fault What;
        int Code;
        std::string_view Trace;
    } cases[] = {
        {"silence before the ACK", sim::Fault::SilenceBeforeAck(), DriverCode::Success, "13"},
        {"link dropped before the device acts", sim::Fault::DropBefore(), DriverCode::NoConnection, ""},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.Name);
        sim::Simulator device;
        const sim::TcpServer server(device);
        TConnectionParams params = Loopback(server.Port());
        params.Timeout = 200;
        const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);
        device.Inject(row.What);

        Bytes answer;
        EXPECT_EQ(FailureCodeOf([&] {
                      driver->OpenPort();
                      answer = Exchange(*driver, BeepCommand, 500).Answer;
                  }),
                  row.Code);
        if (row.Code == DriverCode::Success)
        {
            EXPECT_EQ(answer, BeepAnswer);
        }
        EXPECT_EQ(device.Trace(), row.Trace);
        EXPECT_EQ(device.Received().size(), 1u);
        EXPECT_EQ(server.ConnectionCount(), 2);
    }
}

TEST(TcpLink, TriesToConnectAsOftenAsAllowedAndAtLeastOnce)
{
    const CapturedLog log;
    TConnectionParams params = Loopback(UnusedTcpPort());
    TTCPSocketPort port(params);

    EXPECT_EQ(FailureCodeOf([&] { port.Open(); }), DriverCode::NoConnection);
    EXPECT_THAT(log.Text(), testing::AllOf(HasSubstr(L"Repeat connect: 3/4"), Not(HasSubstr(L"4/4"))));
    params.CommandRetryCount = 0;
    EXPECT_EQ(FailureCodeOf([&] { port.Open(); }), DriverCode::NoConnection);
    EXPECT_EQ(FailureCodeOf([&] { port.Write(BeepCommand); }), DriverCode::NoConnection);
}

TEST(TcpLink, PortPurgesWhatIsPendingAndClosesOnlyOnAShortRead)
{
    const TcpServer server([](TcpSocket& client, const std::stop_token& stop) {
        client.Write(Bytes{1, 2, 3});
        StaySilent(client, stop);
    });
    const TConnectionParams params = Loopback(server.Port());
    TTCPSocketPort port(params);
    port.Open();
    EXPECT_EQ(port.ReadChar(), 1);

    port.Purge();
    port.SetCmdTimeout(10);

    EXPECT_EQ(port.ReadChar(), std::nullopt);
    EXPECT_TRUE(port.GetOpened());
    EXPECT_EQ(FailureCodeOf([&] { port.Read(1); }), DriverCode::NoConnection);
    EXPECT_FALSE(port.GetOpened());
}

TEST(TcpLink, ConnectsOverIpv6WhenTheHostIsSuchAnAddress)
{
    std::optional<TcpServer> server;
    if (FailureCodeOf([&] { server.emplace(StaySilent, IpVersion::V6); }) != DriverCode::Success)
        GTEST_SKIP() << "This machine has no IPv6 loopback.";
    const TConnectionParams params{.Timeout = Patience, .ComputerName = L"::1", .TCPPort = server->Port()};
    TTCPSocketPort port(params);

    port.Open();

    EXPECT_TRUE(Eventually([&] { return server->ConnectionCount() == 1; }));
}

TEST(TcpLink, SpeaksTlsFromVersion10To12ToATrustedDevice)
{
    const CertificateAuthority authority;
    authority.Trust();
    for (const int version : {TLS1_VERSION, TLS1_2_VERSION})
    {
        sim::Simulator device;
        const TcpServer server(OverTls(device, authority.Issue(), version));
        TConnectionParams params = Loopback(server.Port());
        params.TLSMode = 2;
        const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);

        EXPECT_EQ(Beep(*driver), BeepAnswer);
        EXPECT_EQ(Beep(*driver), BeepAnswer);
        EXPECT_EQ(server.ConnectionCount(), 1);
    }
}

TEST(TcpLink, RefusesAnUntrustedAnExpiredOrAnotherHostsCertificate)
{
    const CertificateAuthority authority;
    authority.Trust();
    for (const Credentials& credentials :
         {CertificateAuthority().Issue(), authority.Issue("127.0.0.1", -1), authority.Issue("127.0.0.2")})
    {
        const CapturedLog log;
        sim::Simulator device;
        const TcpServer server(OverTls(device, credentials));
        TConnectionParams params = Loopback(server.Port());
        params.TLSMode = 1;
        params.CommandRetryCount = 1;
        const auto driver = CreatePrinterDriver(ConnectionTypes::TcpSocket, params);

        EXPECT_EQ(FailureCodeOf([&] { Beep(*driver); }), DriverCode::NoConnection);
        EXPECT_FALSE(driver->GetPortOpened());
        EXPECT_THAT(log.Text(), HasSubstr(L"certificate verify failed"));
    }
}

TEST(IpAddress, Version4CountsABadPartAsZero)
{
    EXPECT_EQ(StrToIPv4(L"192.168.1.2"), 0xC0A80102);
    EXPECT_EQ(StrToIPv4(L"10.x.-1.300"), 0x0A000000u);
    EXPECT_EQ(StrToIPv4(L"1.2.3.4.5"), 0x01020304u);
    EXPECT_EQ(FailureOf([] { StrToIPv4(L"10.0.1"); }), L"Invalid IP address value 10.0.1");
}

TEST(IpAddress, Version6HasThreeNotations)
{
    EXPECT_EQ(StrToIPv6(L"1:2:3:4:5:6:7:aB:9"), (IPv6Address{0xAB, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(StrToIPv6(L"fe80::1"), (IPv6Address{1, 0, 0, 0, 0, 0, 0, 0xFE80}));
    EXPECT_EQ(StrToIPv6(L"::"), IPv6Address{});
    EXPECT_EQ(StrToIPv6(L"::ffff:192.168.1.2"), (IPv6Address{0x0102, 0xC0A8, 0xFFFF}));
    for (const auto* text :
         {L"", L"kassa", L"10.0.0.1", L"::1.2.3.4", L"::ffff:1.2.3.256", L"12345::1", L"1:::2", L"1:2:3:4:5:6:7:8::"})
        EXPECT_EQ(StrToIPv6(text), std::nullopt) << text;
}

} // namespace
} // namespace tovex::test
