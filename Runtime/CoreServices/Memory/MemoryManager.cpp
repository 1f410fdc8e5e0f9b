#include "Runtime/CoreServices/Memory/MemoryManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/DynamicHeapAllocator.h"
#include "Runtime/CoreServices/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/CoreServices/Memory/LabelFastRoutes.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"
#include "Runtime/CoreServices/Memory/MemoryReport.h"
#include "Runtime/CoreServices/Memory/OrvexDefaultAllocator.h"
#include "Runtime/CoreServices/Memory/SanitizerSupport.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"
#include "Runtime/CoreServices/Memory/TLSAllocator.h"
#include "Runtime/CoreServices/Memory/ThreadsafeLinearAllocator.h"
#include "Runtime/CoreServices/Threads/CurrentThread.h"

#if ORVEX_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
// The sanitizer runtime's own allocator answers whether it handed out a block (its header is
// not shipped with every compiler).
extern "C" int __sanitizer_get_ownership(const volatile void* pointer);
#endif

namespace
{
using BootstrapHeapAllocator = DynamicHeapAllocator<LowLevelAllocator>;
using DefaultHeapAllocator = OrvexDefaultAllocator<LowLevelAllocator>;
using ThreadTempAllocator = TLSAllocator<StackAllocator>;

constexpr size_t kBootstrapPoolSize = 0x100000;
constexpr int kJobTempBlockSize = 0x40000;
constexpr int kJobTempMaxBlocks = 64;
constexpr size_t kOverflowGuardBytes = 65536;

template <class T>
constexpr size_t MemoryArenaSlot()
{
    return (sizeof(T) + 15) & ~size_t(15);
}

// Everything placed in the arena, in placement order: the manager, the bootstrap allocator,
// then the installed set (four default-kind allocators, the job, new/delete and thread
// allocators). Sized from this platform's real object sizes.
constexpr int kDefaultKindAllocators = 4;
constexpr size_t kMemoryArenaSize = MemoryArenaSlot<MemoryManager>() + MemoryArenaSlot<BootstrapHeapAllocator>() +
                                    kDefaultKindAllocators * MemoryArenaSlot<DefaultHeapAllocator>() +
                                    MemoryArenaSlot<ThreadsafeLinearAllocator>() +
                                    MemoryArenaSlot<IphoneNewLabelAllocator>() + MemoryArenaSlot<ThreadTempAllocator>();
static_assert(alignof(MemoryManager) <= 16 && alignof(BootstrapHeapAllocator) <= 16 &&
                  alignof(DefaultHeapAllocator) <= 16 && alignof(ThreadsafeLinearAllocator) <= 16 &&
                  alignof(IphoneNewLabelAllocator) <= 16 && alignof(ThreadTempAllocator) <= 16,
              "the arena hands out 16-byte aligned slots");

alignas(16) unsigned char gMemoryArena[kMemoryArenaSize];
size_t gMemoryArenaUsed = 0;
MemoryManager* gMemoryManager = nullptr;
// A failure while reporting a failure must not report again.
constinit thread_local bool t_ReportingOutOfMemory = false;

template <class T, class... Args>
T* PlaceInMemoryArena(Args... arguments)
{
    // Running out means the placed set and the size above disagree: stop at once.
    if (MemoryArenaSlot<T>() > kMemoryArenaSize - gMemoryArenaUsed)
        __builtin_trap();
    void* slot = gMemoryArena + gMemoryArenaUsed;
    gMemoryArenaUsed += MemoryArenaSlot<T>();
    return new (slot) T(arguments...);
}

size_t RoundAllocationAlignment(size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    return ((alignment - 1) | 15) + 1;
}

// Allocators align with masks; an alignment that is no power of two is served as the next one.
size_t PowerOfTwoAlignment(size_t alignment)
{
    return (alignment & (alignment - 1)) == 0 ? alignment : size_t(1) << (64 - __builtin_clzll(alignment));
}

constexpr size_t kLargestAlignment = size_t(1) << 62;

bool AllocationSizeOverflows(size_t size, size_t alignment, uint32_t options)
{
    // An alignment beyond 2^62 cannot be served either, and would not round to a power of two.
    if (alignment <= kLargestAlignment && alignment + kOverflowGuardBytes <= ~size)
        return false;
    bool quiet = (options & kAllocateOptionReturnNullIfOutOfMemory) != 0;
    PostLogEntry("Overflow in memory allocator.", 0, "", __LINE__, quiet ? kLogModeWarning : kLogModeLimitError);
    return true;
}

MemoryManager* CreateMemoryManager()
{
    return PlaceInMemoryArena<MemoryManager>();
}
}

