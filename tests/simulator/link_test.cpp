/*
 * Checks how bytes from a host become commands and answers, how injected faults disturb that
 * exchange, and how the TCP server carries it. Most tests feed a Link directly and compare the
 * bytes it would send, with no socket involved. An unconfirmed answer belongs to the simulator,
 * not the link, so a new link or connection can still fetch it. The count of beeps tells whether
 * the device acted, whatever the host heard.
 */
#include "support/simulator/tcp_server.h"

#include <gtest/gtest.h>
#include <winsock2.h>

namespace tovex::sim
{
namespace
{

using namespace std::chrono_literals;

// A start byte, the length of the body, the body, and a check byte that is the exclusive or of
// length and body: 05 ^ 13 ^ 1E = 08.
const Octets FramedBeep = "02 05 | 13 1E 00 00 00 | 08"_hex;
const Octets FramedBeepAnswer = "02 03 | 13 00 1E | 0E"_hex;
const Octets Ack = "06"_hex;
const Octets Nak = "15"_hex;
const Octets Enq = "05"_hex;

class SimulatorLink : public testing::Test
{
protected:
    Octets Say(const Octets& bytes) { return FLink.Receive(bytes).Data(); }

    Simulator FDevice;
    // Holds on to the simulator, so it must be declared after it.
    Link FLink{FDevice};
};

TEST_F(SimulatorLink, RepeatsAnAnswerUntilTheHostConfirmsIt)
{
    // Nak in reply to Enq means that no answer is waiting. In the next line the same byte rejects
    // a frame whose check byte is 09 instead of 08.
    EXPECT_EQ(Say(Enq), Nak);
    EXPECT_EQ(Say("02 05 13 1E 00 00 00 09"_hex), Nak);
    // Half a frame brings no reply and is kept until the rest arrives.
    EXPECT_EQ(Say("02 05 13 1E"_hex), Octets());
    EXPECT_EQ(Say("00 00 00 08"_hex), Ack + FramedBeepAnswer);
    EXPECT_EQ(Say(Nak + Enq), Ack + FramedBeepAnswer);
    EXPECT_EQ(Say(Ack + Enq), Nak);
    // One execution in spite of the bad frame and the repeated answer.
    EXPECT_EQ(FDevice.Trace(), "13");
}

TEST_F(SimulatorLink, SwitchesToPlainTransferForOneConnection)
{
    EXPECT_EQ(Say("02 06 | FE 05 00 00 00 00 | FD"_hex), "06 | 02 02 FE 00 FC"_hex);
    // After the switch a message is just its length and body, without start or check byte. The new
    // link below still speaks the framed form, so the mode is the connection's own.
    EXPECT_EQ(Say(Ack + "05 | 13 1E 00 00 00"_hex), "03 | 13 00 1E"_hex);
    EXPECT_EQ(Link(FDevice).Receive(Enq).Data(), Nak);
}

TEST_F(SimulatorLink, ReplaysTheAnswerToARepeatedFrameNumber)
{
    // The length counts the two-byte frame number and the body, 2 + 1 = 3. The last two bytes are
    // the checksum.
    const Octets deviceType = "8F 03 00 | 01 00 | FC | 7D E6"_hex;
    FDevice.Script(0xFC, "8F 9F"_hex);
    EXPECT_EQ(Say("8F 00 00 0F 1D"_hex), "8F 02 00 | 00 00 | A8 69"_hex);
    // A wrong checksum is met with silence here, not with Nak.
    EXPECT_EQ(Say("8F 03 00 01 00 FC 7D E7"_hex), Octets());

    const Octets answer = Say(deviceType);
    // Inside a frame 8F travels as 9F 81 and 9F as 9F 83. The length of 6 counts the bytes before
    // this replacement: two of number and FC 00 8F 9F.
    EXPECT_EQ(answer, "8F 06 00 | 01 00 | FC 00 9F 81 9F 83 | DA 5D"_hex);
    EXPECT_EQ(Say(deviceType), answer);
    // Both deliveries are recorded but the device ran the command once. Running it again would
    // repeat a sale whose answer was lost.
    EXPECT_EQ(FDevice.Received().size(), 2u);
    EXPECT_EQ(FDevice.Trace(), "FC");
}

TEST(SimulatorFaults, StrikeBeforeOrAfterTheDeviceActs)
{
    // Rows with no beep strike before the device acts, the others after it. The bad check byte row
    // alters 1E to 5E and leaves the check at 0E. The long answer keeps its length at 3 but counts
    // the extra byte in the check, 0E ^ 55 = 5B.
    const struct
    {
        Fault What;
        Octets Heard;
        int Beeps;
        bool HangsUp = false;
    } cases[] = {
        {Fault::Nak(), Nak, 0},
        {Fault::LostCommand(), {}, 0},
        {Fault::DropBefore(), {}, 0, true},
        {Fault::Error(0x6B), "06 | 02 02 13 6B 7A"_hex, 0},
        {Fault::ForeignAnswer(0x7E, "FC 00 01"_hex), "06 | 02 03 FC 00 01 FE"_hex, 0},
        {Fault::ErrorAfter(0x6B), "06 | 02 02 13 6B 7A"_hex, 1},
        {Fault::LostAck(), FramedBeepAnswer, 1},
        {Fault::NoiseBeforeAck("FF"_hex), "FF"_hex + Ack + FramedBeepAnswer, 1},
        {Fault::ChangedAck(), "86"_hex + FramedBeepAnswer, 1},
        {Fault::ChangedReply("86 15"_hex), "86 15"_hex, 1},
        {Fault::SilenceBeforeAck(), {}, 1},
        {Fault::Noise("55"_hex), Ack + "55"_hex + FramedBeepAnswer, 1},
        {Fault::BadCheckByte(), "06 | 02 03 13 00 5E 0E"_hex, 1},
        {Fault::SplitAnswer(), Ack + FramedBeepAnswer, 1},
        {Fault::CutAnswer(), "06 | 02 03 13"_hex, 1},
        {Fault::LongAnswer("55"_hex), "06 | 02 03 13 00 1E 55 5B"_hex, 1},
        {Fault::LostAnswer(), Ack, 1},
        {Fault::DropAfter(), Ack, 1, true},
        {Fault::SilenceAfter(), Ack, 1},
    };
    for (const auto& fault : cases)
    {
        SCOPED_TRACE(static_cast<int>(fault.What.Type));
        // A new device for each row, or an answer left unconfirmed would leak into the next.
        Simulator device;
        device.Inject(fault.What);
        const Reaction reaction = Link(device).Receive(FramedBeep);
        EXPECT_EQ(reaction.Data(), fault.Heard);
        EXPECT_EQ(reaction.HangUp, fault.HangsUp);
        EXPECT_EQ(device.State().Beeps, fault.Beeps);
    }
}

TEST(SimulatorFaults, ASilencedLinkStaysOpenAndHearsNothingWhileANewOneIsAnswered)
{
    for (const auto& [fault, heard] : {std::pair(Fault::SilenceAfter(), Ack), {Fault::SilenceBeforeAck(), Octets()}})
    {
        SCOPED_TRACE(static_cast<int>(fault.Type));
        Simulator device;
        device.Inject(fault);
        Link link(device);
        EXPECT_EQ(link.Receive(FramedBeep).Data(), heard);
        // Neither the request for the answer nor a complete new frame gets through; the frame is
        // not even recorded, as the count of one below shows.
        const Reaction reaction = link.Receive(Enq + FramedBeep);
        EXPECT_EQ(reaction.Data(), Octets());
        EXPECT_FALSE(reaction.HangUp);

        EXPECT_EQ(Link(device).Receive(Enq).Data(), Ack + FramedBeepAnswer);
        EXPECT_EQ(device.State().Beeps, 1);
        EXPECT_EQ(device.Received().size(), 1u);
    }
}

TEST_F(SimulatorLink, KeepsItsOwnAnswerWhenAnEarlierOneGoesInItsPlace)
{
    FDevice.Inject(Fault::EarlierAnswer(0x7E, 0x13), {.Nth = 2});
    EXPECT_EQ(Say(FramedBeep), Ack + FramedBeepAnswer);
    EXPECT_EQ(Say(Ack + FramedBeep), Ack + FramedBeepAnswer);
    // The second command got the first one's answer in its place. Its own answer, with error 7E,
    // is what waits afterwards, and the beep count stays at 1 because that command failed.
    EXPECT_EQ(Say(Enq), Ack + "02 02 | 13 7E | 6F"_hex);
    EXPECT_EQ(FDevice.State().Beeps, 1);
}

TEST(SimulatorFaults, WaitForTheirCommandAndTurn)
{
    Simulator device;
    device.Inject(Fault::Error(0x50), {.On = 0x13, .Nth = 2, .Times = 2});
    Octets errors;
    for (const std::uint8_t code : "13 10 13 10 13 13"_hex)
        errors.U8(device.Execute(Octets{code}.U32(30))[1]);
    // Only command 13 counts towards the turn: its second and third uses fail, at positions 3 and
    // 5, and the fourth succeeds.
    EXPECT_EQ(errors, "00 00 50 00 50 00"_hex);
    EXPECT_TRUE(device.FaultsSpent());
}

class Caller
{
public:
    explicit Caller(std::uint16_t port) : FSocket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~Caller() { closesocket(FSocket); }

