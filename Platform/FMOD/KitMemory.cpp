#include "Platform/FMOD/KitMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace FMOD
{
namespace
{
std::atomic<FMOD_MEMORY_ALLOCCALLBACK> gAllocate{nullptr};
std::atomic<FMOD_MEMORY_FREECALLBACK> gFree{nullptr};
}  // namespace

void SetKitMemoryCallbacks(FMOD_MEMORY_ALLOCCALLBACK allocate, FMOD_MEMORY_REALLOCCALLBACK, FMOD_MEMORY_FREECALLBACK release)
{
    gAllocate.store(allocate);
    gFree.store(release);
}

// Each block starts with a 16-byte header naming the allocator that made it, so a block made
// before the host installed its callbacks is still freed by the C heap afterwards.
struct BlockHeader
{
    FMOD_MEMORY_FREECALLBACK release;
    uint64_t padding;
};
static_assert(sizeof(BlockHeader) == 16, "the header keeps the 16-byte alignment of the block");

void* KitAllocate(size_t size, FMOD_MEMORY_TYPE type)
{
    if (size > 0xFFFFFF00u)
        return nullptr;
    size_t total = size + sizeof(BlockHeader);
    FMOD_MEMORY_ALLOCCALLBACK allocate = gAllocate.load();
    FMOD_MEMORY_FREECALLBACK release = gFree.load();
    void* block = allocate != nullptr && release != nullptr
                      ? allocate(static_cast<unsigned int>(total), type, "kit")
                      : std::aligned_alloc(16, (total + 15) & ~size_t(15));
    if (block == nullptr)
        return nullptr;
    BlockHeader* header = static_cast<BlockHeader*>(block);
    header->release = allocate != nullptr && release != nullptr ? release : nullptr;
    return header + 1;
}

void KitFree(void* block, FMOD_MEMORY_TYPE type)
{
    if (block == nullptr)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->release != nullptr)
        header->release(header, type, "kit");
    else
        std::free(header);
}

}  // namespace FMOD
