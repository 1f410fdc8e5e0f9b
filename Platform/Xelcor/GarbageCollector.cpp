#include "Platform/Xelcor/GarbageCollector.h"

// Threads are registered explicitly when they attach, so pthread_create is not redirected.
#define GC_THREADS 1
#define GC_NO_THREAD_REDIRECTS 1
#include <gc/gc.h>
#include <gc/javaxfc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <mutex>

namespace xelcor
{
namespace
{
std::atomic<bool> gCollectorStarted{false};

// Every collection scans the program's static data and every thread's stack, whatever the heap
// holds, and the collector runs one each time about a third of its heap has been allocated. A
// heap left to start at a few hundred KB therefore repeats that fixed cost every few hundred KB
// of allocation; starting at this size spreads it over megabytes. The collector touches the
// pages only as objects are placed in them.
constexpr size_t kInitialHeapBytes = size_t(16) << 20;

// A collection's mark phase ends when its slowest marker thread does. The collector's own choice,
// a marker per core, leaves every collection waiting on whichever marker the scheduler has put
// aside whenever other work shares the cores. On a shared machine, text-writing that collects
// every other call under a large live heap took half the wall time with two markers as with one
// per core, at the same CPU time.
constexpr unsigned kMarkerThreads = 2;
std::atomic<int64_t> gCollectionCount{0};

void CountCollection(GC_EventType event)
{
    if (event == GC_EVENT_END)
        gCollectionCount.fetch_add(1, std::memory_order_relaxed);
}

// Handle table: the targets sit in one uncollectable block (so they are roots); the
// generation of each slot lives beside it and makes stale handle values miss.
struct GCHandleTable
{
    std::recursive_mutex mutex;
    XelcorObject** targets = nullptr;
    std::vector<uint8_t> generations;
    std::vector<uint32_t> freeSlots;
    uint32_t capacity = 0;
    uint32_t used = 0;
};

constexpr uint32_t kHandleIndexBits = 24;
constexpr uint32_t kHandleIndexMask = (1u << kHandleIndexBits) - 1;
constexpr uint32_t kMaxHandleSlots = kHandleIndexMask - 1;

GCHandleTable& HandleTable()
{
    static GCHandleTable* table = new GCHandleTable();  // never destroyed: used until the process ends
    return *table;
}

uint32_t EncodeHandle(uint32_t slot, uint8_t generation)
{
    return (static_cast<uint32_t>(generation) << kHandleIndexBits) | (slot + 1);
}

bool DecodeHandle(const GCHandleTable& table, uint32_t handle, uint32_t& slot)
{
    uint32_t index = handle & kHandleIndexMask;
    if (index == 0 || index > table.used)
        return false;
    slot = index - 1;
    return table.generations[slot] == static_cast<uint8_t>(handle >> kHandleIndexBits) && table.targets[slot] != nullptr;
}

void GrowHandleTable(GCHandleTable& table)
{
    uint32_t newCapacity = table.capacity == 0 ? 256 : table.capacity * 2;
    auto** grown = static_cast<XelcorObject**>(GC_MALLOC_UNCOLLECTABLE(newCapacity * sizeof(XelcorObject*)));
    std::memset(grown, 0, newCapacity * sizeof(XelcorObject*));
    if (table.targets != nullptr)
    {
        std::memcpy(grown, table.targets, table.capacity * sizeof(XelcorObject*));
        GC_FREE(table.targets);
    }
    table.targets = grown;
    table.capacity = newCapacity;
    table.generations.resize(newCapacity, 0);
}

void FinalizerTrampoline(void* object, void* finalizer)
{
    reinterpret_cast<FinalizerFunction>(finalizer)(static_cast<XelcorObject*>(object));
}
}

void InitializeGarbageCollector()
{
    if (gCollectorStarted.exchange(true))
        return;
    // A count given in the environment (GC_MARKERS) still wins.
    if (std::getenv("GC_MARKERS") == nullptr)
        GC_set_markers_count(kMarkerThreads);
    GC_INIT();
    // A size given in the environment (GC_INITIAL_HEAP_SIZE) has already been applied.
    if (GC_get_heap_size() < kInitialHeapBytes)
        GC_expand_hp(kInitialHeapBytes - GC_get_heap_size());
    GC_allow_register_threads();
    GC_set_finalize_on_demand(1);
    GC_set_on_collection_event(&CountCollection);
}

bool GarbageCollectorInitialized()
{
    return gCollectorStarted.load();
}

void* AllocateScanned(size_t size)
{
    return GC_MALLOC(size);
}

void* AllocatePointerFree(size_t size)
{
    void* memory = GC_MALLOC_ATOMIC(size);
    if (memory != nullptr)
        std::memset(memory, 0, size);
    return memory;
}

void* AllocatePointerFreeUncleared(size_t size)
{
    return GC_MALLOC_ATOMIC(size);
}

void* AllocateUncollectable(size_t size)
{
    return GC_MALLOC_UNCOLLECTABLE(size);
}

void FreeUncollectable(void* memory)
{
    GC_FREE(memory);
}

void RegisterFinalizer(XelcorObject* object, FinalizerFunction finalizer)
{
    GC_REGISTER_FINALIZER_NO_ORDER(object, &FinalizerTrampoline, reinterpret_cast<void*>(finalizer), nullptr, nullptr);
}

int RunPendingFinalizers()
{
    return GC_invoke_finalizers();
}

void RunEveryRemainingFinalizer()
{
    GC_finalize_all();
}

void CollectGarbage()
{
    GC_gcollect();
}

int64_t CollectionCount()
{
    return gCollectionCount.load(std::memory_order_relaxed);
}

void DisableCollection()
{
    GC_disable();
}

void EnableCollection()
{
    GC_enable();
}

bool RegisterCurrentThread()
{
    if (GC_thread_is_registered())
        return false;
    GC_stack_base base;
    if (GC_get_stack_base(&base) != GC_SUCCESS)
        return false;
    return GC_register_my_thread(&base) == GC_SUCCESS;
}

void UnregisterCurrentThread()
{
    if (GC_thread_is_registered())
        GC_unregister_my_thread();
}

bool CurrentThreadRegistered()
{
    return GC_thread_is_registered() != 0;
}

void* BlockStart(const void* address)
{
    return GC_base(const_cast<void*>(address));
}

size_t BlockSize(const void* blockStart)
{
    return GC_size(blockStart);
}

uint32_t NewHandle(XelcorObject* object)
{
    if (object == nullptr)
        return 0;
    GCHandleTable& table = HandleTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    uint32_t slot;
    if (!table.freeSlots.empty())
    {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    else
    {
        if (table.used == kMaxHandleSlots)
            return 0;
        if (table.used == table.capacity)
            GrowHandleTable(table);
        slot = table.used++;
    }
    table.targets[slot] = object;
    return EncodeHandle(slot, table.generations[slot]);
}

XelcorObject* HandleTarget(uint32_t handle)
{
    GCHandleTable& table = HandleTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    uint32_t slot;
    return DecodeHandle(table, handle, slot) ? table.targets[slot] : nullptr;
}

void FreeHandle(uint32_t handle)
{
    GCHandleTable& table = HandleTable();
    std::lock_guard<std::recursive_mutex> lock(table.mutex);
    uint32_t slot;
    if (!DecodeHandle(table, handle, slot))
        return;
    table.targets[slot] = nullptr;
    ++table.generations[slot];
    table.freeSlots.push_back(slot);
}
}
