#include "Runtime/ObjectModel/Object.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/ObjectModel/ClassRecord.h"
#include "Runtime/ObjectModel/ClassRegistryContainers.h"
#include "Runtime/ObjectModel/EventCallbackPool.h"
#include "Runtime/ObjectModel/InstanceIDMap.h"
#include "Runtime/ObjectModel/LoadingReferenceRange.h"
#include "Runtime/ObjectModel/ManagedWrapperBridge.h"
#include "Runtime/ObjectModel/PersistentObjectProvider.h"

namespace
{
InstanceIDMap* gInstanceIDMap = nullptr;
PersistentObjectProvider* gPersistentObjectProvider = nullptr;
ManagedWrapperBridge* gManagedWrapperBridge = nullptr;
int32_t gLastRunTimeInstanceID = -10;
bool gImmediateDestroyForbidden = false;
// Bumped whenever an object leaves the registry to be deleted: while it stands still, objects
// known to be registered are still alive.
std::atomic<uint64_t> gRegistryRemovalCount{0};
// The removal count when the registry was last rebuilt without its erased places; under the
// registry lock.
uint64_t gRemovalCountAtCompaction = 0;

// Lives from first use to process exit, so that objects deleted by late clean-ups still lock.
Mutex& ObjectRegistryMutex()
{
    static Mutex mutex;
    return mutex;
}

void CreateObjectRegistry(void*)
{
    // The library sizes for "at most n items at half load"; n = half the buckets minus one gives
    // exactly the initial bucket count.
    gInstanceIDMap = NewLabeled<InstanceIDMap>(kMemBaseObject, kInstanceIDMapInitialBuckets / 2 - 1);
    gInstanceIDMap->set_empty_key(kInstanceIDMapEmptyKey);
    gInstanceIDMap->set_deleted_key(kInstanceIDMapDeletedKey);
    CreateClassRegistryContainers();
}

void DestroyObjectRegistry(void*)
{
    DestroyClassRegistryContainers();
    DeleteLabeled(gInstanceIDMap, kMemBaseObject);
    gInstanceIDMap = nullptr;
}

InitCleanupRegistrar gObjectRegistryInitCleanup(CreateObjectRegistry, DestroyObjectRegistry, 0, nullptr);

void InsertIntoRegistry(int32_t instanceID, Object* object)
{
    if (gInstanceIDMap != nullptr)
        gInstanceIDMap->insert(std::make_pair(instanceID, object));
}

void InsertIntoRegistry(Object* object)
{
    InsertIntoRegistry(int32_t(object->GetInstanceID()), object);
}

Object* FindInRegistryLocked(int instanceID)
{
    Mutex::AutoLock lock(ObjectRegistryMutex());
    if (gInstanceIDMap == nullptr)
        return nullptr;
    InstanceIDMap::const_iterator found = gInstanceIDMap->find(instanceID);
    return found == gInstanceIDMap->end() ? nullptr : found->second;
}

void ReturnEventCallbackNodes(EventCallbackEntry*& list)
{
    while (list != nullptr)
    {
        EventCallbackEntry* next = list->next;
        GetEventCallbackPool()->Deallocate(list);
        list = next;
    }
}
}

InstanceIDMap* GetInstanceIDMap()
{
    return gInstanceIDMap;
}

void SetPersistentObjectProvider(PersistentObjectProvider* provider)
{
    gPersistentObjectProvider = provider;
}

PersistentObjectProvider* GetPersistentObjectProvider()
{
    return gPersistentObjectProvider;
}

void SetManagedWrapperBridge(ManagedWrapperBridge* bridge)
{
    gManagedWrapperBridge = bridge;
}

ManagedWrapperBridge* GetManagedWrapperBridge()
{
    return gManagedWrapperBridge;
}

void LockObjectRegistry()
{
    ObjectRegistryMutex().Lock();
}

bool TryLockObjectRegistry()
{
    return ObjectRegistryMutex().TryLock();
}

void UnlockObjectRegistry()
{
    ObjectRegistryMutex().Unlock();
}

uint64_t GetObjectRegistryRemovalCount()
{
    return gRegistryRemovalCount.load();
}

