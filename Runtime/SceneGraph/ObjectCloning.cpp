/*
 * Copies objects by producing blank counterparts, filling them with the source's data and
 * redirecting references inside the copied set. CloneWithoutAwake runs these steps and records
 * each source and clone ID pair in the remap table, which the later steps share. The public entry
 * points then name the clone, place it if asked, and wake the set through AwakeClonedObjects, so
 * load callbacks run on complete data. Serialized data travels through a memory buffer, which
 * CopySerializedData also uses for an existing destination. CollectReferencedObjects reuses the
 * remap mechanism just to visit references.
 */
#include "Runtime/SceneGraph/ObjectCloning.h"

#include <algorithm>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/AfterLoadQueue.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr size_t kCloneRemapReserve = 64;
constexpr uint32_t kCloneWriteOptions = kTransferOptionSkipHierarchyReferences;
constexpr uint32_t kCloneReadOptions = 0x10000000 | kTransferOptionSkipHierarchyReferences;
constexpr uint32_t kCollectReferenceMetaFlag = 0x40;

// Expects the caller to hold the object registry lock. A pair enters the table only when
// production succeeded, so an entry's clone ID came from a real object.
Object* ProduceCloneLocked(const Object& source, TempRemapTable& remap)
{
    Object* clone = Object::Produce(source.GetClassID(), 0, kMemBaseObject, kCreateObjectDefaultNoLock);
    if (clone != nullptr)
        remap.emplace_back(source.GetInstanceID(), clone->GetInstanceID());
    return clone;
}

// Works depth first: the game object, its components, then each child through a recursive call. A
// component that can't be produced is left out of the clone, and the rest still goes ahead.
GameObject* CloneGameObjectHierarchy(GameObject& source, TempRemapTable& remap)
{
    GameObject* clone = static_cast<GameObject*>(ProduceCloneLocked(source, remap));
    if (clone == nullptr)
        return nullptr;
    source.CopyValuesForClone(*clone);
    for (int i = 0; i < source.GetComponentCount(); ++i)
    {
        Component* component = source.GetComponentAtIndex(i);
        if (component == nullptr)
            continue;
        if (Component* componentClone = static_cast<Component*>(ProduceCloneLocked(*component, remap)))
            clone->AppendComponentEntry(componentClone);
    }
    Transform* sourceTransform = GetTransformOf(source);
    Transform* cloneTransform = GetTransformOf(*clone);
    // Without a transform on both sides there is nothing to attach children to, so the children
    // are not cloned.
    if (sourceTransform == nullptr || cloneTransform == nullptr)
        return clone;
    // CopiesDataOf leaves plain transforms out of the later data pass, so their local values must
    // be copied here.
    cloneTransform->CopyLocalTRS(*sourceTransform);
    for (int i = 0; i < sourceTransform->GetChildrenCount(); ++i)
    {
        GameObject* child = sourceTransform->GetChild(i).GetGameObject();
        GameObject* childClone = child != nullptr ? CloneGameObjectHierarchy(*child, remap) : nullptr;
        Transform* childTransform = childClone != nullptr ? GetTransformOf(*childClone) : nullptr;
        // Silent and keeping local values: nothing is announced before the data is copied.
        if (childTransform != nullptr)
            childTransform->SetParent(cloneTransform, kTransformKeepLocalValues | kTransformSetParentSilently);
    }
    return clone;
}

// The root is the source's own game object, not the topmost ancestor, so parents and siblings are
// not cloned. A null result makes CloneWithoutAwake produce the source alone.
GameObject* HierarchyRootOf(Object& source)
{
    if (source.IsDerivedFrom(kClassIDGameObject))
        return static_cast<GameObject*>(&source);
    if (source.IsDerivedFrom(kClassIDComponent))
        return static_cast<Component&>(source).GetGameObject();
    return nullptr;
}

bool CopiesDataOf(const Object& source)
{
    // Game objects and plain transforms got their values while the hierarchy was built.
    int classID = source.GetClassID();
    // The class IDs are compared exactly, so a RectTransform still goes through the buffer.
    return classID != kClassIDGameObject && classID != kClassIDTransform;
}