MemoryManager& GetMemoryManager()
{
    if (__builtin_expect(gMemoryManager == nullptr, 0))
        gMemoryManager = CreateMemoryManager();
    return *gMemoryManager;
}

MemoryManager::MemoryManager()
{
    m_BootstrapAllocator = PlaceInMemoryArena<BootstrapHeapAllocator>(kBootstrapPoolSize, size_t(0), true, "ALLOC_FALLBACK");
    for (int slot = 0; slot < kCustomAllocatorSlots; ++slot)
        m_CustomSlots[slot] = static_cast<uintptr_t>(slot + 1);
    for (BaseAllocator*& allocator : m_LabelAllocators)
        allocator = m_BootstrapAllocator;
}

BaseAllocator* MemoryManager::GetBootstrapAllocator() const
{
    return m_BootstrapAllocator;
}

void LinkGlobalOperatorNewReplacements();

void MemoryManager::InitializeAllocators()
{
    LinkGlobalOperatorNewReplacements();
    if (m_InstalledCount == 0)
    {
        m_Installed[m_InstalledCount++] = PlaceInMemoryArena<DefaultHeapAllocator>("ALLOC_DEFAULT");
        m_Installed[m_InstalledCount++] =
            PlaceInMemoryArena<ThreadsafeLinearAllocator>(kJobTempBlockSize, kJobTempMaxBlocks, "ALLOC_TEMP_JOB");
        m_Installed[m_InstalledCount++] = PlaceInMemoryArena<IphoneNewLabelAllocator>("IOS new_delete");
        m_Installed[m_InstalledCount++] = PlaceInMemoryArena<DefaultHeapAllocator>("ALLOC_GAMEOBJECT");
        m_Installed[m_InstalledCount++] = PlaceInMemoryArena<DefaultHeapAllocator>("ALLOC_GFX");
        m_Installed[m_InstalledCount++] = PlaceInMemoryArena<DefaultHeapAllocator>("ALLOC_PROFILER");
        m_Installed[m_InstalledCount++] = PlaceInMemoryArena<ThreadTempAllocator>("ALLOC_TEMP_THREAD");
    }
    InstallAllocatorSet();
}

void MemoryManager::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_RegisteredCount < kMaxRegisteredAllocators)
        m_Registered[m_RegisteredCount++] = allocator;
}

namespace
{
enum InstalledAllocator
{
    kInstalledDefault,
    kInstalledJob,
    kInstalledNewDelete,
    kInstalledGameObject,
    kInstalledGfx,
    kInstalledProfiler,
    kInstalledThreadTemp
};
constexpr InstalledAllocator kCachingAllocators[] = {kInstalledDefault, kInstalledGameObject, kInstalledGfx,
                                                         kInstalledProfiler};
}

void MemoryManager::InstallAllocatorSet()
{
    for (int i = 0; i < m_InstalledCount; ++i)
        RegisterAllocator(m_Installed[i]);
    for (BaseAllocator*& allocator : m_LabelAllocators)
        allocator = m_Installed[kInstalledDefault];
    m_LabelAllocators[kMemTempJobAlloc] = m_Installed[kInstalledJob];
    m_LabelAllocators[kMemNewDelete] = m_Installed[kInstalledNewDelete];
    m_LabelAllocators[kMemBaseObject] = m_Installed[kInstalledGameObject];
    for (MemoryLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                              kMemBatchedGeometry, kMemTexture})
        m_LabelAllocators[label] = m_Installed[kInstalledGfx];
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelAllocators[label] = m_Installed[kInstalledProfiler];
    m_ThreadTempAllocator = static_cast<ThreadTempAllocator*>(m_Installed[kInstalledThreadTemp]);
    m_LabelAllocators[kMemTempAlloc] = m_ThreadTempAllocator;
    m_MainThreadSetupDone = true;
    m_Initialized = true;
    InstallLabelFastRoutes();
}

// The inline label paths serve a label exactly when its allocator is the thread's stack or
// one with per-thread block caches.
void MemoryManager::InstallLabelFastRoutes()
{
    for (InstalledAllocator kind : kCachingAllocators)
        static_cast<DefaultHeapAllocator*>(m_Installed[kind])->SetThreadCachesEnabled(true);
    for (int label = 0; label < kMemLabelCount; ++label)
        for (InstalledAllocator kind : kCachingAllocators)
        {
            int slot = static_cast<DefaultHeapAllocator*>(m_Installed[kind])->GetThreadCacheSlot();
            if (m_LabelAllocators[label] == m_Installed[kind] && slot >= 0)
                SetLabelFastRoute(MemoryLabel(label), LabelFastRoute(kLabelRouteBlockCache + slot));
        }
    SetLabelFastRoute(kMemTempAlloc, kLabelRouteThreadStack);
}