void ReserveObjectRegistryLocked(size_t additionalObjects)
{
    if (gInstanceIDMap == nullptr || additionalObjects == 0)
        return;
    // After erasures the table shrinks at its next resize or insertion; with a batch about to be
    // inserted that would only be copied back up. No shrinking for this resize, and since it
    // clears the pending shrink, none at the insertions that follow either.
    const float shrinkFactor = gInstanceIDMap->min_load_factor();
    gInstanceIDMap->min_load_factor(0.0f);
    gInstanceIDMap->resize(gInstanceIDMap->size() + additionalObjects);
    gInstanceIDMap->min_load_factor(shrinkFactor);
}

void CompactObjectRegistryLocked(size_t comingObjects)
{
    if (gInstanceIDMap == nullptr)
        return;
    const uint64_t removals = gRegistryRemovalCount.load();
    // At most this many erased places are left (a growth of the table since drops them too).
    const uint64_t erasedAtMost = removals - gRemovalCountAtCompaction;
    // A few erased places cost less to probe past than a pass over the whole table.
    if (erasedAtMost * 4 < gInstanceIDMap->size() + comingObjects)
        return;
    gRemovalCountAtCompaction = removals;
    // The live entries alone, in a table already sized for the batch, so that making room for it
    // afterwards copies nothing again.
    InstanceIDMap compacted(gInstanceIDMap->begin(), gInstanceIDMap->end(), kInstanceIDMapEmptyKey,
                            gInstanceIDMap->size() + comingObjects);
    compacted.set_deleted_key(kInstanceIDMapDeletedKey);
    compacted.max_load_factor(gInstanceIDMap->max_load_factor());
    compacted.min_load_factor(gInstanceIDMap->min_load_factor());
    gInstanceIDMap->swap(compacted);
}

void SetImmediateDestroyForbidden(bool forbidden)
{
    gImmediateDestroyForbidden = forbidden;
}

bool IsImmediateDestroyForbidden()
{
    return gImmediateDestroyForbidden;
}

Object::~Object() = default;

void Object::SetHideFlags(uint32_t flags)
{
    m_Bits = (m_Bits & ~(kHideFlagsMask << kHideFlagsShift)) | ((flags & kHideFlagsMask) << kHideFlagsShift);
}

void Object::SetManagedWrapper(void* wrapper)
{
    if (wrapper != nullptr)
    {
        m_ManagedWrapperHandle = gManagedWrapperBridge ? gManagedWrapperBridge->GCHandleNew(wrapper, true) : 0;
        m_ManagedWrapper = wrapper;
        return;
    }
    if (m_ManagedWrapper == nullptr)
        return;
    if (gManagedWrapperBridge != nullptr)
    {
        gManagedWrapperBridge->SetNativePointerOnManagedObject(m_ManagedWrapper, nullptr);
        gManagedWrapperBridge->GCHandleFree(m_ManagedWrapperHandle);
    }
    m_ManagedWrapperHandle = 0;
    m_ManagedWrapper = nullptr;
}

// ---- Instance IDs ----

void Object::AssignNewInstanceID(Object* object)
{
    Mutex::AutoLock lock(ObjectRegistryMutex());
    gLastRunTimeInstanceID -= 2;
    object->m_InstanceID = gLastRunTimeInstanceID;
    object->SetClassIDBits(object->GetDynamicClassID());
    InsertIntoRegistry(object);
}

int Object::AllocateInstanceIDNoLock()
{
    gLastRunTimeInstanceID -= 2;
    return gLastRunTimeInstanceID;
}

void Object::ReserveInstanceIDRange()
{
    Mutex::AutoLock lock(ObjectRegistryMutex());
    if (gLastRunTimeInstanceID > -10000)
        gLastRunTimeInstanceID = -10000;
}

// ---- Registry ----

void Object::RegisterInstanceID(Object* object)
{
    Mutex::AutoLock lock(ObjectRegistryMutex());
    InsertIntoRegistry(object);
}

void Object::RegisterInstanceIDNoLock(Object* object)
{
    InsertIntoRegistry(object);
}

void Object::RegisterLoadedObject(Object* object)
{
    object->SetClassIDBits(object->GetDynamicClassID());
    InsertIntoRegistry(object);
}

// A scene's objects were written by the loading thread and are no longer in this processor's
// caches: registering them from what the queue recorded saves a visit to each object in the
// step that awakens the scene.
void Object::RegisterLoadedObjectKnown(Object* object, int instanceID, int classID)
{
    if (classID <= 0)
    {
        RegisterLoadedObject(object);
        return;
    }
    InsertIntoRegistry(int32_t(instanceID), object);
}

