#pragma once

#include "Runtime/CoreServices/Memory/BaseAllocator.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

// The calling thread's temporary stack; a plain pointer so that it needs no construction
// and stays readable during thread exit. Initial-exec: the libraries are linked into
// executables, so the inline TempAlloc path reaches it at a fixed offset from the thread
// pointer instead of through the general-dynamic lookup call.
class StackAllocator;
extern constinit thread_local StackAllocator* t_ThreadTempStack __attribute__((tls_model("initial-exec")));

// The one allocator behind TempAlloc: forwards to the calling thread's own stack allocator
// and keeps a table of every thread's stack for the statistics.
template <class Stack>
class TLSAllocator final : public BaseAllocator
{
public:
    explicit TLSAllocator(const char* name);
    ~TLSAllocator() override;

    static Stack* GetCurrentThreadStack() { return t_ThreadTempStack; }

    void* Allocate(size_t size, size_t alignment) override;
    void* Reallocate(void* pointer, size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    bool DeallocateIfOwned(void* pointer) override;
    bool Owns(const void* pointer) const override;
    size_t GetAllocationSize(const void* pointer) const override;
    bool IsReady() const override { return t_ThreadTempStack != nullptr; }

    size_t GetUsedBytes() const override;
    size_t GetReservedBytes() const override;
    size_t GetOverheadBytes() const override;

    void AttachThreadStack(StackAllocator* stack) override;
    void DetachThreadStack() override;
    void PerformMaintenance(bool cleanup) override;

    static constexpr int kMaxThreadStacks = 128;

private:
    template <class Statistic>
    size_t SumOverStacks(Statistic statistic) const;

    Stack* m_ThreadStacks[kMaxThreadStacks] = {};
    mutable Mutex m_TableMutex;
};
