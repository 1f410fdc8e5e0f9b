/*
 * Keeps the whole list behind one tagged head. Each change prepares the new head from a snapshot
 * and swaps it in; a lost race refreshes the snapshot and tries again after a pause. Nodes are
 * linked through their own next fields, so no operation needs memory of its own.
 */
#include "Runtime/CoreServices/Threads/LockFreeStack.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/CpuYield.h"

void LockFreeStack::Push(AtomicNode* node)
{
    PushChain(node, node);
}

void LockFreeStack::PushChain(AtomicNode* first, AtomicNode* last)
{
    TaggedPointer seen = m_Head.Load();
    for (;;)
    {
        last->StoreNext(static_cast<AtomicNode*>(seen.pointer));
        // A failed swap has updated seen, so the next pass must relink last before trying again.
        if (m_Head.CompareAndSwap(seen, {first, seen.tag + 1}))
            return;
        CpuYield();
    }
}

AtomicNode* LockFreeStack::Pop()
{
    TaggedPointer seen = m_Head.Load();
    for (;;)
    {
        AtomicNode* head = static_cast<AtomicNode*>(seen.pointer);
        if (head == nullptr)
            return nullptr;
        // head may already belong to another popper; its link is then stale and the
        // tag makes the swap below fail.
        AtomicNode* next = head->LoadNext();
        // Say head is {A, 7} with B next. If others pop A and B and push A again, head is {A, 10},
        // so this swap fails instead of bringing B back.
        if (m_Head.CompareAndSwap(seen, {next, seen.tag + 1}))
            return head;
        CpuYield();
    }
}

AtomicNode* LockFreeStack::PopAll()
{
    TaggedPointer seen = m_Head.Load();
    for (;;)
    {
        if (seen.pointer == nullptr)
            return nullptr;
        if (m_Head.CompareAndSwap(seen, {nullptr, seen.tag + 1}))
            return static_cast<AtomicNode*>(seen.pointer);
        CpuYield();
    }
}

bool LockFreeStack::IsEmpty()
{
    return m_Head.LoadPointer() == nullptr;
}

LockFreeStack* CreateLockFreeStack()
{
    return NewLabeled<LockFreeStack>(kMemThread);
}

void FreeWithThreadLabel(LockFreeStack* stack)
{
    DeleteLabeled(stack, kMemThread);
}