// Loading threads may register objects while the main thread looks up, and an insertion may
// rehash the table under a reader; so every lookup takes the (recursive) registry lock too.
Object* Object::IDToPointer(int instanceID)
{
    return FindInRegistryLocked(instanceID);
}

Object* Object::IDToPointerThreadSafe(int instanceID, int flags)
{
    if ((flags & 1) == 0)
        return PPtrDereference(instanceID);
    if (Object* object = FindInRegistryLocked(instanceID))
        return object;
    if (instanceID != 0 && gPersistentObjectProvider != nullptr)
        return gPersistentObjectProvider->FindInActivationQueue(instanceID);
    return nullptr;
}

bool Object::IsObjectAvailable(int instanceID)
{
    if (instanceID == 0)
        return false;
    if (FindInRegistryLocked(instanceID) != nullptr)
        return true;
    return gPersistentObjectProvider != nullptr && gPersistentObjectProvider->IsObjectProducible(instanceID);
}

void Object::ClearLoadedInstanceIDs(int* instanceIDs, int count)
{
    for (int i = 0; i < count; ++i)
        if (FindInRegistryLocked(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
}

void Object::FindAllInstanceIDsOfType(int classID, std::vector<int>& result, bool sorted)
{
    {
        Mutex::AutoLock lock(ObjectRegistryMutex());
        if (gInstanceIDMap == nullptr)
            return;
        for (const auto& entry : *gInstanceIDMap)
            if (IsDerivedFrom(entry.second->GetClassID(), classID))
                result.push_back(entry.first);
    }
    if (sorted)
        std::sort(result.begin(), result.end());
}

void Object::FindObjectsOfType(int classID, std::vector<Object*>& result, bool sorted)
{
    {
        Mutex::AutoLock lock(ObjectRegistryMutex());
        if (gInstanceIDMap == nullptr)
            return;
        for (const auto& entry : *gInstanceIDMap)
            if (IsDerivedFrom(entry.second->GetClassID(), classID))
                result.push_back(entry.second);
    }
    if (sorted)
        std::sort(result.begin(), result.end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

// ---- Creation and deletion ----

Object* Object::Produce(int classID, int instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    return ProduceOfClass(FindClassRecord(classID), instanceID, label, mode);
}

inline void Object::TakeProducedIdentity(int instanceID)
{
    m_InstanceID = instanceID;
    // Class 0 is Object's own, which no factory makes: the factory left the class to be asked.
    if (GetClassID() == 0)
        SetClassIDBits(GetDynamicClassID());
}

// Objects made by a loading thread (nearly all that are produced) only take their instance ID
// and class here: that path is kept free of the registry's.
Object* Object::ProduceOfClass(const ClassRecord* record, int instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    if (record == nullptr || record->factory == nullptr)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (object == nullptr)
        return nullptr;
    if (instanceID != 0 && mode == kCreateObjectFromNonMainThread)
    {
        object->TakeProducedIdentity(instanceID);
        return object;
    }
    return RegisterProduced(object, instanceID, mode);
}

Object* Object::RegisterProduced(Object* object, int instanceID, ObjectCreationMode mode)
{
    if (instanceID != 0)
    {
        object->TakeProducedIdentity(instanceID);
        if (mode == kCreateObjectDefault)
            RegisterInstanceID(object);
        else if (mode == kCreateObjectDefaultNoLock)
            InsertIntoRegistry(object);
    }
    else if (mode == kCreateObjectDefaultNoLock)
    {
        object->m_InstanceID = AllocateInstanceIDNoLock();
        object->SetClassIDBits(object->GetDynamicClassID());
        InsertIntoRegistry(object);
    }
    else
    {
        AssignNewInstanceID(object);
    }
    return object;
}

void Object::PrepareForDelete(Object* object)
{
    if (object->m_EventCallbacks != nullptr)
    {
        InvokeEventCallbacks(object, kObjectEventWillDelete);
        ReturnEventCallbackNodes(object->m_EventCallbacks);
    }
    gRegistryRemovalCount.fetch_add(1);
    if (gInstanceIDMap != nullptr)
        gInstanceIDMap->erase(object->m_InstanceID);
    object->CleanupBeforeDestroy();
    object->m_InstanceID = 0;
    if (object->m_ManagedWrapper != nullptr)
    {
        if (gManagedWrapperBridge != nullptr)
            gManagedWrapperBridge->SetInstanceIDOnManagedObject(object->m_ManagedWrapper, 0);
        object->SetManagedWrapper(nullptr);
    }
}

void Object::DestroyAndFree(Object* object)
{
    MemoryLabel label = object->GetMemoryLabel();
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    FreeLabeled(memory, label);
}

void DeleteObject(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (gPersistentObjectProvider != nullptr)
            gPersistentObjectProvider->MakeObjectUnpersistent(object->GetInstanceID(), 1);
        object->SetIsPersistent(false);
    }
    Mutex::AutoLock lock(ObjectRegistryMutex());
    Object::PrepareForDelete(object);
    Object::DestroyAndFree(object);
}

void DeleteObjectByInstanceID(int instanceID)
{
    if (gPersistentObjectProvider != nullptr)
        gPersistentObjectProvider->MakeObjectUnpersistent(instanceID, 0);
    Mutex::AutoLock lock(ObjectRegistryMutex());
    Object* object = FindInRegistryLocked(instanceID);
    if (object == nullptr)
        return;
    Object::PrepareForDelete(object);
    Object::DestroyAndFree(object);
}

// ---- References ----

Object* PPtrDereference(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = FindInRegistryLocked(instanceID))
        return object;
    return LoadPersistentObjectByID(instanceID);
}

Object* PPtrDereferenceOfClass(int instanceID, int classID)
{
    if (instanceID == 0)
        return nullptr;
    if (Object* object = FindInRegistryLocked(instanceID))
        return object;
    if (instanceID < 1 || gPersistentObjectProvider == nullptr)
        return nullptr;
    const int storedClassID = gPersistentObjectProvider->GetClassIDOfInstanceID(instanceID);
    if (storedClassID != -1 && !Object::IsDerivedFrom(storedClassID, classID))
        return nullptr;
    return gPersistentObjectProvider->ReadObject(instanceID);
}

Object* LoadPersistentObjectByID(int instanceID)
{
    if (instanceID < 1 || gPersistentObjectProvider == nullptr)
        return nullptr;
    return gPersistentObjectProvider->ReadObject(instanceID);
}

Object* Object::ResolveInstanceIDForRead(int instanceID, bool loadingPath)
{
    if (loadingPath && instanceID != 0)
    {
        if (DefersGeneralReferenceRead())
            return nullptr;
        if (gPersistentObjectProvider != nullptr)
            return gPersistentObjectProvider->FindOrProduceObject(instanceID);
    }
    return PPtrDereference(instanceID);
}

// ---- Event callbacks ----

void Object::AddEventCallback(Object* object, ObjectEventCallback callback, void* userData)
{
    EventCallbackPool* pool = GetEventCallbackPool();
    EventCallbackEntry* entry = pool ? pool->AllocateEntry() : nullptr;
    if (entry == nullptr)
        return;
    entry->userData = userData;
    entry->callback = callback;
    entry->next = object->m_EventCallbacks;
    object->m_EventCallbacks = entry;
}

void Object::RemoveEventCallback(Object* object, ObjectEventCallback callback, void* userData)
{
    for (EventCallbackEntry** link = &object->m_EventCallbacks; *link != nullptr; link = &(*link)->next)
    {
        EventCallbackEntry* entry = *link;
        if (entry->callback == callback && entry->userData == userData)
        {
            *link = entry->next;
            GetEventCallbackPool()->Deallocate(entry);
            return;
        }
    }
}

bool Object::HasEventCallback(const Object* object, ObjectEventCallback callback, void* userData)
{
    for (const EventCallbackEntry* entry = object->m_EventCallbacks; entry != nullptr; entry = entry->next)
        if (entry->callback == callback && entry->userData == userData)
            return true;
    return false;
}

void Object::InvokeEventCallbacks(Object* object, int eventType)
{
    EventCallbackEntry* entry = object->m_EventCallbacks;
    while (entry != nullptr)
    {
        // Read the successor first: a callback may remove its own node.
        EventCallbackEntry* next = entry->next;
        entry->callback(entry->userData, object, eventType);
        entry = next;
    }
}
