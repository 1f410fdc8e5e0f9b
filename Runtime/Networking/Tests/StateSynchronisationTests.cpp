// A Transform-observed view owned by client 1, with copies on the server and client 2: initial
// states and deltas, scope, ownership of state, and packets the receivers refuse.

#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Networking/Multiplayer/NetworkMessageTypes.h"
#include "Runtime/Networking/Multiplayer/NetworkObjectHooks.h"
#include "Runtime/Networking/Tests/RemoteCallSessionFixture.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/PhysicsInterfaceStub.h"

namespace
{
// Peers share one index across managers and views: 0 is the server, 1 the owning client, 2 the
// other client. A test places a Transform on one peer, sends by hand, then pumps the managers
// until the value or a log line turns up. Nothing travels unless the test asks for it, so each
// step can be checked separately.
class StateSynchronisationTest : public RemoteCallSessionTest
{
protected:
    void SetUp() override
    {
        RemoteCallSessionTest::SetUp();
        StartServer();
        // Each client joins before the next one is added, which keeps the order of managers in
        // step with the order of joining.
        for (int index = 1; index <= 2; ++index)
            ASSERT_TRUE(Join(AddClient()));
        NetworkManager* owner = managers[1];
        // Index 0 is read from this list below, so an empty list has to end the setup here; a
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_FALSE(owner->GetViewIDAllocator().GetOwnBatches().empty());
        NetworkViewID id;
        // This is the first ID of the client's first batch: batch number times batch size, so
        // batch 2 with a size of 100 would give 200. Taking it from client 1's own batch is what
        // makes client 1 the owner.
        id.SetAllocatedID(uint32_t(owner->GetViewIDAllocator().GetOwnBatches()[0] * owner->GetViewIDAllocator().GetBatchSize()));
        for (int index = 0; index <= 2; ++index)
        {
            // The three objects are made separately but carry the same ID, so a packet that names
            // the view finds the local copy on whichever peer receives it.
            NetworkView* view = AddNetworkedObject(managers[size_t(index)], index, id);
            view->SetObserved(TransformOf(view));
            views.push_back(view);
        }
    }

    // The lookup is by exact class, and Place and PositionOf use the result without a null check,
    // so objects passed here must carry a Transform.
    static Transform* TransformOf(NetworkView* view)
    {
        return static_cast<Transform*>(view->GetGameObject()->FindComponentByExactClassID(Transform::kClassID));
    }
    void Place(int peer, const Vector3f& position) { TransformOf(views[size_t(peer)])->SetLocalPosition(position); }
    Vector3f PositionOf(int peer) const { return TransformOf(views[size_t(peer)])->GetLocalPosition(); }
    bool WaitForPosition(int peer, const Vector3f& position)
    {
        return PumpManagersUntil([&] { return PositionOf(peer) == position; }, managers);
    }
    // The owner's state to the server.
    void SendFromOwner() { views[1]->SendState(ServerAddress(), false); }
    // Falls back to the first record when the client is no longer listed, so ask only for clients
    // that are connected. The reference points into the server's own list; tests that go on to
    // disconnect someone copy the slot out first.
    const ConnectedPlayer& ServerRecordOf(int client) const
    {
        for (const ConnectedPlayer& player : server->GetPlayers())
            if (player.playerID == managers[size_t(client)]->GetPlayerID())
                return player;
        return server->GetPlayers().front();
    }
    // Goes round SendState so that a test can choose the message ID and the sender freely, such as
    // an update with no initial state before it or a full state from a client that is not the
    // owner.
    void SendPacked(int peer, uint8_t messageID, const SystemAddress& to)
    {
        BitStream packet;
        dynamic_array<uint8_t> recorded(kMemTempAlloc);
        views[size_t(peer)]->Pack(packet, &recorded, nullptr, 0, messageID);
        managers[size_t(peer)]->GetPeer()->Send(&packet, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false);
    }

