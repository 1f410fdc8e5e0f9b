/*
 * Builds a re-entrant lock from a LockRecord reached through object->monitor. Enter and TryEnter
 * share Acquire, which counts the thread as a user under gTableMutex and then settles ownership
 * under the record's own mutex; the last Exit gives up ownership first and the count second. The
 * count keeps a record attached while a thread waits or is between the two steps. Code holding a
 * record's mutex must not take gTableMutex, because IsEntered nests them the other way round.
 */
#include "Platform/Xelcor/ClassLibrary/System/Threading/Monitor.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Threading::Monitor, xelcor::kCorlibImageName, "System.Threading", "Monitor", System::Object)
{
    using System::Threading::Monitor;
    // Abstract together with sealed is how metadata expresses a static class.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<static_cast<void (*)(System::Object*)>(&Monitor::Enter)>("Enter");
    c.Method<static_cast<void (*)(System::Object*, bool&)>(&Monitor::Enter)>("Enter");
    c.Method<&Monitor::TryEnter>("TryEnter");
    c.Method<&Monitor::Exit>("Exit");
    c.Method<&Monitor::IsEntered>("IsEntered");
}

XELCOR_DEFINE_CLASS(System::Threading::SynchronizationLockException, xelcor::kCorlibImageName, "System.Threading",
                    "SynchronizationLockException", System::SystemException)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}

namespace System::Threading
{
namespace
{
struct LockRecord
{
    // Guards owner and recursion, and is held only briefly; the managed lock itself is the owner
    // and recursion pair.
    std::mutex mutex;
    std::condition_variable released;
    // A default id while nobody holds the lock, which equals no running thread's id.
    std::thread::id owner;
    // Entries the owner has yet to leave; 0 means the lock is free.
    int32_t recursion = 0;
    int32_t users = 0;  // threads holding or waiting; guarded by the table lock
    LockRecord* nextFree = nullptr;
};

// Guards the monitor field of objects, the users counts and the free list.
std::mutex gTableMutex;
LockRecord* gFreeRecords = nullptr;

// The caller must hold gTableMutex. A pooled record comes back with recursion 0 and no owner,
// since its last user either left the lock fully or never got it.
LockRecord* NewRecord()
{
    if (gFreeRecords != nullptr)
    {
        LockRecord* record = gFreeRecords;
        gFreeRecords = record->nextFree;
        record->nextFree = nullptr;
        return record;
    }
    // Never freed: records are reused, so their number is the most objects ever locked at once.
    void* memory = xelcor::AllocateUncollectable(sizeof(LockRecord));
    return new (memory) LockRecord();
}

// The object's record with this thread counted as a user.
LockRecord* AcquireRecord(Object* object)
{
    std::lock_guard<std::mutex> table(gTableMutex);
    auto* record = static_cast<LockRecord*>(object->monitor);
    if (record == nullptr)
    {
        record = NewRecord();
        object->monitor = record;
    }
    // Counted before the table lock is dropped, so no other thread can recycle the record before
    // the caller reaches its mutex.
    ++record->users;
    return record;
}

void ReleaseRecord(Object* object, LockRecord* record)
{
    std::lock_guard<std::mutex> table(gTableMutex);
    if (--record->users == 0)
    {
        object->monitor = nullptr;
        record->nextFree = gFreeRecords;
        gFreeRecords = record;
    }
}

void RequireObject(Object* object)
{
    if (object == nullptr)
        xelcor::RaiseCorlibException("System", "ArgumentNullException", "Value cannot be null.\nParameter name: obj");
}

[[noreturn]] void RaiseNotHeld()
{
    xelcor::RaiseCorlibException("System.Threading", "SynchronizationLockException",
                                 "Object synchronization method was called from an unsynchronized block of code.");
}

// Returns false without waiting when wait is false and another thread holds the lock.
bool Acquire(Object* object, bool wait)
{
    RequireObject(object);
    LockRecord* record = AcquireRecord(object);
    const std::thread::id self = std::this_thread::get_id();
    {
        std::unique_lock<std::mutex> lock(record->mutex);
        // No other thread can store this thread's id, so a match means a nested entry.
        if (record->owner == self)
        {
            ++record->recursion;
            // The thread already counts as a user from its first entry.
            lock.unlock();
            // A thread counts once however deep it nests: three nested Enters leave recursion at 3
            // and its share of users at 1. The record mutex is released first to keep the lock
            // order.
            std::lock_guard<std::mutex> table(gTableMutex);
            --record->users;
            return true;
        }
        // The wait gives up the record mutex while sleeping. The predicate is tested again on
        // waking, since another thread may have taken the lock in between.
        if (wait)
            record->released.wait(lock, [record] { return record->recursion == 0; });
        if (record->recursion == 0)
        {
            record->owner = self;
            record->recursion = 1;
            return true;
        }
    }
    // Reached only by a failed try; its count must go, or the record would stay attached for good.
    ReleaseRecord(object, record);
    return false;
}
}

void Monitor::Enter(Object* object) { Acquire(object, true); }

void Monitor::Enter(Object* object, bool& lockTaken)
{
    // Tested before acquiring, so this error leaves no lock held.
    if (lockTaken)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Argument must be initialized to false\nParameter name: lockTaken");
    Acquire(object, true);
    lockTaken = true;
}

bool Monitor::TryEnter(Object* object) { return Acquire(object, false); }

void Monitor::Exit(Object* object)
{
    RequireObject(object);
    LockRecord* record;
    {
        std::lock_guard<std::mutex> table(gTableMutex);
        record = static_cast<LockRecord*>(object->monitor);
    }
    if (record == nullptr)
        RaiseNotHeld();
    {
        std::lock_guard<std::mutex> lock(record->mutex);
        if (record->owner != std::this_thread::get_id() || record->recursion == 0)
            RaiseNotHeld();
        // An inner exit keeps both the ownership and the user count; only the outermost goes on to
        // release.
        if (--record->recursion > 0)
            return;
        // Needed for this thread's next Enter, which would otherwise be taken for a nested one.
        record->owner = std::thread::id();
    }
    // Notify before ReleaseRecord: until then this thread's count keeps the record from returning
    // to the pool.
    record->released.notify_one();
    ReleaseRecord(object, record);
}

bool Monitor::IsEntered(Object* object)
{
    RequireObject(object);
    std::lock_guard<std::mutex> table(gTableMutex);
    auto* record = static_cast<LockRecord*>(object->monitor);
    if (record == nullptr)
        return false;
    // The table lock is still held here, so the record cannot be recycled while its mutex is
    // taken.
    std::lock_guard<std::mutex> lock(record->mutex);
    return record->owner == std::this_thread::get_id() && record->recursion > 0;
}
}
