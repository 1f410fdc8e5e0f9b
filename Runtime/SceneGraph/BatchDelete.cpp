/*
 * Frees objects in batches, on a worker thread when there is one and on the calling thread
 * otherwise. A batch passes through the ring stream as a slot count followed by that many object
 * pointers; the caller fills the slots in place and submits them, and the worker destroys the
 * objects and then releases the space. Objects are prepared under the registry lock before they
 * are submitted, so only destruction and freeing are left to the worker. Begin, add and commit
 * must follow one another on the same batch, with no worker start or shutdown in between.
 */
#include "Runtime/SceneGraph/BatchDelete.h"

#include <algorithm>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentObjectProvider.h"

namespace
{
constexpr uint32_t kBatchDeleteStreamSize = 0x100000;
constexpr int32_t kBatchDeleteThreadPriority = 1;
constexpr uint32_t kBatchDeleteSlotAlignment = 8;

struct BatchDeleteWorker
{
    Thread thread;
    StreamRingBuffer stream;
};

BatchDeleteWorker* gBatchDeleteWorker = nullptr;
BatchCommittedFunction gBatchCommittedFunction = nullptr;

void* BatchDeleteObjectsLoop(void* userData)
{
    StreamRingBuffer& stream = static_cast<BatchDeleteWorker*>(userData)->stream;
    for (;;)
    {
        // Reads mirror the writes of BeginBatchDelete: first the count, then the slots with the
        // same alignment. A count of 0, written only by ShutdownBatchDeleteThread, ends the loop.
        int32_t count = stream.ReadValue<int32_t>();
        if (count <= 0)
        {
            stream.ReleaseRead();
            return nullptr;
        }
        count = std::min(count, int32_t(kMaxBatchDeleteObjects));
        auto* objects = static_cast<Object* const*>(stream.ReserveRead(uint32_t(count) * sizeof(Object*), kBatchDeleteSlotAlignment));
        for (int32_t i = 0; objects != nullptr && i < count; ++i)
        {
            if (objects[i] != nullptr)
                Object::DestroyAndFree(objects[i]);
        }
        stream.ReleaseRead();
    }
}

// Without a worker (before start-up or after shutdown) objects are freed on the calling thread.
void FreePreparedObjects(BatchDelete& batch)
{
    for (int i = 0; i < batch.length; ++i)
    {
        if (batch.objects[i] != nullptr)
            Object::DestroyAndFree(batch.objects[i]);
    }
    FreeLabeled(batch.objects, kMemGarbageCollector);
}

// The prepared batch goes to the worker (or is freed here without one).
void SubmitPreparedBatch(BatchDelete& batch)
{
    // The worker was promised `capacity` slots before the final length was known, so the unused
    // tail must be nulled or it would destroy leftover stream bytes. With 256 slots and 3 objects,
    // 253 are nulled and skipped.
    for (int i = batch.length; i < batch.capacity; ++i)
        batch.objects[i] = nullptr;
    if (gBatchCommittedFunction != nullptr)
        gBatchCommittedFunction(batch.length);
    if (gBatchDeleteWorker != nullptr)
        gBatchDeleteWorker->stream.SubmitWritten();
    else
        FreePreparedObjects(batch);
    // Clearing the batch drops pointers that now belong to the worker or are already freed, and
    // makes a second commit do nothing.
    batch = BatchDelete();
}

// Each object is looked up just before it is prepared: one a clean-up already took with it leaves
// a null slot. The registry is locked a batch's worth of objects at a time, as for a batch.
std::vector<Object*> PrepareRegisteredObjects(const int32_t* instanceIDs, int count)
{
    // Slot i belongs to instanceIDs[i]; an ID that finds no object keeps its null.
    std::vector<Object*> objects(size_t(count), nullptr);
    for (int first = 0; first < count; first += kMaxBatchDeleteObjects)
    {
        const int end = std::min(count, first + kMaxBatchDeleteObjects);
        LockObjectRegistry();
        for (int i = first; i < end; ++i)
        {
            if (Object* object = Object::IDToPointer(instanceIDs[i]))
            {
                Object::PrepareForDelete(object);
                objects[size_t(i)] = object;
            }
        }
        UnlockObjectRegistry();
    }
    return objects;
}
}

void CreateBatchDeleteThread()
{
    if (gBatchDeleteWorker != nullptr)
        return;
    gBatchDeleteWorker = NewLabeled<BatchDeleteWorker>(kMemGarbageCollector);
    // The stream has to exist before the thread runs, because the loop reads from it at once.
    gBatchDeleteWorker->stream.Create(StreamRingBuffer::kModeThreaded, kBatchDeleteStreamSize);
    gBatchDeleteWorker->thread.SetName("BatchDeleteObjects");
    gBatchDeleteWorker->thread.SetPriority(kBatchDeleteThreadPriority);
    gBatchDeleteWorker->thread.Run(&BatchDeleteObjectsLoop, gBatchDeleteWorker);
}

