// Network instantiation from client 1 through the server to client 2: the prefab found by its
// GUID, view IDs in hierarchy order, OnNetworkInstantiate, the buffer for later players, and
// the payloads the receivers refuse.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Tests/RemoteCallSessionFixture.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
using Calls = std::vector<std::string>;

// Starts a server with two joined clients, managers[1] and managers[2], and gives all of them the
// same prefab. The IDs in m_IDs belong to client 1, so a test sends from managers[1] to be
// accepted and from managers[2] to be refused.
class NetworkInstantiationTest : public RemoteCallSessionTest
{
protected:
    void SetUp() override
    {
        RemoteCallSessionTest::SetUp();
        BuildPrefab();
        StartServer();
        for (int index = 1; index <= 2; ++index)
            ASSERT_TRUE(Join(AddClient()));
        // The peers live in one process, so a single prefab object can serve them all. A receiver
        // finds it only through this map.
        for (NetworkManager* manager : managers)
            manager->GetAssetToPrefab()[m_GUID] = PPtr<GameObject>(m_Prefab);
        NetworkManager* owner = managers[1];
        // Takes three IDs from the first batch that client 1 owns, because the server refuses IDs
        // held by someone else. Batch 0 of size 50 would give 1, 2 and 3. The prefab has two
        // views, so the third ID is a spare for the mismatch test.
        const int32_t base = owner->GetViewIDAllocator().GetOwnBatches()[0] * owner->GetViewIDAllocator().GetBatchSize();
        for (int32_t offset = 0; offset < 3; ++offset)
        {
            NetworkViewID id;
            id.SetAllocatedID(uint32_t(base + offset + 1));
            m_IDs.push_back(id);
        }
    }

    // Every peer's clones go with their root.
    void TearDown() override
    {
        // Looking up an ID that no view has is logged, and that is normal here, so the messages
        // are captured.
        LogCapture quiet;
        for (NetworkManager* manager : managers)
            for (const NetworkViewID& id : m_IDs)
                if (NetworkView* view = manager->ViewIDFind(id))
                {
                    // The view may sit on the child, so the walk goes up to the root before
                    // destroying. Once the root is gone, the lookup of the clone's other ID finds
                    // nothing and the loop moves on.
                    Transform* root = static_cast<Transform*>(view->GetGameObject()->GetTransform());
                    while (root->GetParent() != nullptr)
                        root = root->GetParent();
                    DestroyObjectImmediate(root->GetGameObject(), true);
                }
        RemoteCallSessionTest::TearDown();
    }

    // "Prefab" (a view and a Spawned script) with a child "Part" (a view); in no manager's lists.
    void BuildPrefab()
    {
        m_Prefab = CreateGameObjectWithTransform("Prefab");
        m_ObjectIDs.push_back(m_Prefab->GetInstanceID());
        AddComponent(*m_Prefab, NetworkView::kClassID, nullptr);
        ScriptingClassPtr spawned = FindScriptingClass("NetworkTests.dll", "RPCFixture", "Spawned");
        AddComponentByManagedType(*m_Prefab, ScriptingClassGetReflectionType(spawned));
        GameObject* part = CreateGameObjectWithTransform("Part");
        AddComponent(*part, NetworkView::kClassID, nullptr);
        // Makes the child's view the second one in hierarchy order, the one that receives
        // m_IDs[1].
        static_cast<Transform*>(part->GetTransform())->SetParent(static_cast<Transform*>(m_Prefab->GetTransform()));
        m_GUID.data[0] = 0xabc;
        m_GUID.data[3] = 7;
    }

    // Writes the arguments in the order the receiver reads them: group, four GUID words, component
    // index, position, rotation, ID count, IDs. The default index 255 is accepted although the
    // prefab has far fewer components, so it does not select one. `viewCount` may be at most 3,
    // the size of m_IDs, as the indexing is unchecked.
    BitStream InstantiationPayload(int viewCount, uint8_t componentIndex = 255, uint32_t guidWord = 0xabc)
    {
        BitStream payload;
        NetValuePacker packer(payload, false);
        int32_t group = 0;
        packer.Serialize(group);
        for (uint32_t word : {guidWord, m_GUID.data[1], m_GUID.data[2], m_GUID.data[3]})
        {
            // Serialize also reads into its argument and so needs a variable of its own type,
            // hence the copies.
            int32_t value = int32_t(word);
            packer.Serialize(value);
        }
        packer.Serialize(componentIndex);
        Vector3f position(1, 2, 3);
        Quaternionf rotation(0, 0, 0, 1);
        packer.Serialize(position, 0.0f);
        packer.Serialize(rotation, 0.0f);
        int32_t count = viewCount;
        packer.Serialize(count);
        for (int index = 0; index < viewCount; ++index)
            packer.Serialize(m_IDs[size_t(index)]);
        return payload;
    }

    void SendInstantiation(NetworkManager* from, const BitStream& payload)
    {
        // In milliseconds; the script callback receives it as 3.0 seconds.
        const RakNetTime timestamp = 3000;
        from->GetPeer()->RPC("__RPCNetworkInstantiate", &payload, HIGH_PRIORITY, RELIABLE_ORDERED, 0, ServerAddress(), false,
                             &timestamp);
    }

    // The view with the ID on that peer, and its game object's name (a miss logs the lookup).
    std::string NameOfView(NetworkManager* manager, const NetworkViewID& id)
    {
        NetworkView* view = manager->ViewIDFind(id);
        if (view == nullptr)
            return "none";
        return view->GetGameObject()->GetName();
    }
    bool WaitForView(NetworkManager* manager, const NetworkViewID& id)
    {
        return PumpManagersUntil([&] { return manager->ViewIDFind(id) != nullptr; }, managers);
    }