    // One peer's full state handed to another peer's view in process, as its receive handler
    // hands it on.
    void ReceiveDirectly(int from, int to)
    {
        BitStream packet;
        dynamic_array<uint8_t> recorded(kMemTempAlloc);
        views[size_t(from)]->Pack(packet, &recorded, nullptr, 0, NET_STATE_FULL);
        uint8_t identifier = 0;
        uint64_t time = 0;
        uint8_t message = 0;
        NetworkMessageInfo info;
        // The reads follow the order in which the header was packed and leave the stream at the
        // start of the state, where Unpack takes over. A failed assertion returns from this helper
        // only; the calling test carries on.
        ASSERT_TRUE(packet.Read(identifier) && packet.Read(time) && packet.Read(message) && info.viewID.Read(packet));
        views[size_t(to)]->Unpack(packet, info, NET_STATE_FULL);
    }

    std::vector<NetworkView*> views;
};

TEST_F(StateSynchronisationTest, TheInitialStateThenOnlyChangesBeyondTheirDeltaTravel)
{
    Place(1, Vector3f(1, 2, 3));
    SendFromOwner();
    ASSERT_TRUE(WaitForPosition(0, Vector3f(1, 2, 3)));
    // The second leg is sent from the server's copy, so it can only succeed once the owner's state
    // has arrived there.
    views[0]->SendToAllButOwner();
    ASSERT_TRUE(WaitForPosition(2, Vector3f(1, 2, 3)));

    // A millionth is within the position's delta: nothing is sent, so the moved server copy stays.
    Place(0, Vector3f(9, 9, 9));
    Place(1, Vector3f(1, 2, 3.000001f));
    SendFromOwner();
    // There is no arrival to wait for when the point is that nothing comes, so the session is left
    // to settle before the copy is checked.
    Settle();
    EXPECT_EQ(PositionOf(0), Vector3f(9, 9, 9));

    // The step is now 0.0001, a hundred times the one that was held back. The server copy stands
    // at (9, 9, 9), so the match also shows that x and y travel along although only z changed.
    Place(1, Vector3f(1, 2, 3.0001f));
    SendFromOwner();
    EXPECT_TRUE(WaitForPosition(0, Vector3f(1, 2, 3.0001f)));
}

TEST_F(StateSynchronisationTest, UnreliableViewsSendPlainValuesEveryPass)
{
    // Set on all three copies, so that sender and receivers agree on the mode.
    for (NetworkView* view : views)
        view->SetStateSynchronization(NetworkView::kUnreliable);
    Place(1, Vector3f(2, 2, 2));
    SendFromOwner();
    ASSERT_TRUE(WaitForPosition(0, Vector3f(2, 2, 2)));
    // No delta: the same values go again and overwrite the moved copy.
    Place(0, Vector3f(9, 9, 9));
    SendFromOwner();
    EXPECT_TRUE(WaitForPosition(0, Vector3f(2, 2, 2)));
}

TEST_F(StateSynchronisationTest, APlayerInAReusedSlotGetsAFreshInitialState)
{
    Place(1, Vector3f(3, 3, 3));
    SendFromOwner();
    ASSERT_TRUE(WaitForPosition(0, Vector3f(3, 3, 3)));
    views[0]->SendToAllButOwner();
    ASSERT_TRUE(WaitForPosition(2, Vector3f(3, 3, 3)));
    // Copied by value because the record it comes from goes away with the disconnect below.
    const int32_t slot = ServerRecordOf(2).slot;
    const size_t playersBefore = server->GetPlayers().size();
    managers[2]->Disconnect(200, true);
    // The server must have dropped the player before the next one joins, or the old slot would
    // still be taken.
    ASSERT_TRUE(PumpManagersUntil([&] { return server->GetPlayers().size() < playersBefore; }, managers));

    // The slot's bit is cleared when it is taken again.
    NetworkManager* next = AddClient();
    ASSERT_TRUE(Join(next));
    NetworkView* copy = AddNetworkedObject(next, 3, views[0]->GetViewID());
    copy->SetObserved(TransformOf(copy));
    EXPECT_EQ(server->GetPlayers().back().slot, slot);
    // The position has not changed since client 2 received it. If the slot still counted as
    // served, there would be no change to send and the newcomer's copy would stay where it was.
    views[0]->SendToAllButOwner();
    EXPECT_TRUE(PumpManagersUntil([&] { return TransformOf(copy)->GetLocalPosition() == Vector3f(3, 3, 3); }, managers));
}

TEST_F(StateSynchronisationTest, AnUpdateBeforeAnyInitialStateIsIgnored)
{
    LogCapture logs;
    Place(1, Vector3f(4, 4, 4));
    // The owner has sent nothing so far, so the server has no initial state to apply this update
    // to.
    SendPacked(1, NET_STATE_DELTA, ServerAddress());
    PumpManagersUntil([&] { return logs.ContainsSubstring("no initial state has ever been sent"); }, managers);
    EXPECT_TRUE(logs.ContainsSubstring("Received state update for view ID " + views[0]->GetViewID().ToString() +
                                       " but no initial state has ever been sent. Ignoring message."));
    EXPECT_EQ(PositionOf(0), Vector3f(0, 0, 0));
}

TEST_F(StateSynchronisationTest, TheServerIgnoresStateFromAPlayerWhoDoesNotOwnTheView)
{
    LogCapture logs;
    Place(2, Vector3f(5, 5, 5));
    // A full state is used so that a missing initial state cannot be the reason for the refusal;
    // only the sender is wrong.
    SendPacked(2, NET_STATE_FULL, ServerAddress());
    PumpManagersUntil([&] { return logs.ContainsSubstring("which does not own it"); }, managers);
    EXPECT_TRUE(logs.ContainsSubstring("Ignored a state update for view '" + views[0]->GetViewID().ToString() + "'"));
    EXPECT_EQ(PositionOf(0), Vector3f(0, 0, 0));
}

TEST_F(StateSynchronisationTest, AClientIgnoresStateForItsOwnView)
{
    LogCapture logs;
    Place(0, Vector3f(6, 6, 6));
    // Addressed to the owner directly, since SendToAllButOwner would leave it out.
    views[0]->SendState(ServerRecordOf(1).address, false);
    PumpManagersUntil([&] { return logs.ContainsSubstring("this players owns"); }, managers);
    EXPECT_TRUE(logs.Contains("State update for an object this players owns has been received. Packet was ignored.", kLogTypeError));
    EXPECT_EQ(PositionOf(1), Vector3f(0, 0, 0));
}

TEST_F(StateSynchronisationTest, APlayerOutOfScopeGetsNothingAndAnInitialStateWhenBackInScope)
{
    Place(1, Vector3f(1, 1, 1));
    SendFromOwner();
    ASSERT_TRUE(WaitForPosition(0, Vector3f(1, 1, 1)));
    const int32_t slot = ServerRecordOf(2).slot;
    views[0]->SetScope(slot, false);
    views[0]->SendToAllButOwner();
    Settle();
    EXPECT_EQ(PositionOf(2), Vector3f(0, 0, 0));
    // A pass that skips the client must not count as its initial state. Otherwise, once back in
    // scope, it would be sent changes only, and here nothing has changed.
    EXPECT_FALSE(views[0]->WasInitialStateSent(slot));

    views[0]->SetScope(slot, true);
    views[0]->SendToAllButOwner();
    EXPECT_TRUE(WaitForPosition(2, Vector3f(1, 1, 1)));
    EXPECT_TRUE(views[0]->WasInitialStateSent(slot));
}

TEST_F(StateSynchronisationTest, AnUnsupportedObservedTypeIsReportedOnBothSides)
{
    // Each view observes itself, a component type that cannot be synchronised. The owner's
    // complaint does not stop the packet: the server's message is logged on receipt, which is why
    // the wait is for that one.
    views[1]->SetObserved(views[1]);
    views[0]->SetObserved(views[0]);
    LogCapture logs;
    SendFromOwner();
    PumpManagersUntil([&] { return logs.ContainsSubstring("Received packet but the observed class"); }, managers);
    EXPECT_TRUE(logs.Contains("Network View synchronization of  NetworkView is not supported. Pack the state manually from a script.",
                              kLogTypeError));
    EXPECT_TRUE(logs.Contains("Network View synchronization error. Received packet but the observed class is not supported as a "
                              "synchronization type",
                              kLogTypeError));
}

TEST_F(StateSynchronisationTest, AScriptViewExchangesItsSerializedValues)
{
    ScriptingClassPtr synced = FindScriptingClass("NetworkTests.dll", "RPCFixture", "Synced");
    std::vector<RPCFixture::Synced*> scripts;
    for (int peer = 0; peer <= 1; ++peer)
    {
        ScriptingObjectPtr wrapper = AddComponentByManagedType(*views[size_t(peer)]->GetGameObject(), ScriptingClassGetReflectionType(synced));
        views[size_t(peer)]->SetObserved(static_cast<Component*>(GetNativePointerFromManagedObject(wrapper)));
        // The managed object is viewed through a C++ struct, so the fields of Synced must match
        // the layout of the managed class.
        scripts.push_back(reinterpret_cast<RPCFixture::Synced*>(wrapper));
    }
    scripts[1]->value = 42;
    SendFromOwner();
    ASSERT_TRUE(PumpManagersUntil([&] { return scripts[0]->value == 42; }, managers));
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "write 42 -1 view(0," + std::to_string(views[1]->GetViewID().m_ID) + ",0)");
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test;
    // what follows the value is left open.
    EXPECT_EQ(calls[1].rfind("read 42 ", 0), 0u) << calls[1];
}
TEST_F(StateSynchronisationTest, AStateHoldingAnInfinityOrANaNIsRefusedWhole)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Transform* copy = TransformOf(views[0]);
    copy->SetLocalTRS(Vector3f(1, 1, 1), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1));
    struct Case
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f scale;
    };
    // Each case has one bad number, in a different field. The position differs from the copy's (1,
    // 1, 1) in all of them, so a receiver that applied the position before finding a bad rotation
    // or scale would be caught.
    const Case refused[] = {
        {Vector3f(2, infinity, 2), Quaternionf(0, 0, 0, 1), Vector3f(1, 1, 1)},
        {Vector3f(2, 2, 2), Quaternionf(0, nan, 0, 1), Vector3f(1, 1, 1)},
        {Vector3f(2, 2, 2), Quaternionf(0, 0, -infinity, 1), Vector3f(1, 1, 1)},
        {Vector3f(2, 2, 2), Quaternionf(0, 0, 0, 1), Vector3f(nan, 1, 1)},
    };
    Transform* owner = TransformOf(views[1]);
    for (const Case& c : refused)
    {
        owner->SetLocalPosition(c.position);
        owner->SetLocalRotation(c.rotation);
        owner->SetLocalScale(c.scale);
        ReceiveDirectly(1, 0);
        EXPECT_EQ(copy->GetLocalPosition(), Vector3f(1, 1, 1));
        EXPECT_EQ(copy->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
        EXPECT_EQ(copy->GetLocalScale(), Vector3f(1, 1, 1));
    }
    // A finite state takes the same path and is applied, which shows that the refusals came from
    // the values. The rotation has unit length: 0.36 + 0.64 = 1.
    owner->SetLocalTRS(Vector3f(2, 2, 2), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(3, 3, 3));
    ReceiveDirectly(1, 0);
    EXPECT_EQ(copy->GetLocalPosition(), Vector3f(2, 2, 2));
    EXPECT_EQ(copy->GetLocalScale(), Vector3f(3, 3, 3));
}

