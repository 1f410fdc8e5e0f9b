#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssets.h"

#include <atomic>
#include <unordered_map>
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/SceneGraph/BatchDelete.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr uint32_t kCollectorClassIDMask = (1u << 29) - 1;
constexpr uint32_t kCollectorMarkedBit = 1u << 29;
constexpr uint32_t kCollectorPersistentBit = 1u << 30;
constexpr uint32_t kCollectorKeepLoadedBit = 1u << 31;
constexpr uint32_t kHideFlagDontUnloadUnusedAsset = 32;
constexpr uint32_t kCollectorRemapOptions = 0x2000 | 0x2000000;

constexpr int kCollectorClassGameObject = 1;
constexpr int kCollectorClassTransform = 4;
constexpr int kCollectorClassMaterial = 21;
constexpr int kCollectorClassMonoBehaviour = 114;
constexpr int kCollectorClassAssetBundle = 142;

MaterialCollectorScan gMaterialCollectorScan = nullptr;
const ManagedHeapCollector* gManagedHeapCollector = nullptr;

// Marked but never scanned: they hold no references, or theirs must not keep anything alive.
bool IsNeverScannedClass(int classID)
{
    switch (classID)
    {
    case 115: case 117: case 142: case 147: case 149: case 150: case 158: case 171:
    case 27: case 28: case 43: case 78: case 84: case 89:
        return true;
    default:
        return false;
    }
}

struct CollectorEntry
{
    Object* object;
    uint32_t flags;

    int ClassID() const { return int(flags & kCollectorClassIDMask); }
    bool IsMarked() const { return (flags & kCollectorMarkedBit) != 0; }
    bool IsPersistent() const { return (flags & kCollectorPersistentBit) != 0; }
};

float MillisecondsSince(uint64_t start)
{
    return float(AbsoluteTimeToNanoseconds(mach_absolute_time() - start)) / 1000000.0f;
}

// The links between a transform that goes and its parent and children go first, on this thread:
// no clean-up then walks into a subtree through it, and its destructor, on the worker, touches no
// other transform's child list.
void CutFromParentAndChildren(Transform& transform)
{
    if (Transform* parent = transform.GetParent())
    {
        parent->RemoveChild(&transform);
        transform.ClearParentLink();
    }
    std::vector<Transform*> children(transform.GetChildren().begin(), transform.GetChildren().end());
    for (Transform* child : children)
    {
        if (child != nullptr && child->GetParent() == &transform)
            child->ClearParentLink();
        transform.RemoveChild(child);
    }
}

// Game objects that go hear it before anything is prepared, as a destroyed hierarchy's do: a
// component's clean-up (a canvas's) then tells nothing to a game object that goes with it. Each
// object is looked up again, since a script told it goes may destroy others.
void PrepareUnusedHierarchies(const std::vector<int32_t>& unused)
{
    for (int32_t instanceID : unused)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && object->GetClassID() == kCollectorClassGameObject &&
            !static_cast<GameObject*>(object)->IsDestroying())
            static_cast<GameObject*>(object)->WillDestroyGameObject();
    }
    for (int32_t instanceID : unused)
    {
        Object* object = Object::IDToPointer(instanceID);
        if (object != nullptr && object->IsDerivedFrom(Transform::kClassID))
            CutFromParentAndChildren(*static_cast<Transform*>(object));
    }
}

int CountRegisteredObjects()
{
    std::vector<int> all;
    Object::FindAllInstanceIDsOfType(Object::kClassID, all, false);
    return int(all.size());
}
}  // namespace

struct UnusedAssetCollection
{
    std::vector<CollectorEntry> objects;
    std::vector<int32_t> roots;
    std::atomic<int32_t> rootsLeft{0};
    google::dense_hash_map<int32_t, int32_t, InstanceIDHash> indexOfID;
    std::vector<int32_t> pending;
    // Set while a managed liveness scan runs: script objects are then walked through it.
    const ManagedHeapCollector* managedHeap = nullptr;
    // Components a game object lists but that name another game object (or none), with the
    // listing game object: a broken pair lives or goes as one, so neither side is freed under the other.
    std::unordered_map<const Object*, std::pair<int32_t, bool>> brokenPairOwners;

