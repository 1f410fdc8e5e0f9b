/*
 * Producers meet at m_Tail and consumers at m_Head, while the nodes' next links connect the two
 * ends. Because a dummy is always present, EnqueueChain has a node to link to even when the queue
 * is empty. Creation and destruction must not overlap with use by other threads.
 */
#include "Runtime/CoreServices/Threads/LockFreeQueue.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/CpuYield.h"

LockFreeQueue::LockFreeQueue(AtomicNode* dummy) : m_Tail(dummy)
{
    dummy->next = nullptr;
    m_Head.Store(dummy, 0);
}

void LockFreeQueue::Enqueue(AtomicNode* node)
{
    EnqueueChain(node, node);
}

void LockFreeQueue::EnqueueChain(AtomicNode* first, AtomicNode* last)
{
    last->StoreNext(nullptr);
    // The exchange orders the producers; the link then makes the chain visible to consumers.
    AtomicNode* previous = __atomic_exchange_n(&m_Tail, last, __ATOMIC_ACQ_REL);
    // Until this store, consumers see the queue end at previous, even though m_Tail has already
    // moved.
    previous->StoreNext(first);
}

AtomicNode* LockFreeQueue::Dequeue()
{
    TaggedPointer seen = m_Head.Load();
    for (;;)
    {
        AtomicNode* head = static_cast<AtomicNode*>(seen.pointer);
        AtomicNode* next = head->LoadNext();
        if (next == nullptr)
            return nullptr;
        // Read before the swap: once next is the dummy, another consumer may hand it out.
        void* payload[3] = {next->LoadData(0), next->LoadData(1), next->LoadData(2)};
        if (m_Head.CompareAndSwap(seen, {next, seen.tag + 1}))
        {
            // With D as dummy before A and B, this returns D holding A's payload and leaves A as
            // dummy before B.
            for (int i = 0; i < 3; ++i)
                head->StoreData(i, payload[i]);
            return head;
        }
        CpuYield();
    }
}

bool LockFreeQueue::IsEmpty()
{
    AtomicNode* head = static_cast<AtomicNode*>(m_Head.LoadPointer());
    return head->LoadNext() == nullptr;
}

LockFreeQueue* CreateLockFreeQueue()
{
    AtomicNode* dummy = NewLabeled<AtomicNode>(kMemThread);
    if (dummy == nullptr)
        return nullptr;
    LockFreeQueue* queue = NewLabeled<LockFreeQueue>(kMemThread, dummy);
    if (queue == nullptr)
        DeleteLabeled(dummy, kMemThread);
    return queue;
}

void DestroyLockFreeQueue(LockFreeQueue* queue)
{
    if (queue == nullptr)
        return;
    // By now the dummy may be a node that was enqueued rather than the one allocated at creation.
    DeleteLabeled(static_cast<AtomicNode*>(queue->m_Head.LoadPointer()), kMemThread);
    DeleteLabeled(queue, kMemThread);
}
