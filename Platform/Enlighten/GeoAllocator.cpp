/*
 * Hands out aligned blocks and keeps a list of the live ones with their descriptions, so that
 * leaks can be named. One mutex guards the list for all threads.
 */
#include "Platform/Enlighten/GeoAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace
{
struct LiveBlock
{
    void* block;
    std::string description;
};

// A function-local static is built on first use, so allocations made during static initialisation
// find the lock ready; the list below works the same way.
std::mutex& AllocationLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<LiveBlock>& LiveBlocks()
{
    static std::vector<LiveBlock> blocks;
    return blocks;
}
}  // namespace

namespace Geo
{
void* AnsiAllocator::Allocate(size_t size, const char* description)
{
    if (size == 0)
        return nullptr;
    // Rounded up because aligned_alloc expects a multiple of the alignment: 20 becomes 32. A size
    // near the maximum wraps to a smaller number and is refused.
    const size_t rounded = (size + kAlignment - 1) / kAlignment * kAlignment;
    if (rounded < size)
        return nullptr;
    void* block = std::aligned_alloc(kAlignment, rounded);
    if (block == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(AllocationLock());
    LiveBlocks().push_back({block, description != nullptr ? description : ""});
    return block;
}

void AnsiAllocator::Free(void* block)
{
    if (block == nullptr)
        return;
    {
        // The record goes before the memory does; otherwise another thread could be given the same
        // address while the old record still stood.
        std::lock_guard<std::mutex> guard(AllocationLock());
        std::vector<LiveBlock>& blocks = LiveBlocks();
        auto found = std::find_if(blocks.begin(), blocks.end(), [block](const LiveBlock& b) { return b.block == block; });
        if (found != blocks.end())
            blocks.erase(found);
    }
    std::free(block);
}

std::vector<std::string> AnsiAllocator::LiveAllocations()
{
    std::lock_guard<std::mutex> guard(AllocationLock());
    std::vector<std::string> descriptions;
    for (const LiveBlock& block : LiveBlocks())
        descriptions.push_back(block.description);
    return descriptions;
}
}  // namespace Geo