    void FindBrokenPairs(const std::vector<Object*>& all)
    {
        for (Object* object : all)
        {
            if (object->GetClassID() != kCollectorClassGameObject)
                continue;
            const GameObject& gameObject = static_cast<const GameObject&>(*object);
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                const Component* component = gameObject.GetComponentAtIndex(i);
                if (component != nullptr && component->GetGameObject() != &gameObject)
                    brokenPairOwners[component] = {gameObject.GetInstanceID(), gameObject.IsPersistent()};
            }
        }
    }

    bool IsListedBySceneGameObject(const Object& component) const
    {
        auto found = brokenPairOwners.find(&component);
        return found != brokenPairOwners.end() && !found->second.second;
    }

    bool IsSceneComponent(const Object& object) const
    {
        return object.IsDerivedFrom(Component::kClassID) &&
               (static_cast<const Component&>(object).GetGameObject() != nullptr || IsListedBySceneGameObject(object));
    }

    // A component reached keeps both game objects that claim it.
    void MarkGameObjectsOfComponent(const Object& component)
    {
        if (GameObject* gameObject = static_cast<const Component&>(component).GetGameObject())
            Mark(gameObject->GetInstanceID(), false);
        auto found = brokenPairOwners.find(&component);
        if (found != brokenPairOwners.end())
            Mark(found->second.first, false);
    }

    // Root or candidate; the excluded objects leave the list.
    void FindLiveObjects()
    {
        std::vector<Object*> all;
        Object::FindObjectsOfType(Object::kClassID, all, false);
        objects.reserve(all.size());
        for (Object* object : all)
        {
            uint32_t flags = uint32_t(object->GetClassID()) & kCollectorClassIDMask;
            if (object->IsPersistent())
                flags |= kCollectorPersistentBit;
            if (object->GetHideFlags() & kHideFlagDontUnloadUnusedAsset)
                flags |= kCollectorKeepLoadedBit;
            objects.push_back(CollectorEntry{object, flags});
        }
        FindBrokenPairs(all);
        for (size_t i = 0; i < objects.size();)
        {
            CollectorEntry& entry = objects[i];
            const int classID = entry.ClassID();
            const bool persistent = entry.IsPersistent();
            bool remove = false;
            bool root = false;
            if (!persistent && (classID == kCollectorClassGameObject || classID == kCollectorClassTransform))
                remove = true;
            else if (!persistent && IsSceneComponent(*entry.object))
                root = true;   // a scene component (a script without a game object is no component here)
            else if (classID == kCollectorClassAssetBundle)
                remove = true;
            else
                root = (entry.flags & kCollectorKeepLoadedBit) != 0;

            if (remove)
            {
                entry = objects.back();
                objects.pop_back();
                continue;   // the moved entry is examined in this place
            }
            if (root)
            {
                entry.flags |= kCollectorMarkedBit;
                if (!IsNeverScannedClass(classID))
                    roots.push_back(int32_t(i));
            }
            ++i;
        }
    }

    void CreateObjectMapping()
    {
        indexOfID.set_empty_key(-1);
        indexOfID.set_deleted_key(-2);
        indexOfID.resize(objects.size() * 2);
        for (size_t i = 0; i < objects.size(); ++i)
        {
            if (!objects[i].IsMarked())
                indexOfID.insert({objects[i].object->GetInstanceID(), int32_t(i)});
        }
    }

    void Mark(int32_t instanceID, bool asRoot)
    {
        auto found = indexOfID.find(instanceID);
        if (found == indexOfID.end())
            return;
        CollectorEntry& entry = objects[size_t(found->second)];
        if (entry.IsMarked())
            return;
        entry.flags |= kCollectorMarkedBit;
        if (IsNeverScannedClass(entry.ClassID()))
            return;
        (asRoot ? roots : pending).push_back(found->second);
    }

    void MarkObject(int32_t index, GenericSlowGarbageCollector& context)
    {
        const CollectorEntry& entry = objects[size_t(index)];
        Object& object = *entry.object;
        if (object.IsDerivedFrom(Component::kClassID))
            MarkGameObjectsOfComponent(object);
        if (entry.ClassID() == kCollectorClassMaterial && gMaterialCollectorScan != nullptr)
        {
            gMaterialCollectorScan(object, context);
            return;
        }
        if (entry.ClassID() == kCollectorClassMonoBehaviour && managedHeap != nullptr)
        {
            // The managed instance decides what the script keeps alive, not its stored fields.
            managedHeap->markScriptObject(object, context);
            return;
        }
        // Every other class, fast paths included, reaches the same references through its stored form.
        RemapTransfer transfer(context, kCollectorRemapOptions, false);
        object.TransferRemap(transfer);
    }

    void MarkAll(GenericSlowGarbageCollector& context, bool includeManagedHeap)
    {
        for (int slot = 0; slot < kGlobalManagerCount; ++slot)
        {
            if (Object* manager = FindManagerInContext(slot))
                Mark(manager->GetInstanceID(), true);
        }
        if (includeManagedHeap && gManagedHeapCollector != nullptr &&
            gManagedHeapCollector->begin(context, int32_t(objects.size())))
            managedHeap = gManagedHeapCollector;
        GetGlobalCallbacks().markUnusedAssets.Invoke(context);
        if (managedHeap != nullptr)
            managedHeap->walkStatics();

        rootsLeft.store(int32_t(roots.size()));
        for (;;)
        {
            const int32_t next = rootsLeft.fetch_sub(1) - 1;
            if (next < 0)
                break;
            MarkObject(roots[size_t(next)], context);
            MarkPending(context);
        }
        if (managedHeap != nullptr)
            managedHeap->end();
        managedHeap = nullptr;
        // The managed heap's last reached objects arrive as its scan ends: what they refer to (a
        // prefab's components and children, held through a script's field) lives with them.
        MarkPending(context);
    }

    void MarkPending(GenericSlowGarbageCollector& context)
    {
        while (!pending.empty())
        {
            int32_t index = pending.back();
            pending.pop_back();
            MarkObject(index, context);
        }
    }

    void DeleteUnmarked()
    {
        std::vector<int32_t> unused;
        std::vector<int32_t> unusedScripts;
        for (const CollectorEntry& entry : objects)
        {
            if (entry.IsMarked())
                continue;
            unused.push_back(entry.object->GetInstanceID());
            if (entry.ClassID() == kCollectorClassMonoBehaviour)
                unusedScripts.push_back(entry.object->GetInstanceID());
        }
        // A notification may destroy other objects; each script is looked up again.
        if (gManagedHeapCollector != nullptr)
        {
            for (int32_t instanceID : unusedScripts)
            {
                if (Object* script = Object::IDToPointer(instanceID))
                    gManagedHeapCollector->willUnloadScriptObject(*script);
            }
        }
        PrepareUnusedHierarchies(unused);
        if (!unused.empty())
            DestroyObjectsByInstanceIDs(unused.data(), int(unused.size()));
    }
};

