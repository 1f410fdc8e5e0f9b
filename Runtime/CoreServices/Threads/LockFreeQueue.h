#pragma once

#include "Runtime/CoreServices/Threads/AtomicNode.h"
#include "Runtime/CoreServices/Threads/AtomicTaggedPointer.h"

// A first-in first-out queue of caller-owned nodes for any number of producers and
// consumers, without locks or allocation. It always holds one dummy node: the head points
// at it and its successor is the oldest element. Dequeue hands back the old dummy carrying
// the oldest element's payload, and that element's node becomes the new dummy; so the nodes
// that come out are not the ones that went in. Enqueue only nodes allocated one by one under
// the "Thread" label: the dummy left at the end is freed with the queue.
class alignas(16) LockFreeQueue
{
public:
    explicit LockFreeQueue(AtomicNode* dummy);
    LockFreeQueue(const LockFreeQueue&) = delete;
    LockFreeQueue& operator=(const LockFreeQueue&) = delete;

    void Enqueue(AtomicNode* node);
    // Enqueues a chain already linked from first to last.
    void EnqueueChain(AtomicNode* first, AtomicNode* last);
    // A node carrying the oldest element's payload, or null when empty.
    AtomicNode* Dequeue();
    bool IsEmpty();

private:
    friend void DestroyLockFreeQueue(LockFreeQueue* queue);

    AtomicTaggedPointer m_Head;  // consumers only
    AtomicNode* m_Tail;          // producers only
};

// An empty queue and its dummy node under the "Thread" label; null when out of memory.
LockFreeQueue* CreateLockFreeQueue();
// Frees the remaining dummy and the queue. Nodes still queued stay their owners' to free.
void DestroyLockFreeQueue(LockFreeQueue* queue);
