// Network instantiation on the receiving side: the prefab found by its GUID is cloned at the
// sent position and rotation, its views take the sent view IDs in hierarchy order, and its
// scripts hear OnNetworkInstantiate.
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Networking/Multiplayer/NetValuePacker.h"
#include "Runtime/Networking/Multiplayer/NetworkManager.h"
#include "Runtime/Networking/Multiplayer/NetworkView.h"
#include "Runtime/Networking/Multiplayer/ScriptRPCInvocation.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/ObjectCloning.h"
#include "Runtime/SceneGraph/Transform.h"

using enum NetworkLogLevel;

namespace
{
// Any other value is taken as a component index, so 0 to 254 pick one component of the prefab.
constexpr uint8_t kWholeGameObject = 255;
// The compact form of a view ID takes at least 16 bits.
constexpr uint32_t kMinimumViewIDBits = 16;

// The clones' views join the lists of the manager that received the call.
class ScopedContextNetworkManager
{
public:
    // The member initialiser runs before the body, so m_Previous holds the manager that was in the
    // context before this one replaces it.
    explicit ScopedContextNetworkManager(NetworkManager& manager) : m_Previous(GetNetworkManagerPtr())
    {
        SetManagerInContext(kNetworkManager, &manager);
    }
    // Runs on every way out of the scope, so an early return also puts the earlier manager back.
    ~ScopedContextNetworkManager() { SetManagerInContext(kNetworkManager, m_Previous); }

private:
    NetworkManager* m_Previous;
};

// Components of the game object in order, then each child, depth first.
template <class Visit>
bool VisitHierarchy(Transform& transform, Visit& visit)
{
    // A visitor returns false to end the whole walk; the false is handed up through every level of
    // the recursion, so no later sibling is visited either.
    GameObject* gameObject = transform.GetGameObject();
    for (int index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
        if (!visit(*gameObject->GetComponentAtIndex(index)))
            return false;
    for (int child = 0; child < transform.GetChildrenCount(); ++child)
        if (!VisitHierarchy(transform.GetChild(child), visit))
            return false;
    return true;
}

Transform* RootTransformOf(Object& clone)
{
    // The clone has the kind of its source, a game object or one component, so both are traced
    // back to the game object whose transform heads the hierarchy.
    GameObject* gameObject = clone.GetClassID() == GameObject::kClassID ? static_cast<GameObject*>(&clone)
                                                                         : static_cast<Component&>(clone).GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}
}  // namespace

// Reads the call's fields strictly in wire order, checks the sender's right to the view IDs, then
// finds, clones, numbers and wakes the prefab. Each read advances the stream, so the reads can't
// be reordered. `refused` is written only when the ID check fails; a null result with it untouched
// means that the prefab lookup or the cloning failed.
Object* NetworkManager::NetworkInstantiateImpl(BitStream& payload, const SystemAddress& sender, RakNetTime timestamp, bool* refused)
{
    NetValuePacker packer(payload, true);
    int32_t group = 0;
    packer.Serialize(group);
    NetworkAssetGUID guid;
    for (uint32_t& word : guid.data)
    {
        int32_t value = 0;
        packer.Serialize(value);
        // The words travel as signed integers and the cast keeps their bits: -1 becomes
        // 0xFFFFFFFF, as the unsigned ordering of the GUID needs.
        word = uint32_t(value);
    }
    uint8_t componentIndex = 0;
    packer.Serialize(componentIndex);
    Vector3f position(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    packer.Serialize(position, 0.0f);
    packer.Serialize(rotation, 0.0f);
    int32_t count = 0;
    packer.Serialize(count);
    // Never more IDs than the payload can hold.
    const uint64_t holdable = payload.GetNumberOfUnreadBits() / kMinimumViewIDBits;
    // Must come before the unsigned comparison below, where -1 would count as a huge number and be
    // cut to `holdable` instead of 0.
    if (count < 0)
        count = 0;
    // With 100 unread bits `holdable` is 100 / 16 = 6, so a sent count of 1000 allocates six IDs,
    // not a thousand.
    if (uint64_t(count) > holdable)
        count = int32_t(holdable);
    std::vector<NetworkViewID> viewIDs(static_cast<size_t>(count));
    for (NetworkViewID& id : viewIDs)
        packer.Serialize(id);

    // Done before anything is looked up or cloned, so a refused call leaves no object behind.
    if (!MayInstantiateWithViewIDs(viewIDs, sender))
    {
        if (refused != nullptr)
            *refused = true;
        return nullptr;
    }
    auto entry = m_AssetToPrefab.find(guid);
    if (entry == m_AssetToPrefab.end())
    {
        Log(kError, 0, "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    GameObject* prefab = entry->second;
    if (prefab == nullptr)
    {
        Log(kError, 0, "Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    if (componentIndex != kWholeGameObject)
    {
        if (componentIndex >= prefab->GetComponentCount())
        {
            Log(kError, 0, "Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab->GetComponentAtIndex(componentIndex);
    }
    // Stays in force until the function returns, so it covers the waking of the clones and the
    // script calls as well as the cloning.
    ScopedContextNetworkManager context(*this);
    TempRemapTable remap;
    Object* clone = InstantiateObjectWithRemap(*source, position, rotation, remap);
    Transform* root = clone != nullptr ? RootTransformOf(*clone) : nullptr;
    // Without a transform there is no hierarchy to number or to walk.
    if (root == nullptr)
        return clone;
    const NetworkViewID* cursor = viewIDs.data();
    int32_t remaining = int32_t(viewIDs.size());
    // The IDs are set before the clones awake, so code that runs on waking already finds them on
    // the views.
    AssignNetworkViewIDs(*root, cursor, remaining, true);
    // Three IDs for two views leave 1, two IDs for three views leave -1. Either way the mismatch
    // is only logged and the clone is kept.
    if (remaining != 0)
        Log(kError, 0, "Network.Instantiate received non-matching number of view id's as contained in prefab");
    AwakeClonedObjects(remap);
    // Comes last, so the scripts are awake and their views numbered when they hear of the
    // instantiation.
    CallNetworkInstantiate(*root, timestamp, sender);
    return clone;
}

bool NetworkManager::MayInstantiateWithViewIDs(const std::vector<NetworkViewID>& viewIDs, const SystemAddress& sender)
{
    // A client takes instantiations from its server alone; the server, only with IDs the sender holds.
    if (IsClient())
        return sender == (m_UseProxy ? m_ProxyAddress : m_ServerAddress);
    // A manager that is neither client nor server has no remote side to check against.
    if (!IsServer())
        return true;
    const int32_t senderID = FindPlayerID(sender);
    for (const NetworkViewID& id : viewIDs)
    {
        // Scene IDs are exempt from the ownership test. A single other ID that the sender doesn't
        // own refuses the whole call, not just that view.
        if (!id.IsSceneID() && m_ViewIDAllocator.FindOwner(id) != senderID)
        {
            Log(kError, 0, "Refused Network.Instantiate from %s with view ID '%s', which it does not own",
                sender.ToString().c_str(), id.ToString().c_str());
            return false;
        }
    }
    return true;
}

// Works in two modes over the same walk. With `assign` false it adds the number of views to
// `remaining` and leaves the cursor alone; with `assign` true it hands out one ID per view and
// counts `remaining` down. Sharing the walk keeps the count and the assignment in the same order.
void NetworkManager::AssignNetworkViewIDs(Transform& root, const NetworkViewID*& cursor, int32_t& remaining, bool assign)
{
    auto visit = [&](Component& component) {
        if (!component.IsDerivedFrom(NetworkView::kClassID))
            return true;
        if (!assign)
        {
            ++remaining;
            return true;
        }
        if (remaining <= 0)
        {
            // Tells the caller that the views outnumber the IDs, and stops the walk before the
            // cursor passes the end of the array.
            remaining = -1;
            return false;
        }
        static_cast<NetworkView&>(component).SetViewID(*cursor++);
        --remaining;
        return true;
    };
    VisitHierarchy(root, visit);
}

void NetworkManager::CallNetworkInstantiate(Transform& root, RakNetTime timestamp, const SystemAddress& sender)
{
    // The context keeps a pointer to this local, which outlives the walk below.
    const NetworkViewID unassigned;
    ScriptRPCContext context;
    context.senderPlayerID = FindPlayerID(sender);
    context.viewID = &unassigned;
    context.timestamp = timestamp;
    auto visit = [&](Component& component) {
        if (!component.IsDerivedFrom(MonoBehaviour::kClassID))
            return true;
        auto& script = static_cast<MonoBehaviour&>(component);
        // Returning true after the log entry lets the rest of the hierarchy still get its call.
        if (!script.HasInstance())
        {
            GameObject* gameObject = script.GetGameObject();
            Log(kError, gameObject != nullptr ? gameObject->GetInstanceID() : 0,
                "Network instantiated object, %s, has a missing script component attached",
                gameObject != nullptr ? gameObject->GetName() : "");
            return true;
        }
        ScriptingMethodHandle method = script.GetMethod(kScriptMethodOnNetworkInstantiate);
        if (!method.IsEmpty())
        {
            // The callback has no arguments from the wire, so each script gets a fresh stream
            // without data.
            BitStream empty;
            UnpackAndInvokeRPCMethod(script, method, empty, context);
        }
        return true;
    };
    VisitHierarchy(root, visit);
}
