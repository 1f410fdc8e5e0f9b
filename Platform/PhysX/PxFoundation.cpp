/*
 * Manages the single foundation of the process and the memory blocks drawn through it. Creation
 * places the foundation in memory from the caller's allocator and publishes it in gFoundation,
 * which error reports and block allocation then consult. A header in front of each PxAllocate
 * block records its source, so PxDeallocate can return it there even if the current foundation has
 * changed.
 */
#include "Platform/PhysX/PxFoundation.h"

#include <cstdlib>

namespace physx
{
namespace
{
PxFoundation* gFoundation = nullptr;

// Blocks made while no foundation exists come from the heap; a header remembers which.
struct BlockHeader
{
    PxFoundation* owner;
    void* base;
};
// Kept at 16 so that the address handed out, base + 16, has the same 16-byte alignment as the
// block itself.
constexpr size_t kHeaderSize = 16;
static_assert(sizeof(BlockHeader) <= kHeaderSize);
}  // namespace

PxFoundation* PxCreateFoundation(PxU32 version, PxAllocatorCallback& allocator, PxErrorCallback& errors)
{
    if (version != PX_PHYSICS_VERSION || gFoundation != nullptr)
        return nullptr;
    void* memory = allocator.allocate(sizeof(PxFoundation), "PxFoundation", __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    gFoundation = new (memory) PxFoundation(version, allocator, errors);
    return gFoundation;
}

PxFoundation* PxGetFoundation()
{
    return gFoundation;
}

void PxFoundation::release()
{
    // Fetched first because the member cannot be read once the destructor has run, yet the
    // allocator is still needed to give back the memory.
    PxAllocatorCallback& allocator = *m_Allocator;
    if (gFoundation == this)
        gFoundation = nullptr;
    this->~PxFoundation();
    allocator.deallocate(this);
}

void PxReportError(PxErrorCode::Enum code, const char* message, const char* file, int line)
{
    // A code passes if it shares a bit with the mask, so eNO_ERROR, being zero, never gets
    // through.
    if (gFoundation == nullptr || (gFoundation->getErrorLevel() & PxU32(code)) == 0)
        return;
    gFoundation->getErrorCallback().reportError(code, message, file, line);
}

void* PxAllocate(size_t size, const char* typeName)
{
    PxFoundation* owner = gFoundation;
    // aligned_alloc wants a size that is a multiple of the alignment: a request of 40 becomes 40 +
    // 16 = 56, rounded up to 64.
    void* base = owner != nullptr ? owner->getAllocatorCallback().allocate(size + kHeaderSize, typeName, __FILE__, __LINE__)
                                  : std::aligned_alloc(16, ((size + kHeaderSize + 15) / 16) * 16);
    if (base == nullptr)
        return nullptr;
    *static_cast<BlockHeader*>(base) = BlockHeader{owner, base};
    return static_cast<char*>(base) + kHeaderSize;
}

void PxDeallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    // Copied out of the block before the block is freed. The pointer must come from PxAllocate, or
    // the bytes in front of it are no header.
    BlockHeader header = *reinterpret_cast<BlockHeader*>(static_cast<char*>(pointer) - kHeaderSize);
    if (header.owner == nullptr)
        std::free(header.base);
    else if (header.owner == gFoundation)
        header.owner->getAllocatorCallback().deallocate(header.base);
    // Otherwise the allocator that made the block is gone with its foundation: leaking is the
    // only safe answer.
}
}  // namespace physx