    // Fewer bytes come back only when the connection ends.
    Octets Say(const Octets& bytes, std::size_t expected)
    {
        send(FSocket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
        Octets heard;
        // Reading blocks, so asking for more bytes than will come on an open connection waits
        // without end.
        for (char byte; heard.size() < expected && recv(FSocket, &byte, 1, 0) == 1;)
            heard.U8(byte);
        return heard;
    }

private:
    SOCKET FSocket;
};

TEST(SimulatorServer, KeepsAnUnconfirmedAnswerAcrossConnectionsAndStopsWithCallersOnTheLine)
{
    Simulator device;
    // Optional, so that the test can stop the server while its callers are still connected.
    std::optional<TcpServer> server(std::in_place, device);
    device.Inject(Fault::DropAfter());
    // Seven bytes would be Ack and the whole answer, but the connection drops after the first.
    EXPECT_EQ(Caller(server->Port()).Say(FramedBeep, 7), Ack);

    Caller idle(server->Port());
    EXPECT_EQ(idle.Say(Enq, 7), Ack + FramedBeepAnswer);
    EXPECT_EQ(device.State().Beeps, 1);

    // The answer is due in an hour, so the stop below has to cut the wait short.
    device.Inject(Fault::LateAnswer(1h));
    Caller waiting(server->Port());
    EXPECT_EQ(waiting.Say(FramedBeep, 1), Ack);
    // Connections that have ended are counted too.
    EXPECT_EQ(server->ConnectionCount(), 3);
    server.reset();
    EXPECT_EQ(waiting.Say({}, 1), Octets());
}

} // namespace
} // namespace tovex::sim
