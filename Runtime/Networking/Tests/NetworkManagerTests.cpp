/*
 * Runs servers, clients and bare RakNet peers over the loopback address in one process and checks
 * how NetworkManager answers joins, departures, view ID requests, proxied traffic and malformed
 * messages. The peers make progress only while a test pumps their managers, so a test starts an
 * action, pumps until its effect shows, then compares player lists, log lines and the
 * notifications heard so far. Bare peers send messages byte by byte where a real client would not
 * produce them. Some tests skip the network and call a handler or ProcessPacket directly.
 * Notifications pile up until they are cleared, so the order of clearing and waiting matters.
 */
#include "Runtime/Networking/Tests/NetworkSessionFixture.h"

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/RemoteProcedureCall.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkProtocol.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The form in which log messages print a local peer's address.
std::string Loopback(uint16_t port)
{
    return "127.0.0.1:" + std::to_string(port);
}
}  // namespace

TEST_F(NetworkSessionTest, JoiningHandsOutPlayerIDsInOrderAndNotifiesBothSides)
{
    LogCapture capture;
    StartServer();
    EXPECT_EQ(ValuesOf("OnServerInitialized"), std::vector<int32_t>{0});
    NetworkManager* first = AddClient();
    NetworkManager* second = AddClient();
    // Only the first client logs information; the second keeps its default level, which lets the
    // checks below tell the two apart.
    first->SetDebugLevel(1);
    ASSERT_TRUE(Join(first));
    ASSERT_TRUE(Join(second));
    // A client finishing its join does not by itself show that the server has been pumped far
    // enough, so its count is awaited separately.
    ASSERT_TRUE(PumpManagersUntil([&] { return server->GetPlayerCount() == 2; }, managers));

    EXPECT_EQ(first->GetPlayerID(), 1);
    EXPECT_EQ(second->GetPlayerID(), 2);
    EXPECT_EQ(ValuesOf("OnPlayerConnected"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ValuesOf("OnConnectedToServer").size(), 2u);
    EXPECT_TRUE(capture.Contains("Set player ID to 1\n", kLogTypeLog));
    EXPECT_FALSE(capture.Contains("Set player ID to 2\n", kLogTypeLog));   // that client logs errors only

    // The server's records hold each client's own address; each client holds one for its server.
    EXPECT_EQ(server->GetPlayers()[0].address.port, first->GetListenPort());
    EXPECT_FALSE(server->GetPlayers()[0].proxied);
    // RakNet returns a peer's own GUID when asked about the unassigned address.
    EXPECT_EQ(server->GetPlayers()[0].guid, first->GetPeer()->GetGuidFromSystemAddress(UNASSIGNED_SYSTEM_ADDRESS).ToString());
    ASSERT_EQ(first->GetPlayers().size(), 1u);
    EXPECT_EQ(first->GetPlayers()[0].playerID, 0);
    // -1 has all 32 bits set, so the client starts with every group enabled.
    EXPECT_EQ(first->GetGroupMask(), -1);
    // Two batches of 50 per client: the second client owns batches 2 and 3.
    NetworkViewID id;
    // 150 / 50 = 3, the second client's last batch; batches 0 and 1 went to the first client. The
    // server can name the owner, while the first client, which does not own the ID, answers 0, the
    // server's player ID.
    id.SetAllocatedID(150);
    EXPECT_TRUE(second->WasViewIdAllocatedByMe(id));
    EXPECT_EQ(server->GetOwnerOfViewID(id), 2);
    EXPECT_EQ(first->GetOwnerOfViewID(id), 0);
}

TEST_F(NetworkSessionTest, LeavingIsReportedOnBothSidesAndIDsAreNotReused)
{
    StartServer();
    NetworkManager* first = AddClient();
    NetworkManager* second = AddClient();
    ASSERT_TRUE(Join(first));
    ASSERT_TRUE(Join(second));
    // Read while the client is still connected, for the log message expected after it has left.
    const uint16_t secondPort = second->GetListenPort();

    LogCapture capture;
    server->SetDebugLevel(1);
    second->Disconnect(0, true);
    ASSERT_TRUE(PumpManagersUntil([&] { return server->GetPlayerCount() == 1; }, managers));
    EXPECT_TRUE(capture.Contains("A client has disconnected from this server. Player ID 2, IP " + Loopback(secondPort),
                                 kLogTypeLog));
    EXPECT_EQ(ValuesOf("OnPlayerDisconnected"), std::vector<int32_t>{2});
    EXPECT_EQ(ValuesOf("OnDisconnectedFromServer"), std::vector<int32_t>{19});   // the leaving client's own

    // Player ID 2 is not given out again while the server keeps running, so the same client
    // returns as 3.
    ASSERT_TRUE(Join(second));
    EXPECT_EQ(second->GetPlayerID(), 3);

    // Drops the notifications from the first departure, so the list below holds just those of the
    // shutdown.
    HeardNetworkMessages().clear();
    server->Disconnect(0, true);
    // Each client learns of the shutdown from a message, so both must be pumped until they stop
    // being clients.
    ASSERT_TRUE(PumpManagersUntil([&] { return !first->IsClient() && !second->IsClient(); }, managers));
    EXPECT_EQ(capture.CountOf("The server has disconnected from the client. Most likely the server has shut down."), 2u);
    EXPECT_EQ(ValuesOf("OnDisconnectedFromServer"), (std::vector<int32_t>{19, 19, 19}));   // the server's, then both
    EXPECT_EQ(first->GetPlayerCount(), 0);

    StartServer();
    ASSERT_TRUE(Join(first));
    EXPECT_EQ(first->GetPlayerID(), 1);   // the server's reset starts the count again
}

TEST_F(NetworkSessionTest, WrongPasswordAndFullServerFailToConnect)
{
    LogCapture capture;
    server->SetIncomingPassword("secret");
    // Room for a single player. The refused guess must not use it up, as the next client joins
    // with the right password.
    StartServer(1);
    NetworkManager* guesser = AddClient();
    ASSERT_EQ(guesser->Connect("127.0.0.1", port, "wrong"), 0);
    ASSERT_TRUE(PumpManagersUntil([] { return !ValuesOf("OnFailedToConnect").empty(); }, managers));
    EXPECT_EQ(ValuesOf("OnFailedToConnect"), std::vector<int32_t>{23});
    EXPECT_TRUE(capture.Contains("The remote system is using a password and has refused our connection because we did "
                                 "not set the correct password.",
                                 kLogTypeError));
    EXPECT_FALSE(capture.ContainsSubstring("wrong"));   // no password is logged

    NetworkManager* first = AddClient();
    ASSERT_TRUE(Join(first, "secret"));
    // The earlier failure would otherwise satisfy the wait below at once.
    HeardNetworkMessages().clear();
    NetworkManager* late = AddClient();
    ASSERT_EQ(late->Connect("127.0.0.1", port, "secret"), 0);
    ASSERT_TRUE(PumpManagersUntil([] { return !ValuesOf("OnFailedToConnect").empty(); }, managers));
    EXPECT_EQ(ValuesOf("OnFailedToConnect"), std::vector<int32_t>{18});
    EXPECT_TRUE(capture.Contains("The system we attempted to connect to is not accepting new connections.", kLogTypeError));
    EXPECT_EQ(server->GetPlayerCount(), 1);
}

TEST_F(NetworkSessionTest, DisablingReceiveInAHandlerLeavesTheRestQueued)
{
    StartServer();
    NetworkManager* first = AddClient();
    NetworkManager* second = AddClient();
    ASSERT_EQ(first->Connect("127.0.0.1", port, ""), 0);
    ASSERT_EQ(second->Connect("127.0.0.1", port, ""), 0);
    // Only the clients run until both have sent their joins.
    ASSERT_TRUE(PumpManagersUntil([&] {
        return first->GetServerAddress() != UNASSIGNED_SYSTEM_ADDRESS &&
               second->GetServerAddress() != UNASSIGNED_SYSTEM_ADDRESS;
    }, {first, second}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));   // both joins reach the server's queue
    // Runs inside server->Update(), while the first of the two joins is being handled, so
    // receiving is switched off in the middle of the queue.
    gOnNetworkMessage = [&](const HeardNetworkMessage& heard) {
        if (heard.message == "OnPlayerConnected")
            server->SetReceiveEnabled(false);
    };
    server->Update();
    EXPECT_EQ(server->GetPlayerCount(), 1);
    // A second update with receiving off must leave the other join where it is; it may be neither
    // handled nor dropped.
    server->Update();
    EXPECT_EQ(server->GetPlayerCount(), 1);
    // Removed before receiving resumes, or the second join would switch it off again.
    gOnNetworkMessage = nullptr;
    server->SetReceiveEnabled(true);
    // The count reaches 2 without the client sending anything new, which shows that the join was
    // still queued.
    EXPECT_TRUE(PumpManagersUntil([&] { return server->GetPlayerCount() == 2; }, {server}));
}

TEST_F(NetworkSessionTest, ADisconnectionFromTheTestersAddressLeavesThePlayersAlone)
{
    LogCapture capture;
    server->SetDebugLevel(1);
    StartServer();
    NetworkManager* client = AddClient();
    ASSERT_TRUE(Join(client));
    // The real client's own connection has already been logged, and those lines would spoil the
    // checks for absent messages.
    capture.Clear();
    RakPeerInterface* tester = AddRawPeer();
    // Must be set before the tester connects, because the server recognises it by its address
    // alone.
    server->SetConnectionTesterAddress(tester->GetInternalID());
    ASSERT_TRUE(ConnectRaw(tester, port));
    tester->Shutdown(0);
    // An event that must not happen cannot be waited for, so the managers run for a fixed time
    // instead.
    PumpManagersFor(300, managers);
    EXPECT_EQ(server->GetPlayerCount(), 1);
    EXPECT_FALSE(capture.ContainsSubstring("A client has disconnected"));
    EXPECT_FALSE(capture.ContainsSubstring("New connection established"));
}

// The version in a join request is logged but does not decide whether the player is admitted. The
// request is built by hand with version 7, since a real client would send its own.
TEST_F(NetworkSessionTest, JoinWithAnotherProtocolVersionIsLoggedAndAccepted)
{
    LogCapture capture;
    server->SetDebugLevel(2);
    StartServer();
    RakPeerInterface* raw = AddRawPeer();
    ASSERT_TRUE(ConnectRaw(raw, port));
    BitStream join;
    join.Write(uint8_t(NET_JOIN_REQUEST));
    join.Write(int32_t(7));
    Send(raw, join, port);
    std::vector<uint8_t> setup;
    ASSERT_TRUE(WaitForRaw(raw, NET_CLIENT_SETUP, &setup));
    EXPECT_TRUE(capture.Contains("Network protocol version 7 connected", kLogTypeLog));
    EXPECT_TRUE(capture.Contains("Allocated 2 batches of size 50 for player 1", kLogTypeLog));
    EXPECT_TRUE(capture.Contains("Sent initalization to player 1", kLogTypeLog));

    // After the message byte the setup holds a number, the server's and the player's ID, the batch
    // size, the batch count and then that many batch numbers. For the first player those are 0 and
    // 1.
    BitStream reply(setup.data(), setup.size());
    reply.IgnoreBits(8);
    int32_t one = 0, serverID = -1, playerID = 0;
    // The batches start at 9, a number the reply should not contain, so that an unread field
    // cannot pass as batch 0.
    uint32_t batchSize = 0, count = 0, batch0 = 9, batch1 = 9;
    ASSERT_TRUE(reply.Read(one) && reply.Read(serverID) && reply.Read(playerID) && reply.Read(batchSize) &&
                reply.Read(count) && reply.Read(batch0) && reply.Read(batch1));
    EXPECT_EQ(serverID, 0);
    EXPECT_EQ(playerID, 1);
    EXPECT_EQ(batchSize, 50u);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(batch0, 0u);
    EXPECT_EQ(batch1, 1u);

    // Asked again from the same address, no second player appears.
    Send(raw, join, port);
    PumpManagersFor(100, managers);
    EXPECT_EQ(server->GetPlayerCount(), 1);
}

TEST_F(NetworkSessionTest, TimestampHeadersChooseTheIdentifierByLength)
{
    LogCapture capture;
    StartServer();
    RakPeerInterface* raw = AddRawPeer();
    ASSERT_TRUE(ConnectRaw(raw, port));
    const std::string rawText = Loopback(raw->GetInternalID().port);

    // A timestamp header is one identifier byte and 8 bytes of time. With 9 bytes in total nothing
    // follows it, so the message counts as number 27 itself and is reported as unhandled.
    const char nineBytes[9] = {27, 0, 0, 0, 0, 0, 0, 0, 1};
    raw->Send(nineBytes, 9, HIGH_PRIORITY, RELIABLE_ORDERED, 0, SystemAddress("127.0.0.1", port), false);
    BitStream state;
    state.Write(uint8_t(27));
    state.Write(uint64_t(5000));
    // The tenth byte. With it present, the identifier is taken from here and not from the first
    // byte.
    state.Write(uint8_t(NET_STATE_DELTA));
    NetworkViewID view;
    // No view has this ID, so the error that names it proves that the message reached the state
    // update code.
    view.SetAllocatedID(77);
    view.Write(state);
    Send(raw, state, port);
    ASSERT_TRUE(PumpManagersUntil([&] { return capture.Count() >= 2; }, managers));
    EXPECT_TRUE(capture.Contains("Unhandled message 27 from " + rawText, kLogTypeError));
    EXPECT_TRUE(capture.Contains("Received state update for view id' AllocatedID: 77' but the NetworkView doesn't exist",
                                 kLogTypeError));
}

// Follows one player's view ID batches up to the limit: the join hands out two, a request brings
// the third, and the next request is refused. Afterwards a client's own handler is called directly
// to show which answers it accepts.
TEST_F(NetworkSessionTest, ViewIDBatchesAreHandedOutCappedAndTakenOnlyFromTheServer)
{
    LogCapture capture;
    server->SetDebugLevel(2);
    server->SetMaximumBatchesPerPlayer(3);
    StartServer();
    RakPeerInterface* raw = AddRawPeer();
    ASSERT_TRUE(ConnectRaw(raw, port));
    BitStream join;
    WriteJoinRequest(join);
    Send(raw, join, port);
    ASSERT_TRUE(WaitForRaw(raw, NET_CLIENT_SETUP));

    const SystemAddress serverAddress("127.0.0.1", port);
    ASSERT_TRUE(raw->RPC("__RPCRequestViewIDBatch", static_cast<const BitStream*>(nullptr), HIGH_PRIORITY,
                         RELIABLE_ORDERED, 0, serverAddress, false, nullptr));
    std::vector<uint8_t> answer;
    ASSERT_TRUE(WaitForRaw(raw, ID_RPC, &answer));
    RemoteProcedureCall call;
    ASSERT_TRUE(DecodeRemoteProcedureCall(answer.data(), answer.size(), call));
    EXPECT_EQ(call.name, "__RPCReceiveViewIDBatch");
    // Guards the line below, which takes 4 bytes from the arguments.
    ASSERT_EQ(call.bitCount, 32u);
    BitStream batch(call.arguments, 4);
    uint32_t number = 0;
    batch.Read(number);
    // Batches 0 and 1 went out with the join, so the next free one is 2.
    EXPECT_EQ(number, 2u);
    EXPECT_TRUE(capture.Contains("Sent batch 2 of size 50 to 1\n", kLogTypeLog));

    raw->RPC("__RPCRequestViewIDBatch", static_cast<const BitStream*>(nullptr), HIGH_PRIORITY, RELIABLE_ORDERED, 0,
             serverAddress, false, nullptr);
    ASSERT_TRUE(PumpManagersUntil([&] { return capture.ContainsSubstring("Refused a view ID batch"); }, managers));
    // The refused request must not count against the player, who still has three.
    EXPECT_EQ(server->GetViewIDAllocator().CountBatchesOf(1), 3);

    // A client takes batches only from its server.
    NetworkManager* client = AddClient();
    ASSERT_TRUE(Join(client));
    BitStream body;
    body.Write(uint32_t(40));
    RPCParameters parameters;
    // Points into the body's own buffer, so `body` has to outlive the calls below.
    parameters.input = body.GetData();
    parameters.numberOfBitsOfData = body.GetNumberOfBitsUsed();
    // The payload is valid but comes from a peer that is not the client's server, so the batch
    // must not be taken.
    parameters.sender = raw->GetInternalID();
    parameters.recipient = client->GetPeer();
    NetworkManager::RPCReceiveViewIDBatch(&parameters);
    EXPECT_TRUE(capture.Contains("Failed receiving RPC batch index", kLogTypeError));
    EXPECT_EQ(client->GetViewIDAllocator().GetOwnBatches().size(), 2u);
    parameters.sender = client->GetServerAddress();
    // Now the sender is right, but 16 bits cannot hold the 32-bit batch number. This logs the same
    // error as a wrong sender, which is why the count becomes 2.
    parameters.numberOfBitsOfData = 16;
    NetworkManager::RPCReceiveViewIDBatch(&parameters);
    EXPECT_EQ(capture.CountOf("Failed receiving RPC batch index"), 2u);
    // With both the sender and the length right the batch is accepted and goes to the end of the
    // client's list.
    parameters.numberOfBitsOfData = 32;
    NetworkManager::RPCReceiveViewIDBatch(&parameters);
    EXPECT_EQ(client->GetViewIDAllocator().GetOwnBatches().back(), 40);
}

TEST_F(NetworkSessionTest, DestroyFromANonPlayerIsRefused)
{
    LogCapture capture;
    server->SetDebugLevel(2);
    StartServer();
    BitStream body;
    NetworkViewID view;
    view.SetSceneID(4);
    view.Write(body);
    RPCParameters parameters;
    parameters.input = body.GetData();
    parameters.numberOfBitsOfData = body.GetNumberOfBitsUsed();
    // An address from which nobody has joined, so the server finds no player for it.
    parameters.sender = SystemAddress("127.0.0.1", 1);
    parameters.recipient = server->GetPeer();
    parameters.functionName = "__RPCNetworkDestroy";
    // Called directly, since a message through the network would carry the address of a real peer.
    NetworkManager::RPCNetworkDestroy(&parameters);
    // The request is logged before ownership is checked, so this line appears even though the
    // destruction is refused.
    EXPECT_TRUE(capture.Contains("Network destroying view ID 'SceneID: 4 Level Prefix: 0'", kLogTypeLog));
    // The sender is no connected player, so it owns nothing it could destroy.
    EXPECT_TRUE(capture.Contains("Refused Network.Destroy of view 'SceneID: 4 Level Prefix: 0' from 127.0.0.1:1, which does "
                                 "not own it",
                                 kLogTypeError));
}

TEST_F(NetworkSessionTest, ProxySetUpReplyInitialisesTheServer)
{
    RakPeerInterface* proxy = AddRawPeer(4);
    server->SetUseProxy(true);
    // The address has to be known before the server starts, because starting it sends the setup
    // request to the proxy.
    server->SetProxyAddress(proxy->GetInternalID());
    StartServer();
    // With a proxy in use, starting is not enough: the notification waits for the proxy's reply.
    EXPECT_TRUE(ValuesOf("OnServerInitialized").empty());
    std::vector<uint8_t> request;
    ASSERT_TRUE(WaitForRaw(proxy, NET_PROXY_SERVER_SETUP, &request));
    ASSERT_EQ(request.size(), 5u);
    EXPECT_EQ(request[4], 1);

    // A reply with port 0 is reported as -1, and one that names a relay port as -2, in which case
    // the server also keeps the port.
    for (uint16_t relayPort : {uint16_t(0), uint16_t(40123)})
    {
        BitStream reply;
        reply.Write(uint8_t(NET_PROXY_SERVER_SETUP));
        reply.Write(int32_t(3));
        reply.Write(relayPort);
        Send(proxy, reply, port);
        // Counted before pumping, while the server cannot yet have handled the reply. The second
        // round needs this because the first has already left one notification.
        const size_t heard = ValuesOf("OnServerInitialized").size();
        ASSERT_TRUE(PumpManagersUntil([&] { return ValuesOf("OnServerInitialized").size() > heard; }, managers));
    }
    EXPECT_EQ(ValuesOf("OnServerInitialized"), (std::vector<int32_t>{-1, -2}));
    EXPECT_EQ(server->GetRelayPort(), 40123);
}

TEST_F(NetworkSessionTest, AProxiedJoinIsAnsweredThroughTheProxy)
{
    LogCapture capture;
    server->SetDebugLevel(2);
    RakPeerInterface* proxy = AddRawPeer(4);
    server->SetUseProxy(true);
    server->SetProxyAddress(proxy->GetInternalID());
    StartServer();
    // Waits until the server has reached the proxy, since the forwarded join travels over that
    // connection.
    ASSERT_TRUE(WaitForRaw(proxy, NET_PROXY_SERVER_SETUP));

    // Nothing in the test runs at this address; the server knows it only from the forwarded
    // message.
    const SystemAddress client("10.1.2.3", 5555);
    // A forwarded message is the wrapper's identifier, the client's address and then the client's
    // own message. In a join request the relay inserts its version, here 2, before the client's
    // protocol version.
    BitStream forwarded;
    forwarded.Write(uint8_t(NET_PROXY_FORWARDED));
    WriteNetAddressField(forwarded, client);
    forwarded.Write(uint8_t(NET_JOIN_REQUEST));
    forwarded.Write(int32_t(2));   // the relay's version
    forwarded.Write(int32_t(1));
    Send(proxy, forwarded, port);
    std::vector<uint8_t> wrapped;
    ASSERT_TRUE(WaitForRaw(proxy, NET_PROXY_FORWARD, &wrapped));
    BitStream reply(wrapped.data(), wrapped.size());
    reply.IgnoreBits(8);
    SystemAddress destination;
    uint8_t inner = 0;
    // The answer goes to the proxy, wrapped with the address it is meant for, and the ordinary
    // setup message follows inside.
    ASSERT_TRUE(ReadNetAddressField(reply, destination) && reply.Read(inner));
    EXPECT_EQ(destination, client);
    EXPECT_EQ(inner, NET_CLIENT_SETUP);
    ASSERT_EQ(server->GetPlayerCount(), 1);
    // The record holds the client's address and not the proxy's, so several clients behind one
    // proxy can be told apart.
    EXPECT_EQ(server->GetPlayers()[0].address, client);
    EXPECT_TRUE(server->GetPlayers()[0].proxied);
    EXPECT_TRUE(capture.Contains("Proxy version 2", kLogTypeLog));
    EXPECT_TRUE(capture.Contains("Registering new proxied client 10.1.2.3:5555", kLogTypeLog));

    // The forwarded disconnection of that client removes it.
    BitStream gone;
    gone.Write(uint8_t(NET_PROXY_FORWARDED));
    WriteNetAddressField(gone, client);
    gone.Write(uint8_t(ID_DISCONNECTION_NOTIFICATION));
    Send(proxy, gone, port);
    ASSERT_TRUE(PumpManagersUntil([&] { return server->GetPlayerCount() == 0; }, managers));
    EXPECT_EQ(ValuesOf("OnPlayerDisconnected"), std::vector<int32_t>{1});

    // Anyone but the relay is not heard on its behalf.
    RakPeerInterface* stranger = AddRawPeer();
    ASSERT_TRUE(ConnectRaw(stranger, port));
    // The same bytes that were accepted from the proxy. Coming from another peer they are reported
    // as unhandled, so nobody else can register players in a client's name.
    Send(stranger, forwarded, port);
    ASSERT_TRUE(PumpManagersUntil([&] { return capture.ContainsSubstring("Unhandled message 135"); }, managers));
    EXPECT_EQ(server->GetPlayerCount(), 0);
    EXPECT_EQ(server->GetProxyAddress(), proxy->GetInternalID());
}

TEST_F(NetworkSessionTest, DebugLevelsShowErrorsThenInformationThenDetails)
{
    // The same server is started and shut down once per level. Its player IDs begin again each
    // time, which is why the messages name player 1 in every round.
    for (int level : {0, 1, 2})
    {
        LogCapture capture;
        server->SetDebugLevel(level);
        StartServer();
        NetworkManager* client = AddClient();
        client->SetDebugLevel(level);
        ASSERT_TRUE(Join(client));
        NetworkManager* failing = AddClient();
        failing->SetDebugLevel(level);
        // The empty address fails at once with -3 and without any pumping, which gives each level
        // an error to log.
        EXPECT_EQ(failing->Connect("", port, ""), -3);
        server->Disconnect(0, true);
        ASSERT_TRUE(PumpManagersUntil([&] { return !client->IsClient(); }, managers));

        EXPECT_TRUE(capture.Contains("Failed to connect. This is caused by an incorrect parameters, internal error or too "
                                     "many existing connections.",
                                     kLogTypeError))
            << level;
        // Comparing with the level checks both directions: the message must be present from that
        // level on and absent below it.
        EXPECT_EQ(capture.Contains("Sent initalization to player 1", kLogTypeLog), level >= 1) << level;
        EXPECT_EQ(capture.Contains("Set player ID to 1\n", kLogTypeLog), level >= 1) << level;
        EXPECT_EQ(capture.Contains("Network protocol version 1 connected", kLogTypeLog), level >= 2) << level;
        EXPECT_EQ(capture.Contains("Allocated 2 batches of size 50 for player 1", kLogTypeLog), level >= 2) << level;
        // Logged as plain information, yet expected at level 0 too, so the debug level does not
        // govern it.
        EXPECT_TRUE(capture.Contains("The server has disconnected from the client. Most likely the server has shut down.",
                                     kLogTypeLog))
            << level;
        client->Disconnect(0, true);
    }
}

TEST_F(NetworkSessionTest, ConnectionEventsAreReportedWithTheirMessagesAndCodes)
{
    NetworkManager* client = AddClient();
    const SystemAddress proxy("127.0.0.1", 40003);
    const SystemAddress other("127.0.0.1", 40009);
    // Message 23 is worded differently when it comes from the proxy, so one case below uses this
    // address as its sender.
    client->SetProxyAddress(proxy);
    struct Case
    {
        // The first byte is the message identifier. `failures` lists the codes that
        // OnFailedToConnect should report, and stays empty where the message is only logged.
        std::vector<uint8_t> bytes;
        SystemAddress from;
        std::string message;
        LogType type;
        std::vector<int32_t> failures;
    };
    // Where a failure is reported, its code equals the identifier. Message 71 carries the target's
    // GUID in its 8 following bytes, here 9. Message 73 takes the target from the packet's GUID,
    // 7, and its wording from one bit: 0x80 has the top bit set and means the initiating side, and
    // without a second byte the receiving side is assumed.
    const std::vector<Case> cases = {
        {{15}, other, "The connection request to 127.0.0.1:40009 failed. Are you sure the server can be connected to?",
         kLogTypeError, {15}},
        {{21}, other, "We preset an RSA public key which does not match what the system we connected to is using.",
         kLogTypeError, {21}},
        {{22}, other, "We are banned from the system we attempted to connect to.", kLogTypeError, {22}},
        {{23}, proxy, "The proxy server is using a password and has refused our connection because we did not set it "
                      "correctly.",
         kLogTypeError, {23}},
        {{26}, other, "A packet has been tampered with in transit.", kLogTypeError, {}},
        {{71, 0, 0, 0, 0, 0, 0, 0, 9}, other, "Connection to target 9 lost\n", kLogTypeError, {71}},
        {{73, 0x80}, other, "Initiating NAT punchthrough attempt to target 7 failed\n", kLogTypeError, {73}},
        {{73}, other, "Receiving NAT punchthrough attempt from target 7 failed\n", kLogTypeError, {}},
        {{2}, other, "Unhandled message 2 from 127.0.0.1:40009", kLogTypeError, {}},
        {{133}, other, "Unhandled message 133 from 127.0.0.1:40009", kLogTypeError, {}},
        {{200, 1, 2, 3}, other, "Unhandled message 200 from 127.0.0.1:40009", kLogTypeError, {}},
    };
    for (const Case& c : cases)
    {
        LogCapture capture;
        HeardNetworkMessages().clear();
        // A copy, because the table is const and the packet's data pointer is not. It has to stay
        // alive until ProcessPacket returns.
        std::vector<uint8_t> bytes = c.bytes;
        Packet packet;
        packet.systemAddress = c.from;
        packet.guid.g = 7;
        packet.data = bytes.data();
        packet.length = uint32_t(bytes.size());
        client->ProcessPacket(packet);
        EXPECT_TRUE(capture.Contains(c.message, c.type)) << c.message;
        EXPECT_EQ(ValuesOf("OnFailedToConnect"), c.failures) << c.message;
    }
}
