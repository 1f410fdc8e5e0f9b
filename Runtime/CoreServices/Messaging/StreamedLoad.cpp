/*
 * Tracks bundle loads that are fed their bytes piece by piece, and passes those bytes to an
 * operation made by the installed services. Each load sits in a circular list around a sentinel
 * until the frame step or a waiter marks it finished, its last reference goes, or the registry is
 * cleaned up. One registry mutex guards the list and the reference counts. Success takes two
 * steps: the last feed completes the data, then UpdateStreamedLoads or WaitUntilFinished sets the
 * finished mark that IsDone requires.
 */
#include "Runtime/CoreServices/Messaging/StreamedLoad.h"

#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Threads/Thread.h"

namespace
{
struct StreamedLoadRegistry
{
    Mutex mutex;
    StreamedLoad::Links* sentinel = nullptr;
};

// A function-local static is built on first use, so the mutex exists even for callers that run
// during static initialisation.
StreamedLoadRegistry& Registry()
{
    static StreamedLoadRegistry registry;
    return registry;
}

StreamedLoadServices gServices = {};

void InitializeStreamedLoadRegistry(void*)
{
    StreamedLoad::Links* sentinel = new StreamedLoad::Links;
    // A sentinel that points to itself is the empty list, so linking and unlinking need no special
    // case for the first or last load.
    sentinel->previous = sentinel;
    sentinel->next = sentinel;
    Registry().sentinel = sentinel;
}

// The caller holds the registry mutex. A null next means not linked, which lets Release unlink a
// load that the frame step, a waiter or the cleanup already took off.
void Unlink(StreamedLoad::Links& links)
{
    if (links.next == nullptr)
        return;
    links.previous->next = links.next;
    links.next->previous = links.previous;
    links.previous = links.next = nullptr;
}

void LinkAtEnd(StreamedLoad::Links& links)
{
    StreamedLoad::Links* sentinel = Registry().sentinel;
    if (sentinel == nullptr)
        return;  // before start-up or after shutdown: the load is simply not tracked
    links.previous = sentinel->previous;
    links.next = sentinel;
    // The old last entry must be reached through the sentinel before the next line overwrites that
    // pointer. With A as the only load, adding B gives A.next = B, B.next = sentinel and
    // sentinel.previous = B.
    sentinel->previous->next = &links;
    sentinel->previous = &links;
}
}  // namespace

void CleanupStreamedLoadRegistry(void*);
namespace
{
InitCleanupRegistrar gStreamedLoadRegistryStartup(&InitializeStreamedLoadRegistry, &CleanupStreamedLoadRegistry, 0,
                                                  nullptr);
}

void SetStreamedLoadServices(const StreamedLoadServices& services)
{
    gServices = services;
}

// Null only when the load itself cannot be allocated. Without an operation the load is still
// returned, and its first FeedData call marks it failed.
StreamedLoad* StreamedLoad::Create(const char* url, uint64_t keyA, uint64_t keyB, int priority, bool useCache,
                                   uint32_t expectedCrc)
{
    void* memory = AllocateLabeled(sizeof(StreamedLoad), kMemFile, 16, "", __LINE__);
    if (memory == nullptr)
        return nullptr;
    StreamedLoad* load = new (memory) StreamedLoad();
    if (gServices.createOperation != nullptr)
        load->m_Operation = gServices.createOperation(url != nullptr ? url : "");
    if (load->m_Operation != nullptr)
    {
        if (useCache && gServices.cachePath != nullptr)
        {
            load->m_Operation->SetCachePath(gServices.cachePath(url != nullptr ? url : "", keyA, keyB));
            load->m_Cached = true;
        }
        load->m_Operation->SetExpectedCrc(expectedCrc);
        load->m_Operation->SetPriority(priority);
        load->m_Operation->SetStreamed(true);
    }
    Mutex::AutoLock lock(Registry().mutex);
    LinkAtEnd(load->m_Links);
    return load;
}

void StreamedLoad::AddRef()
{
    Mutex::AutoLock lock(Registry().mutex);
    ++m_RefCount;
}

void StreamedLoad::Release()
{
    {
        Mutex::AutoLock lock(Registry().mutex);
        if (--m_RefCount > 0)
            return;
        // Unlinked under the same lock that saw the count reach zero, so the frame step cannot
        // meet a load being destroyed. The lock is dropped before the operation and the request
        // are released.
        Unlink(m_Links);
    }
    if (m_Operation != nullptr)
        m_Operation->Release();
    if (m_WebRequest != nullptr)
        m_WebRequest->Release();
    this->~StreamedLoad();
    FreeLabeled(this, kMemFile);
}

