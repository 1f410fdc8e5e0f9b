/*
 * Carries loaded objects from the loading thread to the main thread through two queues.
 * EnqueueLoadedObject sorts each object by the kind of its class into the upload queue, the object
 * queue or neither. CanIntegrate then integrates queued ones within a time budget, objects first
 * and uploads second, and answers true only once both queues are empty and no procedural work is
 * busy. After that IntegrateMainThread frees the queues' blocks.
 */
#include "Runtime/SceneGraph/Scenes/LoadOperation.h"

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"

namespace
{
constexpr int kTextureClassID = 27;
constexpr int kTexture2DClassID = 28;
constexpr int kMeshClassID = 43;
constexpr int kAnimationClipClassID = 74;

AsyncUploadHooks gUploadHooks;

int64_t WholeMillisecondsSince(uint64_t start)
{
    // The division drops the fraction: 1,999,999 ns count as 1 ms, so a budget of 2 still has time
    // left, while a budget of 0 integrates nothing.
    return int64_t(AbsoluteTimeToNanoseconds(mach_absolute_time() - start) / 1000000u);
}

// Objects that may go live as soon as they are read, before the rest of their load.
bool IsIntegratedEarly(int classID)
{
    return Object::IsDerivedFrom(classID, kTextureClassID) || Object::IsDerivedFrom(classID, kMeshClassID) ||
           Object::IsDerivedFrom(classID, kAnimationClipClassID);
}

constexpr uint8_t kUploadedClass = 1;
constexpr uint8_t kIntegratedEarlyClass = 2;

uint8_t KindOfClass(int classID)
{
    return uint8_t((Object::IsDerivedFrom(classID, kTexture2DClassID) ? kUploadedClass : 0) |
                   (IsIntegratedEarly(classID) ? kIntegratedEarlyClass : 0));
}
}  // namespace

static_assert(sizeof(LoadOperation::UploadEntry) == 24, "an upload entry is two handle words and an ID");

LoadOperation::LoadOperation()
    : m_ObjectQueue(kObjectQueueBlockSize, kMemSerialization), m_UploadQueue(kUploadQueueBlockSize, kMemSerialization)
{
}

bool LoadOperation::EnqueuesClass(int classID)
{
    return KindOfClass(classID) != 0;
}

void LoadOperation::EnqueueLoadedObject(Object* object, void* operation)
{
    LoadOperation& self = *static_cast<LoadOperation*>(operation);
    const int classID = object->GetClassID();
    const int32_t instanceID = object->GetInstanceID();
    const uint8_t kind = self.m_KindOfClass.Get(classID, KindOfClass);
    if ((kind & kUploadedClass) != 0 && gUploadHooks.getUploadHandle != nullptr)
    {
        UploadEntry entry{{0, 0}, instanceID};
        gUploadHooks.getUploadHandle(*object, entry.uploadHandle);
        // An object goes into one queue at most: with an upload it waits here alone, without one
        // it falls through to the object queue if its class is integrated early.
        if (entry.uploadHandle[1] != 0)
        {
            self.m_UploadQueue.Push(&entry, sizeof(entry));
            return;
        }
    }
    if ((kind & kIntegratedEarlyClass) != 0)
        self.m_ObjectQueue.Push(&instanceID, sizeof(instanceID));
}

bool LoadOperation::QueuesAreEmpty() const
{
    return m_ObjectQueue.GetQueuedBytes() == 0 && m_UploadQueue.GetQueuedBytes() == 0;
}

bool LoadOperation::IntegrateTimeSliced(int32_t timeBudgetMs)
{
    if (QueuesAreEmpty())
        return true;
    PersistentManager& manager = GetPersistentManager();
    const uint64_t start = mach_absolute_time();
    // An entry leaves its queue only once its object is integrated: a busy lock loses nothing.
    while (WholeMillisecondsSince(start) < timeBudgetMs)
    {
        const void* entry = m_ObjectQueue.Front(sizeof(int32_t));
        if (entry == nullptr)
            break;
        if (!manager.TryLockIntegration())
            return false;
        manager.IntegrateObjectAndUnlock(*static_cast<const int32_t*>(entry));
        m_ObjectQueue.Pop(sizeof(int32_t));
    }
    // Both loops share one start time, so a long run of objects can leave the uploads for the next
    // call.
    while (WholeMillisecondsSince(start) < timeBudgetMs)
    {
        const auto* entry = static_cast<const UploadEntry*>(m_UploadQueue.Front(sizeof(UploadEntry)));
        // The loading thread may have pushed an object since the first loop, so both queues are
        // asked again.
        if (entry == nullptr)
            return QueuesAreEmpty();
        // Uploads are taken strictly in order: an unfinished one at the front holds back finished
        // ones behind it.
        if (gUploadHooks.isUploadComplete != nullptr && !gUploadHooks.isUploadComplete(entry->uploadHandle))
            return false;
        if (!manager.TryLockIntegration())
            return false;
        manager.IntegrateObjectAndUnlock(entry->instanceID);
        m_UploadQueue.Pop(sizeof(UploadEntry));
    }
    return QueuesAreEmpty();
}

bool LoadOperation::CanIntegrate(int32_t timeBudgetMs)
{
    // Loaded objects never integrate while procedural work is in flight.
    return IntegrateTimeSliced(timeBudgetMs) && !IsProceduralWorkBusy();
}

void LoadOperation::IntegrateMainThread()
{
    m_ObjectQueue.FreeBlocks();
    m_UploadQueue.FreeBlocks();
}

void SetAsyncUploadHooks(const AsyncUploadHooks& hooks)
{
    // Default hooks, both null, make new objects skip the upload queue, and uploads already queued
    // then count as complete.
    gUploadHooks = hooks;
}
