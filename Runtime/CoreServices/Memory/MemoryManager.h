#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

class BaseAllocator;
class StackAllocator;
template <class LowLevel> class DynamicHeapAllocator;
template <class Stack> class TLSAllocator;
struct LowLevelAllocator;

// The process-wide router from memory label to allocator. It lives in a static arena and is
// built on first use, so it serves static initialisers and global operator new before
// main(); until the main thread's ThreadInitialize a bootstrap pool allocator serves
// every label, and again after its ThreadCleanup.
class MemoryManager
{
public:
    static constexpr int kMaxRegisteredAllocators = 16;
    static constexpr int kCustomAllocatorSlots = 512;
    static constexpr size_t kMainThreadTempStackSize = 0x100000;
    static constexpr size_t kWorkerThreadTempStackSize = 0x10000;

    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file, int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                     const char* file, int line);
    void Deallocate(void* pointer, MemoryLabel label);
    // Frees through whichever allocator owns the pointer.
    void DeallocateByOwner(void* pointer);
    static bool IsCLibraryBlock(const void* pointer);
    BaseAllocator* FindAllocatorOwning(const void* pointer);
    // The label's allocator; null for a custom label whose slot holds none.
    BaseAllocator* GetAllocator(MemoryLabel label) const;

    bool IsInitialized() const { return m_Initialized; }
    int GetRegisteredAllocatorCount() const { return m_RegisteredCount; }
    BaseAllocator* GetRegisteredAllocator(int index) const { return m_Registered[index]; }
    BaseAllocator* GetBootstrapAllocator() const;

    // The calling thread's temporary stack; the main thread's first call also installs the
    // allocator set. A size of 0 means the default: 1 MB on the main thread, 64 KB elsewhere.
    static void InitializeThreadTempAllocator(size_t size);
    // Releases the calling thread's stack; on the main thread also retires the allocator set.
    static void CleanupThreadTempAllocator();
    static void ThreadInitialize() { InitializeThreadTempAllocator(0); }
    static void ThreadCleanup() { CleanupThreadTempAllocator(); }
    // Resizes the calling thread's stack block; only while the stack is empty.
    static void SetThreadTempAllocatorSize(size_t size);
    static void PerformMaintenance(bool cleanup);
    static void PerformThreadTempMaintenance();
    static void OnLivenessScanBegin() {}
    static void OnLivenessScanEnd() {}

private:
    void InitializeAllocators();
    void InstallAllocatorSet();
    void InstallLabelFastRoutes();
    void RetireAllocatorSet();
    void RegisterAllocator(BaseAllocator* allocator);
    void* AllocateRouted(size_t size, size_t alignment, MemoryLabel label);
    void* ReallocateForeign(void* pointer, size_t size, size_t alignment, MemoryLabel label, uint32_t options,
                            const char* file, int line);
    void DeallocateJobBlock(void* pointer);
    bool DeallocateCachedBlock(void* pointer);
    BaseAllocator* OwnerBesideThreadStack(StackAllocator* stack, const void* pointer);
    bool CustomSlotHoldsAllocator(int slot) const;
    void* FailAllocation(size_t size, size_t alignment, MemoryLabel label, uint32_t options, const char* file,
                         int line);

    int m_RegisteredCount = 0;
    BaseAllocator* m_Registered[kMaxRegisteredAllocators] = {};
    TLSAllocator<StackAllocator>* m_ThreadTempAllocator = nullptr;
    DynamicHeapAllocator<LowLevelAllocator>* m_BootstrapAllocator = nullptr;
    mutable Mutex m_CustomSlotMutex;
    // A free slot holds the index of the next free slot plus one; larger values are allocators.
    uintptr_t m_CustomSlots[kCustomAllocatorSlots];
    int m_CustomSlotFreeHead = 0;
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
    bool m_MainThreadSetupDone = false;
    bool m_Initialized = false;
    // The installed set stays alive once retired, so blocks freed after shutdown still find
    // their owner, and a later start-up reuses it.
    int m_InstalledCount = 0;
    BaseAllocator* m_Installed[kMaxRegisteredAllocators] = {};
};

MemoryManager& GetMemoryManager();

