/*
 * Keeps a fixed number of command buffer lists in one raw allocation and replays or cleans up the
 * buffers in them. Add takes a reference on a buffer and Clear gives it back, so the two must stay
 * paired. The destructor releases no buffer, which is why the lists have to be cleared before
 * Destroy.
 */
#include "Runtime/CameraRendering/CommandBufferLists.h"

#include <new>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

CommandBufferLists::CommandBufferLists(int count, MemoryLabel label) : m_Count(count), m_Label(label), m_Lists(nullptr)
{
    void* memory = AllocateLabeled(sizeof(dynamic_array<RenderingCommandBuffer*>) * size_t(count), label,
                                   alignof(dynamic_array<RenderingCommandBuffer*>), "", __LINE__);
    m_Lists = static_cast<dynamic_array<RenderingCommandBuffer*>*>(memory);
    // The block is raw memory, so each array is constructed in place; the destructor has to end
    // each one by hand before it frees the block.
    for (int i = 0; i < count; ++i)
        new (&m_Lists[i]) dynamic_array<RenderingCommandBuffer*>(kMemDynamicArray);
}

CommandBufferLists::~CommandBufferLists()
{
    for (int i = 0; i < m_Count; ++i)
        m_Lists[i].~dynamic_array();
    FreeLabeled(m_Lists, m_Label);
}

CommandBufferLists* CommandBufferLists::Create(int count, MemoryLabel label)
{
    // A negative count becomes 0, and such an object ignores every index passed to Add or Clear.
    return NewLabeled<CommandBufferLists>(label, count < 0 ? 0 : count, label);
}

CommandBufferLists* CommandBufferLists::Copy(const CommandBufferLists& source, MemoryLabel label)
{
    CommandBufferLists* lists = Create(source.m_Count, label);
    if (lists == nullptr)
        return nullptr;
    for (int i = 0; i < source.m_Count; ++i)
    {
        for (RenderingCommandBuffer* buffer : source.m_Lists[i])
        {
            // There is no AddRef here because the list takes over the reference the new copy comes
            // with. A buffer whose Copy returns null is left out.
            if (RenderingCommandBuffer* copy = buffer->Copy())
                lists->m_Lists[i].push_back(copy);
        }
    }
    return lists;
}

void CommandBufferLists::Destroy(CommandBufferLists* lists)
{
    if (lists != nullptr)
        DeleteLabeled(lists, lists->m_Label);
}

void CommandBufferLists::Clear(int index)
{
    if (index < 0 || index >= m_Count)
        return;
    for (RenderingCommandBuffer* buffer : m_Lists[index])
        buffer->ReleaseReference();
    m_Lists[index].clear();
}

void CommandBufferLists::ClearAll()
{
    for (int i = 0; i < m_Count; ++i)
        Clear(i);
}

void CommandBufferLists::Add(int index, RenderingCommandBuffer& buffer)
{
    if (index < 0 || index >= m_Count)
        return;
    // A buffer added twice is referenced twice, and Clear releases it once per entry.
    buffer.AddRef();
    m_Lists[index].push_back(&buffer);
}

void ExecuteCommandBuffers(const CommandBufferLists& lists, int event, PassGlobals& passGlobals)
{
    if (event < 0 || event >= lists.GetListCount())
        return;
    for (RenderingCommandBuffer* buffer : lists.GetList(event))
        buffer->Execute(passGlobals);
}

void ReleaseCommandBufferTemporaries(const CommandBufferLists& lists)
{
    for (int i = 0; i < lists.GetListCount(); ++i)
    {
        for (RenderingCommandBuffer* buffer : lists.GetList(i))
            buffer->ReleaseTemporaries();
    }
}

