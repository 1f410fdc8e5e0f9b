/*
 * Recycles port storage through one lock-free free stack per size class, going to the allocator
 * when a stack is empty. An empty stack met in Acquire raises a shared flag, and Refill later
 * reads that flag and grows the drained classes in proportion to the nodes they own. The totals
 * count nodes created, while the in-use counters follow Acquire and Release.
 */
#include "Runtime/AnimationClips/Playables/PlayableNodePool.h"

#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace kinetra
{
namespace animation
{
PlayableNodePool::~PlayableNodePool()
{
    for (LockFreeStack& stack : m_Free)
    {
        while (AtomicNode* node = stack.Pop())
        {
            auto* playableNode = reinterpret_cast<PlayableNode*>(node);
            // NewNode builds with placement new, so the destructor has to be run by hand before
            // the raw block goes back.
            playableNode->~PlayableNode();
            ORVEX_FREE(kMemDirector, playableNode);
        }
    }
}

PlayableNode* PlayableNodePool::NewNode(int32_t sizeClass)
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemDirector, sizeof(PlayableNode), alignof(PlayableNode));
    if (memory == nullptr)
        return nullptr;
    auto* node = new (memory) PlayableNode();
    node->sizeClass = sizeClass;
    // Class 0 reserves 4 ports and class 4 reserves 4 << 4 = 64.
    node->inputs.reserve(size_t(4) << sizeClass);
    node->outputs.reserve(size_t(4) << sizeClass);
    m_Total[sizeClass].fetch_add(1);
    return node;
}

PlayableNode* PlayableNodePool::Acquire(int32_t sizeClass)
{
    PlayableNode* node = reinterpret_cast<PlayableNode*>(m_Free[sizeClass].Pop());
    if (node == nullptr)
    {
        node = NewNode(sizeClass);
        if (node == nullptr)
            return nullptr;
        int32_t expected = 0;
        // Moves the flag from 0 to 1 only; a failed exchange means it is already raised and needs
        // no handling.
        m_RefillNeeded.compare_exchange_strong(expected, 1);
    }
    m_InUse[sizeClass].fetch_add(1);
    node->reserved = nullptr;
    node->inputs.clear();
    node->outputs.clear();
    return node;
}

void PlayableNodePool::Release(PlayableNode* node)
{
    if (node == nullptr)
        return;
    m_InUse[node->sizeClass].fetch_sub(1);
    m_Free[node->sizeClass].Push(&node->link);
}

void PlayableNodePool::Refill()
{
    if (m_RefillNeeded.load() == 0)
        return;
    for (int32_t sizeClass = 0; sizeClass < kSizeClassCount; ++sizeClass)
    {
        const int32_t total = m_Total[sizeClass].load();
        // Classes that never created a node, or still have a free one, are not grown.
        if (total == 0 || !m_Free[sizeClass].IsEmpty())
            continue;
        // With a factor of 1.0, a class owning 8 nodes gains 8 and ends at 16.
        const int32_t added = int32_t(float(total) * m_GrowthFactor);
        for (int32_t i = 0; i < added; ++i)
        {
            PlayableNode* node = NewNode(sizeClass);
            if (node == nullptr)
                break;
            m_Free[sizeClass].Push(&node->link);
        }
    }
    m_RefillNeeded.store(0);
}

PlayableNodePool& GetPlayableNodePool()
{
    static PlayableNodePool pool;
    return pool;
}
}  // namespace animation
}  // namespace kinetra
