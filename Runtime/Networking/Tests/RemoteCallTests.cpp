// Script remote calls between a server and clients on loopback: who runs a call of each mode,
// the server's relay and buffer, specific targets, removal of buffered calls and refusals.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Networking/Tests/RemoteCallSessionFixture.h"

namespace
{
using Calls = std::vector<std::string>;

// Peers run a call in whatever order it reaches them. Sorting puts the lines in order of peer
// number, which is how the expected lists are written.
Calls Sorted(Calls calls)
{
    std::sort(calls.begin(), calls.end());
    return calls;
}

// The ViewText form of scene ID 1 with level prefix 0, the view StartSession gives every peer.
std::string View1()
{
    return "view(0,1,1)";
}

TEST_F(RemoteCallSessionTest, EachModeRunsOnThePeersItNamesAndOnlyTheServerRelays)
{
    StartSession(2);
    NetworkManager* client1 = managers[1];
    // On the clients the relaying server, player 0, is the sender.
    const std::string sender = std::to_string(client1->GetPlayerID());
    struct Case
    {
        uint8_t mode;
        Calls expected;
    };
    // Client 1 is the sender and appears in no list, since the server does not send a call back to
    // it. Modes 1 and 2 therefore look alike here. Mode 3 goes out without a relay target, so it
    // runs on the server that receives it.
    const std::vector<Case> cases = {
        {0, {"peer0 Tell 0 4.3 " + sender + " " + View1()}},
        {1, {"peer0 Tell 1 4.3 " + sender + " " + View1(), "peer2 Tell 1 4.3 0 " + View1()}},
        {2, {"peer0 Tell 2 4.3 " + sender + " " + View1(), "peer2 Tell 2 4.3 0 " + View1()}},
        {3, {"peer0 Tell 3 4.3 " + sender + " " + View1()}},
    };
    for (const Case& test : cases)
    {
        Call(client1, ServerAddress(), "Tell", CallPayload(SceneView(1), test.mode, test.mode), 4300);
        // The result is not checked, so that a missing call shows up below as a difference between
        // the lists.
        WaitForCalls(test.expected.size());
        // Without this pause a surplus call could arrive after the comparison and go unnoticed.
        Settle();
        // A relayed call keeps the first sender's timestamp.
        EXPECT_EQ(Sorted(TakeCalls()), test.expected) << "mode " << int(test.mode);
        // None of these modes has the 4 bit, so nothing may be kept for later joiners.
        EXPECT_TRUE(server->GetBufferedRPCs().empty());
    }
}

TEST_F(RemoteCallSessionTest, ABufferedCallToTheServerReachesEveryOtherPlayerAndLaterJoiners)
{
    StartSession(2);
    NetworkManager* client1 = managers[1];
    // Mode 6 is target 2 plus the buffer bit 4.
    Call(client1, ServerAddress(), "Tell", CallPayload(SceneView(1), 6, 5), 1000);
    ASSERT_TRUE(WaitForCalls(2));
    Settle();
    const std::string sender = std::to_string(client1->GetPlayerID());
    EXPECT_EQ(Sorted(TakeCalls()), (Calls{"peer0 Tell 5 1.0 " + sender + " " + View1(), "peer2 Tell 5 1.0 0 " + View1()}));
    ASSERT_EQ(server->GetBufferedRPCs().size(), 1u);
    // The record keeps the original caller, although client 2 saw the server as the sender.
    // Removal by player depends on this.
    EXPECT_EQ(server->GetBufferedRPCs()[0].sender, client1->GetPlayerID());
    EXPECT_EQ(server->GetBufferedRPCs()[0].name, "Tell");

    // The replay carries the server's time at the join, not the first sender's.
    const RakNetTime beforeJoin = RakNet::GetTime();
    NetworkManager* late = AddClient();
    // Added before the join, unlike in StartSession, so that the view already exists when the
    // buffered call is replayed.
    AddNetworkedObject(late, 3);
    ASSERT_TRUE(Join(late));
    ASSERT_TRUE(WaitForCalls(1));
    const Calls calls = TakeCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(calls[0].rfind("peer3 Tell 5 ", 0), 0u) << calls[0];
    // stod stops at the first space, so the sender and view after the seconds do no harm.
    const double seconds = std::stod(calls[0].substr(std::string("peer3 Tell 5 ").size()));
    EXPECT_GE(seconds, double(beforeJoin) / 1000.0 - 0.2);   // the line rounds to tenths
}

TEST_F(RemoteCallSessionTest, ABufferedCallReceivedByAClientIsNotBuffered)
{
    StartSession(1);
    NetworkManager* client1 = managers[1];
    // The same mode 6 that the server would store, but sent to a client: keeping buffered calls is
    // the server's task alone.
    Call(server, AddressOnServer(client1), "Tell", CallPayload(SceneView(1), 6, 9), 2000);
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(TakeCalls(), Calls{"peer1 Tell 9 2.0 0 " + View1()});   // player 0: the server
    EXPECT_TRUE(client1->GetBufferedRPCs().empty());
}

TEST_F(RemoteCallSessionTest, ASpecificTargetCallIsForwardedOnlyToItsPlayerWithTheServersTime)
{
    StartSession(2);
    NetworkManager* client1 = managers[1];
    NetworkManager* client2 = managers[2];
    const RakNetTime beforeCall = RakNet::GetTime();
    // The timestamp sent is 10 ms, which would print as 0.0. The time in the received line can
    // then be told apart from it and compared with the clock read just before the call.
    Call(client1, ServerAddress(), "Tell", CallPayload(SceneView(1), 3, 11, client2->GetPlayerID()), 10);
    ASSERT_TRUE(WaitForCalls(1));
    Settle();
    const Calls calls = TakeCalls();
    // Exactly one line: the server passes the call on without running it on its own copy.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("peer2 Tell 11 ", 0), 0u) << calls[0];
    EXPECT_GE(std::stod(calls[0].substr(std::string("peer2 Tell 11 ").size())), double(beforeCall) / 1000.0 - 0.2);   // the line rounds to tenths

    LogCapture logs;
    // No player has ID 99. The server must report this, and it must not run the call itself
    // instead.
    Call(client1, ServerAddress(), "Tell", CallPayload(SceneView(1), 3, 12, 99), 10);
    PumpManagersUntil([&] { return logs.Count() > 0; }, managers);
    Settle();
    EXPECT_TRUE(logs.Contains("Couldn't relay RPC call 'Tell' because the player 99 is not connected", kLogTypeError));
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(RemoteCallSessionTest, APlayerBeingDisconnectedReceivesNoRelayedCall)
{
    StartSession(2);
    NetworkManager* client1 = managers[1];
    // Only the flag is set and the connection stays up, so client 2 could still receive the call
    // if the server sent it.
    server->GetPlayerRecord(AddressOnServer(managers[2]))->disconnecting = true;
    Call(client1, ServerAddress(), "Tell", CallPayload(SceneView(1), 1, 4), 10);
    ASSERT_TRUE(WaitForCalls(1));
    Settle();
    // The server still runs the call itself. The 10 ms timestamp rounds to 0.0.
    EXPECT_EQ(TakeCalls(), Calls{"peer0 Tell 4 0.0 " + std::to_string(client1->GetPlayerID()) + " " + View1()});
}

TEST_F(RemoteCallSessionTest, ACallForAnUnknownViewIsReportedAndNeitherRelayedNorBuffered)
{
    StartSession(2);
    LogCapture logs;
    // Mode 6 asks for both relay and buffering, so one call shows that the failed lookup stops
    // both.
    Call(managers[1], ServerAddress(), "Tell", CallPayload(SceneView(77), 6, 4), 10);
    // Two messages are expected, one from the view lookup and one from the call that needed it.
    PumpManagersUntil([&] { return logs.Count() >= 2; }, managers);
    Settle();
    EXPECT_TRUE(logs.Contains("View ID SceneID: 77 Level Prefix: 0 not found during lookup. Strange behaviour may occur", kLogTypeError));
    EXPECT_TRUE(logs.Contains("Could't invoke RPC function 'Tell' because the networkView 'SceneID: 77 Level Prefix: 0' doesn't exist",
                              kLogTypeError));
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}

TEST_F(RemoteCallSessionTest, ACallFromASenderWhoseGroupIsOffIsDropped)
{
    StartSession(2);
    server->SetDebugLevel(1);
    // Clears every group bit of the sender's record on the server, so the view's group counts as
    // off for this player.
    server->GetPlayerRecord(AddressOnServer(managers[1]))->groupMask = 0;
    LogCapture logs;
    Call(managers[1], ServerAddress(), "Tell", CallPayload(SceneView(1), 6, 4), 10);
    PumpManagersUntil([&] { return logs.ContainsSubstring("is ignored"); }, managers);
    Settle();
    EXPECT_TRUE(logs.Contains("RPC Tell is ignored since the group of the network view is disabled.", kLogTypeLog));
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}

TEST_F(RemoteCallSessionTest, OnlyAttributedScriptMethodsAreRegisteredAsRemoteProcedures)
{
    StartSession(1);
    LogCapture logs;
    // Sent first on the same ordered channel as the Tell below. Once Tell has run, this call has
    // already been handled, so its absence from the list means it was refused and not merely late.
    Call(managers[1], ServerAddress(), "Unmarked", CallPayload(SceneView(1), 0, 1), 10);
    Call(managers[1], ServerAddress(), "Tell", CallPayload(SceneView(1), 0, 2), 10);
    ASSERT_TRUE(WaitForCalls(1));
    Settle();
    EXPECT_EQ(TakeCalls(), Calls{"peer0 Tell 2 0.0 " + std::to_string(managers[1]->GetPlayerID()) + " " + View1()});
    EXPECT_TRUE(logs.Contains("Remote procedure call to an unregistered function", kLogTypeError));
}

// Adds a server buffer of three known records, which the tests thin out by player, view and group.
class RemoveRPCsTest : public RemoteCallSessionTest
{
protected:
    // Buffered on the server: client 1's call on view 1, client 2's on view 2, and an
    // instantiation (which names no view) from client 1.
    void FillBuffer()
    {
        StartSession(2);
        // StartSession has already given every peer view 1; view 2 is needed on the server and on
        // client 2, which calls it.
        AddNetworkedObject(server, 0, 2);
        AddNetworkedObject(managers[2], 2, 2);
        Call(managers[1], ServerAddress(), "Tell", CallPayload(SceneView(1), 6, 1), 10);
        Call(managers[2], ServerAddress(), "Tell", CallPayload(SceneView(2), 6, 2), 10);
        // Waiting for both calls before adding the instantiation fixes its place as the last
        // record. The tests compare names in buffer order.
        PumpManagersUntil([&] { return server->GetBufferedRPCs().size() == 2; }, managers);
        BitStream instantiation;
        instantiation.Write(int32_t(0));
        // Put into the buffer directly, with an unassigned view and group 0, so no object has to
        // be spawned.
        server->AddRPCToBuffer("__RPCNetworkInstantiate", managers[1]->GetPlayerID(), NetworkViewID(), 0, instantiation);
        Settle();
        // Drops the lines left by the two Tell calls.
        TakeCalls();
        ASSERT_EQ(server->GetBufferedRPCs().size(), 3u);
    }
    std::vector<std::string> BufferedNames() const
    {
        std::vector<std::string> names;
        for (const BufferedRPC& record : server->GetBufferedRPCs())
            names.push_back(record.name + " " + record.viewID.ToString());
        return names;
    }
};

TEST_F(RemoveRPCsTest, OnTheServerEveryConditionMustHold)
{
    FillBuffer();
    // Here -1 stands for any player and, as the last argument, for all group bits, so the view
    // alone decides. The instantiation stays because its view is unassigned, not scene ID 1.
    server->RemoveRPCs(-1, SceneView(1), -1);
    EXPECT_EQ(BufferedNames(), (std::vector<std::string>{"Tell SceneID: 2 Level Prefix: 0", "__RPCNetworkInstantiate AllocatedID: 0"}));
    server->RemoveRPCs(-1, NetworkViewID(), 0);   // no group bit: nothing
    EXPECT_EQ(server->GetBufferedRPCs().size(), 2u);
    // An unassigned view matches every record, so with both other conditions open the buffer is
    // emptied.
    server->RemoveRPCs(-1, NetworkViewID(), -1);
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}

TEST_F(RemoveRPCsTest, AClientAsksTheServerToRemoveItsOwnCallsOnly)
{
    FillBuffer();
    NetworkManager* client1 = managers[1];
    // Removal is a request to the server, so the result appears only after pumping. It takes two
    // records, client 1's Tell and its instantiation, and leaves client 2's call.
    client1->RemoveRPCs(client1->GetPlayerID(), NetworkViewID(), -1);
    EXPECT_TRUE(client1->GetBufferedRPCs().empty());
    PumpManagersUntil([&] { return server->GetBufferedRPCs().size() == 1; }, managers);
    EXPECT_EQ(BufferedNames(), std::vector<std::string>{"Tell SceneID: 2 Level Prefix: 0"});

    // Another player's calls are not the client's to remove.
    LogCapture logs;
    client1->RemoveRPCs(managers[2]->GetPlayerID(), NetworkViewID(), -1);
    // -1 would mean every player, which also covers calls that are not this client's, so it is
    // refused as well.
    client1->RemoveRPCs(-1, NetworkViewID(), -1);
    // Matches only the fixed start of the message, because the player differs between the two
    // requests.
    const auto refusals = [&] {
        return std::count_if(logs.Entries().begin(), logs.Entries().end(), [](const CapturedLog& entry) {
            return entry.message.rfind("Refused to remove buffered RPCs of player", 0) == 0;
        });
    };
    PumpManagersUntil([&] { return refusals() >= 2; }, managers);
    EXPECT_EQ(refusals(), 2);
    EXPECT_EQ(server->GetBufferedRPCs().size(), 1u);
}
}  // namespace

namespace
{
// Sends raw destroy requests for an object whose view ID comes from client 1's batch, so that the
// server has a clear owner to check the sender against.
class NetworkDestroyTest : public RemoteCallSessionTest
{
protected:
    // Every peer's copy of an object whose view ID client 1 allocated.
    void StartWithClientOwnedObject()
    {
        StartServer();
        // All clients join before any object exists, because the shared view ID can only be worked
        // out once client 1 has received its batch.
        for (int index = 1; index <= 2; ++index)
            ASSERT_TRUE(Join(AddClient()));
        NetworkManager* owner = managers[1];
        ASSERT_FALSE(owner->GetViewIDAllocator().GetOwnBatches().empty());
        // The first ID of the client's first batch, batch number times batch size: batch 3 of size
        // 50 would give 150.
        m_ViewID.SetAllocatedID(uint32_t(owner->GetViewIDAllocator().GetOwnBatches()[0] * owner->GetViewIDAllocator().GetBatchSize()));
        // managers[0] is the server, so the position in m_ViewIDs equals the peer number. What is
        // stored is the instance ID of each NetworkView component, not the network view ID.
        for (int index = 0; index <= 2; ++index)
            m_ViewIDs.push_back(AddNetworkedObject(managers[size_t(index)], index, m_ViewID)->GetInstanceID());
    }
    void SendDestroy(NetworkManager* from)
    {
        BitStream body;
        m_ViewID.Write(body);
        // The body is nothing but the view ID, and no timestamp is attached.
        from->GetPeer()->RPC("__RPCNetworkDestroy", &body, HIGH_PRIORITY, RELIABLE_ORDERED, 0, ServerAddress(), false, nullptr);
    }
    // The instance ID stops resolving once the component is destroyed, so this can be asked at any
    // time without holding a pointer.
    bool Alive(int peer) const { return Object::IDToPointer(m_ViewIDs[size_t(peer)]) != nullptr; }

