/*
 * Runs a server and its clients in one process and gives each peer its own object with the same
 * view ID, so one remote call can be followed across all of them. A test starts a session, builds
 * a payload with CallPayload, sends it with Call and pumps the managers until the expected lines
 * appear. Results come back through the process-wide RPCCalls() list, which SetUp empties for each
 * test.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/GetTime.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Tests/NetworkSessionFixture.h"
#include "Runtime/Networking/Tests/RPCTestScripts.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Tests/Support/LogCapture.h"

// A server and clients on loopback, each with its own copy of a networked object: a game
// object with a network view and a Receiver script tagged with the peer's number (0 the
// server, 1 and up the clients).
class RemoteCallSessionTest : public NetworkSessionTest
{
protected:
    static void SetUpTestSuite()
    {
        // Captures what the runtime logs while it starts.
        LogCapture quiet;
        RPCFixture::StartRuntimeWithRPCScripts();
    }
    static void TearDownTestSuite() { RPCFixture::DeleteRPCScriptAssets(); }
    void SetUp() override
    {
        NetworkSessionTest::SetUp();
        SetForwardScriptExceptions(false);
        RPCFixture::RPCCalls().clear();
    }
    void TearDown() override
    {
        // Instance IDs are kept instead of pointers because a test may already have destroyed an
        // object; such an ID resolves to null and is skipped. This runs before the base class
        // tears the session down.
        for (int id : m_ObjectIDs)
            if (Object* gameObject = Object::IDToPointer(id))
                DestroyObjectImmediate(gameObject, true);
        SetForwardScriptExceptions(true);
        NetworkSessionTest::TearDown();
    }

    // The peer's copy of the networked object with a scene view ID.
    NetworkView* AddNetworkedObject(NetworkManager* manager, int32_t tag, uint32_t sceneID = 1)
    {
        return AddNetworkedObject(manager, tag, SceneView(sceneID));
    }
    NetworkView* AddNetworkedObject(NetworkManager* manager, int32_t tag, const NetworkViewID& id)
    {
        // Every peer lives in this process, so the context must point at the right manager while
        // the view gets its ID and the script is added. It is cleared again before returning, so
        // that no later lookup lands on the last peer used.
        SetManagerInContext(kNetworkManager, manager);
        GameObject* gameObject = CreateGameObjectWithTransform(("Peer" + std::to_string(tag)).c_str());
        m_ObjectIDs.push_back(gameObject->GetInstanceID());
        auto* view = static_cast<NetworkView*>(AddComponent(*gameObject, NetworkView::kClassID, nullptr));
        view->SetViewID(id);
        ScriptingClassPtr receiver = FindScriptingClass("NetworkTests.dll", "RPCFixture", "Receiver");
        ScriptingObjectPtr wrapper = AddComponentByManagedType(*gameObject, ScriptingClassGetReflectionType(receiver));
        // The wrapper is the managed script object itself, so its fields can be reached through
        // the registered struct.
        reinterpret_cast<RPCFixture::Receiver*>(wrapper)->tag = tag;
        SetManagerInContext(kNetworkManager, nullptr);
        return view;
    }

    // A server and `clients` joined clients, each with the networked object.
    void StartSession(int clients)
    {
        StartServer();
        AddNetworkedObject(server, 0);
        for (int index = 1; index <= clients; ++index)
        {
            NetworkManager* client = AddClient();
            // A fatal assertion returns from the function it is in, which is why this helper has
            // to return void.
            ASSERT_TRUE(Join(client));
            AddNetworkedObject(client, index);
        }
    }

    static NetworkViewID SceneView(uint32_t id)
    {
        NetworkViewID view;
        view.SetSceneID(id);
        return view;
    }

    // A script call as a sending peer lays it out: view, mode, relay flag and target, an int.
    static BitStream CallPayload(const NetworkViewID& view, uint8_t mode, int32_t value, std::optional<int32_t> relayTarget = {})
    {
        BitStream payload;
        view.Write(payload);
        // Three bits: the low two choose the target and 4 asks for buffering, so 6 is target 2,
        // buffered.
        payload.WriteBits(&mode, 3, true);
        // Only target 3 is followed by the relay flag, and the player ID follows only if that flag
        // is set. Other modes go straight on to the value.
        if ((mode & 3) == 3)
        {
            payload.Write(relayTarget.has_value());
            if (relayTarget)
                payload.Write(*relayTarget);
        }
        payload.Write(value);
        return payload;
    }

    const SystemAddress& AddressOnServer(NetworkManager* client) const
    {
        for (const ConnectedPlayer& player : server->GetPlayers())
            if (player.playerID == client->GetPlayerID())
                return player.address;
        // Static because a reference is returned; a local address would be gone by then.
        static const SystemAddress none;
        return none;
    }

    static void Call(NetworkManager* from, const SystemAddress& to, const char* name, const BitStream& payload, RakNetTime timestamp)
    {
        // Goes straight to the peer, so a test can choose mode and timestamp freely. The timestamp
        // is in milliseconds, and 4300 arrives in the script as 4.3 seconds. Reliable ordered
        // delivery on one channel keeps a sender's calls in order.
        from->GetPeer()->RPC(name, &payload, HIGH_PRIORITY, RELIABLE_ORDERED, 0, to, false, &timestamp);
    }

    SystemAddress ServerAddress() const { return SystemAddress("127.0.0.1", port); }

    bool WaitForCalls(size_t count)
    {
        // Counts lines from all peers since the list was last emptied. More than asked for also
        // passes, so tests that must rule out extra calls let things settle and compare the whole
        // list.
        return PumpManagersUntil([&] { return RPCFixture::RPCCalls().size() >= count; }, managers);
    }
    // Lets anything in flight arrive.
    void Settle() { PumpManagersFor(300, managers); }

    // Hands over the lines and leaves the list empty, so the next wait counts from zero.
    static std::vector<std::string> TakeCalls() { return std::exchange(RPCFixture::RPCCalls(), {}); }

    std::vector<int> m_ObjectIDs;
};