// Bodies' states as a physics module keeps them, by body.
class RecordingBodyPhysics : public PhysicsInterfaceStub
{
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) override { states[&body] = state; }
    // Looking up an unknown body inserts a default state, so a read leaves an entry behind just as
    // a write does. Bodies serve only as map keys and are not dereferenced.
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) override { state = states[&body]; }
    std::map<const Rigidbody*, RigidbodyState> states;
};

// Swaps the observed Transforms of server and owner for bodies whose states live in a recording
// physics module. The base setup has to run first, since it creates the views. The module is a
// member of the fixture, so TearDown puts the previous one back before this object is destroyed.
class BodyStateSynchronisationTest : public StateSynchronisationTest
{
protected:
    void SetUp() override
    {
        StateSynchronisationTest::SetUp();
        m_PreviousPhysics = GetPhysicsInterface();
        SetPhysicsInterface(&physics);
        // The listener's class stands in for the body's class in this test binary.
        for (int peer = 0; peer <= 1; ++peer)
        {
            Component* body = AddComponent(*views[size_t(peer)]->GetGameObject(), NetworkListener::kClassID, nullptr);
            ASSERT_NE(body, nullptr);
            views[size_t(peer)]->SetObserved(body);
            // The component is not really a Rigidbody; the cast pointer is only good as an
            // identity for the recording module.
            bodies.push_back(reinterpret_cast<Rigidbody*>(body));
        }
    }
    void TearDown() override
    {
        SetPhysicsInterface(m_PreviousPhysics);
        StateSynchronisationTest::TearDown();
    }

