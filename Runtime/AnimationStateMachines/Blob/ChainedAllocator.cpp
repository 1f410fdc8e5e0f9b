/*
 * Serves requests by bumping one pointer through the last block of a linked chain, appending a
 * block when a request does not fit. Only the tail is bumped, so m_Current stays between its start
 * and its end, and room left in earlier blocks goes unused. The first block is made by the first
 * Allocate, unless Reserve came before it. Reset empties the chain, after which allocation can
 * start over.
 */
#include "Runtime/AnimationStateMachines/Blob/ChainedAllocator.h"

#include <algorithm>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace kinetra
{
namespace memory
{
namespace
{
uintptr_t AlignUp(uintptr_t value, size_t alignment)
{
    const uintptr_t mask = alignment == 0 ? 0 : alignment - 1;
    return (value + mask) & ~mask;
}
}  // namespace

bool ChainedAllocator::AppendBlock(size_t capacity)
{
    if (capacity > SIZE_MAX - kBlockOverhead)
        return false;
    void* memory = AllocateLabeledWithOptions(capacity + kBlockOverhead, 16, kMemAnimation,
                                              kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (memory == nullptr)
        return false;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    // With a 24-byte header, a block at 1008 puts its data at 1040: 8 bytes of padding, within the
    // 15 that kBlockOverhead adds to the header.
    block->start = reinterpret_cast<uint8_t*>(AlignUp(reinterpret_cast<uintptr_t>(block + 1), 16));
    block->capacity = capacity;
    if (m_Tail != nullptr)
        m_Tail->next = block;
    else
        m_Head = block;
    m_Tail = block;
    m_Current = block->start;
    return true;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    // These bounds keep size + alignment - 1 from wrapping to a small number that would seem to
    // fit.
    if (size > SIZE_MAX / 2 || alignment > SIZE_MAX / 2)
        return nullptr;
    if (m_Tail == nullptr && !AppendBlock(m_BlockSize))
        return nullptr;
    // The fit test always counts alignment - 1 bytes of slack, wherever current stands.
    const size_t needed = size + alignment - 1;
    // With 20 bytes left, 8 bytes at alignment 16 need 23, so a new block opens and those 20 are
    // abandoned.
    if (static_cast<size_t>(TailEnd() - m_Current) < needed && !AppendBlock(std::max(m_BlockSize, needed)))
        return nullptr;
    uint8_t* result = reinterpret_cast<uint8_t*>(AlignUp(reinterpret_cast<uintptr_t>(m_Current), alignment));
    m_Current = result + size;
    return result;
}

void ChainedAllocator::Reserve(size_t length)
{
    if (length == 0)
        return;
    AppendBlock(m_Tail == nullptr ? length : std::max(m_BlockSize, length));
}

void ChainedAllocator::Reset()
{
    Block* block = m_Head;
    while (block != nullptr)
    {
        // The link lives inside the block being freed, so it is read first.
        Block* next = block->next;
        FreeLabeled(block, kMemAnimation);
        block = next;
    }
    m_Head = m_Tail = nullptr;
    m_Current = nullptr;
}

size_t ChainedAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        ++count;
    return count;
}

size_t ChainedAllocator::GetBlockCapacity(size_t index) const
{
    const Block* block = m_Head;
    for (; block != nullptr && index > 0; --index)
        block = block->next;
    return block == nullptr ? 0 : block->capacity;
}

bool ChainedAllocator::Contains(const void* pointer) const
{
    const uint8_t* bytes = static_cast<const uint8_t*>(pointer);
    for (const Block* block = m_Head; block != nullptr; block = block->next)
    {
        if (bytes >= block->start && bytes < block->start + block->capacity)
            return true;
    }
    return false;
}
}  // namespace memory
}  // namespace kinetra
