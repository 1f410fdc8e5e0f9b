#include "Runtime/ObjectModel/EventCallbackPool.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

static_assert(sizeof(EventCallbackEntry) == 24, "event callback nodes are 24-byte pool blocks");

EventCallbackPool::~EventCallbackPool()
{
    for (void* chunk : m_Chunks)
        FreeLabeled(chunk, kMemPoolAlloc);
}

void EventCallbackPool::AddChunk()
{
    char* nodes = static_cast<char*>(ORVEX_MALLOC_ALIGNED(kMemPoolAlloc, kChunkSize, 16));
    if (nodes == nullptr)
        return;
    m_Chunks.push_back(nodes);
    for (size_t i = kNodesPerChunk; i-- > 0;)
    {
        FreeNode* node = reinterpret_cast<FreeNode*>(nodes + i * sizeof(EventCallbackEntry));
        node->next = m_FreeList;
        m_FreeList = node;
    }
}
EventCallbackEntry* EventCallbackPool::Allocate()
{
    if (m_FreeList == nullptr)
        AddChunk();
    if (m_FreeList == nullptr)
        return nullptr;
    FreeNode* node = m_FreeList;
    m_FreeList = node->next;
    return reinterpret_cast<EventCallbackEntry*>(node);
}

void EventCallbackPool::Deallocate(EventCallbackEntry* entry)
{
    if (entry == nullptr)
        return;
    FreeNode* node = reinterpret_cast<FreeNode*>(entry);
    node->next = m_FreeList;
    m_FreeList = node;
}
