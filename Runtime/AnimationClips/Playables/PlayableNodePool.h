#pragma once

#include <atomic>
#include <cstdint>

#include "Runtime/CoreServices/Threads/AtomicNode.h"
#include "Runtime/CoreServices/Threads/LockFreeStack.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

namespace kinetra
{
namespace animation
{
class Playable;


// One port: its weight and the playable it names (for an output, the playable it feeds).
struct PlayableConnection
{
    float weight;
    Playable* target;
};

// The port storage of one playable; both arrays start with room for 4 << size class ports.
struct PlayableNode
{
    AtomicNode link;  // first, so a popped stack node is the playable node
    void* reserved = nullptr;
    dynamic_array<PlayableConnection> inputs{kMemDynamicArray};
    dynamic_array<PlayableConnection> outputs{kMemDynamicArray};
    int32_t sizeClass = 0;
};

// Port storage recycled by size class, so connecting and growing graphs allocate nothing once
// the pool has grown; a class that ran dry grows once per frame in Refill. Any thread.
class PlayableNodePool
{
public:
    static constexpr int kSizeClassCount = 5;

    PlayableNodePool() = default;
    ~PlayableNodePool();
    PlayableNodePool(const PlayableNodePool&) = delete;
    PlayableNodePool& operator=(const PlayableNodePool&) = delete;

    // A node with empty port arrays; null when out of memory.
    PlayableNode* Acquire(int32_t sizeClass);
    void Release(PlayableNode* node);
    // Doubles (times the growth factor) every class whose free stack ran empty since the last call.
    void Refill();

    int32_t GetTotalCount(int32_t sizeClass) const { return m_Total[sizeClass].load(); }
    int32_t GetInUseCount(int32_t sizeClass) const { return m_InUse[sizeClass].load(); }
    bool NeedsRefill() const { return m_RefillNeeded.load() != 0; }

private:
    PlayableNode* NewNode(int32_t sizeClass);

    float m_GrowthFactor = 1.0f;
    std::atomic<int32_t> m_RefillNeeded{0};
    std::atomic<int32_t> m_Total[kSizeClassCount] = {};
    std::atomic<int32_t> m_InUse[kSizeClassCount] = {};
    LockFreeStack m_Free[kSizeClassCount];
};

// The process-wide pool of the director.
PlayableNodePool& GetPlayableNodePool();
}  // namespace animation
}  // namespace kinetra
