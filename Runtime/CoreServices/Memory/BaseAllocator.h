#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

class StackAllocator;

// A statistic written by its allocator (under its lock, or by its one thread) and read from
// anywhere for the overview. Relaxed loads and stores: plain moves, yet no data race.
template <class T>
class AllocatorStatistic
{
public:
    AllocatorStatistic() = default;
    AllocatorStatistic(const AllocatorStatistic&) = delete;
    AllocatorStatistic& operator=(const AllocatorStatistic& other) { return *this = static_cast<T>(other); }
    operator T() const { return m_Value.load(std::memory_order_relaxed); }
    AllocatorStatistic& operator=(T value)
    {
        m_Value.store(value, std::memory_order_relaxed);
        return *this;
    }
    AllocatorStatistic& operator+=(T delta) { return *this = static_cast<T>(*this + delta); }
    AllocatorStatistic& operator-=(T delta) { return *this = static_cast<T>(*this - delta); }

private:
    std::atomic<T> m_Value{0};
};

// The interface behind every memory label, with the usage statistics the overview prints.
// Alignments reaching an allocator from the memory manager are multiples of 16.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator();
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void* Reallocate(void* pointer, size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;
    // Frees the block and answers true when this allocator owns it.
    virtual bool DeallocateIfOwned(void* pointer);
    virtual bool Owns(const void* pointer) const = 0;
    virtual size_t GetAllocationSize(const void* pointer) const = 0;

    virtual bool IsReady() const { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t GetUsedBytes() const { return m_UsedBytes; }
    virtual size_t GetReservedBytes() const { return m_ReservedBytes; }
    virtual size_t GetPeakUsedBytes() const { return m_PeakUsedBytes; }
    virtual size_t GetOverheadBytes() const { return m_OverheadBytes; }
    virtual int GetAllocationCount() const { return m_AllocationCount; }

    // Binds or releases the calling thread's temporary stack; only the thread-temporary
    // wrapper acts on them.
    virtual void AttachThreadStack(StackAllocator* stack) {}
    virtual void DetachThreadStack() {}
    // Called once per frame with false and once at shutdown with true.
    virtual void PerformMaintenance(bool cleanup) {}

    const char* GetName() const { return m_Name; }

protected:
    // Statistics of one live block: its bytes, and what holding it costs beside them.
    // Inline: every heap allocation and release passes here.
    void RecordAllocation(size_t size, size_t overhead)
    {
        size_t used = m_UsedBytes + size;
        m_AllocationCount += 1;
        m_UsedBytes = used;
        m_ReservedBytes += size + overhead;
        m_OverheadBytes += overhead;
        if (used > m_PeakUsedBytes)
            m_PeakUsedBytes = used;
    }
    void RecordDeallocation(size_t size, size_t overhead)
    {
        m_AllocationCount -= 1;
        m_UsedBytes -= size;
        m_ReservedBytes -= size + overhead;
        m_OverheadBytes -= overhead;
    }

    const char* m_Name;
    AllocatorStatistic<int> m_AllocationCount;
    AllocatorStatistic<size_t> m_UsedBytes;
    AllocatorStatistic<size_t> m_ReservedBytes;
    AllocatorStatistic<size_t> m_PeakUsedBytes;
    AllocatorStatistic<size_t> m_OverheadBytes;
};