int32_t GenericSlowGarbageCollector::GenerateInstanceID(int32_t instanceID, uint32_t)
{
    m_Collection.Mark(instanceID, false);
    return instanceID;
}

void MarkInstanceID(int32_t instanceID, GenericSlowGarbageCollector& markingContext)
{
    markingContext.GetCollection().Mark(instanceID, false);
}

void SetMaterialCollectorScan(MaterialCollectorScan scan)
{
    gMaterialCollectorScan = scan;
}

void SetManagedHeapCollector(const ManagedHeapCollector* collector)
{
    gManagedHeapCollector = collector;
}

void GarbageCollectSharedAssets(bool includeManagedHeap)
{
    const uint64_t start = mach_absolute_time();
    const int objectsAtStart = CountRegisteredObjects();

    UnusedAssetCollection collection;
    GenericSlowGarbageCollector context(collection);
    uint64_t phase = mach_absolute_time();
    collection.FindLiveObjects();
    const float findLiveMs = MillisecondsSince(phase);

    phase = mach_absolute_time();
    collection.CreateObjectMapping();
    const float mappingMs = MillisecondsSince(phase);

    phase = mach_absolute_time();
    collection.MarkAll(context, includeManagedHeap);
    const float markMs = MillisecondsSince(phase);

    if (CountRegisteredObjects() != objectsAtStart)
        ErrorString("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes.");

    phase = mach_absolute_time();
    collection.DeleteUnmarked();
    const float deleteMs = MillisecondsSince(phase);
    const float totalMs = MillisecondsSince(start);

    const int objectsNow = CountRegisteredObjects();
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n",
                 objectsAtStart - objectsNow, objectsNow);
    PrintConsole("Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  DeleteObjects: %f ms)\n\n",
                 double(totalMs), double(findLiveMs), double(mappingMs), double(markMs), double(deleteMs));
}
