#pragma once

#include "Runtime/CoreServices/Threads/AtomicNode.h"
#include "Runtime/CoreServices/Threads/AtomicTaggedPointer.h"

// A last-in first-out list of caller-owned nodes for any number of pushing and popping
// threads. It never locks and never allocates. The head carries a tag that every update
// increments, so a node that was popped and pushed again never passes for the old head.
class alignas(16) LockFreeStack
{
public:
    LockFreeStack() = default;
    LockFreeStack(const LockFreeStack&) = delete;
    LockFreeStack& operator=(const LockFreeStack&) = delete;

    void Push(AtomicNode* node);
    // Pushes a chain already linked from first to last.
    void PushChain(AtomicNode* first, AtomicNode* last);
    // The top node, or null when empty (an empty stack stays untouched).
    AtomicNode* Pop();
    // The whole chain, top first, or null when empty.
    AtomicNode* PopAll();
    bool IsEmpty();

    // The head's current tag (what changes with every update).
    uint64_t Tag() { return m_Head.LoadTag(); }

private:
    AtomicTaggedPointer m_Head;
};

// An empty stack under the "Thread" label; null when out of memory.
LockFreeStack* CreateLockFreeStack();
// Releases the stack object only: nodes still on it stay their owners' to free.
void FreeWithThreadLabel(LockFreeStack* stack);