CloneScriptCopier gCloneScriptCopier = nullptr;

// Outside the registry lock: binding a script makes its managed instance, which takes the lock.
void CopyScriptsToClones(const TempRemapTable& remap)
{
    if (gCloneScriptCopier == nullptr)
        return;
    for (const auto& [sourceID, cloneID] : remap)
    {
        Object* source = Object::IDToPointer(sourceID);
        Object* clone = Object::IDToPointer(cloneID);
        if (source != nullptr && clone != nullptr && source->IsScriptComponent())
            gCloneScriptCopier(*clone, *source);
    }
}

// Runs once the whole set exists, so a reference to a clone that comes later in the table can be
// redirected too. One buffer serves all pairs, as WriteObjectToBuffer clears it first.
void CopyClonedData(const TempRemapTable& remap)
{
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    RemapFunctorTempRemapTable functor(remap);
    for (const auto& [sourceID, cloneID] : remap)
    {
        Object* source = Object::IDToPointer(sourceID);
        Object* clone = Object::IDToPointer(cloneID);
        if (source == nullptr || clone == nullptr || !CopiesDataOf(*source))
            continue;
        WriteObjectToBuffer(*source, buffer, kCloneWriteOptions);
        ReadObjectFromBuffer(*clone, buffer, kCloneReadOptions);
        RemapTransfer remapTransfer(functor, kCloneWriteOptions, true);
        clone->TransferRemap(remapTransfer);
    }
}

// The clone paired with `source`, with the whole set produced, data copied and references
// redirected to the clones.
Object* CloneWithoutAwake(Object& source, TempRemapTable& remap)
{
    // The table may come from a caller; pairs left in it would be copied and awakened along with
    // the new ones.
    remap.clear();
    remap.reserve(kCloneRemapReserve);
    GameObject* root = HierarchyRootOf(source);
    LockObjectRegistry();
    if (root != nullptr)
        CloneGameObjectHierarchy(*root, remap);
    else
        ProduceCloneLocked(source, remap);
    UnlockObjectRegistry();
    // Pairs were added in hierarchy order, but the functor's binary search needs them ordered by
    // source ID.
    std::sort(remap.begin(), remap.end());
    CopyScriptsToClones(remap);
    CopyClonedData(remap);
    RemapFunctorTempRemapTable functor(remap);
    int cloneID = functor.GenerateInstanceID(source.GetInstanceID(), 0);
    // The functor returns an unknown ID unchanged, so an equal ID means the source got no clone.
    // For a component source, this yields the component's clone rather than its game object's.
    return cloneID != source.GetInstanceID() ? Object::IDToPointer(cloneID) : nullptr;
}

// Reads the clone's own name, so it must follow the data copy. "Cube" becomes "Cube(Clone)", and
// cloning that gives "Cube(Clone)(Clone)".
void NameClone(Object& clone)
{
    std::string name = clone.GetName();
    name += "(Clone)";
    clone.SetName(name.c_str());
}

void PlaceClone(Object& clone, const Vector3f& position, const Quaternionf& rotation)
{
    GameObject* gameObject = HierarchyRootOf(clone);
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    if (transform == nullptr)
        return;
    if (transform->GetClassID() == kClassIDRectTransform)
        transform->AfterLoad(kAfterLoadDidActivateInactive);
    transform->SetPosition(position);
    transform->SetRotation(rotation);
}
}

void SetCloneScriptCopier(CloneScriptCopier copier)
{
    gCloneScriptCopier = copier;
}

