#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace kinetra
{
namespace memory
{
// Hands out consecutive aligned pieces of one block the caller owns; a piece that would pass
// the block's end gets null. Nothing is ever freed.
class InPlaceAllocator final : public Allocator
{
public:
    InPlaceAllocator(void* block, size_t blockSize)
        : m_Start(static_cast<uint8_t*>(block)), m_Current(static_cast<uint8_t*>(block)),
          m_BlockStart(static_cast<uint8_t*>(block)), m_BlockSize(blockSize)
    {
    }

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override {}

    size_t GetUsedSize() const { return static_cast<size_t>(m_Current - m_BlockStart); }

private:
    uint8_t* m_Start;
    uint8_t* m_Current;
    uint8_t* m_BlockStart;
    size_t m_BlockSize;
};
}  // namespace memory
}  // namespace kinetra