void ShutdownBatchDeleteThread()
{
    if (gBatchDeleteWorker == nullptr)
        return;
    // The stop mark queues behind the batches already submitted, so those are freed first. The
    // stream and the worker may go only after the join, as the loop uses both until it returns.
    gBatchDeleteWorker->stream.WriteValue<int32_t>(0);
    gBatchDeleteWorker->stream.SubmitWritten();
    gBatchDeleteWorker->thread.RequestQuit();
    gBatchDeleteWorker->thread.Join();
    gBatchDeleteWorker->stream.Destroy();
    DeleteLabeled(gBatchDeleteWorker, kMemGarbageCollector);
    gBatchDeleteWorker = nullptr;
}

bool IsBatchDeleteThreadRunning()
{
    return gBatchDeleteWorker != nullptr;
}

void WaitForBatchDeleteQueue()
{
    if (gBatchDeleteWorker == nullptr)
        return;
    // The worker publishes its read position after it has freed a batch.
    const StreamRingBuffer& stream = gBatchDeleteWorker->stream;
    while (stream.GetPublishedReadPosition() != stream.GetPublishedWritePosition())
        Thread::SleepSeconds(0.0001);
}

void SetBatchCommittedFunction(BatchCommittedFunction function)
{
    gBatchCommittedFunction = function;
}

void BeginBatchDelete(BatchDelete& batch, int count)
{
    // At least one slot is reserved, because a count of 0 would stop the worker. A count of 0
    // gives 1 slot, 1000 gives 256.
    int capacity = std::clamp(count, 1, kMaxBatchDeleteObjects);
    batch.capacity = capacity;
    batch.length = 0;
    if (gBatchDeleteWorker == nullptr)
    {
        // Without a worker the slots are a plain allocation, which FreePreparedObjects gives back
        // under the same label.
        batch.objects = static_cast<Object**>(AllocateLabeled(sizeof(Object*) * capacity, kMemGarbageCollector, 16, __FILE__, __LINE__));
        return;
    }
    StreamRingBuffer& stream = gBatchDeleteWorker->stream;
    stream.WriteValue<int32_t>(capacity);
    batch.objects = static_cast<Object**>(stream.ReserveWrite(uint32_t(capacity) * sizeof(Object*), kBatchDeleteSlotAlignment));
}

void AddToBatchDelete(Object* object, BatchDelete& batch)
{
    if (object->IsPersistent())
    {
        if (PersistentObjectProvider* provider = GetPersistentObjectProvider())
            provider->MakeObjectUnpersistent(object->GetInstanceID(), 1);
        object->SetIsPersistent(false);
    }
    // A default-constructed batch also lands here, as 0 equals 0: the commit returns at once and
    // 256 slots are opened. When a full batch is committed here, its objects may be freed before
    // later ones are prepared, unlike in DestroyObjectsByInstanceIDs.
    if (batch.length == batch.capacity)
    {
        CommitBatchDelete(batch);
        BeginBatchDelete(batch, kMaxBatchDeleteObjects);
    }
    batch.objects[batch.length++] = object;
}

void CommitBatchDelete(BatchDelete& batch)
{
    if (batch.objects == nullptr)
        return;
    LockObjectRegistry();
    for (int i = 0; i < batch.length; ++i)
    {
        if (batch.objects[i] != nullptr)
            Object::PrepareForDelete(batch.objects[i]);
    }
    UnlockObjectRegistry();
    SubmitPreparedBatch(batch);
}

// Every object is prepared before the first batch goes: objects destroyed together may reach each
// other in their clean-ups (a canvas the scripts of its subtree), and none may be freed yet.
void DestroyObjectsByInstanceIDs(const int32_t* instanceIDs, int count)
{
    if (count <= 0)
        return;
    const std::vector<Object*> prepared = PrepareRegisteredObjects(instanceIDs, count);
    // 600 IDs go out as batches of 256, 256 and 88. The capacity is at least 1, so each round
    // advances.
    for (int first = 0; first < count;)
    {
        BatchDelete batch;
        BeginBatchDelete(batch, count - first);
        std::copy_n(prepared.begin() + first, batch.capacity, batch.objects);
        batch.length = batch.capacity;
        first += batch.capacity;
        // Submitted directly, since CommitBatchDelete would prepare the objects a second time.
        SubmitPreparedBatch(batch);
    }
}
