/*
 * Runs real peers against each other over loopback UDP and checks what each side is told:
 * connections and refusals, ordering, timeouts, clocks and remote calls. The harness peers have no
 * service thread, so they make progress when a wait or a drain pumps them all, and sends made in
 * between pile up. A wait takes the first inbox message with a given identifier and leaves the
 * others, so a message that a test does not take is still there for a later wait or drain. Peers
 * listen on ports that the system picks, so tests ask for the address.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/PeerFrames.h"
#include "Platform/RakNet/RakPeerInterface.h"
#include "Platform/RakNet/Tests/PeerHarness.h"

namespace
{
// Five bytes: the identifier, then the value in network order, so (200, 1) gives 200, 0, 0, 0, 1.
// ValueOf is the inverse.
std::vector<uint8_t> Message(uint8_t identifier, uint32_t value)
{
    BitStream out;
    out.Write(identifier);
    out.Write(value);
    return std::vector<uint8_t>(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
}

uint32_t ValueOf(const ReceivedMessage& message)
{
    BitStream in(message.bytes.data(), message.bytes.size());
    // Steps over the identifier. A message too short for a value yields 0, as the failed read
    // zeroes its target.
    in.IgnoreBits(8);
    uint32_t value = 0;
    in.Read(value);
    return value;
}

bool SendMessage(RakPeerInterface* from, const SystemAddress& to, uint8_t identifier, uint32_t value,
                 PacketReliability reliability)
{
    const std::vector<uint8_t> bytes = Message(identifier, value);
    // Every message sent this way uses channel 0 and has a single target, so the order the tests
    // check is that of one stream.
    return from->Send(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()), HIGH_PRIORITY, reliability, 0,
                      to, false);
}
}  // namespace

TEST(Peer, ConnectsOnLoopbackAndKnowsEachOthersIdentity)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    ASSERT_TRUE(server && client);
    ReceivedMessage accepted, incoming;
    // The harness's own Connect would take both events out of the inboxes and drop them; here
    // their sender and identity are what is tested.
    ASSERT_TRUE(client->Connect("127.0.0.1", PeerHarness::AddressOf(server).port, nullptr, 0, 0, 10, 200));
    ASSERT_TRUE(harness.WaitFor(client, ID_CONNECTION_REQUEST_ACCEPTED, &accepted));
    ASSERT_TRUE(harness.WaitFor(server, ID_NEW_INCOMING_CONNECTION, &incoming));
    EXPECT_EQ(accepted.from, PeerHarness::AddressOf(server));
    // Asked about the unassigned address, a peer gives its own identity, which must equal the one
    // the other side was told.
    EXPECT_EQ(accepted.guid, server->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS));
    EXPECT_EQ(incoming.guid, client->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS));
    EXPECT_EQ(incoming.from.port, PeerHarness::AddressOf(client).port);
    EXPECT_TRUE(client->IsConnected(accepted.from));
    EXPECT_EQ(server->NumberOfConnections(), 1);
    // The address the server sees the client at has to be the one the client learned as its
    // external address.
    EXPECT_EQ(client->GetExternalID(accepted.from), incoming.from);
    EXPECT_EQ(client->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS).ToString(),
              std::to_string(client->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS).g));
}

TEST(Peer, ReliableOrderedMessagesArriveInOrder)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    ASSERT_TRUE(harness.Connect(client, server));
    const SystemAddress to = PeerHarness::AddressOf(server);
    // Nothing is pumped during this loop, so all 1000 messages are queued before the server gets
    // to receive one.
    for (uint32_t i = 0; i < 1000; ++i)
        ASSERT_TRUE(SendMessage(client, to, 200, i, RELIABLE_ORDERED));
    for (uint32_t i = 0; i < 1000; ++i)
    {
        ReceivedMessage message;
        // The wait returns the oldest matching message, so comparing its value with i finds a
        // loss, a duplicate or a swap at the first place it occurs.
        ASSERT_TRUE(harness.WaitFor(server, 200, &message)) << i;
        ASSERT_EQ(ValueOf(message), i);
    }
}

// A burst far larger than what the peer lets ENet queue at once: the frames held back still go
// out in order, and a connection closed with notice sends them before it goes.
TEST(Peer, ALongBurstArrivesWholeAndInOrderBeforeTheClosingNotice)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    ASSERT_TRUE(harness.Connect(client, server));
    const SystemAddress to = PeerHarness::AddressOf(server);
    constexpr uint32_t kBurst = 5000;
    for (uint32_t i = 0; i < kBurst; ++i)
        ASSERT_TRUE(SendMessage(client, to, 200, i, RELIABLE_ORDERED));
    // Closing comes before the first pump after the burst, while frames are still held back. A
    // close that dropped them would fail the loop below.
    client->CloseConnection(to, true);
    for (uint32_t i = 0; i < kBurst; ++i)
    {
        // Each wait pumps the client too, which gives it the chance to pass on more of the
        // held-back frames.
        ReceivedMessage message;
        ASSERT_TRUE(harness.WaitFor(server, 200, &message)) << i;
        ASSERT_EQ(ValueOf(message), i);
    }
    EXPECT_TRUE(harness.WaitFor(server, ID_DISCONNECTION_NOTIFICATION));
}

// One send to several players, where one of them still holds frames back from a burst: each
// gets every message once and in its own order, and a target that is not connected counts as
// a failed send.
TEST(Peer, ASendToEachReachesEveryTargetInOrderBehindItsHeldBackFrames)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* behind = harness.StartPeer();
    RakPeerInterface* idle = harness.StartPeer();
    ASSERT_TRUE(harness.Connect(behind, server));
    ASSERT_TRUE(harness.Connect(idle, server));
    // The unconnected address sits in the middle, so the loop over the targets has to go on past a
    // failure to reach the last one.
    const SystemAddress targets[] = {PeerHarness::AddressOf(behind), SystemAddress("127.0.0.1", 9), PeerHarness::AddressOf(idle)};
    constexpr uint32_t kBurst = 700;   // more than the peer lets ENet queue at once
    // Only the first target gets the burst; the shared messages then carry on its numbering from
    // 700.
    for (uint32_t i = 0; i < kBurst; ++i)
        ASSERT_TRUE(SendMessage(server, targets[0], 200, i, RELIABLE_ORDERED));
    constexpr uint32_t kShared = 300;
    for (uint32_t i = 0; i < kShared; ++i)
    {
        const std::vector<uint8_t> bytes = Message(200, kBurst + i);
        BitStream stream;
        stream.Write(reinterpret_cast<const char*>(bytes.data()), uint32_t(bytes.size()));
        // The result counts failed targets: the unconnected one, and no other.
        ASSERT_EQ(server->SendToEach(&stream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, targets, 3), 1u) << i;
    }
    for (uint32_t i = 0; i < kBurst + kShared; ++i)
    {
        ReceivedMessage message;
        ASSERT_TRUE(harness.WaitFor(behind, 200, &message)) << i;
        ASSERT_EQ(ValueOf(message), i);
    }
    // This peer never got the burst, so its first value is 700. Its messages gathered in the inbox
    // while the loop above was pumping.
    for (uint32_t i = kBurst; i < kBurst + kShared; ++i)
    {
        ReceivedMessage message;
        ASSERT_TRUE(harness.WaitFor(idle, 200, &message)) << i;
        ASSERT_EQ(ValueOf(message), i);
    }
    // A message delivered twice would still be here, since the waits took out exactly one per
    // value.
    EXPECT_TRUE(harness.Drain(idle, 50).empty());
    BitStream empty;
    // An empty stream fails for each of the three targets, connected or not.
    EXPECT_EQ(server->SendToEach(&empty, HIGH_PRIORITY, RELIABLE_ORDERED, 0, targets, 3), 3u);
}

// A threaded peer sends what is queued when its service thread wakes, which without incoming
// traffic is only after its sleep; a flush puts the sends on the wire at once, in order.
TEST(Peer, AFlushSendsAThreadedPeersQueuedMessagesAtOnce)
{
    PeerHarness harness;
    RakPeerInterface* receiver = harness.StartPeer();
    // Made outside the harness, so no wait or drain services it: what it sends goes out through
    // its own thread or the flush.
    RakPeerInterface sender;
    SocketDescriptor socket(0, "127.0.0.1");
    // The sleep of 1500 ms is far longer than the 300 ms that each wait below allows, so messages
    // left for the thread to send would come too late.
    ASSERT_TRUE(sender.Startup(4, 1500, &socket, 1));
    sender.SetMaximumIncomingConnections(4);
    // The connection is opened from the receiver's side, as the harness can pump that peer while
    // the sender's thread answers.
    ASSERT_TRUE(receiver->Connect("127.0.0.1", PeerHarness::AddressOf(&sender).port, nullptr, 0));
    ASSERT_TRUE(harness.WaitFor(receiver, ID_CONNECTION_REQUEST_ACCEPTED));
    // The receiver's acknowledgement of the handshake wakes the sender once; let that pass. The
    // receiver's next datagram, a ping, is half a second after the handshake.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const SystemAddress to = PeerHarness::AddressOf(receiver);
    constexpr uint32_t kCount = 20;
    for (uint32_t i = 0; i < kCount; ++i)
        ASSERT_TRUE(SendMessage(&sender, to, 200, i, RELIABLE_ORDERED));
    sender.FlushSends();
    for (uint32_t i = 0; i < kCount; ++i)
    {
        ReceivedMessage message;
        ASSERT_TRUE(harness.WaitFor(receiver, 200, &message, 300)) << i;
        ASSERT_EQ(ValueOf(message), i);
    }
}

TEST(Peer, StaleSequencedMessageIsDropped)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    ASSERT_TRUE(harness.Connect(client, server));
    const SystemAddress to = PeerHarness::AddressOf(server);
    // Reverses the order on the wire without relying on a real network: the first message is kept
    // until the second has gone out.
    client->HoldBackNextSequencedMessageForTesting();
    ASSERT_TRUE(SendMessage(client, to, 201, 1, UNRELIABLE_SEQUENCED));
    ASSERT_TRUE(SendMessage(client, to, 201, 2, UNRELIABLE_SEQUENCED));   // goes out before 1
    ReceivedMessage newer;
    ASSERT_TRUE(harness.WaitFor(server, 201, &newer));
    EXPECT_EQ(ValueOf(newer), 2u);
    // The drain keeps pumping after the newer message has arrived, so that the held one has time
    // to turn up if it were not dropped.
    for (const ReceivedMessage& message : harness.Drain(server, 200))
        EXPECT_NE(message.Identifier(), 201) << "the older message came through";
}

TEST(Peer, WrongPasswordFullServerAndRepeatedConnectAreRefused)
{
    PeerHarness harness;
    // One connection slot: the first client fills it, and the second must be refused although its
    // password is right.
    RakPeerInterface* server = harness.StartPeer(1, 1);
    RakPeerInterface* first = harness.StartPeer();
    RakPeerInterface* second = harness.StartPeer();
    RakPeerInterface* guesser = harness.StartPeer();
    server->SetIncomingPassword("secret", 6);
    const unsigned short port = PeerHarness::AddressOf(server).port;

    ASSERT_TRUE(guesser->Connect("127.0.0.1", port, "wrong", 5, 0, 10, 200));
    EXPECT_TRUE(harness.WaitFor(guesser, ID_INVALID_PASSWORD));

    ASSERT_TRUE(harness.Connect(first, server, "secret"));
    ASSERT_TRUE(second->Connect("127.0.0.1", port, "secret", 6, 0, 10, 200));
    EXPECT_TRUE(harness.WaitFor(second, ID_NO_FREE_INCOMING_CONNECTIONS));
    EXPECT_TRUE(harness.Drain(first, 100).empty());    // its players hear nothing
    // A drain of 0 ms does not pump; it takes what the earlier pumps left. Connect already took
    // the first client's event, so anything here would come from the refused attempts.
    EXPECT_TRUE(harness.Drain(server, 0).empty());

    // The server is still full at this point, yet a peer it already holds must hear that it is
    // connected, not that there is no free slot.
    ASSERT_TRUE(first->Connect("127.0.0.1", port, "secret", 6, 0, 10, 200));
    EXPECT_TRUE(harness.WaitFor(first, ID_ALREADY_CONNECTED));
}

TEST(Peer, BannedAddressIsRefused)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    // The ban names an address without a port, so it covers the client whatever port the system
    // gave it.
    server->AddToBanList("127.0.0.1");
    ASSERT_TRUE(client->Connect("127.0.0.1", PeerHarness::AddressOf(server).port, nullptr, 0, 0, 10, 200));
    EXPECT_TRUE(harness.WaitFor(client, ID_CONNECTION_BANNED));
}

TEST(Peer, NoListenerFailsAfterTheAttempts)
{
    PeerHarness harness;
    RakPeerInterface* silent = harness.StartPeer();
    // Read while the peer is still up. After the shutdown this is a port that was valid a moment
    // ago and has no listener; the harness skips the inactive peer when it pumps.
    const unsigned short port = PeerHarness::AddressOf(silent).port;
    silent->Shutdown(0);
    RakPeerInterface* client = harness.StartPeer();
    const auto start = std::chrono::steady_clock::now();
    // Two attempts at an interval of 50 ms, so the failure has to come after about 100 ms and well
    // within the wait of 3 seconds.
    ASSERT_TRUE(client->Connect("127.0.0.1", port, nullptr, 0, 0, 2, 50));
    EXPECT_TRUE(harness.WaitFor(client, ID_CONNECTION_ATTEMPT_FAILED, nullptr, 3000));
    // Two attempts 50 ms apart, on a clock of whole milliseconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99));
    // An empty host fails in the call itself, without a later event, and so does a peer that was
    // not started.
    EXPECT_FALSE(client->Connect("", port, nullptr, 0));
    RakPeerInterface unstarted;
    EXPECT_FALSE(unstarted.Connect("127.0.0.1", port, nullptr, 0));
}

TEST(Peer, ShutdownAndSilenceAreReportedAtTheOtherSide)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* leaving = harness.StartPeer();
    RakPeerInterface* silent = harness.StartPeer();
    ASSERT_TRUE(harness.Connect(leaving, server));
    ASSERT_TRUE(harness.Connect(silent, server));
    const SystemAddress silentAddress = PeerHarness::AddressOf(silent);

    // The address is taken before the shutdown, for comparison with the notice that the server
    // gets.
    const unsigned short leavingPort = PeerHarness::AddressOf(leaving).port;
    leaving->Shutdown(0);
    ReceivedMessage notice;
    ASSERT_TRUE(harness.WaitFor(server, ID_DISCONNECTION_NOTIFICATION, &notice));
    EXPECT_EQ(notice.from.port, leavingPort);

    // A short timeout keeps the test quick; the wait below allows 5 seconds, as detection need not
    // happen right at 300 ms.
    server->SetTimeoutTime(300, UNASSIGNED_SYSTEM_ADDRESS);
    // The paused peer stays open and sends no notice, so the server can learn of the loss from the
    // silence alone. That is what tells this case from the shutdown above.
    silent->SetServicePausedForTesting(true);
    ReceivedMessage lost;
    ASSERT_TRUE(harness.WaitFor(server, ID_CONNECTION_LOST, &lost, 5000));
    EXPECT_EQ(lost.from.port, silentAddress.port);
    EXPECT_EQ(server->NumberOfConnections(), 0);
}

TEST(Peer, TimestampsArriveInTheReceiversClock)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    // Both clocks stand still, 1000000 apart, so the expected time is exact however long the
    // packets take: 5000123 - 1000000 = 4000123.
    client->SetTimeSource([] { return RakNetTime(5000000); });
    server->SetTimeSource([] { return RakNetTime(4000000); });
    ASSERT_TRUE(harness.Connect(client, server));
    BitStream out;
    out.Write(uint8_t(ID_TIMESTAMP));
    out.Write(uint64_t(5000123));
    out.Write(uint8_t(210));
    ASSERT_TRUE(client->Send(&out, HIGH_PRIORITY, RELIABLE_ORDERED, 0, PeerHarness::AddressOf(server), false));
    ReceivedMessage message;
    ASSERT_TRUE(harness.WaitFor(server, ID_TIMESTAMP, &message));
    // The identifier, eight bytes of time and the inner identifier: 1 + 8 + 1. The rewrite changes
    // the time in place and must leave byte 9 alone.
    ASSERT_EQ(message.bytes.size(), 10u);
    EXPECT_EQ(ReadBigEndian64(message.bytes.data() + 1), 4000123u);
    EXPECT_EQ(message.bytes[9], 210);
}

namespace
{
// What the handler saw of one call, copied out so that a test can check it after the handler has
// returned.
struct HeardCall
{
    BitSize_t bits = 0;
    SystemAddress sender;
    RakNetTime timestamp = 0;
    std::string name;
    uint32_t value = 0;
};
// Handlers are plain functions without a context argument, so the calls are gathered in a global,
// which a test has to clear before it counts.
std::vector<HeardCall> gHeard;

void HearCall(RPCParameters* parameters)
{
    HeardCall heard;
    heard.bits = parameters->numberOfBitsOfData;
    heard.sender = parameters->sender;
    heard.timestamp = parameters->remoteTimestamp;
    heard.name = parameters->functionName;
    // The bit count is rounded up to whole bytes: 33 bits are read from 5.
    BitStream in(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    in.Read(heard.value);
    gHeard.push_back(heard);
}
}  // namespace

TEST(Peer, RemoteProcedureReachesItsHandlerOrIsReturnedAsAPacket)
{
    PeerHarness harness;
    // The last argument makes the harness receive with calls being run. The client is started
    // without it, so its calls come back as packets, which the second half needs.
    RakPeerInterface* server = harness.StartPeer(4, 4, true);
    RakPeerInterface* client = harness.StartPeer();
    client->SetTimeSource([] { return RakNetTime(5000); });
    server->SetTimeSource([] { return RakNetTime(1000); });
    ASSERT_TRUE(harness.Connect(client, server));
    server->RegisterAsRemoteProcedureCall("Hear", &HearCall);
    gHeard.clear();

    BitStream arguments;
    arguments.Write(uint32_t(77));
    // An odd bit makes 33 in all, which shows that the count travels in bits and is not rounded to
    // bytes.
    arguments.Write1();
    const RakNetTime stamp = 5000;
    ASSERT_TRUE(client->RPC("Hear", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, PeerHarness::AddressOf(server),
                            false, &stamp));
    ASSERT_TRUE(client->RPC("Hear", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, PeerHarness::AddressOf(server),
                            false, nullptr));
    // Pumping runs the handler. The loop ends at the second call or gives up after 500 short
    // drains, so a lost call fails the check below instead of hanging.
    for (int i = 0; i < 500 && gHeard.size() < 2; ++i)
        harness.Drain(server, 2);
    ASSERT_EQ(gHeard.size(), 2u);
    EXPECT_EQ(gHeard[0].bits, 33u);
    EXPECT_EQ(gHeard[0].name, "Hear");
    EXPECT_EQ(gHeard[0].value, 77u);
    EXPECT_EQ(gHeard[0].sender.port, PeerHarness::AddressOf(client).port);
    EXPECT_EQ(gHeard[0].timestamp, 1000u);   // in the server's clock
    EXPECT_EQ(gHeard[1].timestamp, 0u);      // the second call carried none

    // The client returns a call to it as a packet and can run it by hand.
    client->RegisterAsRemoteProcedureCall("Hear", &HearCall);
    ASSERT_TRUE(server->RPC("Hear", &arguments, HIGH_PRIORITY, RELIABLE_ORDERED, 0, PeerHarness::AddressOf(client),
                            false, nullptr));
    ReceivedMessage call;
    ASSERT_TRUE(harness.WaitFor(client, ID_RPC, &call));
    // Null means that the call was run; otherwise the result is an error text.
    EXPECT_EQ(client->HandleRPCPacket(call.bytes.data(), int(call.bytes.size()), call.from), nullptr);
    EXPECT_EQ(gHeard.size(), 3u);
    // Five bytes end in the middle of the name, after "He".
    EXPECT_NE(client->HandleRPCPacket(call.bytes.data(), 5, call.from), nullptr);
    // A name holding a NUL is malformed, not a call to the name's first part.
    std::vector<uint8_t> nameWithNul(call.bytes.begin(), call.bytes.end());
    ASSERT_EQ(nameWithNul[2], 4u);   // after the identifier and the timestamp flag: "Hear"
    // Index 2 is the name length and the name starts at 3, so this replaces its second letter and
    // leaves the length valid.
    nameWithNul[4] = 0;
    EXPECT_STREQ(client->HandleRPCPacket(nameWithNul.data(), int(nameWithNul.size()), call.from),
                 "Malformed remote procedure call");
    EXPECT_EQ(gHeard.size(), 3u);
    client->UnregisterAsRemoteProcedureCall("Hear");
    // The same bytes that ran before now fail, as their name no longer has a handler.
    EXPECT_NE(client->HandleRPCPacket(call.bytes.data(), int(call.bytes.size()), call.from), nullptr);
}

TEST(Peer, GarbageDatagramsAreDroppedAndTheConnectionGoesOn)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    ASSERT_TRUE(harness.Connect(client, server));
    // A plain socket bypasses the peer classes, so the bytes reach the server's port without any
    // framing.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(PeerHarness::AddressOf(server).port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // A fixed seed gives the same datagrams in each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (int i = 0; i < 200; ++i)
    {
        uint8_t datagram[64];
        // Lengths run from 1 to 64, the size of the buffer, and then start again.
        const size_t length = 1 + i % 64;
        for (size_t b = 0; b < length; ++b)
        {
            seed = seed * 1103515245u + 12345u;
            // The middle bits are used because the low bits of such a generator repeat after a
            // short cycle.
            datagram[b] = uint8_t(seed >> 16);
        }
        if (i % 10 == 0)
            datagram[0] = 0xFF;   // a ping's first byte
        ::sendto(fd, datagram, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
    }
    ::close(fd);
    // Noise must not surface as a message or an event, and the message sent next shows that the
    // existing connection still works.
    EXPECT_TRUE(harness.Drain(server, 100).empty());
    ASSERT_TRUE(SendMessage(client, PeerHarness::AddressOf(server), 205, 9, RELIABLE_ORDERED));
    ReceivedMessage message;
    ASSERT_TRUE(harness.WaitFor(server, 205, &message));
    EXPECT_EQ(ValueOf(message), 9u);
    EXPECT_EQ(server->NumberOfConnections(), 1);
}

TEST(Peer, UnconnectedPingIsAnsweredWithAPong)
{
    PeerHarness harness;
    RakPeerInterface* server = harness.StartPeer();
    RakPeerInterface* client = harness.StartPeer();
    // No connection is opened first; the answer still reaches the client's inbox as a message,
    // with the server's address as its sender.
    client->Ping("127.0.0.1", PeerHarness::AddressOf(server).port, false);
    ReceivedMessage pong;
    ASSERT_TRUE(harness.WaitFor(client, ID_PONG, &pong));
    EXPECT_EQ(pong.from, PeerHarness::AddressOf(server));
}