    RecordingBodyPhysics physics;
    std::vector<Rigidbody*> bodies;

private:
    IPhysics* m_PreviousPhysics = nullptr;
};

TEST_F(BodyStateSynchronisationTest, TheOtherPeerFollowsTheOwnersBodyThroughThePhysicsModule)
{
    RigidbodyState falling;
    falling.position = Vector3f(1, 2, 3);
    falling.rotation = Quaternionf(0, 0.6f, 0, 0.8f);
    falling.velocity = Vector3f(0, -9.5f, 0);
    falling.angularVelocity = Vector3f(0.5f, 0, 0);
    physics.states[bodies[1]] = falling;
    SendFromOwner();
    // Waiting for the position is enough, because the module receives a body's state in one call
    // and the other fields arrive with it.
    ASSERT_TRUE(PumpManagersUntil([&] { return physics.states[bodies[0]].position == falling.position; }, managers));
    const RigidbodyState& followed = physics.states[bodies[0]];
    EXPECT_EQ(followed.rotation, falling.rotation);
    EXPECT_EQ(followed.velocity, falling.velocity);
    EXPECT_EQ(followed.angularVelocity, falling.angularVelocity);
}

TEST_F(BodyStateSynchronisationTest, ABodyStateHoldingANaNIsNotHandedToThePhysicsModule)
{
    RigidbodyState spinning;
    spinning.angularVelocity = Vector3f(0, std::numeric_limits<float>::quiet_NaN(), 0);
    physics.states[bodies[1]] = spinning;
    // A value that is neither the default nor the sender's, so both an overwritten and a reset
    // state would show.
    physics.states[bodies[0]].angularVelocity = Vector3f(0, 1, 0);
    ReceiveDirectly(1, 0);
    EXPECT_EQ(physics.states[bodies[0]].angularVelocity, Vector3f(0, 1, 0));
    spinning.angularVelocity = Vector3f(0, 2, 0);
    physics.states[bodies[1]] = spinning;
    ReceiveDirectly(1, 0);
    EXPECT_EQ(physics.states[bodies[0]].angularVelocity, Vector3f(0, 2, 0));
}

TEST_F(BodyStateSynchronisationTest, WithoutAPhysicsModuleNothingIsPackedOrApplied)
{
    SetPhysicsInterface(nullptr);
    physics.states[bodies[1]].position = Vector3f(4, 4, 4);
    LogCapture logs;
    SendFromOwner();
    Settle();
    // Uses count because operator[] would insert the entry. Zero means that the module was neither
    // read nor written for the server's body.
    EXPECT_EQ(physics.states.count(bodies[0]), 0u);
    EXPECT_FALSE(logs.ContainsSubstring("not supported"));
}
}  // namespace