void MemoryManager::RetireAllocatorSet()
{
    ClearLabelFastRoutes();
    // The main thread's cached blocks go back now; other threads' at their exit.
    for (InstalledAllocator kind : kCachingAllocators)
    {
        DefaultHeapAllocator* allocator = static_cast<DefaultHeapAllocator*>(m_Installed[kind]);
        allocator->SetThreadCachesEnabled(false);
        allocator->FlushCallingThreadCache();
    }
    m_ThreadTempAllocator = nullptr;
    m_Initialized = false;
    m_MainThreadSetupDone = false;
    m_RegisteredCount = 0;
    for (BaseAllocator*& allocator : m_LabelAllocators)
        allocator = m_BootstrapAllocator;
}

bool MemoryManager::CustomSlotHoldsAllocator(int slot) const
{
    return m_CustomSlots[slot] > static_cast<uintptr_t>(kCustomAllocatorSlots);
}

BaseAllocator* MemoryManager::GetAllocator(MemoryLabel label) const
{
    if (label >= 0 && label < kMemLabelCount)
        return m_LabelAllocators[label];
    if (label < 0 || label - kMemLabelCount >= kCustomAllocatorSlots)
        return nullptr;
    Mutex::AutoLock lock(m_CustomSlotMutex);
    int slot = label - kMemLabelCount;
    return CustomSlotHoldsAllocator(slot) ? reinterpret_cast<BaseAllocator*>(m_CustomSlots[slot]) : nullptr;
}

void* MemoryManager::AllocateRouted(size_t size, size_t alignment, MemoryLabel label)
{
    if (label == kMemTempAlloc)
    {
        if (void* pointer = m_ThreadTempAllocator->Allocate(size, alignment))
            return pointer;
        label = kMemTempOverflow;  // no stack on this thread, or its overflow failed
    }
    BaseAllocator* allocator = GetAllocator(label);
    return allocator ? allocator->Allocate(size, alignment) : nullptr;
}

void* MemoryManager::FailAllocation(size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                                    const char* file, int line)
{
    if ((options & kAllocateOptionReturnNullIfOutOfMemory) != 0 || t_ReportingOutOfMemory)
        return nullptr;
    t_ReportingOutOfMemory = true;
    ReportOutOfMemory(size, alignment, label, line, file);
    t_ReportingOutOfMemory = false;
    return nullptr;
}

void* MemoryManager::Allocate(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file,
                              int line)
{
    if (size == 0)
        size = 1;
    alignment = RoundAllocationAlignment(alignment);
    if (AllocationSizeOverflows(size, alignment, options))
        return nullptr;
    size_t allocatorAlignment = PowerOfTwoAlignment(alignment);
    // The common TempAlloc case: room left on the calling thread's own stack.
    if (label == kMemTempAlloc && m_Initialized)
        if (StackAllocator* stack = t_ThreadTempStack)
            if (void* pointer = stack->TryAllocateInBlock(size, allocatorAlignment))
                return pointer;
    void* pointer = m_Initialized ? AllocateRouted(size, allocatorAlignment, label)
                                  : m_BootstrapAllocator->Allocate(size, allocatorAlignment);
    if (__builtin_expect(pointer != nullptr, 1))
        return pointer;
    return FailAllocation(size, alignment, label, options, file, line);
}