// Adds no reference: the load takes over the caller's and gives it up on replacement or in the
// final Release.
void StreamedLoad::SetWebRequest(StreamedLoadWebRequest* request)
{
    if (m_WebRequest != nullptr)
        m_WebRequest->Release();
    m_WebRequest = request;
}

// Bytes are counted even after a failure, but the operation gets no more of them, so its first
// error is kept.
void StreamedLoad::FeedData(const void* bytes, uint32_t length, bool complete)
{
    m_BytesFed += length;
    if (m_Operation == nullptr)
    {
        m_Error = "No bundle load operation";
        m_Failed = true;
    }
    else if (!m_Failed && !m_Operation->FeedStreamData(bytes, length))
    {
        m_Error = m_Operation->GetError();
        m_Failed = true;
    }
    // A missing operation has already set m_Failed above, so FinishStream can use the pointer
    // unchecked.
    if (!m_Failed && complete)
        FinishStream();
    // Set last, because waiters and the frame step read it as the sign that the stream has been
    // finished. It is set on failure too, so that a wait can end.
    if (complete)
        m_DataComplete = true;
}

void StreamedLoad::FinishStream()
{
    if (m_Operation->FinishStream())
    {
        m_HasContent = m_Operation->HasContentText();
        return;
    }
    m_Error = m_Operation->GetError();
    m_Failed = true;
}

bool StreamedLoad::IsDone() const
{
    // A failure counts as done at once, even while data is still arriving.
    return m_Failed || (m_DataComplete && m_Finished);
}

float StreamedLoad::GetProgress() const
{
    return m_Operation != nullptr ? m_Operation->GetProgress() : 0.0f;
}

uint64_t StreamedLoad::GetExpectedSize() const
{
    return m_Operation != nullptr ? m_Operation->GetExpectedSize() : 0;
}

void StreamedLoad::SetPriority(int priority)
{
    if (m_Operation != nullptr)
        m_Operation->SetPriority(priority);
}

// Blocks until a feed marked complete, which must come from another thread; a failure alone does
// not end the wait.
void StreamedLoad::WaitUntilFinished()
{
    while (!m_DataComplete)
        Thread::SleepSeconds(0.001);
    // The operation was finished by the feed that completed the data; what is left is the frame
    // step's check, so that a waiter sees the load done without waiting for a frame.
    Mutex::AutoLock lock(Registry().mutex);
    if (!m_Failed && m_Operation != nullptr && m_DataComplete)
    {
        m_Finished = true;
        Unlink(m_Links);
    }
}

void UpdateStreamedLoads()
{
    StreamedLoadRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    if (registry.sentinel == nullptr)
        return;
    StreamedLoad::Links* links = registry.sentinel->next;
    while (links != registry.sentinel)
    {
        // Read before Unlink, which clears the entry's own pointers.
        StreamedLoad::Links* next = links->next;
        // The cast holds only while the links lie at the very start of StreamedLoad.
        StreamedLoad* load = reinterpret_cast<StreamedLoad*>(links);
        if (!load->m_Failed && load->m_Operation != nullptr && load->m_DataComplete)
        {
            load->m_Finished = true;
            Unlink(*links);
        }
        links = next;
    }
}

// Counts linked loads only: finished ones have left the list, while failed ones stay until
// released or until the cleanup.
int GetStreamedLoadCount()
{
    StreamedLoadRegistry& registry = Registry();
    Mutex::AutoLock lock(registry.mutex);
    int count = 0;
    if (registry.sentinel != nullptr)
        for (StreamedLoad::Links* links = registry.sentinel->next; links != registry.sentinel; links = links->next)
            ++count;
    return count;
}

void CleanupStreamedLoadRegistry(void*)
{
    StreamedLoadRegistry& registry = Registry();
    StreamedLoad::Links* sentinel = nullptr;
    {
        Mutex::AutoLock lock(registry.mutex);
        sentinel = registry.sentinel;
        if (sentinel == nullptr)
            return;
        // Unlink everything; the loads stay with whoever still holds them.
        while (sentinel->next != sentinel)
            Unlink(*sentinel->next);
        // With the sentinel null, later creations go untracked, and the frame step and the count
        // find nothing to walk.
        registry.sentinel = nullptr;
    }
    delete sentinel;
}
