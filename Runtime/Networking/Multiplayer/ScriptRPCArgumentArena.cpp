/*
 * Hands out zeroed, aligned storage from a chain of blocks and frees it all in the destructor.
 * Only the newest block is ever filled, so a value is never moved once handed out.
 */
#include "Runtime/Networking/Multiplayer/ScriptRPCArgumentArena.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
constexpr size_t kArgumentAlignment = 8;
// Rounds up to a multiple of 8: 0 stays 0, 5 becomes 8, 13 becomes 16.
constexpr size_t AlignArgument(size_t offset) { return (offset + kArgumentAlignment - 1) & ~(kArgumentAlignment - 1); }
}  // namespace

ScriptRPCArgumentArena::~ScriptRPCArgumentArena()
{
    while (m_Head != nullptr)
    {
        Block* next = m_Head->next;
        ORVEX_FREE(kMemTempAlloc, m_Head);
        m_Head = next;
    }
}

void* ScriptRPCArgumentArena::Allocate(size_t size)
{
    const size_t header = AlignArgument(sizeof(Block));
    if (m_Head == nullptr || AlignArgument(m_Head->used) + size > m_Head->capacity)
    {
        // A request above 1024 bytes gets a block of exactly its size.
        const size_t capacity = std::max(kMinimumBlockSize, size);
        auto* block = static_cast<Block*>(ORVEX_MALLOC(kMemTempAlloc, header + capacity));
        block->next = m_Head;
        block->capacity = capacity;
        block->used = 0;
        m_Head = block;
    }
    const size_t offset = AlignArgument(m_Head->used);
    m_Head->used = offset + size;
    void* value = reinterpret_cast<char*>(m_Head) + header + offset;
    std::memset(value, 0, size);
    return value;
}