int32_t RemapFunctorTempRemapTable::GenerateInstanceID(int32_t instanceID, uint32_t)
{
    // With {10, -5} and {12, -7} in the table, 12 gives -7. For 11 the search also stops at the
    // entry for 12, the keys differ, and 11 comes back unchanged.
    auto found = std::lower_bound(m_Table.begin(), m_Table.end(), instanceID,
                                  [](const std::pair<int32_t, int32_t>& entry, int32_t key) { return entry.first < key; });
    return found != m_Table.end() && found->first == instanceID ? found->second : instanceID;
}

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, uint32_t metaFlags)
{
    // The set doubles as the visited list, so an ID already in it is not walked again.
    if ((metaFlags & kCollectReferenceMetaFlag) == 0 || m_IDs.count(instanceID) != 0)
        return instanceID;
    Object* object = PPtrDereference(instanceID);
    if (object == nullptr)
        return instanceID;
    // Inserted before the object's references are followed; otherwise two objects that refer to
    // each other would recurse without end.
    m_IDs.insert(instanceID);
    RemapTransfer transfer(*this, 0, false);
    object->TransferRemap(transfer);
    // The ID is returned as it came, since this functor gathers references and replaces none.
    return instanceID;
}

Object* CloneObject(Object& source)
{
    TempRemapTable remap;
    Object* clone = CloneWithoutAwake(source, remap);
    if (clone == nullptr)
        return nullptr;
    NameClone(*clone);
    AwakeClonedObjects(remap);
    return clone;
}

Object* InstantiateObjectWithRemap(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                   TempRemapTable& remap)
{
    Object* clone = CloneWithoutAwake(source, remap);
    if (clone == nullptr)
        return nullptr;
    NameClone(*clone);
    // Placement comes before awakening, so load callbacks see the final position and rotation.
    PlaceClone(*clone, position, rotation);
    return clone;
}

Object* InstantiateObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    TempRemapTable remap;
    Object* clone = InstantiateObjectWithRemap(source, position, rotation, remap);
    if (clone != nullptr)
        AwakeClonedObjects(remap);
    return clone;
}

// Takes the table filled by the cloning step. The queue is filled completely before integration
// starts, and clones whose ID no longer resolves are skipped.
void AwakeClonedObjects(TempRemapTable& remap)
{
    AfterLoadQueue queue(kMemTempAlloc);
    queue.Reserve(remap.size());
    for (const auto& entry : remap)
    {
        if (Object* clone = Object::IDToPointer(entry.second))
        {
            clone->SetHideFlags(0);
            queue.Add(clone);
        }
    }
    queue.IntegrateInOrder(kAfterLoadCreatedOrCloned);
}

void WriteObjectToBuffer(Object& object, dynamic_array<uint8_t>& buffer, uint32_t transferOptions)
{
    buffer.clear();
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer transfer(transferOptions);
    transfer.GetStream().Init(sink);
    object.TransferWrite(transfer);
    // The position is taken before Finish so it can be compared with the bytes that reached the
    // buffer. A mismatch is logged, not returned to the caller.
    size_t written = transfer.GetStream().GetPosition();
    if (!transfer.GetStream().Finish() || written != buffer.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromBuffer(Object& object, const dynamic_array<uint8_t>& buffer, uint32_t transferOptions)
{
    MemoryCacheReader source(buffer);
    StreamReadTransfer transfer(transferOptions, object.GetMemoryLabel());
    transfer.GetStream().Init(source, 0, buffer.size());
    object.TransferRead(transfer);
    // Checked after the transfer, so by the time an overrun is logged the object has already taken
    // the values read.
    if (transfer.GetStream().End() > buffer.size())
        ErrorString("Error while reading serialized data.");
}

// A class mismatch leaves the destination untouched. References are not remapped here, unlike in
// cloning, so they keep the IDs the source holds.
void CopySerializedData(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        ErrorString("Source and Destination Types do not match");
        return;
    }
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    WriteObjectToBuffer(source, buffer, kTransferOptionSkipHierarchyReferences);
    ReadObjectFromBuffer(destination, buffer, kTransferOptionSkipHierarchyReferences);
    destination.AfterLoad(kAfterLoadCreatedOrCloned);
}

void CollectReferencedObjects(Object& object, std::set<int32_t>& ids)
{
    IDCollectorFunctor collector(ids);
    // Starting from the object's own ID with the flag set puts the object itself in the result.
    collector.GenerateInstanceID(object.GetInstanceID(), kCollectReferenceMetaFlag);
}
