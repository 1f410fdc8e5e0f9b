/*
 * Forwards temporary allocation calls to the stack that the calling thread keeps in
 * t_ThreadTempStack, without a lock, because a stack is used only by its own thread.
 * AttachThreadStack must run on a thread before it can allocate here; until then requests give
 * null, false or zero. The mutex guards only the table of stacks, which attaching, detaching and
 * the statistics share.
 */
#include "Runtime/CoreServices/Memory/TLSAllocator.h"

#include <atomic>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/StackAllocator.h"

constinit thread_local StackAllocator* t_ThreadTempStack __attribute__((tls_model("initial-exec"))) = nullptr;

namespace
{
std::atomic<int> gTLSAllocatorInstances{0};
}

// A second live instance is only reported: construction still completes, and both wrappers then
// work on the same thread slot.
template <class Stack>
TLSAllocator<Stack>::TLSAllocator(const char* name) : BaseAllocator(name)
{
    // The thread's stack lives in one process-wide slot, so a second wrapper would share it.
    if (gTLSAllocatorInstances.fetch_add(1) != 0)
        PostLogEntry("Only one instance of the TLS allocator is allowed because of TLS implementation", 0, "",
                     __LINE__, kLogModeError);
}

template <class Stack>
TLSAllocator<Stack>::~TLSAllocator()
{
    // Lets a later instance be constructed without the error once this one is gone.
    gTLSAllocatorInstances.fetch_sub(1);
}

template <class Stack>
void* TLSAllocator<Stack>::Allocate(size_t size, size_t alignment)
{
    Stack* stack = t_ThreadTempStack;
    return stack ? stack->Allocate(size, alignment) : nullptr;
}

template <class Stack>
void* TLSAllocator<Stack>::Reallocate(void* pointer, size_t size, size_t alignment)
{
    Stack* stack = t_ThreadTempStack;
    return stack ? stack->Reallocate(pointer, size, alignment) : nullptr;
}

template <class Stack>
void TLSAllocator<Stack>::Deallocate(void* pointer)
{
    if (Stack* stack = t_ThreadTempStack)
        stack->Deallocate(pointer);
}

template <class Stack>
bool TLSAllocator<Stack>::DeallocateIfOwned(void* pointer)
{
    Stack* stack = t_ThreadTempStack;
    return stack != nullptr && stack->DeallocateIfOwned(pointer);
}

template <class Stack>
bool TLSAllocator<Stack>::Owns(const void* pointer) const
{
    Stack* stack = t_ThreadTempStack;
    return stack != nullptr && stack->Owns(pointer);
}

template <class Stack>
size_t TLSAllocator<Stack>::GetAllocationSize(const void* pointer) const
{
    Stack* stack = t_ThreadTempStack;
    return stack ? stack->GetAllocationSize(pointer) : 0;
}

template <class Stack>
template <class Statistic>
size_t TLSAllocator<Stack>::SumOverStacks(Statistic statistic) const
{
    // Held for the whole sum: DetachThreadStack needs the same mutex to take a stack out of the
    // table before deleting it, so no stack in the table disappears while it is read.
    Mutex::AutoLock lock(m_TableMutex);
    size_t total = 0;
    for (Stack* stack : m_ThreadStacks)
        if (stack != nullptr)
            total += statistic(*stack);
    return total;
}

template <class Stack>
size_t TLSAllocator<Stack>::GetUsedBytes() const
{
    return SumOverStacks([](const Stack& stack) { return stack.GetUsedBytes(); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetReservedBytes() const
{
    return SumOverStacks([](const Stack& stack) { return stack.GetReservedBytes(); });
}

template <class Stack>
size_t TLSAllocator<Stack>::GetOverheadBytes() const
{
    // For example, two stacks with 3 and 5 live entries give 48 + 80 = 128 bytes of headers.
    return SumOverStacks([](const Stack& stack) { return stack.GetOverheadBytes(); });
}

template <class Stack>
void TLSAllocator<Stack>::AttachThreadStack(StackAllocator* stack)
{
    t_ThreadTempStack = stack;
    Mutex::AutoLock lock(m_TableMutex);
    // Past 128 threads a stack still works; it is only missing from the statistics.
    for (Stack*& slot : m_ThreadStacks)
        if (slot == nullptr)
        {
            // The first empty slot is taken, so places cleared by DetachThreadStack are used
            // again.
            slot = stack;
            return;
        }
}

template <class Stack>
void TLSAllocator<Stack>::DetachThreadStack()
{
    Stack* stack = t_ThreadTempStack;
    if (stack == nullptr)
        return;
    // Cleared before the deletion, so a temporary allocation call on this thread from here on
    // finds no stack instead of a dying one.
    t_ThreadTempStack = nullptr;
    {
        Mutex::AutoLock lock(m_TableMutex);
        for (Stack*& slot : m_ThreadStacks)
            if (slot == stack)
                slot = nullptr;
    }
    // Runs after the table lock is released and the slot is cleared, so the statistics can no
    // longer reach the stack.
    DeleteLabeled(stack, kMemManager);
}

template <class Stack>
void TLSAllocator<Stack>::PerformMaintenance(bool cleanup)
{
    // Reaches the calling thread's stack alone; other threads have to make this call themselves.
    if (Stack* stack = t_ThreadTempStack)
        stack->PerformMaintenance(cleanup);
}

// The member definitions live in this source file, so other files can link only against the
// instantiation made here.
template class TLSAllocator<StackAllocator>;