    NetworkViewID m_ViewID;
    std::vector<int> m_ViewIDs;
};

TEST_F(NetworkDestroyTest, TheOwnersRequestDestroysTheObjectOnTheServerAndTheOtherClients)
{
    StartWithClientOwnedObject();
    SendDestroy(managers[1]);
    // The request goes to the server only, so the loss of client 2's copy shows that the server
    // passed it on.
    EXPECT_TRUE(PumpManagersUntil([&] { return !Alive(0) && !Alive(2); }, managers));
    EXPECT_TRUE(Alive(1));   // the owner destroys its own copy itself
}

TEST_F(NetworkDestroyTest, AnotherPlayersRequestIsRefusedAndNotRelayed)
{
    StartWithClientOwnedObject();
    LogCapture logs;
    // Client 2 has a copy of the object, but the ID lies in client 1's batch.
    SendDestroy(managers[2]);
    PumpManagersUntil([&] { return logs.ContainsSubstring("Refused Network.Destroy"); }, managers);
    // Gives a wrongly relayed destroy time to arrive before the copies are checked.
    Settle();
    EXPECT_TRUE(logs.ContainsSubstring("Refused Network.Destroy of view 'AllocatedID: "));
    EXPECT_TRUE(Alive(0));
    EXPECT_TRUE(Alive(1));
    EXPECT_TRUE(Alive(2));
}
}  // namespace