    GameObject* m_Prefab = nullptr;
    NetworkAssetGUID m_GUID;
    std::vector<NetworkViewID> m_IDs;
};

TEST_F(NetworkInstantiationTest, ThePrefabsViewsTakeTheIDsInHierarchyOrderOnEveryReceiver)
{
    SendInstantiation(managers[1], InstantiationPayload(2));
    ASSERT_TRUE(WaitForView(managers[2], m_IDs[1]));
    for (NetworkManager* receiver : {server, managers[2]})
    {
        EXPECT_EQ(NameOfView(receiver, m_IDs[0]), "Prefab(Clone)");
        EXPECT_EQ(NameOfView(receiver, m_IDs[1]), "Part");
    }
    // The server and client 2 each make one call. Their order depends on the pumping, so the list
    // is sorted, which puts the call with 0 before the one with the sender's ID.
    ASSERT_TRUE(WaitForCalls(2));
    const std::string sender = std::to_string(managers[1]->GetPlayerID());
    std::vector<std::string> calls = TakeCalls();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{"OnNetworkInstantiate 3.0 0 view(0,0,0)", "OnNetworkInstantiate 3.0 " + sender + " view(0,0,0)"}));
    // One instantiation leaves one buffered call, the one replayed to players who join later.
    EXPECT_EQ(server->GetBufferedRPCs().size(), 1u);
}

TEST_F(NetworkInstantiationTest, APlayerJoiningLaterCreatesTheInstanceFromTheBuffer)
{
    SendInstantiation(managers[1], InstantiationPayload(2));
    ASSERT_TRUE(WaitForView(managers[2], m_IDs[0]));
    NetworkManager* late = AddClient();
    // Must come before the join, since the buffered call needs the prefab as soon as it arrives.
    late->GetAssetToPrefab()[m_GUID] = PPtr<GameObject>(m_Prefab);
    ASSERT_TRUE(Join(late));
    ASSERT_TRUE(WaitForView(late, m_IDs[0]));
    EXPECT_EQ(NameOfView(late, m_IDs[1]), "Part");
}

// A wrong count is reported but does not undo the instance: three IDs for two views log an error,
// and the first two IDs are still assigned.
TEST_F(NetworkInstantiationTest, MoreIDsThanViewsAssignBothAndKeepTheInstance)
{
    LogCapture logs;
    SendInstantiation(managers[1], InstantiationPayload(3));
    ASSERT_TRUE(WaitForView(server, m_IDs[1]));
    EXPECT_TRUE(logs.Contains("Network.Instantiate received non-matching number of view id's as contained in prefab", kLogTypeError));
    EXPECT_EQ(NameOfView(server, m_IDs[0]), "Prefab(Clone)");
}

TEST_F(NetworkInstantiationTest, RefusedPayloadsCreateNothing)
{
    struct Case
    {
        const char* what;
        BitStream payload;
        const char* message;
    };
    // The number of components is the first index past the end, the smallest one that must be
    // refused.
    const uint8_t componentCount = uint8_t(m_Prefab->GetComponentCount());
    std::vector<Case> cases;
    cases.push_back({"unknown GUID", InstantiationPayload(2, 255, 0xdead),
                     "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project"});
    cases.push_back({"component index past the end", InstantiationPayload(2, componentCount),
                     "Network.Instantiate component index is out of bounds."});
    for (Case& test : cases)
    {
        LogCapture logs;
        SendInstantiation(managers[1], test.payload);
        // The result is not checked here, because the expectation below fails with the name of the
        // case if the message did not come.
        PumpManagersUntil([&] { return logs.ContainsSubstring(test.message); }, managers);
        EXPECT_TRUE(logs.Contains(test.message, kLogTypeError)) << test.what;
        EXPECT_EQ(NameOfView(server, m_IDs[0]), "none") << test.what;
    }
    // Client 2 may not instantiate with view IDs that client 1 holds.
    LogCapture logs;
    SendInstantiation(managers[2], InstantiationPayload(2));
    PumpManagersUntil([&] { return logs.ContainsSubstring("Refused Network.Instantiate"); }, managers);
    // The message alone does not show that nothing follows it, so the peers run on before the
    // lookups.
    Settle();
    EXPECT_TRUE(logs.ContainsSubstring("Refused Network.Instantiate from "));
    EXPECT_EQ(NameOfView(server, m_IDs[0]), "none");
    EXPECT_EQ(NameOfView(managers[1], m_IDs[0]), "none");
}

TEST_F(NetworkInstantiationTest, ComponentIndexOfTheViewClonesItsGameObject)
{
    // Searched for instead of assumed, because the prefab carries other components besides the
    // view.
    int viewIndex = -1;
    for (int index = 0; index < m_Prefab->GetComponentCount(); ++index)
        if (m_Prefab->GetComponentClassIDAtIndex(index) == NetworkView::kClassID)
            viewIndex = index;
    ASSERT_GE(viewIndex, 0);
    SendInstantiation(managers[1], InstantiationPayload(2, uint8_t(viewIndex)));
    ASSERT_TRUE(WaitForView(server, m_IDs[0]));
    // Naming a component still clones its whole game object with the children, so the child's view
    // gets the second ID.
    EXPECT_EQ(NameOfView(server, m_IDs[1]), "Part");
}
}  // namespace
