#pragma once

#include <cstdint>

#include "Runtime/AssetLoading/Preload/ThreadedBlockQueue.h"
#include "Runtime/ObjectModel/PerClassCache.h"
#include "Runtime/SceneGraph/Scenes/PreloadManagerOperation.h"

class Object;

// Base of the loads whose objects reach the main thread through two queues filled on the
// loading thread: instance IDs of objects to integrate, and textures whose upload to the
// graphics device must complete first. The main thread drains both in time slices before the
// operation's final integration.
class LoadOperation : public PreloadManagerOperation
{
public:
    struct UploadEntry
    {
        uint64_t uploadHandle[2];
        int32_t instanceID;
    };
    static constexpr int32_t kObjectQueueBlockSize = 4096;
    static constexpr int32_t kUploadQueueBlockSize = 24576;

    LoadOperation();

    bool CanIntegrate(int32_t timeBudgetMs) override;
    // The queues are empty by now; their blocks are freed.
    void IntegrateMainThread() override;

    // Loading thread, once per loaded object (a progress callback; `operation` is this class).
    static void EnqueueLoadedObject(Object* object, void* operation);
    // The classes whose objects EnqueueLoadedObject has anything to do for: the others are
    // integrated with the rest of their load.
    static bool EnqueuesClass(int classID);
    // Main thread: integrates queued objects until the budget is spent; true when both queues
    // are empty. False too when the persistent manager's integration lock is busy.
    bool IntegrateTimeSliced(int32_t timeBudgetMs);

protected:
    ThreadedBlockQueue& GetObjectQueue() { return m_ObjectQueue; }
    ThreadedBlockQueue& GetUploadQueue() { return m_UploadQueue; }

private:
    bool QueuesAreEmpty() const;

    ThreadedBlockQueue m_ObjectQueue;
    ThreadedBlockQueue m_UploadQueue;
    // What the loading thread's callback asks of each object's class, judged once per class.
    PerClassCache<uint8_t> m_KindOfClass;
};

// The texture subsystem's asynchronous uploads: the handle of a texture's upload (second word 0
// when it has none) and whether an upload has completed. Without them every texture is
// integrated like any other asset.
struct AsyncUploadHooks
{
    void (*getUploadHandle)(Object& texture, uint64_t handle[2]) = nullptr;
    bool (*isUploadComplete)(const uint64_t handle[2]) = nullptr;
};
void SetAsyncUploadHooks(const AsyncUploadHooks& hooks);