void* MemoryManager::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                                const char* file, int line)
{
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    if (size == 0)
    {
        Deallocate(pointer, label);
        return nullptr;
    }
    alignment = RoundAllocationAlignment(alignment);
    if (AllocationSizeOverflows(size, alignment, options))
        return nullptr;
    size_t allocatorAlignment = PowerOfTwoAlignment(alignment);

    void* resized = nullptr;
    if (!m_Initialized)
    {
        // After shutdown a block may still belong to the retired set.
        if (!m_BootstrapAllocator->Owns(pointer))
            return ReallocateForeign(pointer, size, alignment, label, options, file, line);
        resized = m_BootstrapAllocator->Reallocate(pointer, size, allocatorAlignment);
    }
    else if (label == kMemTempAlloc && m_ThreadTempAllocator->IsReady())
    {
        StackAllocator* stack = t_ThreadTempStack;
        if (!stack->IsInsideBlock(pointer) && OwnerBesideThreadStack(stack, pointer) != nullptr)
            return ReallocateForeign(pointer, size, alignment, label, options, file, line);
        resized = m_ThreadTempAllocator->Reallocate(pointer, size, allocatorAlignment);
    }
    else if (label == kMemTempJobAlloc)
    {
        BaseAllocator* jobAllocator = m_LabelAllocators[kMemTempJobAlloc];
        BaseAllocator* owner = jobAllocator->Owns(pointer) ? jobAllocator : FindAllocatorOwning(pointer);
        if (owner != nullptr && owner != jobAllocator)
            return ReallocateForeign(pointer, size, alignment, label, options, file, line);
        resized = jobAllocator->Reallocate(pointer, size, allocatorAlignment);
    }
    else
    {
        // Without a stack on this thread its TempAlloc blocks were made under TempOverflow.
        MemoryLabel routed = label == kMemTempAlloc ? kMemTempOverflow : label;
        BaseAllocator* allocator = GetAllocator(routed);
        if (allocator == nullptr || !allocator->Owns(pointer))
            return ReallocateForeign(pointer, size, alignment, routed, options, file, line);
        resized = allocator->Reallocate(pointer, size, allocatorAlignment);
    }
    if (resized != nullptr)
        return resized;
    return FailAllocation(size, alignment, label, options, file, line);
}

// The block was made under another label, or before the allocators were installed.
void* MemoryManager::ReallocateForeign(void* pointer, size_t size, size_t alignment, MemoryLabel label,
                                       uint32_t options, const char* file, int line)
{
    BaseAllocator* owner = FindAllocatorOwning(pointer);
    if (owner == nullptr)
        return nullptr;  // nothing knows its size, so nothing can be copied safely
    void* moved = Allocate(size, alignment, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, pointer, std::min(owner->GetAllocationSize(pointer), size));
    DeallocateByOwner(pointer);
    return moved;
}

void MemoryManager::Deallocate(void* pointer, MemoryLabel label)
{
    if (pointer == nullptr)
        return;
    if (!m_Initialized)
    {
        DeallocateByOwner(pointer);
        return;
    }
    if (label == kMemTempAlloc)
    {
        StackAllocator* stack = t_ThreadTempStack;
        if (stack != nullptr && stack->IsInsideBlock(pointer))
        {
            stack->ReleaseEntry(pointer);
            return;
        }
        if (stack != nullptr)
        {
            if (BaseAllocator* owner = OwnerBesideThreadStack(stack, pointer))
                owner->Deallocate(pointer);
            else
                stack->DeallocateIfOwned(pointer);  // its overflow: the stack keeps count
            return;
        }
        label = kMemTempOverflow;
    }
    if (label == kMemTempJobAlloc)
    {
        DeallocateJobBlock(pointer);
        return;
    }
    // Every other label, the temporary ones 0 and 3 included, checks ownership first: a block
    // freed under the wrong label, or made before start-up, still reaches its owner.
    BaseAllocator* allocator = GetAllocator(label);
    if (allocator != nullptr && allocator->DeallocateIfOwned(pointer))
        return;
    DeallocateByOwner(pointer);
}

// A TempAlloc block outside the thread's stack is normally the stack's overflow; but one made
// before start-up, or under another label, belongs elsewhere and must not be read as overflow.
BaseAllocator* MemoryManager::OwnerBesideThreadStack(StackAllocator* stack, const void* pointer)
{
    BaseAllocator* owner = FindAllocatorOwning(pointer);
    if (owner == nullptr || owner == m_ThreadTempAllocator || owner == GetAllocator(stack->GetOverflowLabel()))
        return nullptr;
    return owner;
}

// The job allocator knows its block memory by address, but its overflow entries only by the
// tag before them; anything another allocator owns (a block made before start-up, or under
// another label) goes to that owner instead of being read as a tag.
void MemoryManager::DeallocateJobBlock(void* pointer)
{
    BaseAllocator* jobAllocator = m_LabelAllocators[kMemTempJobAlloc];
    BaseAllocator* owner = jobAllocator->Owns(pointer) ? jobAllocator : FindAllocatorOwning(pointer);
    (owner != nullptr ? owner : jobAllocator)->Deallocate(pointer);
}

