/*
 * Exercises a stack whose nodes are linked through their own next field, first on one thread and
 * then under contention. The single-threaded tests share a fixture of one stack and four nodes and
 * check pop order, whole-chain moves and the tag that counts updates. The stress test lets eight
 * threads cycle sixteen nodes, then joins them and walks what is left to see that no node was lost
 * or doubled. The nodes belong to the tests, so they must outlive their time on the stack.
 */
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Threads/LockFreeStack.h"

namespace
{
struct LockFreeStackFixture : testing::Test
{
    LockFreeStack* stack = CreateLockFreeStack();
    AtomicNode nodes[4] = {};

    ~LockFreeStackFixture() override { FreeWithThreadLabel(stack); }
};
}

TEST_F(LockFreeStackFixture, PopsInReverseOrderOfPushing)
{
    ASSERT_NE(stack, nullptr);
    // A 64-bit pointer and its 64-bit tag fill 16 bytes, and the 16-byte compare-and-swap of
    // x86-64 faults on an address that is not a multiple of 16.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(stack) % 16, 0u);
    EXPECT_TRUE(stack->IsEmpty());
    for (AtomicNode& node : nodes)
        stack->Push(&node);
    EXPECT_FALSE(stack->IsEmpty());
    EXPECT_EQ(stack->Pop(), &nodes[3]);
    EXPECT_EQ(stack->Pop(), &nodes[2]);
    EXPECT_EQ(stack->Pop(), &nodes[1]);
    EXPECT_EQ(stack->Pop(), &nodes[0]);
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(LockFreeStackFixture, PushChainKeepsTheChainOnTopInItsOrder)
{
    stack->Push(&nodes[0]);
    nodes[1].next = &nodes[2];
    nodes[2].next = &nodes[3];
    // The caller links the chain beforehand and passes both ends; the push joins nodes[3] to the
    // old top, nodes[0].
    stack->PushChain(&nodes[1], &nodes[3]);
    EXPECT_EQ(stack->Pop(), &nodes[1]);
    EXPECT_EQ(stack->Pop(), &nodes[2]);
    EXPECT_EQ(stack->Pop(), &nodes[3]);
    EXPECT_EQ(stack->Pop(), &nodes[0]);
}

TEST_F(LockFreeStackFixture, PopAllTakesTheWholeChainTopFirst)
{
    EXPECT_EQ(stack->PopAll(), nullptr);
    stack->Push(&nodes[0]);
    stack->Push(&nodes[1]);
    AtomicNode* chain = stack->PopAll();
    ASSERT_EQ(chain, &nodes[1]);
    EXPECT_EQ(chain->next, &nodes[0]);
    EXPECT_EQ(nodes[0].next, nullptr);
    EXPECT_TRUE(stack->IsEmpty());
}

TEST_F(LockFreeStackFixture, EveryUpdateChangesTheTagButAnEmptyPopDoesNot)
{
    // Later checks count from here, so the starting tag may have any value.
    uint64_t start = stack->Tag();
    EXPECT_EQ(stack->Pop(), nullptr);
    EXPECT_EQ(stack->PopAll(), nullptr);
    EXPECT_EQ(stack->Tag(), start);
    stack->Push(&nodes[0]);
    EXPECT_EQ(stack->Tag(), start + 1);
    stack->Pop();
    EXPECT_EQ(stack->Tag(), start + 2);
    stack->Push(&nodes[0]);  // the same node back on top: same pointer, new tag
    EXPECT_EQ(stack->Tag(), start + 3);
    stack->PopAll();
    EXPECT_EQ(stack->Tag(), start + 4);
}

// Threads keep popping a node and pushing it back, so the same few nodes leave and return
// to the top all the time: without the tag a stale pop would corrupt the list.
TEST(LockFreeStackStress, NodesCyclingBetweenThreadsAreNeverLostOrDuplicated)
{
    constexpr int kNodeCount = 16;
    constexpr int kThreadCount = 8;
    constexpr int kRoundsPerThread = 50000;
    LockFreeStack* stack = CreateLockFreeStack();
    std::vector<AtomicNode> nodes(kNodeCount);
    for (AtomicNode& node : nodes)
    {
        node.data[0] = nullptr;  // how often the node was taken
        stack->Push(&node);
    }

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreadCount; ++t)
        threads.emplace_back([stack] {
            int taken = 0;
            while (taken < kRoundsPerThread)
            {
                AtomicNode* node = stack->Pop();
                // Empty pops are not counted as rounds, so the final total is known exactly: 8 *
                // 50000 = 400000.
                if (node == nullptr)
                    continue;
                // The count is a plain read and write, which relies on a popped node belonging to
                // one thread until it is pushed back; a node handed out twice could lose a count.
                node->data[0] = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(node->data[0]) + 1);
                stack->Push(node);
                ++taken;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    std::set<AtomicNode*> seen;
    uintptr_t totalTaken = 0;
    for (AtomicNode* node = stack->PopAll(); node != nullptr; node = node->next)
    {
        // A node linked in twice could close the list into a loop; the failed insert ends the walk
        // instead of letting it run forever.
        ASSERT_TRUE(seen.insert(node).second) << "a node is on the stack twice";
        ASSERT_LE(seen.size(), size_t(kNodeCount));
        totalTaken += reinterpret_cast<uintptr_t>(node->data[0]);
    }
    EXPECT_EQ(seen.size(), size_t(kNodeCount));
    EXPECT_EQ(totalTaken, uintptr_t(kThreadCount) * kRoundsPerThread);
    FreeWithThreadLabel(stack);
}
