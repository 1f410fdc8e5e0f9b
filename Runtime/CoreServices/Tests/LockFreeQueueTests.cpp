/*
 * Tests a lock-free queue whose nodes change roles: the queue always keeps one node as a dummy,
 * and a dequeue returns the old dummy carrying the element's data. Callers therefore identify
 * elements by payload, never by node address, and own each node they get back. Two tests check
 * this and the order on one thread; the last one moves nodes around between the queue and a
 * lock-free stack with several producers and consumers at once.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Threads/LockFreeQueue.h"
#include "Runtime/CoreServices/Threads/LockFreeStack.h"

namespace
{
// The three data words get consecutive values, so a dequeue that carried over only some of them
// would show.
AtomicNode* NewQueueNode(uintptr_t payload)
{
    AtomicNode* node = NewLabeled<AtomicNode>(kMemThread);
    node->data[0] = reinterpret_cast<void*>(payload);
    node->data[1] = reinterpret_cast<void*>(payload + 1);
    node->data[2] = reinterpret_cast<void*>(payload + 2);
    return node;
}

uintptr_t PayloadOf(const AtomicNode* node)
{
    return reinterpret_cast<uintptr_t>(node->data[0]);
}
}

TEST(LockFreeQueue, OneElementComesOutInTheOldDummyAndThenTheQueueIsEmpty)
{
    LockFreeQueue* queue = CreateLockFreeQueue();
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(queue) % 16, 0u);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_EQ(queue->Dequeue(), nullptr);

    AtomicNode* element = NewQueueNode(100);
    queue->Enqueue(element);
    EXPECT_FALSE(queue->IsEmpty());
    // The payload travels into the former dummy, which leaves the queue, while the enqueued node
    // stays behind. Code that kept the pointer it enqueued must not free it after this.
    AtomicNode* out = queue->Dequeue();
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out, element);  // the element's node is the queue's dummy now
    EXPECT_EQ(PayloadOf(out), 100u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(out->data[1]), 101u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(out->data[2]), 102u);
    EXPECT_EQ(queue->Dequeue(), nullptr);
    EXPECT_TRUE(queue->IsEmpty());

    DeleteLabeled(out, kMemThread);
    DestroyLockFreeQueue(queue);  // frees the element's node, the dummy now
}

TEST(LockFreeQueue, ElementsAndChainsComeOutFirstInFirstOut)
{
    LockFreeQueue* queue = CreateLockFreeQueue();
    queue->Enqueue(NewQueueNode(10));
    AtomicNode* first = NewQueueNode(20);
    AtomicNode* middle = NewQueueNode(30);
    AtomicNode* last = NewQueueNode(40);
    // The caller links the chain through next before handing it over; the queue is told only its
    // two ends.
    first->next = middle;
    middle->next = last;
    queue->EnqueueChain(first, last);
    queue->Enqueue(NewQueueNode(50));

    for (uintptr_t expected : {10u, 20u, 30u, 40u, 50u})
    {
        AtomicNode* out = queue->Dequeue();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(PayloadOf(out), expected);
        DeleteLabeled(out, kMemThread);
    }
    EXPECT_EQ(queue->Dequeue(), nullptr);
    DestroyLockFreeQueue(queue);
}

// Producers take nodes from a shared lock-free pool, consumers put what they dequeue back,
// so nodes keep moving between both containers while several threads use each end.
TEST(LockFreeQueueStress, EveryElementArrivesOnceAndInEachProducersOrder)
{
    constexpr int kProducers = 4;
    constexpr int kConsumers = 4;
    constexpr uintptr_t kPerProducer = 50000;
    constexpr int kPoolNodes = 256;

    LockFreeQueue* queue = CreateLockFreeQueue();
    LockFreeStack* pool = CreateLockFreeStack();
    // The pool holds 256 nodes for 200000 elements, so each node is reused many times and
    // producers have to wait for consumers whenever the pool runs dry.
    for (int i = 0; i < kPoolNodes; ++i)
        pool->Push(NewQueueNode(0));

    std::vector<std::vector<uint8_t>> received(kProducers, std::vector<uint8_t>(kPerProducer, 0));
    std::atomic<uintptr_t> receivedCount{0};
    std::atomic<bool> orderBroken{false};

    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            for (uintptr_t sequence = 0; sequence < kPerProducer; ++sequence)
            {
                AtomicNode* node;
                while ((node = pool->Pop()) == nullptr)
                    std::this_thread::yield();
                node->StoreData(0, reinterpret_cast<void*>(uintptr_t(p)));
                node->StoreData(1, reinterpret_cast<void*>(sequence));
                // Derived from the sequence number, so data words mixed from two different
                // elements do not match and are noticed.
                node->StoreData(2, reinterpret_cast<void*>(sequence ^ 0x5a5a));
                queue->Enqueue(node);
            }
        });
    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&] {
            // Kept per consumer, since each one sees only part of a producer's elements. The
            // numbers must rise but may have gaps: 3, 7, 9 is fine, 9 followed by 7 is not.
            // Starting at -1 lets element 0 pass.
            std::vector<intptr_t> lastSeen(kProducers, -1);
            // An empty queue does not mean the end, because producers may just be slow, so
            // consumers go on until all elements have been counted.
            while (receivedCount.load() < kProducers * kPerProducer)
            {
                AtomicNode* node = queue->Dequeue();
                if (node == nullptr)
                {
                    std::this_thread::yield();
                    continue;
                }
                // All three words are read before the node goes back to the pool, because a
                // producer may take it and overwrite them at once.
                uintptr_t producer = reinterpret_cast<uintptr_t>(node->data[0]);
                uintptr_t sequence = reinterpret_cast<uintptr_t>(node->data[1]);
                uintptr_t check = reinterpret_cast<uintptr_t>(node->data[2]);
                pool->Push(node);
                // The producer number is checked before it is used as an index, here and in the
                // table below.
                if (producer >= kProducers || sequence >= kPerProducer || check != (sequence ^ 0x5a5a) ||
                    intptr_t(sequence) <= lastSeen[producer])
                {
                    orderBroken.store(true);
                    // A bad element is counted too; otherwise the total would never be reached and
                    // the consumers would loop forever.
                    receivedCount.fetch_add(1);
                    continue;
                }
                lastSeen[producer] = intptr_t(sequence);
                received[producer][sequence] += 1;  // each slot is written by its one receiver
                receivedCount.fetch_add(1);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_FALSE(orderBroken.load());
    for (int p = 0; p < kProducers; ++p)
        for (uintptr_t s = 0; s < kPerProducer; ++s)
            ASSERT_EQ(received[p][s], 1) << "producer " << p << " element " << s;
    EXPECT_TRUE(queue->IsEmpty());

    int pooled = 0;
    // Empties the pool first, so that the nodes are freed one by one here before the stack itself
    // is released. With the queue's first dummy there were 257 nodes in all, and the one not found
    // here goes with the queue.
    while (AtomicNode* node = pool->Pop())
    {
        DeleteLabeled(node, kMemThread);
        ++pooled;
    }
    EXPECT_EQ(pooled, kPoolNodes);  // one node is the queue's dummy, the old dummy joined the pool
    FreeWithThreadLabel(pool);
    DestroyLockFreeQueue(queue);
}