BaseAllocator* MemoryManager::FindAllocatorOwning(const void* pointer)
{
    for (int i = 0; i < m_RegisteredCount; ++i)
        if (m_Registered[i]->IsReady() && m_Registered[i]->Owns(pointer))
            return m_Registered[i];
    if (m_BootstrapAllocator->Owns(pointer))
        return m_BootstrapAllocator;
    {
        Mutex::AutoLock lock(m_CustomSlotMutex);
        for (int slot = 0; slot < kCustomAllocatorSlots; ++slot)
            if (CustomSlotHoldsAllocator(slot))
            {
                BaseAllocator* allocator = reinterpret_cast<BaseAllocator*>(m_CustomSlots[slot]);
                if (allocator->Owns(pointer))
                    return allocator;
            }
    }
    if (m_ThreadTempAllocator != nullptr && m_ThreadTempAllocator->Owns(pointer))
        return m_ThreadTempAllocator;
    if (!m_Initialized)
        for (int i = 0; i < m_InstalledCount; ++i)
            if (m_Installed[i]->IsReady() && m_Installed[i]->Owns(pointer))
                return m_Installed[i];
    return nullptr;
}

void MemoryManager::DeallocateByOwner(void* pointer)
{
    if (pointer == nullptr)
        return;
    if (BaseAllocator* owner = FindAllocatorOwning(pointer))
        owner->Deallocate(pointer);
    else if (DeallocateCachedBlock(pointer))
        return;
    else if (m_Initialized && IsCLibraryBlock(pointer))
        free(pointer);
}

// What no allocator owns goes to the C library. The sanitizer build checks that it is a block
// the C library handed out: anything else is a block freed twice, or through an allocator that
// never made it (a carved block whose chunk the C library sees as one), and is reported where
// it happened instead of corrupting a chunk.
bool MemoryManager::IsCLibraryBlock(const void* pointer)
{
#if ORVEX_ADDRESS_SANITIZER
    if (__sanitizer_get_ownership(pointer) != 0)
        return true;
    PostLogEntry("A memory block that no allocator owns was freed; it was left alone.", 0, "", __LINE__,
                 kLogModeError);
    __sanitizer_print_stack_trace();
    return false;
#else
    (void)pointer;
    return true;
#endif
}

// A block waiting in a thread cache is owned by no one as far as Owns is concerned, yet its
// allocator still has it recorded: freeing it again is reported there, never passed on.
bool MemoryManager::DeallocateCachedBlock(void* pointer)
{
    if (m_InstalledCount == 0)
        return false;
    for (InstalledAllocator kind : kCachingAllocators)
        if (static_cast<DefaultHeapAllocator*>(m_Installed[kind])->DeallocateIfOwned(pointer))
            return true;
    return false;
}

void MemoryManager::InitializeThreadTempAllocator(size_t size)
{
    MemoryManager& manager = GetMemoryManager();
    bool mainThread = CurrentThreadIsMainThread();
    size_t defaultSize = kWorkerThreadTempStackSize;
    if (mainThread && !manager.m_MainThreadSetupDone)
    {
        manager.InitializeAllocators();
        defaultSize = kMainThreadTempStackSize;
    }
    // Read once: the main thread may retire the set while a late thread starts, and the installed
    // allocator itself outlives the retirement, so the copy stays safe to use.
    ThreadTempAllocator* threadTemp = manager.m_ThreadTempAllocator;
    if (threadTemp == nullptr || ThreadTempAllocator::GetCurrentThreadStack() != nullptr)
        return;
    StackAllocator* stack = NewLabeled<StackAllocator>(kMemManager, size != 0 ? size : defaultSize,
                                                       mainThread ? kMemTempJobAlloc : kMemTempOverflow,
                                                       "ALLOC_TEMP_THREAD");
    if (stack != nullptr)
        threadTemp->AttachThreadStack(stack);
}

void MemoryManager::CleanupThreadTempAllocator()
{
    MemoryManager& manager = GetMemoryManager();
    // The whole installed set, not only the registered list: a thread may outlive shutdown.
    for (int i = 0; i < manager.m_InstalledCount; ++i)
        manager.m_Installed[i]->DetachThreadStack();
    if (CurrentThreadIsMainThread() && manager.m_Initialized)
        manager.RetireAllocatorSet();
}

void MemoryManager::SetThreadTempAllocatorSize(size_t size)
{
    if (StackAllocator* stack = ThreadTempAllocator::GetCurrentThreadStack())
        stack->SetBlockSize(size);
}

void MemoryManager::PerformMaintenance(bool cleanup)
{
    MemoryManager& manager = GetMemoryManager();
    for (int i = 0; i < manager.m_RegisteredCount; ++i)
        manager.m_Registered[i]->PerformMaintenance(cleanup);
}

void MemoryManager::PerformThreadTempMaintenance()
{
    if (StackAllocator* stack = ThreadTempAllocator::GetCurrentThreadStack())
        stack->PerformMaintenance(false);
}
